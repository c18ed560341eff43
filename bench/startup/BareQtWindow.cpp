// A bare Qt 6 window of the program's size and title: the baseline that the
// program's start-up is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(358, 222, 780, 565);
    window.show();
    return QApplication::exec();
}
