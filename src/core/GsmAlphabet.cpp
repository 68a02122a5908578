#include "core/GsmAlphabet.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarnwick::GsmAlphabet {

namespace {

// The 128 characters of the basic table in code order; position 0x1B is the
// escape to the extension table, which is no character of its own.
constexpr std::array<char16_t, 128> kBasic = {
    u'@',      u'\u00A3', u'$',      u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',  // 0x00
    u'\u00F2', u'\u00C7', u'\n',     u'\u00D8', u'\u00F8', u'\r',     u'\u00C5', u'\u00E5',  // 0x08
    u'\u0394', u'_',      u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',  // 0x10
    u'\u03A3', u'\u0398', u'\u039E', 0,         u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',  // 0x18
    u' ',      u'!',      u'"',      u'#',      u'\u00A4', u'%',      u'&',      u'\'',      // 0x20
    u'(',      u')',      u'*',      u'+',      u',',      u'-',      u'.',      u'/',       // 0x28
    u'0',      u'1',      u'2',      u'3',      u'4',      u'5',      u'6',      u'7',       // 0x30
    u'8',      u'9',      u':',      u';',      u'<',      u'=',      u'>',      u'?',       // 0x38
    u'\u00A1', u'A',      u'B',      u'C',      u'D',      u'E',      u'F',      u'G',       // 0x40
    u'H',      u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',       // 0x48
    u'P',      u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',       // 0x50
    u'X',      u'Y',      u'Z',      u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',  // 0x58
    u'\u00BF', u'a',      u'b',      u'c',      u'd',      u'e',      u'f',      u'g',       // 0x60
    u'h',      u'i',      u'j',      u'k',      u'l',      u'm',      u'n',      u'o',       // 0x68
    u'p',      u'q',      u'r',      u's',      u't',      u'u',      u'v',      u'w',       // 0x70
    u'x',      u'y',      u'z',      u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',  // 0x78
};

// The extension table: form feed, ^ { } \ [ ~ ] | and the euro sign.
constexpr std::array<char16_t, 10> kExtension = {u'\f', u'^', u'{', u'}', u'\\',
                                                 u'[',  u'~', u']', u'|', u'\u20AC'};

// The code points of the text, a surrogate pair taken as one; a lone half is a
// character outside any table.
template <typename Visit>
void forEachCharacter(QStringView text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text.at(i + 1)), 2);
            ++i;
        } else {
            visit(char32_t(c.unicode()), 1);
        }
    }
}

// Parts for a text of the given sizes (septets or code units of each
// character, which are never split between parts).
template <typename Sizes>
int partsOf(Sizes sizes, int single, int part) {
    int total = 0;
    for (int size : sizes) {
        total += size;
    }
    if (total == 0) {
        return 0;
    }
    if (total <= single) {
        return 1;
    }
    int parts = 1;
    int used = 0;
    for (int size : sizes) {
        if (used + size > part) {
            ++parts;
            used = 0;
        }
        used += size;
    }
    return parts;
}

}  // namespace

Place placeOf(char32_t c) {
    if (c != 0x1B && c <= 0xFFFF) {
        const char16_t unit = static_cast<char16_t>(c);
        if (std::find(kBasic.begin(), kBasic.end(), unit) != kBasic.end()) {
            // The escape's slot holds 0, which is no character of the table.
            return c == 0 ? Place::Outside : Place::Basic;
        }
        if (std::find(kExtension.begin(), kExtension.end(), unit) != kExtension.end()) {
            return Place::Extension;
        }
    }
    return Place::Outside;
}

bool fits(QStringView text) {
    return septets(text) >= 0;
}

int septets(QStringView text) {
    int total = 0;
    bool outside = false;
    forEachCharacter(text, [&](char32_t c, int) {
        switch (placeOf(c)) {
            case Place::Basic:
                total += 1;
                break;
            case Place::Extension:
                total += 2;
                break;
            case Place::Outside:
                outside = true;
                break;
        }
    });
    return outside ? -1 : total;
}

int smsParts(QStringView text, bool ucs2) {
    std::vector<int> sizes;
    sizes.reserve(text.size());
    if (!ucs2 && fits(text)) {
        forEachCharacter(text,
                         [&](char32_t c, int) { sizes.push_back(placeOf(c) == Place::Extension ? 2 : 1); });
        return partsOf(sizes, kSeptetsSingle, kSeptetsPart);
    }
    forEachCharacter(text, [&](char32_t, int units) { sizes.push_back(units); });
    return partsOf(sizes, kUnitsSingle, kUnitsPart);
}

}  // namespace tarnwick::GsmAlphabet
