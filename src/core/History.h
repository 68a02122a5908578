#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/Limits.h"
#include "core/ProgramFiles.h"
#include "core/TextFile.h"

namespace tarnwick {

// The two history lists: past number lists ("hphone.ini") and past texts
// ("hsent.ini"), one entry a line, oldest first. The window and the command line
// both keep them through History::Store.
namespace History {

inline constexpr int kLimit = limits::kHistoryEntries;

inline const QString kNumbersFile = files::kNumbersHistory;
inline const QString kTextsFile = files::kTextsHistory;
inline const QString kNumbersSample = QStringLiteral("17387654321,12061234567,13456345678 phone numbers log");
inline const QString kTextsSample = QStringLiteral("Sent text log, you can select to change or resend ");
// What the combos' edit fields show until an entry is picked.
inline const QString kNumbersPrompt =
    QStringLiteral("This is the historical mobile #. You can select to change and resend");
inline const QString kTextsPrompt =
    QStringLiteral("This is the historical sms text. You can select to change and resend");

// A history file never needs more than this many bytes read from its end: lines
// further back can only be older than the newest kLimit entries, or a single line
// longer than any entry the program writes.
inline constexpr qint64 kMaxReadBytes = 8 * 1024 * 1024;

// The entries of a history file, every line trimmed of blanks, blank lines
// dropped; of a longer file only the newest limit entries (its last lines), read
// from the end, so a huge file costs no more than a full one. nullopt when the
// file cannot be opened.
std::optional<QStringList> readEntries(const QString &path, int limit = kLimit);

// The same, with the sample entry alone when the file cannot be read (the first run).
QStringList load(const QString &path, const QString &sample, int limit = kLimit);

// Writes the first count entries, one a line. Atomic: on failure the old file
// stays whole and the result says why.
TextFile::Result save(const QString &path, const QStringList &entries, int count);

// Where add() puts a new entry, and whether the oldest goes first: at the limit
// the oldest entry is dropped and the count set back to one below the limit.
struct Insertion {
    bool dropOldest = false;
    int index = 0;  // where the new entry goes, after the drop
};
// Applies the add to the count and tells the caller what to do with its list.
Insertion add(int &count);
// The same on a plain list.
void add(QStringList &entries, int &count, const QString &entry);

// One history file as one program keeps it while other programs (a command line
// run while the window is open) may add to it too. It remembers what the file held
// when it was last read or written here and what was added here since; a save then
// keeps what the others added meanwhile: the file's entries as they are now,
// followed by the ones added here, the oldest dropped beyond the limit. A list
// cleared here is saved as it stands.
class Store {
public:
    Store(QString path, QString sample);

    const QString &path() const { return path_; }

    // Reads the file (see load()) and takes it as the state the next save starts from.
    QStringList load();
    // Notes an entry added to the list held here.
    void added(const QString &entry);
    // Notes that the list held here was emptied.
    void cleared();

    // Saves the first count entries of the list held here, merged with what other
    // programs wrote since. On success merged (when given) receives the list as
    // saved, for the caller to hold from now on. Programs saving at once take turns.
    TextFile::Result save(const QStringList &entries, int count, QStringList *merged = nullptr);

private:
    QString path_;
    QString sample_;
    std::optional<QStringList> inFile_;  // the file's entries when last read or written here
    QStringList added_;                  // entries added here since then
    bool cleared_ = false;
};

// Picking a number entry: an entry shortened with " ... more" (any "more")
// stands for a list that only the sent log holds whole.
struct NumbersPick {
    bool openSentLog = false;
    QString numbers;
};
NumbersPick pickNumbers(const QString &entry);

// Picking a text entry: a leading "*" marks a Unicode text.
struct TextPick {
    bool unicode = false;
    QString text;
};
TextPick pickText(const QString &entry);

}  // namespace History
}  // namespace tarnwick
