#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/Limits.h"
#include "core/ProgramFiles.h"
#include "core/TextFile.h"

namespace tarnwick {

// The two history lists of the main window: past number lists ("hphone.ini")
// and past texts ("hsent.ini"), one entry a line, oldest first.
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

// The entries of a history file: every line trimmed of blanks, blank lines
// dropped; a longer file than the limit loads whole. When the file cannot be
// read (the first run) the list holds the sample entry alone.
QStringList load(const QString &path, const QString &sample);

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
Insertion add(std::int16_t &count);
// The same on a plain list.
void add(QStringList &entries, std::int16_t &count, const QString &entry);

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
