// Placeholder until the drawing lands.
#include "platform/graphics/Canvas.h"

void TCanvas::FillRect(const TRect&) {}
void TCanvas::FrameRect(const TRect&) {}
void TCanvas::MoveTo(int x, int y) { penX_ = x; penY_ = y; }
void TCanvas::LineTo(int x, int y) { penX_ = x; penY_ = y; }
