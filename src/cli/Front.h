#pragma once

#include <QStringList>

namespace tarnwick::cli {

// Runs the program on its arguments (the program name first): import and dedupe
// here, everything else (the other commands, the manuals, --version, a wrong
// command) through the commands module. The exit status.
int runFront(const QStringList &arguments);

}  // namespace tarnwick::cli
