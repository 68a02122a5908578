/*
 * Turns what a user types for a country or a calling code into an entry of the country list, or
 * into a bare code when no single entry fits. countryFromName() tries its readings from the most
 * exact to the loosest and stops at the first that succeeds, while countryFromCallingCode()
 * accepts digits only. Region and digit values are checked with the phone plans and then meet in
 * countryOfCode(), which picks the entry.
 */
#include "cli/CountryOption.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/CountryList.h"
#include "core/NumberList.h"
#include "core/PhoneCheck.h"
#include "core/PhonePlans.h"
#include "service/Account.h"

namespace tarnwick::cli {

namespace {

// "Kenya +254" → "Kenya".
QString nameOf(const QString &entry) {
    const qsizetype plus = entry.indexOf(QLatin1Char('+'));
    return (plus < 0 ? entry : entry.left(plus)).trimmed();
}

// The list's entries whose calling code (its first group of digits) is code.
QList<int> entriesWithCode(int code) {
    QList<int> found;
    const QStringList &entries = CountryList::entries();
    for (int i = 0; i < entries.size(); ++i) {
        // Keeps only the part before the first space, so an entry with the code "1 876" counts
        // under 1. One code can therefore yield several entries.
        const QString digits = NumberList::countryCodeOf(entries.at(i)).section(QLatin1Char(' '), 0, 0);
        if (digits == QString::number(code)) {
            found.append(i);
        }
    }
    return found;
}

// Compares the whole name, not its start; the first entry in list order wins.
std::optional<int> entryNamed(const QString &name) {
    const QStringList &entries = CountryList::entries();
    for (int i = 0; i < entries.size(); ++i) {
        if (nameOf(entries.at(i)).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// The country of a calling code, preferring the list's entry of the region's name.
Country countryOfCode(int code, const QString &regionName) {
    const QList<int> candidates = entriesWithCode(code);
    const QStringList &entries = CountryList::entries();
    if (!regionName.isEmpty()) {
        // The named entry counts only if it carries the same calling code; otherwise the name is
        // ignored and the candidates decide.
        if (const std::optional<int> named = entryNamed(regionName); named && candidates.contains(*named)) {
            return Country{entries.at(*named), *named};
        }
    }
    if (candidates.size() == 1) {
        return Country{entries.at(candidates.first()), candidates.first()};
    }
    // With no entry or several, picking one would be a guess, so only the code is returned: two
    // entries under 1 and no region name give "+1" with index -1.
    return Country{QStringLiteral("+") + QString::number(code), -1};
}

// A calling code the phone number library knows ("254", "+254", "1 876").
std::optional<Country> fromDigits(const QString &value) {
    static const QRegularExpression digits(QStringLiteral("^\\+?(\\d{1,3})( \\d+)?$"));
    const QRegularExpressionMatch m = digits.match(value);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int code = m.captured(1).toInt();
    const PhonePlans *plans = PhoneCheck::plans();
    // Without the phone plans no code can be checked, so none is accepted.
    if (!plans || plans->mainRegionOf(code).empty()) {
        return std::nullopt;
    }
    if (!m.captured(2).isEmpty()) {
        // A code with an area part, as some entries of the list have it: only those.
        const QString wanted = m.captured(1) + m.captured(2);
        const QStringList &entries = CountryList::entries();
        for (int i = 0; i < entries.size(); ++i) {
            if (NumberList::countryCodeOf(entries.at(i)) == wanted) {
                return Country{entries.at(i), i};
            }
        }
        return std::nullopt;
    }
    return countryOfCode(code, QString());
}

// A two-letter region code the phone number library knows ("KE", "gb").
std::optional<Country> fromRegion(const QString &value) {
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{2}$"));
    if (!letters.match(value).hasMatch()) {
        return std::nullopt;
    }
    const PhonePlans *plans = PhoneCheck::plans();
    const int code = plans ? plans->codeOfRegion(value.toUpper().toStdString()) : 0;
    // Zero stands for an unknown region and also for absent phone plans.
    if (code == 0) {
        return std::nullopt;
    }
    // A territory Qt does not know leaves the name empty, and countryOfCode() then goes by the
    // calling code alone.
    const QLocale::Territory territory = QLocale::codeToTerritory(value.toUpper());
    const QString name = territory == QLocale::AnyTerritory
                             ? QString()
                             : Account::countryFromReply(QLocale::territoryToString(territory));
    return countryOfCode(code, name);
}

}  // namespace

std::optional<Country> countryFromName(const QString &value) {
    const QString v = value.trimmed();
    if (v.isEmpty()) {
        return std::nullopt;
    }
    const QStringList &entries = CountryList::entries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).compare(v, Qt::CaseInsensitive) == 0) {
            return Country{entries.at(i), i};
        }
    }
    if (const std::optional<int> named = entryNamed(v)) {
        return Country{entries.at(*named), *named};
    }
    // Tried before the start of a name, so two letters that are a known region mean that region.
    // Two letters that are not one fall through to the later readings.
    if (const std::optional<Country> region = fromRegion(v)) {
        return region;
    }
    if (const std::optional<Country> code = fromDigits(v)) {
        return code;
    }
    // The start of a name, as the account's country is looked up ("Ken").
    if (const auto match = Account::findCountryEntry(entries, v)) {
        return Country{entries.at(*match), *match};
    }
    return std::nullopt;
}

std::optional<Country> countryFromCallingCode(const QString &value) {
    // Names and region codes are refused here: "KE" gives nullopt.
    return fromDigits(value.trimmed());
}

}  // namespace tarnwick::cli
