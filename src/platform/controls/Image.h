#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/controls/GraphicControl.h"


class TCanvas;

// What an image shows: one bitmap.
class TPicture {
public:
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap* Bitmap() const { return &bitmap_; }

private:
    TBitmap bitmap_;
};

// A view of a picture: shown from its top-left corner, cropped to the
// control, never stretched. A transparent image leaves out the colour of
// its bitmap's bottom-left pixel at the time of painting.
class TImage : public TGraphicControl {
public:
    explicit TImage(TForm& owner) : TGraphicControl(owner) {}

    TPicture* Picture() { return &picture_; }

    // The canvas of the picture's bitmap. An empty picture first gets a
    // white surface of the control's size.
    TCanvas* Canvas();

    void SetTransparent(bool transparent);
    bool Transparent() const { return transparent_; }

    void Paint(QImage& picture) override;

private:
    TPicture picture_;
    bool transparent_ = false;
};
