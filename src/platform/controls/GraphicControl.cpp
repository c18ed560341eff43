/*
 * Registers the control with its form for the control's whole lifetime, and invalidating it asks
 * the form to repaint.
 */
#include "platform/controls/GraphicControl.h"

#include "platform/controls/Form.h"

TGraphicControl::TGraphicControl(TForm& owner) : TControl(owner) { owner.AddGraphicControl(this); }

TGraphicControl::~TGraphicControl() { Owner().RemoveGraphicControl(this); }

void TGraphicControl::Invalidate() { Owner().Invalidate(); }
