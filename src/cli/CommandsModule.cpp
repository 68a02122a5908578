/*
 * Exports run() under an unmangled, visible name that Front.cpp resolves at run time.
 */
#include "cli/CommandsModule.h"

#include "cli/Commands.h"

extern "C" __attribute__((visibility("default"))) int tarnwick_cli_commands_run(
    const QStringList *arguments) {
    return tarnwick::cli::run(*arguments);
}
