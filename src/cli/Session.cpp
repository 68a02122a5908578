/*
 * Gathers what a command needs before it starts: the program folder, its settings, the option
 * parser and the readers for list and file arguments. A Session must stay in place while its
 * context is in use, because the context points back into that session's own state and clock.
 */
#include "cli/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "cli/Terminal.h"
#include "core/ProgramFiles.h"

namespace tarnwick::cli {

Session::Session(const QString &folderOption) {
    ctx.state = &state;
    const QString exeFolder = QCoreApplication::applicationDirPath();
    ctx.folder = folderOption.isEmpty()
                     ? ProgramFolder::forExecutable(exeFolder)
                     : ProgramFolder(folderOption, ProgramFolder::shippedFolderOf(exeFolder));
    ctx.settings = Settings::load(ctx.folder.file(files::kSettings));
    ctx.platform.clock = &clock;
    // exit() only asks the event loop to stop, so the code after a call still runs.
    ctx.endProgram = [] { QCoreApplication::exit(kUsageError); };
}

CommandLine::CommandLine() {
    // Makes "-folder" mean "--folder" instead of a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(folder);
}

QCommandLineOption CommandLine::add(const QString &name, const QString &value) {
    QCommandLineOption option(name, name, value);
    parser.addOption(option);
    return option;
}

QString listOf(const QString &raw) {
    static const QRegularExpression separators(QStringLiteral("[,;\\r\\n]"));
    QStringList items;
    for (const QString &item : raw.split(separators, Qt::SkipEmptyParts)) {
        // Skipping empty parts still lets blank ones through, hence the second check: "1, ;2"
        // becomes "1,2".
        const QString number = item.trimmed();
        if (!number.isEmpty()) {
            items.append(number);
        }
    }
    return items.join(QLatin1Char(','));
}

std::optional<QString> readFile(const QString &path) {
    if (path == QLatin1String("-")) {
        return readStdin();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace tarnwick::cli
