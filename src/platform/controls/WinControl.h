#pragma once

#include "platform/controls/Control.h"

class QWidget;

// A control that is a real toolkit widget, a child of the form's client
// area, lying above every graphic control. The widget belongs to the client
// area (Qt's parent tree), not to the control.
class TWinControl : public TControl {
public:
    TWinControl(TForm& owner, QWidget* widget);
    ~TWinControl() override;

    // The place of the control when the focus moves with the Tab key.
    void SetTabOrder(int order);
    int TabOrder() const { return tabOrder_; }

    QWidget* Widget() const { return widget_; }

protected:
    void BoundsChanged() override;

private:
    QWidget* widget_;
    int tabOrder_ = -1;
};
