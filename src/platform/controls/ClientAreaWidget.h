#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

class TForm;

// The toolkit window of a form. It paints the form's graphic controls in
// one picture, and once the window system reports the frame it puts around
// the window, shrinks itself so that the outer frame has the size asked for.
class ClientAreaWidget : public QWidget {
public:
    explicit ClientAreaWidget(TForm& form);

    // The outer frame's place on the screen.
    void SetOuterBounds(QRect bounds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A local file dragged onto the window goes to the form's OnDropFile.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FitFrame();

    TForm& form_;
    QImage picture_;
    QRect outer_;
    bool frameFitted_ = false;
};
