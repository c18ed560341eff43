/*
 * Wraps a QLineEdit made as a child of the owner's client area and converts its text to and from
 * std::string.
 */
#include "platform/controls/Edit.h"

#include "platform/controls/Form.h"

#include <QLineEdit>

TEdit::TEdit(TForm& owner) : TWinControl(owner, new QLineEdit(owner.ClientArea())), edit_(static_cast<QLineEdit*>(Widget())) {}

std::string TEdit::Text() const { return edit_->text().toStdString(); }

void TEdit::SetText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }
