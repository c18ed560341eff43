#pragma once

#include "platform/controls/GraphicControl.h"

#include <string>

// A line of text in the form's font and font colour, on the form's colour.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TForm& owner) : TGraphicControl(owner) {}

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    void Paint(QImage& picture) override;

private:
    std::string caption_;
};
