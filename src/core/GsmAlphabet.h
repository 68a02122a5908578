#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

// The GSM 7-bit default alphabet of SMS (3GPP TS 23.038) with its extension
// table, and how many SMS parts a text takes when sent whole.
namespace GsmAlphabet {

// Where a character stands: in the basic table (one septet), in the extension
// table (an escape and the character: two septets), or outside both, so that
// the text can only go out as UCS-2.
enum class Place { Basic, Extension, Outside };

Place placeOf(char32_t c);

// True when every character of the text is in the basic or the extension table.
bool fits(QStringView text);

// Septets the text takes in the 7-bit alphabet; -1 when a character is outside.
int septets(QStringView text);

// One SMS holds 160 septets or 70 UTF-16 code units; a text longer than that is
// sent in parts of 153 septets or 67 code units, and no part ends between an
// escape and its character or between the two halves of a surrogate pair.
inline constexpr int kSeptetsSingle = 160;
inline constexpr int kSeptetsPart = 153;
inline constexpr int kUnitsSingle = 70;
inline constexpr int kUnitsPart = 67;

// SMS parts the text takes sent whole: 7-bit when it fits the alphabet and ucs2
// is false, else UCS-2. 0 for the empty text.
int smsParts(QStringView text, bool ucs2);

}  // namespace GsmAlphabet
}  // namespace tarnwick
