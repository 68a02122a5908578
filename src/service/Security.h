#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tarnwick {

// The text scrambler of the login profile. A key sums to K (each key character's
// code plus 4); every character of a text becomes "." followed by its code plus K,
// and the line ends with ".#" and the total of those numbers. K and every
// character's number are signed 16-bit values, the total a signed 32-bit value.
//
// A character's code is its Latin-1 code; a character that Latin-1 lacks counts
// as 0, so a line holding one never reads back (only codes 1 to 255 come out).
//
// nullopt means the operation failed: a sum left its range, or a number in the
// text could not be read. That is different from the empty text, which is how a
// scrambled line that does not add up (or another key's line) is rejected.
namespace Security {

std::optional<QString> ScrambleText(const QString &text, const QString &key);

std::optional<QString> UnscrambleText(const QString &text, const QString &key);

// The number after the last "#" of a scrambled text (a "#" in the last position
// does not count); 0 for the empty text; nullopt when there is no such "#" or
// what follows it is not a number.
std::optional<std::int32_t> ReadCheckTotal(const QString &text);

}  // namespace Security
}  // namespace tarnwick
