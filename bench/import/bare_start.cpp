// The baseline of a program's start: a Qt program that makes its application
// object and ends, nothing else.
#include <QCoreApplication>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
