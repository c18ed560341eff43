// A bare Qt 6 window of the program's size and title: the baseline that the
// program's start-up is measured against. Built a second time with
// LINEFINDER_CAPTIONED, it also shows one push button with a caption, so
// that Qt loads its fonts: the part of the program's start-up that any
// window with text pays.
#include <QApplication>
#include <QWidget>
#ifdef LINEFINDER_CAPTIONED
#include <QPushButton>
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(358, 222, 780, 565);
#ifdef LINEFINDER_CAPTIONED
    QPushButton button(QStringLiteral("Button1"), &window);
    button.setGeometry(16, 496, 75, 25);
#endif
    window.show();
    return QApplication::exec();
}
