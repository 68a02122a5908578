#include "core/PhoneCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/Blanks.h"
#include "core/DigitPattern.h"
#include "core/NumberList.h"
#include "core/PhonePlans.h"
#include "core/Plugins.h"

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

// A national number is at most this long.
constexpr std::size_t kLongestNational = 17;
// Calling codes are 1 to 3 digits.
constexpr int kLongestCode = 3;

struct NumberKind {
    DigitPattern pattern;
    bool lengthsNamed;
    std::uint32_t lengths;

    bool has(std::string_view national) const {
        if (lengthsNamed && !((lengths >> national.size()) & 1u)) {
            return false;
        }
        return pattern.matches(national);
    }
};

struct RegionPlan {
    std::optional<DigitPattern> leadingDigits;
    NumberKind general;
    std::vector<NumberKind> kinds;

    // A valid number is one of the region's numbers and of one of its kinds.
    bool isValid(std::string_view national) const {
        return general.has(national) &&
               std::any_of(kinds.begin(), kinds.end(), [&](const NumberKind &k) { return k.has(national); });
    }
};

// What the check knows of one calling code, learnt on its first number.
struct CallingCode {
    enum { NoCountry, Plans, AskTheLibrary } how = NoCountry;
    std::vector<RegionPlan> regions;

    bool isValid(std::string_view national) const {
        if (regions.size() == 1) {
            return regions.front().isValid(national);
        }
        // Regions that share the code: the first whose leading digits start the
        // number, or without leading digits the first it is valid in, owns it.
        for (const RegionPlan &region : regions) {
            if (region.leadingDigits) {
                if (region.leadingDigits->matchesStart(national)) {
                    return region.isValid(national);
                }
            } else if (region.isValid(national)) {
                return true;
            }
        }
        return false;
    }
};

std::optional<NumberKind> compiledKind(const PhonePlans::NumberKind &kind) {
    std::optional<DigitPattern> pattern = DigitPattern::compile(kind.pattern);
    if (!pattern) {
        return std::nullopt;
    }
    return NumberKind{std::move(*pattern), kind.lengthsNamed, kind.lengths};
}

// The code's plans compiled; where one of them cannot be, the library is asked.
CallingCode learn(const PhonePlans &plans, int code) {
    CallingCode found;
    if (!plans.hasCountry(code)) {
        return found;
    }
    found.how = CallingCode::AskTheLibrary;
    const std::vector<PhonePlans::RegionPlan> regions = plans.plansOf(code);
    for (const PhonePlans::RegionPlan &region : regions) {
        std::optional<NumberKind> general = compiledKind(region.general);
        if (!general) {
            return found;
        }
        RegionPlan compiled{std::nullopt, std::move(*general), {}};
        if (region.leadingDigitsNamed) {
            compiled.leadingDigits = DigitPattern::compile(region.leadingDigits);
            if (!compiled.leadingDigits) {
                return found;
            }
        }
        for (const PhonePlans::NumberKind &kind : region.kinds) {
            std::optional<NumberKind> one = compiledKind(kind);
            if (!one) {
                return found;
            }
            compiled.kinds.push_back(std::move(*one));
        }
        found.regions.push_back(std::move(compiled));
    }
    if (!found.regions.empty()) {
        found.how = CallingCode::Plans;
    }
    return found;
}

const CallingCode &callingCode(const PhonePlans &plans, int code) {
    static std::mutex guard;
    static std::array<std::unique_ptr<const CallingCode>, 1000> known;
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<const CallingCode> &entry = known[static_cast<std::size_t>(code)];
    if (!entry) {
        entry = std::make_unique<const CallingCode>(learn(plans, code));
    }
    return *entry;
}

}  // namespace

bool isPhoneNumber(QStringView item) {
    QStringView number = NumberList::numberOf(item);
    if (number.startsWith(QLatin1Char('+'))) {
        number = number.mid(1);
    }
    // Blanks, dashes or letters go through to the service as they are, where
    // no number has them.
    if (!digitsOnly(number) || number.size() > kLongestCode + qsizetype(kLongestNational)) {
        return false;
    }
    // Read exactly as written: the country code (codes are prefix-free, so the
    // first 1 to 3 digits that name one are it), then the national number. The
    // library's own parser is not used: it forgives a trunk "0" after the code
    // ("+254 0722..."), which the service does not, and it takes most of the time.
    const PhonePlans *plans = PhoneCheck::plans();
    if (!plans) {
        return false;
    }
    std::array<char, kLongestCode + kLongestNational> buffer{};
    for (qsizetype i = 0; i < number.size(); ++i) {
        buffer[static_cast<std::size_t>(i)] = static_cast<char>(number[i].unicode());
    }
    const std::string_view digits(buffer.data(), static_cast<std::size_t>(number.size()));
    int code = 0;
    for (std::size_t codeLength = 1; codeLength <= kLongestCode && codeLength < digits.size(); ++codeLength) {
        code = code * 10 + (digits[codeLength - 1] - '0');
        const CallingCode &known = callingCode(*plans, code);
        if (known.how == CallingCode::NoCountry) {
            continue;
        }
        const std::string_view national = digits.substr(codeLength);
        if (national.size() > kLongestNational) {
            return false;
        }
        if (known.how == CallingCode::Plans) {
            return known.isValid(national);
        }
        std::size_t zeros = 0;
        while (zeros < national.size() - 1 && national[zeros] == '0') {
            ++zeros;
        }
        return plans->isValidNumber(code, std::stoull(std::string(national)), static_cast<int>(zeros));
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

const PhonePlans *plans(QString *error) {
    // Asked for every item of a list: looked up once.
    static QString why;
    static const PhonePlans *const found = Plugins::load<PhonePlans>(QLatin1String(kPhonePlansPlugin), &why);
    if (!found && error) {
        *error = why;
    }
    return found;
}

}  // namespace tarnwick::PhoneCheck
