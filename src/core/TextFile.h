#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

// The program's own files: UTF-8 text, every line ended by CR LF.
namespace TextFile {

// The lines of a file without their line ends (CR LF, or a lone LF); nullopt when
// the file cannot be opened. A final line end does not start another line.
std::optional<QStringList> readLines(const QString &path);

// Replaces the file with the given lines, each followed by CR LF. The save is
// atomic: a failure or a crash leaves the old file whole. False on failure.
// With permissions, the new file has them from before its first byte is written.
bool writeLines(const QString &path, const QStringList &lines,
                std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Appends text to the file, creating it when it does not exist. False on failure.
bool append(const QString &path, const QString &text);

}  // namespace TextFile
}  // namespace tarnwick
