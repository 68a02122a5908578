#include "core/PhoneCheck.h"

#include <phonenumbers/phonenumberutil.h>

#include <QByteArray>
#include <string>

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
    // Blanks, dashes or letters go through to the service as they are, where
    // no number has them.
    if (!digitsOnly(number)) {
        return false;
    }
    // Read exactly as written: the country code (codes are prefix-free, so the
    // first 1 to 3 digits that name one are it), then the national number. The
    // library's own parser is not used: it forgives a trunk "0" after the code
    // ("+254 0722..."), which the service does not, and it takes most of the time.
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil &util = *PhoneNumberUtil::GetInstance();
    const QByteArray digits = number.toLatin1();
    constexpr qsizetype kLongestNational = 17;
    for (qsizetype codeLength = 1; codeLength <= 3 && codeLength < digits.size(); ++codeLength) {
        const int code = digits.left(codeLength).toInt();
        std::string region;
        util.GetRegionCodeForCountryCode(code, &region);
        if (region == "ZZ") {
            continue;
        }
        const QByteArray national = digits.mid(codeLength);
        if (national.size() > kLongestNational) {
            return false;
        }
        PhoneNumber parsed;
        parsed.set_country_code(code);
        parsed.set_national_number(national.toULongLong());
        qsizetype zeros = 0;
        while (zeros < national.size() - 1 && national.at(zeros) == '0') {
            ++zeros;
        }
        if (zeros > 0) {
            // Kept as written: valid only where the plan has it (Italy).
            parsed.set_italian_leading_zero(true);
            if (zeros > 1) {
                parsed.set_number_of_leading_zeros(static_cast<int>(zeros));
            }
        }
        return util.IsValidNumber(parsed);
    }
    return false;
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
