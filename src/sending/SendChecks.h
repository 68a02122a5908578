#pragma once

#include <QString>
#include <QStringList>

#include "core/MergeTemplate.h"
#include "sending/SendFormat.h"

namespace tarnwick {

// What the confirmation before a send warns of, besides the list itself.
namespace SendChecks {

inline constexpr int kNotNumbersShown = 5;

// The notes that follow the numbers in the confirmation box, each after an empty
// line; the empty text when there is nothing to warn of:
//   - "K entries do not look like phone numbers: a, b, ..." (the first five);
//   - "This text needs Unicode: ..." when the text holds characters outside the
//     GSM 7-bit alphabet and unicodeFlag is 0;
//   - the text as it goes out, when it is longer than one send carries.
// numbers: the normalised list; text: the text as it goes out.
QString confirmationNotes(const QString &numbers, const SendFormat::OutgoingText &text);
// The same notes one by one.
QStringList confirmationNoteList(const QString &numbers, const SendFormat::OutgoingText &text);

// The notes of a personalised send: where its texts come from, how many distinct
// texts, the first three as they go out and the longest; then the notes of
// confirmationNoteList, where the Unicode note counts every text that needs it and
// the cut note tells about the longest text.
QStringList personalNoteList(const QString &numbers, const QList<PersonalText> &recipients, int distinctTexts,
                             const QString &source, int unicodeFlag);

}  // namespace SendChecks
}  // namespace tarnwick
