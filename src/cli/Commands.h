#pragma once

#include <QStringList>

namespace tarnwick::cli {

// Runs the program on its arguments (the program name first); the exit status.
int run(const QStringList &arguments);

// Where the command is among the arguments: the first that is not an option (or the
// value of --folder); -1 when there is none.
int commandAt(const QStringList &arguments);
// What the command at that place runs on: the arguments without the command's name,
// "PROGRAM COMMAND" as the program's name.
QStringList commandArguments(const QStringList &arguments, int at);

}  // namespace tarnwick::cli
