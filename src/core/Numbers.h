#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tarnwick {

// Conversions between texts and numbers as the program's files and labels use them.
namespace Numbers {

// A decimal number (optional sign, digits, optional fraction, blanks around it
// allowed) rounded to the nearest whole number, a half to the even neighbour;
// nullopt when the text is not such a number or the value leaves -32768..32767.
std::optional<std::int16_t> toInt16(const QString &text);

// The number a text begins with, after leading blanks: blanks inside the digits
// are skipped, reading stops at the first other character; 0 when it does not
// begin with a number. Rounded half to even and clamped to the 32-bit range.
std::int32_t leadingNumber(const QString &text);

// Round half to even.
double roundHalfEven(double value);

}  // namespace Numbers
}  // namespace tarnwick
