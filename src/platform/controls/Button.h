#pragma once

#include "platform/controls/WinControl.h"

#include <string>

class QPushButton;

// A push button. A click runs OnClick; a failure that leaves it is shown
// by the form's failure display, and the form is painted again afterwards.
class TButton : public TWinControl {
public:
    explicit TButton(TForm& owner);

    TNotifyEvent OnClick;

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    // Clicks the button as the user would.
    void Click();

private:
    QPushButton* button_;
};
