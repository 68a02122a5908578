// The baseline of a window program's start: a Qt Widgets program that shows one
// empty window and, once it has been painted, ends.
#include <QApplication>
#include <QWidget>

#include "app/QuitAfterFirstPaint.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(760, 640);  // the main window's size
    tarnwick::QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
