#include "core/PhoneCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <mutex>

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/PhoneRules.h"
#include "core/ProgramFolder.h"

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

// The numbering plans, opened on the first check; nullptr when the module is
// missing, and then no item is a number (standard error tells why).
const TarnwickPhoneRules *rules() {
    static std::once_flag opened;
    static const TarnwickPhoneRules *found = nullptr;
    std::call_once(opened, [] {
        const QString programFolder =
            QCoreApplication::instance()
                ? QCoreApplication::applicationDirPath()
                : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
        QLibrary module(ProgramFolder::moduleOf(programFolder, QLatin1String(kPhoneRulesModule)));
        const auto entry =
            reinterpret_cast<decltype(&tarnwick_phone_rules)>(module.resolve(kPhoneRulesEntry));
        found = entry ? entry() : nullptr;
        if (!found) {
            std::fprintf(stderr, "tarnwick: the numbering plans cannot be loaded: %s\n",
                         qPrintable(module.errorString()));
        }
    });
    return found;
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
    const TarnwickPhoneRules *plans = rules();
    if (!plans) {
        return false;
    }
    const QByteArray digits = number.toLatin1();
    constexpr qsizetype kLongestNational = 17;
    for (qsizetype codeLength = 1; codeLength <= 3 && codeLength < digits.size(); ++codeLength) {
        const int code = digits.left(codeLength).toInt();
        if (!plans->hasCountry(code)) {
            continue;
        }
        const QByteArray national = digits.mid(codeLength);
        if (national.size() > kLongestNational) {
            return false;
        }
        qsizetype zeros = 0;
        while (zeros < national.size() - 1 && national.at(zeros) == '0') {
            ++zeros;
        }
        return plans->isValidNumber(code, national.toULongLong(), static_cast<int>(zeros));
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
