/*
 * Dispatches the whole command line. run() asks commandAt() for the command's place, looks the
 * name up in the table and calls that entry's run function with the name folded into the program
 * name. Without a command it answers only the program-wide options, and "help" is rewritten into a
 * --help call and run again.
 */
#include "cli/Commands.h"

#include <QCoreApplication>
#include <cstdio>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Terminal.h"

namespace tarnwick::cli {

const QList<Command> &commands() {
    // Filled on the first call and then kept, so the summaries and manuals are translated once, at
    // that moment.
    static const QList<Command> table = {loginCommand(),  creditCommand(),  sendCommand(),  importCommand(),
                                         dedupeCommand(), journalCommand(), optoutCommand()};
    return table;
}

int run(const QStringList &arguments) {
    const int at = commandAt(arguments);
    if (at < 0) {
        // Reached only without a command; after one, these options go to the command itself. When
        // several are given, the first test here wins.
        if (arguments.contains(QStringLiteral("--version")) || arguments.contains(QStringLiteral("-v"))) {
            out(QStringLiteral("tarnwick-cli ") + QCoreApplication::applicationVersion());
            return kAllAccepted;
        }
        if (arguments.contains(QStringLiteral("--manpage"))) {
            // The installed man page is this text (tools/make-manpage.sh writes it).
            std::fputs(manPage(QCoreApplication::applicationVersion()).toUtf8().constData(), stdout);
            return kAllAccepted;
        }
        if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
            out(helpText(QString()));
            return kAllAccepted;
        }
        err(CliText::tr("usage: tarnwick-cli COMMAND [OPTIONS]   (tarnwick-cli --help lists the commands)"));
        return kUsageError;
    }
    const QString name = arguments.at(at);
    if (name == QLatin1String("help")) {
        // "help" alone lists the commands; "help COMMAND" is COMMAND --help.
        if (at + 1 >= arguments.size()) {
            out(helpText(QString()));
            return kAllAccepted;
        }
        QStringList asked = arguments;
        asked.removeAt(at);
        // Keeps everything up to the command and drops what follows it: "tarnwick-cli help send x"
        // has at = 1 and becomes "tarnwick-cli send --help". Each round takes one "help" away, so
        // the recursion ends.
        return run(asked.mid(0, at + 1) + QStringList{QStringLiteral("--help")});
    }
    const Command *command = findCommand(name);
    if (!command) {
        return fail(kUsageError,
                    CliText::tr("unknown command: ") + name + CliText::tr(" (see tarnwick-cli --help)"));
    }
    return command->run(commandArguments(arguments, at));
}

}  // namespace tarnwick::cli
