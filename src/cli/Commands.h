#pragma once

#include <QStringList>

namespace tarnwick::cli {

// Runs the program on its arguments (the program name first); the exit status.
int run(const QStringList &arguments);

}  // namespace tarnwick::cli
