// The program's own start-up (as in its entry), ending at the first paint
// of its window.
#include "FirstPaint.h"

#include "platform/controls/Application.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    QuitAfterFirstPaint quit(Form1->ClientArea());
    QApplication::instance()->installEventFilter(&quit);
    Application->Run();
    Application->Finalize();
    return 0;
}
