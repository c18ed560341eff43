#pragma once

#include "platform/controls/Control.h"

class QImage;

// A control without a window of its own: the form's client area paints it
// into its picture, beneath the windowed controls, in the order in which
// the graphic controls were created.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TForm& owner);
    ~TGraphicControl() override;

    // Paints the control into the client area's picture (format RGB32).
    virtual void Paint(QImage& picture) = 0;

    // Asks for the client area to be painted again.
    void Invalidate();

protected:
    void BoundsChanged() override { Invalidate(); }
};
