#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/Limits.h"
#include "core/ProgramFiles.h"
#include "core/TextFile.h"

namespace tarnwick {

// The do-not-send list: numbers no send may reach, kept in "doNotSend.txt" in the
// program folder, one number a line in its international digits ("254712345678").
// Every send leaves them out; numbers compare in that form, so "0712 345 678",
// "+254712345678", "00254712345678" and "254712345678" are one number for Kenya.
namespace DoNotSend {

inline const QString kFileName = files::kDoNotSend;
inline constexpr int kMaxNumbers = limits::kDoNotSendNumbers;
inline constexpr int kMaxLineChars = limits::kDoNotSendLineChars;
// A file longer than a full list can be is not read at all.
inline constexpr qint64 kMaxFileBytes = qint64(kMaxNumbers) * (kMaxLineChars + 2) + 3;

// The international digits of a number, the way a send puts the country code in
// front: after "+" or "00" the digits as they are; otherwise digits that begin
// with the code stay, a leading "0" gives way to the code, and the code goes in
// front of the rest. Blanks, line breaks, "-", ".", "/" and brackets between the
// digits do not count. Empty when it is no phone number (any other character, a
// "+" after a digit, fewer than 6 or more than 15 digits, a national number
// without a code to put in front).
// code: the country's calling code ("254", or the text after "+" of a country
// entry); empty: only numbers that need no code are understood.
QString international(QStringView number, QStringView code);

// The list as read from its file.
struct List {
    enum class Status {
        Read,        // numbers holds the list
        Missing,     // no file yet: the list is empty
        Unreadable,  // the file is there but cannot be read (error says why)
        TooLong,     // more than kMaxNumbers numbers, or longer than such a file can be
    };
    Status status = Status::Missing;
    QStringList numbers;   // international digits, in the file's order, each once
    int ignoredLines = 0;  // lines that hold no number (blank lines do not count)
    QString error;
    // False when a send cannot know which numbers to leave out.
    bool usable() const { return status == Status::Read || status == Status::Missing; }
    QSet<QString> set() const { return QSet<QString>(numbers.cbegin(), numbers.cend()); }
};

// Reads the file. Bounded: a file longer than kMaxFileBytes is not read, a line
// longer than kMaxLineChars is ignored, and at most kMaxNumbers numbers are kept.
List load(const QString &path);
// Writes the numbers, one a line, through the checked save path (the old file stays
// whole when the save fails); the file is its owner's alone.
TextFile::Result save(const QString &path, const QStringList &numbers);

// What a change of the list came to.
struct Change {
    QStringList added;    // add: numbers new on the list; remove: numbers taken off
    QStringList already;  // add: numbers already on it; remove: numbers that were not on it
    QStringList invalid;  // items that are no phone number, as given
    int overLimit = 0;    // add: numbers left out because the list is full
};

// The numbers of a typed text: items separated by ",", ";" or line breaks, blanks
// around them removed, empty items dropped.
QStringList itemsOf(const QString &text);
// Adds the items (normalised with code) to the end of the list.
Change add(QStringList &list, const QStringList &items, QStringView code);
// Takes the items (normalised with code) off the list.
Change remove(QStringList &list, const QStringList &items, QStringView code);

// A send's number list with the listed numbers left out.
struct Exclusion {
    QString kept;          // the list without them; the list unchanged when none is listed
    QStringList excluded;  // the items left out, in international digits, in list order
};
// list: items separated by "," or ";" as the number box holds them; code: the
// calling code the send puts in front.
Exclusion leaveOut(const QString &list, QStringView code, const QSet<QString> &listed);

// "K numbers are on the do-not-send list and are left out".
QString leftOutNote(int count);

}  // namespace DoNotSend
}  // namespace tarnwick
