/*
 * Keeps the caption and repaints the label when it changes. Painting fills the label's bounds with
 * the form's colour, then draws the caption on one line from the top-left corner in the form's
 * font and font colour.
 */
#include "platform/controls/Label.h"

#include "platform/controls/Form.h"

#include <QColor>
#include <QImage>
#include <QPainter>

void TLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Invalidate();
}

void TLabel::Paint(QImage& picture)
{
    const QRect bounds(Left(), Top(), Width(), Height());
    QPainter painter(&picture);
    painter.fillRect(bounds, QColor::fromRgb(OpaquePixel(Owner().Color())));
    painter.setFont(Owner().ToolkitFont());
    painter.setPen(QColor::fromRgb(OpaquePixel(Owner().Font().Color)));
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(caption_));
}
