#include "platform/controls/WinControl.h"

#include "platform/controls/Form.h"

#include <QWidget>

TWinControl::TWinControl(TForm& owner, QWidget* widget) : TControl(owner), widget_(widget)
{
    owner.AddWinControl(this);
}

TWinControl::~TWinControl()
{
    Owner().RemoveWinControl(this);
    delete widget_;
}

void TWinControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    Owner().UpdateTabOrder();
}

void TWinControl::BoundsChanged() { widget_->setGeometry(Left(), Top(), Width(), Height()); }
