#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/Limits.h"

namespace tarnwick {

// Lists of phone numbers as the number box holds them: "," separates the items;
// blanks and line breaks belong to the items they stand in. Counts are plain ints,
// so lists of any length (the import can produce more than 32,767 numbers) work.
namespace NumberList {

inline constexpr int kBatchSize = limits::kBatchNumbers;

// Number of items: 0 for a list of blanks; a last item of blanks does not count.
int CountNumbers(const QString &list);

// Number of "," in a text.
int CountCommas(const QString &text);

// The country code of a country-list text: everything after its first "+", the
// whole text when it holds no "+" ("Monaco +33 93" gives "33 93").
QString countryCodeOf(const QString &countryText);

// The number of an item: the item without the blanks and line breaks around it.
QStringView numberOf(QStringView item);

// Puts the country code in front of every item that lacks it. ";" separates as
// "," does and becomes ","; an item whose number begins with "+" or with the
// code stays; otherwise one leading "0" is dropped and the code put in front of
// the number. Blanks and line breaks around the number stay where they are,
// outside it ("0712,\r\n0722" with 254 gives "254712,\r\n254722").
QString AddCountryCode(const QString &list, const QString &code);

// The next batch of at most 50 numbers of the list (trimmed); pending receives
// what remains to be sent, or the empty text.
QString getPhone(const QString &list, QString &pending);

// True when text equals one of the entries at positions 0 to 200 exactly.
bool IsInHistory(const QString &text, const QStringList &history);

}  // namespace NumberList
}  // namespace tarnwick
