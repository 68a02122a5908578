#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/Limits.h"

namespace tarnwick {

// The texts a send is made of and leaves behind: credit reading, the cut text, the
// progress-log lines, the confirmation list, the sent-log entry and history entries.
namespace SendFormat {

inline constexpr int kTextLimit = limits::kPlainTextChars;           // characters of one SMS
inline constexpr int kUnicodeTextLimit = limits::kUnicodeTextChars;  // characters of one Unicode SMS
inline constexpr int kBatchRunThreshold = limits::kBatchNumbers;     // lists this long go out in batches
inline constexpr int kHistoryEntryLength = limits::kHistoryEntryChars;

// The credit count a credit caption shows: the number it begins with, rounded half
// to even; 0 when it does not begin with a number.
std::int32_t creditOf(const QString &caption);

// A text as it goes out: without leading and trailing blanks, then cut to its first
// 65 characters when Unicode, else 155 (a character outside the basic plane goes
// whole or not at all). A send works it out once, when it is asked for, and every
// request, check and record of the send carries it: nothing else cuts a text.
struct OutgoingText {
    QString whole;        // the text without leading and trailing blanks, before the cut
    QString sent;         // what the requests carry
    int unicodeFlag = 0;  // 1: sent as Unicode
    bool isCut() const { return sent.size() < whole.size(); }
    static OutgoingText of(const QString &typed, bool unicode);
};

// Credits one request costs: one more than its commas (a trailing "," counts too).
int batchCount(const QString &numbers);

// "MM/dd HH:mm:ss", the stamp of every progress-log line.
QString progressStamp(const QDateTime &now);

// A reply made into one log line: line breaks removed, "<br>" becomes CR LF.
QString cleanReply(const QString &reply);

// The number list as the confirmation shows it: whole up to 950 characters, else
// its first 700 and last 100 characters with a dotted and a colon line between.
QString confirmationNumbers(const QString &numbers);

// The six lines one send appends to "sentLog.txt", each ended by CR LF. numbers
// are those the service accepted; when some were not sent, one more line after
// them says how many.
QString sentLogEntry(const QDateTime &now, const QString &numbers, const QString &message, int notSent = 0);

// The entry of a send that the program stopped during (killed, crashed), written at
// a later start from the send journal: the sent-log entry of the numbers the service
// accepted, with a line saying so.
QString recoveredSentLogEntry(const QDateTime &now, const QDateTime &started, const QString &numbers,
                              const QString &message, int notSent);

// The numbers history entry: line breaks removed, cut to 70 characters + " ... more".
QString phoneHistoryEntry(const QString &numbers);
// The texts history entry: a Unicode text is marked with a leading "*".
QString textHistoryEntry(const QString &message, bool unicode);
// The texts history entry of a personalised send's template: marked as a template
// after the Unicode mark ("*[template] Dear {name}").
inline const QString kTemplateMark = QStringLiteral("[template] ");
QString templateHistoryEntry(const QString &templateText, bool unicode);
// A texts history entry without its template mark; template, when given, tells
// whether it had one.
QString withoutTemplateMark(const QString &entry, bool *isTemplate = nullptr);
// The number list as the saved state keeps it: without a final CR LF, then "#".
QString savedPhonesOf(const QString &numbers);

// The batches of at most 50 numbers a list is cut into, as taking batch after batch
// off its front would give (blanks around the whole list and before each batch
// dropped), in one pass over the list.
QStringList batchesOf(const QString &numbers);

// Which batch a send tag names: "smssend10" is batch 1, "smssend0" the single
// request (0); -1 when the tag is not a send tag.
int batchOfTag(const QString &tag);

}  // namespace SendFormat
}  // namespace tarnwick
