// The phone check's own reading of the numbering plans: the digit patterns it
// compiles, and its answers against the phonenumber library's check of the same
// numbers in every calling code.
#include <phonenumbers/phonenumberutil.h>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

#include <list>
#include <set>

#include "core/DigitPattern.h"
#include "core/PhoneCheck.h"
#include "core/PhonePlans.h"

using namespace tarnwick;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// Holds the phone check to the library at three depths: single digit patterns against answers
// written by hand, the plans it has read against the library's region lookups, and whole numbers
// against IsValidNumber. The pattern slots run once for each row of their _data partner, while the
// last two walk the calling codes 1 to 999 and pass over those the library gives the region ZZ.
// For each remaining code, numbersToTry makes the candidates and libraryCalls gives the expected
// answer, so no table of valid numbers has to be kept up when the library's plans change.
class TestPhonePlans : public QObject {
    Q_OBJECT

private slots:
    void digitPatternsMatch_data();
    void digitPatternsMatch();
    void patternsOutsideTheDigitFormAreLeftToTheLibrary_data();
    void patternsOutsideTheDigitFormAreLeftToTheLibrary();
    void everyPlanOfTheLibraryIsReadInItsOrderAndCompiles();
    void theCheckAgreesWithTheLibraryInEveryCallingCode();
};

void TestPhonePlans::digitPatternsMatch_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("start");  // whether some start of the digits is enough
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("matches");
    QTest::newRow("digits as written") << "712" << false << "712" << true;
    QTest::newRow("digits as written, one more given") << "712" << false << "7123" << false;
    QTest::newRow("any digit") << "7\\d\\d" << false << "709" << true;
    QTest::newRow("a class with a range") << "[2-59]" << false << "4" << true;
    QTest::newRow("a class with a range, a digit outside") << "[2-59]" << false << "6" << false;
    QTest::newRow("a class of other digits") << "[^0-7]" << false << "8" << true;
    QTest::newRow("a class of other digits, one of them") << "[^0-7]" << false << "3" << false;
    // The 1 stands outside the repeat, so the pattern takes seven or eight digits in all: 12345678
    // is 1 and seven more. The next two rows give five and eight after the 1, just past either
    // bound.
    QTest::newRow("a repeat within its bounds") << "1\\d{6,7}" << false << "12345678" << true;
    QTest::newRow("a repeat one short") << "1\\d{6,7}" << false << "123456" << false;
    QTest::newRow("a repeat one over") << "1\\d{6,7}" << false << "123456789" << false;
    QTest::newRow("an exact repeat of a group") << "(?:12){3}" << false << "121212" << true;
    QTest::newRow("an optional group left out") << "7(?:0[1-3])?5" << false << "75" << true;
    QTest::newRow("an optional group taken") << "7(?:0[1-3])?5" << false << "7025" << true;
    // The first alternative must begin with 1, 7 or 900. The second reads 80, then 0, then the
    // seven digits 1234567, the upper bound of its repeat.
    QTest::newRow("the second alternative")
        << "(?:[17]\\d\\d|900)\\d{6}|(?:2|80)0\\d{6,7}" << false << "8001234567" << true;
    // A matcher that settled on 12 would have the 3 left over and fail. All alternatives that
    // still fit must be followed until the digits end.
    QTest::newRow("alternatives share starts") << "12|123|1234" << false << "123" << true;
    QTest::newRow("a capturing group counts as a group") << "(1|2)3" << false << "23" << true;
    // The inner repeats multiply: two times two makes four 2s between the 1 and the 3. The next
    // row has three, and leaving the optional group out does not help, as only 3 would then match.
    QTest::newRow("nested repeats") << "(?:1(?:2{2}){2})?3" << false << "122223" << true;
    QTest::newRow("nested repeats, one short") << "(?:1(?:2{2}){2})?3" << false << "12223" << false;
    QTest::newRow("an empty pattern matches nothing but empty") << "" << false << "1" << false;
    QTest::newRow("a blank is no digit") << "\\d\\d" << false << "1 " << false;
    QTest::newRow("a start that is the pattern") << "8[0-4]" << true << "8312345" << true;
    QTest::newRow("no start is") << "8[0-4]" << true << "8512345" << false;
    // 83 fits as far as it goes, but the 9 is never reached. A start counts only when the whole
    // pattern has been used up.
    QTest::newRow("the number shorter than the pattern") << "8[0-4]9" << true << "83" << false;
    QTest::newRow("an empty pattern starts every number") << "" << true << "12" << true;
    QTest::newRow("the shorter alternative is enough") << "1|1234" << true << "1999" << true;
}

void TestPhonePlans::digitPatternsMatch() {
    QFETCH(QString, pattern);
    QFETCH(QString, digits);
    QFETCH(bool, start);
    const std::optional<DigitPattern> compiled = DigitPattern::compile(pattern.toStdString());
    // compile gives an empty optional for a pattern it does not take. QVERIFY leaves the function
    // then, so the dereferences below are reached only with a value.
    QVERIFY(compiled);
    // QTEST fetches the expected value itself from the column named here, which is why there is no
    // QFETCH for it.
    QTEST(start ? compiled->matchesStart(digits.toStdString()) : compiled->matches(digits.toStdString()),
          "matches");
}

// Some rows are sound regular expressions, such as the anchor and the look-ahead, and others are
// malformed. compile has to refuse both alike, because reading one wrongly would give a wrong
// answer where a refusal only costs speed.
void TestPhonePlans::patternsOutsideTheDigitFormAreLeftToTheLibrary_data() {
    QTest::addColumn<QString>("pattern");
    QTest::newRow("an unbounded repeat") << "1\\d*";
    QTest::newRow("a repeat without an upper bound") << "1\\d{3,}";
    QTest::newRow("a repeat bound lower than its start") << "1\\d{3,2}";
    QTest::newRow("an anchor") << "^12";
    QTest::newRow("a letter") << "1a";
    QTest::newRow("a group left open") << "(?:12";
    QTest::newRow("a group closed twice") << "12)";
    QTest::newRow("a look-ahead") << "(?=1)1";
    QTest::newRow("an empty class") << "[]";
    QTest::newRow("a backward range") << "[5-2]";
    QTest::newRow("a huge repeat") << "\\d{1000}";
    QTest::newRow("groups nested too deep") << QString("(").repeated(100) + "1" + QString(")").repeated(100);
    // No single bound is above 60, but together they allow 60 * 60 * 60 = 216000 digits. The limit
    // must therefore hold for the product of nested repeats, not for each one alone.
    QTest::newRow("repeats that multiply past the bound") << "(?:(?:(?:\\d{1,60}){60}){60})";
}

void TestPhonePlans::patternsOutsideTheDigitFormAreLeftToTheLibrary() {
    QFETCH(QString, pattern);
    QVERIFY(!DigitPattern::compile(pattern.toStdString()));
}

namespace {

// May be null, so the caller verifies the pointer before using it.
const PhonePlans *loadedRules() {
    return PhoneCheck::plans();
}

// The library's own answer for a national number written after its code.
bool libraryCalls(int code, const std::string &national) {
    PhoneNumber number;
    number.set_country_code(code);
    number.set_national_number(std::stoull(national));
    std::size_t zeros = 0;
    // The value is a plain integer, so zeros in front would be lost and are counted apart:
    // 0612345678 becomes 612345678 with one zero. The last digit is never counted, since it is the
    // value itself: 000 becomes 0 with two zeros.
    while (zeros < national.size() - 1 && national[zeros] == '0') {
        ++zeros;
    }
    if (zeros > 0) {
        // The library looks at the number of zeros only when this flag is set, so both have to be
        // set together.
        number.set_italian_leading_zero(true);
        number.set_number_of_leading_zeros(static_cast<int>(zeros));
    }
    return PhoneNumberUtil::GetInstance()->IsValidNumber(number);
}

// National numbers near the valid ones: each example the library gives for each
// kind of number of each region, with every digit changed to every other, one
// digit left off, one added; and random numbers of every length.
std::set<std::string> numbersToTry(int code) {
    const PhoneNumberUtil &util = *PhoneNumberUtil::GetInstance();
    std::set<std::string> examples;
    std::list<std::string> regions;
    util.GetRegionCodesForCountryCallingCode(code, &regions);
    for (const std::string &region : regions) {
        PhoneNumber example;
        // 001 is the library's region for codes that belong to no country, such as 800. It has no
        // examples by kind, so one example is asked for by the code instead.
        if (region == "001") {
            if (util.GetExampleNumberForNonGeoEntity(code, &example)) {
                std::string national;
                util.GetNationalSignificantNumber(example, &national);
                examples.insert(national);
            }
            continue;
        }
        // Relies on the kinds being consecutive enum values with UNKNOWN after VOICEMAIL. A kind
        // the region lacks returns false and adds nothing.
        for (int type = PhoneNumberUtil::FIXED_LINE; type <= PhoneNumberUtil::VOICEMAIL; ++type) {
            if (util.GetExampleNumberForType(region, PhoneNumberUtil::PhoneNumberType(type), &example)) {
                std::string national;
                util.GetNationalSignificantNumber(example, &national);
                examples.insert(national);
            }
        }
    }
    // A copy, so that the loop walks the examples alone and not the variants it adds. An example
    // of nine digits gives 81 changed numbers, one shorter and ten longer.
    std::set<std::string> tries = examples;
    for (const std::string &example : examples) {
        for (std::size_t at = 0; at < example.size(); ++at) {
            for (char digit = '0'; digit <= '9'; ++digit) {
                std::string changed = example;
                changed[at] = digit;
                tries.insert(changed);
            }
        }
        if (example.size() > 1) {
            tries.insert(example.substr(0, example.size() - 1));
        }
        for (char digit = '0'; digit <= '9'; ++digit) {
            tries.insert(example + digit);
        }
    }
    // Seeded with the code, so every run tries the same numbers and a failure can be repeated.
    QRandomGenerator random(static_cast<quint32>(code));
    for (int length = 1; length <= 17; ++length) {
        for (int i = 0; i < 20; ++i) {
            std::string digits;
            for (int d = 0; d < length; ++d) {
                digits += char('0' + random.bounded(10));
            }
            tries.insert(digits);
        }
    }
    // Adding a digit to a long example can pass 17. Numbers up to that length fit easily in the 64
    // bits libraryCalls puts them in.
    std::erase_if(tries, [](const std::string &national) { return national.size() > 17; });
    return tries;
}

}  // namespace

void TestPhonePlans::everyPlanOfTheLibraryIsReadInItsOrderAndCompiles() {
    // A plan that does not compile is still checked, by the library, only slower.
    const PhonePlans *rules = loadedRules();
    QVERIFY(rules);
    int codes = 0;
    std::string region;
    for (int code = 1; code < 1000; ++code) {
        PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(code, &region);
        QCOMPARE(rules->hasCountry(code), region != "ZZ");
        // The main region of a code and back, as the command line's --country reads them.
        QCOMPARE(QString::fromStdString(rules->mainRegionOf(code)),
                 region == "ZZ" ? QString() : QString::fromStdString(region));
        // Stands before the skip below, so it also runs for ZZ and 001, for which the library
        // answers 0.
        QCOMPARE(rules->codeOfRegion(region),
                 PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region));
        if (!rules->hasCountry(code)) {
            continue;
        }
        ++codes;
        const std::vector<PhonePlans::RegionPlan> plans = rules->plansOf(code);
        // The regions of a shared code in the order the library tries them.
        std::list<std::string> libraryOrder;
        // The order is compared too, not just the set of regions, because several regions can
        // share a code, as with +1. As string lists, a mismatch is reported with the index where
        // they first differ.
        PhoneNumberUtil::GetInstance()->GetRegionCodesForCountryCallingCode(code, &libraryOrder);
        QStringList expected;
        for (const std::string &r : libraryOrder) {
            expected.append(QString::fromStdString(r));
        }
        QStringList read;
        for (const PhonePlans::RegionPlan &plan : plans) {
            read.append(QString::fromStdString(plan.region));
        }
        QCOMPARE(read, expected);
        for (const PhonePlans::RegionPlan &plan : plans) {
            const QString where = QStringLiteral("+%1 %2").arg(code).arg(QString::fromStdString(plan.region));
            QVERIFY2(DigitPattern::compile(plan.general.pattern), qPrintable(where));
            // Leading digits are compiled only where the plan names them; otherwise the field is
            // not looked at.
            QVERIFY2(!plan.leadingDigitsNamed || DigitPattern::compile(plan.leadingDigits),
                     qPrintable(where));
            for (const PhonePlans::NumberKind &kind : plan.kinds) {
                QVERIFY2(DigitPattern::compile(kind.pattern),
                         qPrintable(where + QLatin1Char(' ') + QString::fromStdString(kind.pattern)));
            }
        }
    }
    QVERIFY(codes > 200);  // the library's plans were read at all
}

void TestPhonePlans::theCheckAgreesWithTheLibraryInEveryCallingCode() {
    std::string region;
    int valid = 0;
    for (int code = 1; code < 1000; ++code) {
        PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(code, &region);
        if (region == "ZZ") {
            continue;
        }
        for (const std::string &national : numbersToTry(code)) {
            const bool library = libraryCalls(code, national);
            valid += library;
            const QString number = QStringLiteral("+%1%2").arg(code).arg(QString::fromStdString(national));
            // QFAIL leaves the function, so the first number the two disagree on ends the test and
            // is the only one reported.
            if (PhoneCheck::isPhoneNumber(number) != library) {
                QFAIL(
                    qPrintable(number + (library ? QStringLiteral(" is valid") : QStringLiteral(" is not"))));
            }
        }
    }
    QVERIFY(valid > 1000);  // the tries reach valid numbers, not only wrong ones
}

QTEST_GUILESS_MAIN(TestPhonePlans)
#include "tst_phoneplans.moc"
