#pragma once

#include <QStringList>

// The commands module (tarnwick-cli-commands.so) holds every command of tarnwick-cli
// with the libraries they need (the service's, the phone number library, SQLite for
// the send journal). The program runs import and dedupe itself and loads the module
// for the rest, so that those two do not wait for libraries they never use.

// Runs the whole command line on its arguments (the program name first), as
// tarnwick::cli::run does; the exit status.
extern "C" int tarnwick_cli_commands_run(const QStringList *arguments);

namespace tarnwick::cli {

inline constexpr char kCommandsModule[] = "tarnwick-cli-commands.so";
inline constexpr char kCommandsEntry[] = "tarnwick_cli_commands_run";

}  // namespace tarnwick::cli
