/*
 * Turns text into whole numbers in two ways: one refuses the whole text if any character is out of
 * place, the other reads as far as it can and falls back to 0. Both gather or check the characters
 * first, convert through a double, and round before testing the range, so the limits apply to the
 * rounded value.
 */
#include "core/Numbers.h"

#include <cmath>
#include <limits>

namespace tarnwick::Numbers {

double roundHalfEven(double value) {
    return std::nearbyint(value);
}  // default rounding mode: to even

std::optional<std::int16_t> toInt16(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    // Only plain decimal forms: sign, digits, one optional fraction.
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-')) {
        ++i;
    }
    bool digits = false;
    bool dot = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit() also accepts digits of other scripts; the second test keeps only ASCII ones.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == QLatin1Char('.') && !dot) {
            dot = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a sign or dot standing alone, such as "-" or "+.".
    if (!digits) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = roundHalfEven(value);
    // 32767.4 rounds to 32767 and passes, while 32767.5 rounds to 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::int32_t leadingNumber(const QString &text) {
    const QString t = text.trimmed();
    QString number;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < t.size() && t.at(i) == QLatin1Char(' ')) {
            ++i;
        }
    };
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        number += t.at(i++);
        skipBlanks();
    }
    bool digits = false;
    bool dot = false;
    while (i < t.size()) {
        const QChar c = t.at(i);
        // Blanks never reach number: "1 234.5 kg" collects "1234.5", stops at "k" and gives 1234.
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (c.unicode() >= '0' && c.unicode() <= '9') {
            number += c;
            digits = true;
            ++i;
        } else if (c == QLatin1Char('.') && !dot) {
            number += c;
            dot = true;
            ++i;
        } else {
            break;
        }
    }
    if (!digits) {
        return 0;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) {
        return 0;
    }
    const double rounded = roundHalfEven(value);
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace tarnwick::Numbers
