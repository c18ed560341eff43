/*
 * Stores a control's bounds and hands its event handlers to the owning form to run.
 */
#include "platform/controls/Control.h"

#include "platform/controls/Form.h"

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // BoundsChanged runs only after all four values are stored, so a subclass sees consistent
    // bounds.
    BoundsChanged();
}

void TControl::RunHandler(const std::function<void()>& handler) { owner_.RunHandler(handler); }
