#include "platform/controls/WinControl.h"

#include "platform/controls/Form.h"

#include <QWidget>

TWinControl::TWinControl(TForm& owner, QWidget* widget) : TControl(owner), widget_(widget)
{
    owner.AddWinControl(this);
}

// The widget is the client area's child and goes with it (Qt's parent
// tree): the form destroys its controls first, then its client area.
TWinControl::~TWinControl() { Owner().RemoveWinControl(this); }

void TWinControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    Owner().UpdateTabOrder();
}

void TWinControl::BoundsChanged() { widget_->setGeometry(Left(), Top(), Width(), Height()); }
