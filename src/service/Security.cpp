/*
 * Writes text as decimal numbers, one per character, and reads it back with the same key. The key
 * is reduced to a single sum that is added to each character's code, and a closing ".#" carries
 * the total of the numbers. Reading subtracts the sum again and compares the totals. Callers must
 * tell two results apart: nullopt for a number that cannot be read or does not fit, and an empty
 * string for text that has no runs, gives a code out of range or misses its total.
 */
#include "service/Security.h"

#include <QStringList>
#include <limits>

namespace tarnwick::Security {

namespace {

// A character's Latin-1 code; 0 for a character Latin-1 lacks.
int charCode(QChar ch) {
    return ch.unicode() <= 0xFF ? ch.unicode() : 0;
}

template <typename Int>
std::optional<Int> checkedAdd(Int a, std::int64_t b) {
    // Added in 64 bits, so the range is checked before the value is narrowed.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum < std::numeric_limits<Int>::min() || sum > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(sum);
}

// Each key character adds its code plus 4, so "AB" gives 69 + 70 = 139 and an empty key gives 0. A
// sum above 32767 yields nullopt.
std::optional<std::int16_t> keySum(const QString &key) {
    std::int16_t k = 0;
    for (const QChar ch : key) {
        const auto next = checkedAdd<std::int16_t>(k, charCode(ch) + 4);
        if (!next) {
            return std::nullopt;
        }
        k = *next;
    }
    return k;
}

// A plain decimal integer with an optional leading "-" that fits in 32 bits.
std::optional<std::int32_t> readNumber(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == QLatin1Char('-');
    if (negative) {
        i = 1;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (ch.unicode() - '0');
        // One more than the largest positive value is let through, because -2147483648 has that
        // magnitude; the check after the sign is applied rejects it when positive. Stopping here
        // also keeps a long run of digits from overflowing 64 bits.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

// With key "AB" (139), "Hi" becomes 72 + 139 = 211 and 105 + 139 = 244, written as
// ".211.244.#455". Empty text gives ".#0".
std::optional<QString> ScrambleText(const QString &text, const QString &key) {
    const auto k = keySum(key);
    if (!k) {
        return std::nullopt;
    }
    QString result;
    std::int32_t total = 0;
    for (const QChar ch : text) {
        const auto c = checkedAdd<std::int16_t>(*k, charCode(ch));
        if (!c) {
            return std::nullopt;
        }
        const auto t = checkedAdd<std::int32_t>(total, *c);
        if (!t) {
            return std::nullopt;
        }
        total = *t;
        result += QLatin1Char('.') + QString::number(*c);
    }
    // The "." before "#" also closes the last number, which the reader accepts only between two
    // dots.
    result += QStringLiteral(".#") + QString::number(total);
    return result;
}

std::optional<QString> UnscrambleText(const QString &text, const QString &key) {
    const auto k = keySum(key);
    if (!k) {
        return std::nullopt;
    }
    if (!text.contains(QLatin1Char('.'))) {
        return QString();
    }
    // The runs are the non-empty pieces with a "." on both sides: not the text
    // before the first ".", nor the one after the last.
    const QList<QStringView> pieces = QStringView(text).split(QLatin1Char('.'));
    QString result;
    std::int32_t sum = 0;
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        if (pieces[i].isEmpty()) {
            continue;
        }
        const auto n = readNumber(pieces[i]);
        if (!n) {
            return std::nullopt;
        }
        const std::int64_t v = static_cast<std::int64_t>(*n) - *k;
        // Only codes 1 to 255 are accepted; the first one outside ends the reading before the
        // total is looked at.
        if (v > 255 || v <= 0) {
            return QString();
        }
        result += QChar(static_cast<char16_t>(v));
        const auto s = checkedAdd<std::int32_t>(sum, *n);
        if (!s) {
            return std::nullopt;
        }
        sum = *s;
    }
    const auto total = ReadCheckTotal(text);
    if (!total) {
        return std::nullopt;
    }
    // Both totals are of the numbers as written, before the key's sum is taken off.
    return sum == *total ? result : QString();
}

std::optional<std::int32_t> ReadCheckTotal(const QString &text) {
    if (text.isEmpty()) {
        return 0;
    }
    // Searches backwards for the last "#" with at least one character after it, hence the start at
    // the second-to-last position. A one-character text skips the loop and gives nullopt.
    for (qsizetype i = text.size() - 2; i >= 0; --i) {
        if (text[i] == QLatin1Char('#')) {
            return readNumber(QStringView(text).mid(i + 1));
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick::Security
