#include "platform/controls/Control.h"

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
}
