/*
 * Checks the text scrambler and its reverse. ScrambleText writes each character's code plus the
 * key sum as a decimal number after a dot, then a hash and the total of those numbers;
 * UnscrambleText undoes this, and ReadCheckTotal reads the total alone. Their results are
 * optionals with two kinds of bad outcome: no value for input that can't be computed or parsed,
 * and, when unscrambling, an empty text for a line that parses but is rejected. The tables cover
 * the limits of both, and the last two tests run the functions against each other.
 */
#include <QTest>

#include "core/Settings.h"
#include "service/Security.h"

using namespace tarnwick;
using namespace tarnwick::Security;

// The scrambler of the login profile. With the key "abcd" the key sum is
// (97+4)+(98+4)+(99+4)+(100+4) = 410, so "abc" becomes .507.508.509.#1524.
class TestSecurity : public QObject {
    Q_OBJECT

private slots:
    void scramble_data();
    void scramble();
    void unscramble_data();
    void unscramble();
    void readCheckTotal_data();
    void readCheckTotal();
    void everyCodeRoundTrips_data();
    void everyCodeRoundTrips();
    void anotherKeyNeverGivesTheText_data();
    void anotherKeyNeverGivesTheText();
};

namespace {

const QString kKey = QStringLiteral("abcd");

// A key whose sum is 126 * (255 + 4) = 32634, close to the 16-bit limit.
QString heavyKey(int length) {
    // Each character adds 255 + 4 = 259. So length 125 gives 32375, 126 gives 32634, and 127 gives
    // 32893, which is past the limit of 32767.
    return QString(length, QChar(0xFF));
}

}  // namespace

void TestSecurity::scramble_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the empty text is just the total 0") << QString() << kKey << true << QStringLiteral(".#0");
    QTest::newRow("abc under a known key sum")
        << QStringLiteral("abc") << kKey << true << QStringLiteral(".507.508.509.#1524");
    QTest::newRow("an empty key adds nothing")
        << QStringLiteral("A") << QString() << true << QStringLiteral(".65.#65");
    QTest::newRow("a Latin-1 letter keeps its code")
        << QStringLiteral("\u00e9") << QString() << true << QStringLiteral(".233.#233");
    // The euro sign counts as 0, leaving just the key sum of 410. Such a line doesn't read back:
    // unscrambling rejects the code 0.
    QTest::newRow("a character Latin-1 lacks counts as 0")
        << QStringLiteral("\u20ac") << kKey << true << QStringLiteral(".410.#410");
    QTest::newRow("a key sum past 16 bits fails")
        << QStringLiteral("a") << heavyKey(127) << false << QString();
    // 32634 + 255 = 32889 is over 32767 although the key sum itself still fits.
    QTest::newRow("a character past 16 bits fails")
        << QStringLiteral("\u00ff") << heavyKey(126) << false << QString();
    // 32767 - 32634 = 133 is the highest code that fits under this key.
    QTest::newRow("the last character inside 16 bits still scrambles")
        << QString(1, QChar(133)) << heavyKey(126) << true << QStringLiteral(".32767.#32767");
    // Each character gives 32767, and 65540 of them add up to 2147549180, past the 32-bit maximum
    // of 2147483647. Each number fits by itself, so only the total can fail.
    QTest::newRow("a total past 32 bits fails")
        << QString(65540, QChar(133)) << heavyKey(126) << false << QString();
}

void TestSecurity::scramble() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    const auto result = ScrambleText(text, key);
    QCOMPARE(result.has_value(), ok);
    if (ok) {
        QCOMPARE(*result, expected);
    }
}

void TestSecurity::unscramble_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // True with an empty expected text means the line was read and rejected; false means no value
    // came back.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a scrambled line reads back")
        << QStringLiteral(".507.508.509.#1524") << kKey << true << QStringLiteral("abc");
    QTest::newRow("the empty text's line reads back empty")
        << QStringLiteral(".#0") << kKey << true << QString();
    // The numbers now add up to 1534, not 1524.
    QTest::newRow("a changed digit no longer adds up")
        << QStringLiteral(".507.518.509.#1524") << kKey << true << QString();
    QTest::newRow("a changed total no longer adds up")
        << QStringLiteral(".507.508.509.#1525") << kKey << true << QString();
    QTest::newRow("text without a dot is empty") << QStringLiteral("abc") << kKey << true << QString();
    // The skipped part holds a hash too, which must not be taken for the one before the total.
    QTest::newRow("text before the first dot is ignored")
        << QStringLiteral("xy#z.507.508.509.#1524") << kKey << true << QStringLiteral("abc");
    QTest::newRow("empty pieces between two dots are skipped")
        << QStringLiteral(".507..508.509.#1524") << kKey << true << QStringLiteral("abc");
    QTest::newRow("dots but no hash fails") << QStringLiteral(".507.") << kKey << false << QString();
    // Read as 508, the damaged run would match the total 1015, so only the bad digit can cause the
    // failure.
    QTest::newRow("a run that is not a number fails")
        << QStringLiteral(".507.5x8.#1015") << kKey << false << QString();
    QTest::newRow("a run with a plus sign is not a number")
        << QStringLiteral(".+507.#507") << kKey << false << QString();
    QTest::newRow("a total that is not a number fails")
        << QStringLiteral(".507.#15x") << kKey << false << QString();
    QTest::newRow("a run past 32 bits fails")
        << QStringLiteral(".99999999999.#0") << kKey << false << QString();
    // 666 - 410 = 256 is one above the highest code. The malformed run and total after it would
    // give no value if they were read, so the empty text proves that reading stops here.
    QTest::newRow("a code above 255 is rejected before the rest is read")
        << QStringLiteral(".666.5x8.#x") << kKey << true << QString();
    QTest::newRow("a code of 0 is rejected") << QStringLiteral(".410.#410") << kKey << true << QString();
    // The total matches and the empty key adds nothing, so only the range check can reject this
    // line.
    QTest::newRow("a negative code is rejected")
        << QStringLiteral(".-5.#-5") << QString() << true << QString();
    QTest::newRow("a key sum past 16 bits fails")
        << QStringLiteral(".65.#65") << heavyKey(127) << false << QString();
}

void TestSecurity::unscramble() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    const auto result = UnscrambleText(text, key);
    QCOMPARE(result.has_value(), ok);
    if (ok) {
        QCOMPARE(*result, expected);
    }
}

void TestSecurity::readCheckTotal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");

    QTest::newRow("the empty text gives 0") << QString() << true << 0;
    QTest::newRow("the number after the hash") << QStringLiteral(".507.#1524") << true << 1524;
    QTest::newRow("a negative total") << QStringLiteral(".#-12") << true << -12;
    QTest::newRow("the last hash counts") << QStringLiteral("a#1#2") << true << 2;
    // The trailing hash gives no total, and the reader doesn't fall back to the earlier 1.
    QTest::newRow("a hash in the last place does not count") << QStringLiteral("a#1#") << false << 0;
    QTest::newRow("no hash fails") << QStringLiteral(".97.") << false << 0;
    QTest::newRow("a total past 32 bits fails") << QStringLiteral(".#2147483648") << false << 0;
    QTest::newRow("the lowest 32-bit total")
        << QStringLiteral(".#-2147483648") << true << std::numeric_limits<int>::min();
}

void TestSecurity::readCheckTotal() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    const auto total = ReadCheckTotal(text);
    QCOMPARE(total.has_value(), ok);
    if (ok) {
        QCOMPARE(*total, expected);
    }
}

void TestSecurity::everyCodeRoundTrips_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("the program's key") << Settings{}.profileKey;
    QTest::newRow("an empty key") << QString();
    // 32375 + 255 = 32630, so even the highest code stays below 32767 and the whole range can be
    // scrambled.
    QTest::newRow("a key near the 16-bit limit") << heavyKey(125);
}

void TestSecurity::everyCodeRoundTrips() {
    QFETCH(QString, key);
    QString all;
    // Starts at 1 because a code of 0 is rejected when read back.
    for (int code = 1; code <= 255; ++code) {
        all += QChar(code);
    }
    for (int code = 1; code <= 255; ++code) {
        const QString one(1, QChar(code));
        const auto line = ScrambleText(one, key);
        QVERIFY(line);
        // Comparing with an optional checks in one step that a value came back and that it is the
        // right text.
        QCOMPARE(UnscrambleText(*line, key), std::optional<QString>(one));
    }
    const auto line = ScrambleText(all, key);
    QVERIFY(line);
    QCOMPARE(UnscrambleText(*line, key), std::optional<QString>(all));
}

void TestSecurity::anotherKeyNeverGivesTheText_data() {
    QTest::addColumn<QString>("otherKey");
    QTest::newRow("a key one letter higher") << QStringLiteral("abce");
    QTest::newRow("the program's key") << Settings{}.profileKey;
    QTest::newRow("a much heavier key") << QStringLiteral("zzzzzzzz");
    QTest::newRow("an empty key") << QString();
}

void TestSecurity::anotherKeyNeverGivesTheText() {
    QFETCH(QString, otherKey);
    const QString text = QStringLiteral("user@example.com");
    const auto line = ScrambleText(text, kKey);
    QVERIFY(line);
    const auto read = UnscrambleText(*line, otherKey);
    QVERIFY(read);
    // The total is taken over the written numbers, so it matches under another key too. With
    // "abce" the key sum is 411, each code comes out one lower, and the result is a different text
    // of equal length. With the empty key "u" reads as 117 + 410 = 527, above 255, and the result
    // is empty.
    QVERIFY(read->isEmpty() || (read->size() == text.size() && *read != text));
}

QTEST_GUILESS_MAIN(TestSecurity)
#include "tst_security.moc"
