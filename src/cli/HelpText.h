#pragma once

#include <QString>

namespace tarnwick::cli {

// The manual page of the program (empty command) or of one command, as --help
// prints it; empty text for a command that does not exist.
QString helpText(const QString &command);

}  // namespace tarnwick::cli
