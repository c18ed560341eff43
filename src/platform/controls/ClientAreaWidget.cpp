#include "platform/controls/ClientAreaWidget.h"

#include "platform/controls/Form.h"

#include <QPainter>

ClientAreaWidget::ClientAreaWidget(TForm& form) : form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientAreaWidget::SetOuterBounds(QRect bounds)
{
    outer_ = bounds;
    frameFitted_ = false;
    resize(bounds.size());
    move(bounds.topLeft());
}

void ClientAreaWidget::paintEvent(QPaintEvent*)
{
    // The picture is kept from one paint to the next: a new one of this
    // size costs more in fresh memory than composing it does.
    if (picture_.size() != size())
        picture_ = QImage(size(), QImage::Format_RGB32);
    form_.ComposeGraphicControls(picture_);
    QPainter(this).drawImage(0, 0, picture_);
}

void ClientAreaWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitFrame();
}

void ClientAreaWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitFrame();
}

void ClientAreaWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitFrame();
}

void ClientAreaWidget::FitFrame()
{
    if (frameFitted_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    frameFitted_ = true;
    resize(outer_.size() - frame);
    move(outer_.topLeft());
}
