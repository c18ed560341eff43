// A bare Qt 6 window of the same size, ending at its first paint: the
// baseline that the program's start-up is measured against.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(358, 222, 780, 565);
    QuitAfterFirstPaint quit(&window);
    application.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
