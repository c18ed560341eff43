#pragma once

#include "platform/controls/Object.h"

#include <functional>

class TForm;

// A control of a form: placed in pixels from the top-left corner of the
// form's client area.
class TControl : public TObject {
public:
    explicit TControl(TForm& owner) : owner_(owner) {}

    void SetBounds(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

protected:
    TForm& Owner() const { return owner_; }
    // Runs an event handler of the control, the form showing any failure
    // that leaves it.
    void RunHandler(const std::function<void()>& handler);
    virtual void BoundsChanged() {}

private:
    TForm& owner_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};
