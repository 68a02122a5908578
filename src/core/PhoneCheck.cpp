#include "core/PhoneCheck.h"

#include <phonenumbers/phonenumberutil.h>

#include "core/Blanks.h"
#include "core/NumberList.h"

namespace tarnwick::PhoneCheck {

namespace {

bool digitsOnly(QStringView text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return !text.isEmpty();
}

}  // namespace

bool isPhoneNumber(QStringView item) {
    QStringView number = NumberList::numberOf(item);
    if (number.startsWith(QLatin1Char('+'))) {
        number = number.mid(1);
    }
    // The library reads letters as keypad digits and skips blanks and dashes:
    // none of them goes through to the service as a number.
    if (!digitsOnly(number)) {
        return false;
    }
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil &util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    const std::string international = "+" + number.toLatin1().toStdString();
    if (util.Parse(international, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) {
        return false;
    }
    if (!util.IsValidNumber(parsed)) {
        return false;
    }
    // The library forgives a trunk "0" after the country code ("+254 0722..."),
    // the service does not: the number must be sent in its international form.
    std::string e164;
    util.Format(parsed, PhoneNumberUtil::E164, &e164);
    return e164 == international;
}

NotNumbers notNumbersIn(const QString &list, int keep) {
    NotNumbers found;
    // Items as they are counted: a list of blanks holds none, and an empty item
    // after a final "," is no number.
    const QStringView rest = trimBlanks(QStringView(list));
    if (rest.isEmpty()) {
        return found;
    }
    qsizetype start = 0;
    while (true) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','), start);
        const QStringView item = rest.mid(start, (comma < 0 ? rest.size() : comma) - start);
        if (comma < 0 && start > 0 && item.isEmpty()) {
            break;
        }
        if (!isPhoneNumber(item)) {
            ++found.count;
            if (found.firstFew.size() < keep) {
                found.firstFew.append(NumberList::numberOf(item).toString());
            }
        }
        if (comma < 0) {
            break;
        }
        start = comma + 1;
    }
    return found;
}

}  // namespace tarnwick::PhoneCheck
