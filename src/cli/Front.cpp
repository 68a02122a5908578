/*
 * Decides whether a command runs in this program or in the commands module. runFront() looks the
 * name up in a table of its own, so findCommand() returns null for the module's commands and
 * control passes to runInModule() with the arguments unchanged.
 */
#include "cli/Front.h"

#include <QCoreApplication>
#include <QLibrary>

#include "cli/Command.h"
#include "cli/Commands.h"
#include "cli/CommandsModule.h"
#include "cli/Terminal.h"
#include "core/ProgramFolder.h"

namespace tarnwick::cli {

// The commands this program runs without the module.
const QList<Command> &commands() {
    static const QList<Command> table = {importCommand(), dedupeCommand()};
    return table;
}

namespace {

// Whether an argument asks for a manual (-h, --help, -help): the manuals are the
// module's, which knows every command.
bool asksForHelp(const QStringList &arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!a.startsWith(QLatin1Char('-'))) {
            continue;
        }
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        // Cuts off an attached value, so "--help=x" is read as "help". Without an equals sign
        // indexOf() gives -1, and left(-1) returns the whole name.
        name = name.left(name.indexOf(QLatin1Char('=')));
        if (name == QLatin1String("h") || name == QLatin1String("help")) {
            return true;
        }
    }
    return false;
}

int runInModule(const QStringList &arguments) {
    const QString path =
        ProgramFolder::moduleOf(QCoreApplication::applicationDirPath(), QLatin1String(kCommandsModule));
    // The module stays loaded when this object goes out of scope, since QLibrary unloads only on
    // an explicit call.
    QLibrary module(path);
    if (!module.load()) {
        return fail(kUsageError, CliText::tr("the program is not complete: %1").arg(module.errorString()));
    }
    // Taking the type from the header's declaration keeps the cast in step with the entry point's
    // signature.
    const auto run = reinterpret_cast<decltype(&tarnwick_cli_commands_run)>(module.resolve(kCommandsEntry));
    if (!run) {
        return fail(kUsageError, CliText::tr("the program is not complete: %1").arg(module.errorString()));
    }
    return run(&arguments);
}

}  // namespace

int runFront(const QStringList &arguments) {
    const int at = commandAt(arguments);
    if (at > 0 && !asksForHelp(arguments)) {
        if (const Command *command = findCommand(arguments.at(at))) {
            return command->run(commandArguments(arguments, at));
        }
    }
    return runInModule(arguments);
}

}  // namespace tarnwick::cli
