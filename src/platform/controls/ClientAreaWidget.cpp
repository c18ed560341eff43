/*
 * Implements a form's toolkit window. paintEvent composes the form's graphic controls into a
 * reused picture and copies it to the screen. SetOuterBounds records the intended outer frame.
 * After a show, move or resize, FitFrame measures the window system's frame once and shrinks the
 * client area so that frame plus client match that size. Drops of local files are forwarded to the
 * form.
 */
#include "platform/controls/ClientAreaWidget.h"

#include "platform/controls/Form.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <optional>
#include <string>

namespace {

// The first local file of a drag, if it brings one.
std::optional<std::string> DroppedFile(const QMimeData* data)
{
    if (data == nullptr)
        return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile().toStdString();
    return std::nullopt;
}

} // namespace

ClientAreaWidget::ClientAreaWidget(TForm& form) : form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

void ClientAreaWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is accepted only when the form has an OnDropFile handler and the drag carries a local
    // file.
    if (form_.OnDropFile && DroppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void ClientAreaWidget::dropEvent(QDropEvent* event)
{
    const std::optional<std::string> file = DroppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    form_.DropFile(*file);
}

void ClientAreaWidget::SetOuterBounds(QRect bounds)
{
    outer_ = bounds;
    // Clearing the flag makes FitFrame measure the frame again for the new bounds.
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
    // The frame is the difference between the outer and client geometry; it stays null until the
    // window system reports one.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    // Fitted once per SetOuterBounds: an outer 800×600 with a 2×24 frame gives a 798×576 client
    // area.
    frameFitted_ = true;
    resize(outer_.size() - frame);
    move(outer_.topLeft());
}
