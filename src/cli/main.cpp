// tarnwick-cli: sending, importing and checking numbers from a terminal or a
// script, on the same logic, files and send journal as the window.
#include <QCoreApplication>

#include "cli/Commands.h"
#include "core/PrivateFiles.h"

int main(int argc, char *argv[]) {
    tarnwick::PrivateFiles::restrictNewFiles();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    return tarnwick::cli::run(QCoreApplication::arguments());
}
