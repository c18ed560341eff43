/*
 * Wraps a QPushButton made as a child of the owner's client area. Its clicked signal runs OnClick
 * through RunHandler and then repaints the form.
 */
#include "platform/controls/Button.h"

#include "platform/controls/Form.h"

#include <QPushButton>

TButton::TButton(TForm& owner) : TWinControl(owner, new QPushButton(owner.ClientArea())), button_(static_cast<QPushButton*>(Widget()))
{
    QObject::connect(button_, &QPushButton::clicked, [this] {
        RunHandler([this] {
            if (OnClick)
                OnClick(this);
        });
        // The form is invalidated even when the handler failed, because RunHandler has already
        // caught the failure.
        Owner().Invalidate();
    });
}

void TButton::SetCaption(const std::string& caption) { button_->setText(QString::fromStdString(caption)); }

std::string TButton::Caption() const { return button_->text().toStdString(); }

void TButton::Click() { button_->click(); }
