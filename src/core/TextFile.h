#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

// The program's own files: UTF-8 text, every line ended by CR LF. Every file the
// program writes goes through here.
namespace TextFile {

// What a save or an append came to. Tests as a bool; error says why it failed, in
// the system's words ("No space left on device").
struct Result {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// The lines of a file without their line ends (CR LF, or a lone LF); nullopt when
// the file cannot be opened. A final line end does not start another line.
std::optional<QStringList> readLines(const QString &path);

// Replaces the file with the given lines, each followed by CR LF. The new text goes
// to a temporary file beside the old one; only when every byte of it is written and
// on the disk does it take the old file's place. A failure (a full disk, a folder
// that cannot be written) or a crash leaves the old file whole.
// The new file has the given permissions (by default read and write for its owner
// alone) from before its first byte is written.
Result writeLines(const QString &path, const QStringList &lines,
                  std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The same for bytes as they are.
Result writeBytes(const QString &path, const QByteArray &bytes,
                  std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// How every entry of an appended log ends: a line of 72 hyphens and an empty line.
QString entryEnd();
// The line that closes an entry a crash or a full disk cut short, before the next.
QString cutShortMarker();

// How append() treats a log that does not end where an entry ends.
enum class LastEntry {
    MayBeTorn,  // the program may have stopped while writing it: close it with cutShortMarker()
    Whole,      // the program finished it (someone edited the file): only start on a new line
};

// Appends one entry to a log whose entries end with entryEnd() (the sent log),
// creating the file when it does not exist; the file is its owner's alone. The entry goes out in one write
// and is then flushed to the disk. When the file does not end where an entry ends and the program was stopped
// while writing its last entry, that entry is first closed by cutShortMarker() and entryEnd(), so the torn
// piece never runs into the new entry; otherwise the new entry starts on a line of its own.
Result append(const QString &path, const QString &entry, LastEntry last = LastEntry::MayBeTorn);

// The text that tells the user a save failed: the file, that its old copy was
// kept (or that it was not created, when there was none), and why.
QString failureText(const QString &path, const Result &result);

}  // namespace TextFile
}  // namespace tarnwick
