#include <phonenumbers/phonenumberutil.h>
#include <QTest>

#include "core/CountryList.h"
#include "core/NumberList.h"

using namespace tarnwick;

namespace {

// The region (ISO 3166 code as the phonenumber library names it) each entry of
// the country list stands for, in list order. "Antilles" is Curaçao's +599,
// "Yugoslavia" Serbia's +381, "Azores" Portugal's +351.
const char *const kRegions[] = {
    "AF", "AL", "DZ", "AD", "AO", "CW", "AR", "AM", "AW", "AC",  // 0-9
    "AU", "AT", "AZ", "PT", "BH", "BD", "BB", "BY", "BE", "BZ",  // 10-19
    "BJ", "BT", "BO", "BW", "BR", "BN", "BG", "BF", "BI", "KH",  // 20-29
    "CM", "CA", "CV", "CF", "TD", "CL", "CN", "CX", "CC", "CO",  // 30-39
    "KM", "CG", "CK", "CR", "HR", "CU", "CY", "CZ", "DK", "DJ",  // 40-49
    "EC", "EG", "SV", "GQ", "ER", "EE", "ET", "FK", "FO", "FJ",  // 50-59
    "FI", "FR", "GF", "PF", "GA", "GM", "DE", "GH", "GI", "GR",  // 60-69
    "GL", "GP", "GU", "GT", "GN", "GY", "HT", "HN", "HK", "HU",  // 70-79
    "IS", "IN", "ID", "IR", "IQ", "IL", "IT", "JP", "JO", "KZ",  // 80-89
    "KE", "KG", "KI", "KR", "KW", "LA", "LV", "LB", "LU", "MO",  // 90-99
    "MK", "MG", "MW", "MY", "MV", "ML", "MT", "MQ", "MR", "MU",  // 100-109
    "YT", "MX", "FM", "MD", "MC", "MN", "MA", "MZ", "MM", "NA",  // 110-119
    "NR", "NP", "NL", "NE", "NG", "NO", "OM", "PK", "PA", "PY",  // 120-129
    "PE", "PH", "PL", "PT", "QA", "RO", "RU", "RW", "SM", "SA",  // 130-139
    "SN", "SG", "SK", "SI", "SO", "ZA", "ES", "LK", "SD", "SZ",  // 140-149
    "SE", "CH", "SY", "TW", "TZ", "TH", "TG", "TO", "TN", "TR",  // 150-159
    "TM", "UG", "UA", "AE", "GB", "UY", "US", "UZ", "VU", "VE",  // 160-169
    "VN", "YE", "RS", "ZM", "ZW",                                // 170-174
};

}  // namespace

class TestCountryCodes : public QObject {
    Q_OBJECT

private slots:
    void everyEntryCarriesItsCountrysCallingCode_data();
    void everyEntryCarriesItsCountrysCallingCode();
    void aLocalNumberBecomesAValidInternationalOne_data();
    void aLocalNumberBecomesAValidInternationalOne();
};

void TestCountryCodes::everyEntryCarriesItsCountrysCallingCode_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("region");
    const QStringList &entries = CountryList::entries();
    QCOMPARE(qsizetype(std::size(kRegions)), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(i).arg(entries.at(i))))
            << i << QString::fromLatin1(kRegions[i]);
    }
}

// The code after the "+" is the one the phonenumber library gives the country.
void TestCountryCodes::everyEntryCarriesItsCountrysCallingCode() {
    QFETCH(int, index);
    QFETCH(QString, region);
    const auto &util = *i18n::phonenumbers::PhoneNumberUtil::GetInstance();
    const int expected = util.GetCountryCodeForRegion(region.toStdString());
    QVERIFY2(expected != 0, qPrintable(QStringLiteral("the library knows no region %1").arg(region)));
    QCOMPARE(NumberList::countryCodeOf(CountryList::entries().at(index)), QString::number(expected));
}

void TestCountryCodes::aLocalNumberBecomesAValidInternationalOne_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("region");
    QTest::newRow("Bangladesh") << 15 << "BD";
    QTest::newRow("Czech Republic") << 47 << "CZ";
    QTest::newRow("Monaco") << 114 << "MC";
    QTest::newRow("Portugal") << 133 << "PT";
    QTest::newRow("Slovakia") << 142 << "SK";
    QTest::newRow("Uzbekistan") << 167 << "UZ";
}

// A mobile number as the country writes it at home, with its trunk "0" where it
// has that one, becomes a number the library accepts once the entry's code is put in
// front of it.
void TestCountryCodes::aLocalNumberBecomesAValidInternationalOne() {
    QFETCH(int, index);
    QFETCH(QString, region);
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const auto &util = *PhoneNumberUtil::GetInstance();
    PhoneNumber example;
    QVERIFY(util.GetExampleNumberForType(region.toStdString(), PhoneNumberUtil::MOBILE, &example));
    std::string national;
    util.GetNationalSignificantNumber(example, &national);
    // The list drops one leading "0", the trunk prefix of most countries.
    std::string ndd;
    util.GetNddPrefixForRegion(region.toStdString(), true, &ndd);
    const QString typed = QString::fromStdString(national).prepend(ndd == "0" ? "0" : "");
    const QString code = NumberList::countryCodeOf(CountryList::entries().at(index));
    const QString sent = NumberList::AddCountryCode(typed, code);
    PhoneNumber parsed;
    QCOMPARE(util.Parse((QLatin1Char('+') + sent).toStdString(), "ZZ", &parsed),
             PhoneNumberUtil::NO_PARSING_ERROR);
    QVERIFY2(util.IsValidNumberForRegion(parsed, region.toStdString()), qPrintable(sent));
}

QTEST_GUILESS_MAIN(TestCountryCodes)
#include "tst_countrycodes.moc"
