/*
 * Tells whether a number format shows a date or a time, either by its built-in id or by walking
 * the format code once from left to right. The walk steps over literal text and stops at the first
 * date or time letter left.
 */
#include "workbooks/NumberFormats.h"

namespace tarnwick::workbooks {

bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool isDateFormatCode(QStringView code) {
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (quoted) {
            // The closing quote ends the literal text; without one, the rest of the code stays
            // literal and the answer is false.
            quoted = c != u'"';
            continue;
        }
        switch (c) {
            case u'"':
                quoted = true;
                break;
            case u'\\':
            case u'_':
            case u'*':
                ++i;  // the next character is shown as is
                break;
            case u'[': {
                const qsizetype end = code.indexOf(u']', i);
                if (end < 0) {
                    return false;
                }
                const QStringView inside = code.mid(i + 1, end - i - 1);
                if (!inside.isEmpty()) {
                    const char16_t first = inside[0].toLower().unicode();
                    if (first == u'h' || first == u'm' || first == u's') {
                        return true;  // elapsed time
                    }
                }
                // Goes on after the bracket: in "[Red]0" the d of "Red" is never looked at, so the
                // answer is false.
                i = end;
                break;
            }
            case u'd':
            case u'D':
            case u'm':
            case u'M':
            case u'y':
            case u'Y':
            case u'h':
            case u'H':
            case u's':
            case u'S':
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace tarnwick::workbooks
