/*
 * Declares TEdit, a windowed control whose single line of text is read and set as std::string.
 */
#pragma once

#include "platform/controls/WinControl.h"

#include <string>

class QLineEdit;

// A one-line edit box.
class TEdit : public TWinControl {
public:
    explicit TEdit(TForm& owner);

    std::string Text() const;
    void SetText(const std::string& text);

private:
    QLineEdit* edit_;
};
