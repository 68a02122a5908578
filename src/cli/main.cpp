// tarnwick-cli: sending, importing and checking numbers from a terminal or a
// script, on the same logic, files and send journal as the window.
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include "cli/Commands.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFiles.h"
#include "core/ProgramFolder.h"

int main(int argc, char *argv[]) {
    tarnwick::PrivateFiles::restrictNewFiles();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    // The English catalogue, built into the program, holds only the texts with a
    // count ("1 phone number", "2 phone numbers"): it serves every language without
    // a catalogue of its own, the C locale included. Over it the catalogue of the
    // user's language, where the window's is: beside the program or with its
    // shipped files.
    auto *english = new QTranslator(&app);
    if (english->load(QStringLiteral("tarnwick_en"), QStringLiteral(":/translations"))) {
        QCoreApplication::installTranslator(english);
    }
    auto *translator = new QTranslator(&app);
    const QString executableFolder = QCoreApplication::applicationDirPath();
    for (const QString &folder :
         {executableFolder, tarnwick::ProgramFolder::shippedFolderOf(executableFolder)}) {
        if (translator->load(QLocale(), QStringLiteral("tarnwick"), QStringLiteral("_"),
                             QDir(folder).filePath(tarnwick::files::kTranslations))) {
            QCoreApplication::installTranslator(translator);
            break;
        }
    }
    return tarnwick::cli::run(QCoreApplication::arguments());
}
