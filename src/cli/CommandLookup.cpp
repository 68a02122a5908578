// Finding the command among the arguments, for the program and its commands module alike.
#include "cli/Command.h"
#include "cli/Commands.h"

namespace tarnwick::cli {

// Searches whichever table commands() supplies in the binary this is linked into. The match is
// exact, letter case included, and the pointer stays valid because that table is static.
const Command *findCommand(const QString &name) {
    for (const Command &c : commands()) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

int commandAt(const QStringList &arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Steps over the folder too, or its path would pass for the command: in "tarnwick-cli
        // --folder /tmp send" the result is 3, not 2. "--folder=/tmp" is a single argument and
        // falls to the hyphen test.
        if (a == QLatin1String("--folder")) {
            ++i;
            continue;
        }
        if (!a.startsWith(QLatin1Char('-'))) {
            return i;
        }
    }
    return -1;
}

QStringList commandArguments(const QStringList &arguments, int at) {
    QStringList rest = arguments;
    rest.removeAt(at);
    // The name comes from the untouched arguments, since rest has already lost it.
    rest[0] = arguments.at(0) + QLatin1Char(' ') + arguments.at(at);
    return rest;
}

}  // namespace tarnwick::cli
