// The texts of a send: credit reading, the cut text, log lines, the confirmation
// list, the sent-log entry and the history entries.

#include <QTest>

#include "core/NumberList.h"
#include "sending/SendFormat.h"

using namespace tarnwick;
using namespace tarnwick::SendFormat;

// Each slot calls functions that take values and return values, and the class has no fields, so no
// test depends on another having run. Qt Test pairs a slot with the one of the same name ending in
// _data and runs it once for each row.
class TestSendFormat : public QObject {
    Q_OBJECT

private slots:
    void creditOfCaption_data();
    void creditOfCaption();
    void textIsCutToOneSms_data();
    void textIsCutToOneSms();
    void batchCountIsCommasPlusOne_data();
    void batchCountIsCommasPlusOne();
    void replyBecomesOneLogLine_data();
    void replyBecomesOneLogLine();
    void confirmationShortensLongLists();
    void batchesAreThoseTakenOffTheFrontOneByOne_data();
    void batchesAreThoseTakenOffTheFrontOneByOne();
    void sentLogEntryHasSixLines();
    void historyEntries_data();
    void historyEntries();
    void batchOfTag_data();
    void batchOfTag();
};

// The result alone cannot tell "no credits" from "not readable": "0", an empty caption and "x12"
// all give 0.
void TestSendFormat::creditOfCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("credit");
    // How numbers are read is the foundation's; these are the captions a credit label shows.
    QTest::newRow("a plain count") << "10" << 10;
    QTest::newRow("no credits") << "0" << 0;
    // Blanks are skipped even between digits, so "1 2" reads as 12 and not as 1.
    QTest::newRow("blanks around and inside the number") << "  1 2 " << 12;
    QTest::newRow("an empty caption counts nothing") << "" << 0;
    QTest::newRow("a caption that begins with a letter counts nothing") << "x12" << 0;
}

void TestSendFormat::creditOfCaption() {
    QFETCH(QString, caption);
    QFETCH(int, credit);
    QCOMPARE(creditOf(caption), credit);
}

void TestSendFormat::textIsCutToOneSms_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("unicode");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("emojiAt");  // where an emoji (two UTF-16 places) starts; -1: none
    QTest::newRow("a long plain text keeps 155 characters") << 200 << 0 << 155 << -1;
    QTest::newRow("a long Unicode text keeps 65 characters") << 200 << 1 << 65 << -1;
    QTest::newRow("a short text is taken whole") << 40 << 1 << 40 << -1;
    // The emoji takes places 64 and 65, counted from 0, and the cut at 65 keeps places 0 to 64. It
    // would leave half a surrogate pair, so the kept length drops to 64.
    QTest::newRow("an emoji across the cut is left out whole, never halved") << 200 << 1 << 64 << 64;
    // Here the emoji takes places 63 and 64, the last two that fit.
    QTest::newRow("an emoji that ends at the cut is kept") << 200 << 1 << 65 << 63;
}

void TestSendFormat::textIsCutToOneSms() {
    QFETCH(int, length);
    QFETCH(int, unicode);
    QFETCH(int, kept);
    QFETCH(int, emojiAt);
    QString text;
    for (int i = 0; i < length; ++i) {
        // The letters change from place to place, so text taken from the wrong position shows up.
        // None of them is a blank that trimming could remove.
        text += QChar(u'a' + i % 26);
    }
    if (emojiAt >= 0) {
        // Two UTF-16 places are replaced by two, so the text keeps its length and the limits in
        // the rows still apply.
        text.replace(emojiAt, 2, QStringLiteral("\U0001F600"));
    }
    QCOMPARE(OutgoingText::of(text, unicode != 0).sent, text.left(kept));
    // Blanks around the text are no part of what goes out, and take no place of it.
    QCOMPARE(OutgoingText::of(QStringLiteral("  ") + text + QStringLiteral(" "), unicode != 0).sent,
             text.left(kept));
}

void TestSendFormat::batchCountIsCommasPlusOne_data() {
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("count");
    QTest::newRow("three numbers") << "1,2,3" << 3;
    // Separators are counted, not entries: "1,2," has two commas and so gives 3, though only two
    // numbers stand in it.
    QTest::newRow("a trailing comma counts one number more") << "1,2," << 3;
    QTest::newRow("one number") << "15550001" << 1;
}

void TestSendFormat::batchCountIsCommasPlusOne() {
    QFETCH(QString, numbers);
    QFETCH(int, count);
    QCOMPARE(batchCount(numbers), count);
}

// The rows fit one order: CR and LF are removed first, then <br> turns into CR LF. The other way
// round, the break just put in would be stripped again. The blanks in the expected lines are those
// of the reply itself; none is added where a break was.
void TestSendFormat::replyBecomesOneLogLine_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("line");
    QTest::newRow("line breaks of every kind disappear") << "Sent\r\n 3\r SMS\n"
                                                         << "Sent 3 SMS";
    QTest::newRow("<br> becomes a line break, blanks around it stay") << "Sent 3 <br> Credit 7"
                                                                      << "Sent 3 \r\n Credit 7";
    // The match is case-sensitive, so a tag in capitals reaches the log as text.
    QTest::newRow("<BR> in capitals is kept") << "a<BR>b"
                                              << "a<BR>b";
    QTest::newRow("a CR LF pair next to <br> leaves one break") << "a\r\n<br>b"
                                                                << "a\r\nb";
}

void TestSendFormat::replyBecomesOneLogLine() {
    QFETCH(QString, reply);
    QFETCH(QString, line);
    QCOMPARE(cleanReply(reply), line);
}

void TestSendFormat::confirmationShortensLongLists() {
    const QString exact(950, QLatin1Char('1'));
    // 950 is the last length shown in full.
    QCOMPARE(confirmationNumbers(exact), exact);

    QString longList;
    // Each entry adds 11 characters, so the loop stops at 87 entries and 957 characters, the first
    // length above the limit.
    for (int i = 0; longList.size() <= 950; ++i) {
        longList += QStringLiteral("1555%1,").arg(i, 6, 10, QLatin1Char('0'));
    }
    const QString shown = confirmationNumbers(longList);
    // The first 700 and the last 100 characters remain, which leaves out 157 here. The cut goes by
    // characters and not by entries: 700 is no multiple of 11, so the dots follow in the middle of
    // a number.
    QCOMPARE(shown, longList.left(700) + QStringLiteral("................\r\n") +
                        QString(117, QLatin1Char(':')) + QStringLiteral("\r\n") + longList.right(100));
}

void TestSendFormat::sentLogEntryHasSixLines() {
    // Single-digit month, day, minute and second show the padding with zeros, and 15 shows the
    // 24-hour clock.
    const QDateTime at(QDate(2026, 1, 2), QTime(15, 4, 5));
    // The six lines are the heading, the text, a blank one, the numbers, the dashes and a blank
    // one. A break inside the text is kept as it is, so this entry takes seven.
    QCOMPARE(sentLogEntry(at, QStringLiteral("1555,1556"), QStringLiteral("Hello\r\nthere")),
             QStringLiteral("2026-01-02 15:04:05 Mobile number counts : 2\r\n"
                            "SMS text : Hello\r\nthere\r\n"
                            "\r\n"
                            "1555,1556\r\n") +
                 QString(72, QLatin1Char('-')) + QStringLiteral("\r\n\r\n"));
    QCOMPARE(progressStamp(at), QStringLiteral("01/02 15:04:05"));
}

// The same list is stored in two forms: a short entry for display, cut after 70 characters, and
// the saved list, which is never shortened in these rows and ends in a # mark.
void TestSendFormat::historyEntries_data() {
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("phoneEntry");
    QTest::addColumn<QString>("saved");
    const QString seventy = QString(70, QLatin1Char('7'));
    QTest::newRow("70 characters stay whole") << seventy << seventy << seventy + QLatin1Char('#');
    QTest::newRow("71 characters are cut with a note")
        << seventy + QLatin1Char('1') << seventy + QStringLiteral(" ... more")
        << seventy + QStringLiteral("1#");
    // The entry loses both line breaks, while the saved list loses only the final one and keeps
    // the break before the comma.
    QTest::newRow("line breaks leave the entry, a final one leaves the saved list")
        << QStringLiteral("1555\r\n,1556\r\n") << QStringLiteral("1555,1556")
        << QStringLiteral("1555\r\n,1556#");
}

void TestSendFormat::historyEntries() {
    QFETCH(QString, numbers);
    QFETCH(QString, phoneEntry);
    QFETCH(QString, saved);
    QCOMPARE(phoneHistoryEntry(numbers), phoneEntry);
    QCOMPARE(savedPhonesOf(numbers), saved);
    // The flag survives only as a leading star in the entry. These two checks use no column, so
    // they repeat unchanged for every row.
    QCOMPARE(textHistoryEntry(QStringLiteral("hi"), true), QStringLiteral("*hi"));
    QCOMPARE(textHistoryEntry(QStringLiteral("hi"), false), QStringLiteral("hi"));
}

// The last digit of the tag is not part of the batch number: "smssend120" gives 12 and "smssend0"
// leaves nothing, which counts as 0. Since 0 is a valid answer, a tag of another kind gives -1.
void TestSendFormat::batchOfTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("batch");
    QTest::newRow("the single request") << "smssend0" << 0;
    QTest::newRow("the first batch") << "smssend10" << 1;
    QTest::newRow("the twelfth batch") << "smssend120" << 12;
    QTest::newRow("a login tag") << "logon1" << -1;
}

void TestSendFormat::batchOfTag() {
    QFETCH(QString, tag);
    QFETCH(int, batch);
    // The qualifier is needed: inside the class the plain name finds this test slot, which hides
    // the function of the namespace.
    QCOMPARE(SendFormat::batchOfTag(tag), batch);
}

// The rows carry no expected result, because the test works it out itself. They gather around
// multiples of 50, where one entry, comma or blank too many could open a further batch.
void TestSendFormat::batchesAreThoseTakenOffTheFrontOneByOne_data() {
    QTest::addColumn<QString>("numbers");
    const auto list = [](int n, const QString &separator) {
        QStringList items;
        for (int i = 0; i < n; ++i) {
            items.append(QStringLiteral("2547%1").arg(i, 8, 10, QLatin1Char('0')));
        }
        return items.join(separator);
    };
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << QStringLiteral("   ");
    QTest::newRow("one number") << QStringLiteral("254712345678");
    QTest::newRow("49 numbers") << list(49, QStringLiteral(","));
    QTest::newRow("exactly 50") << list(50, QStringLiteral(","));
    QTest::newRow("51") << list(51, QStringLiteral(","));
    QTest::newRow("120 with blanks after the commas") << list(120, QStringLiteral(", "));
    QTest::newRow("100 one a line") << list(100, QStringLiteral(",\r\n"));
    QTest::newRow("blanks around the list")
        << QStringLiteral("   ") + list(101, QStringLiteral(",")) + QStringLiteral("  ");
    QTest::newRow("a trailing comma after 50") << list(50, QStringLiteral(",")) + QLatin1Char(',');
    QTest::newRow("a trailing comma and blanks after 100")
        << list(100, QStringLiteral(",")) + QStringLiteral(",  ");
    // 120 commas enclose 121 empty entries, enough to pass the batch size twice without a single
    // number.
    QTest::newRow("empty items") << QString(120, QLatin1Char(','));
    QTest::newRow("blank items") << QStringLiteral(" , ").repeated(130);
}

// NumberList::getPhone serves as the yardstick: batchesOf must give the same batches in the same
// order as repeated calls to it.
void TestSendFormat::batchesAreThoseTakenOffTheFrontOneByOne() {
    QFETCH(QString, numbers);
    QStringList expected;
    QString pending = numbers;
    while (!pending.isEmpty()) {
        // The call writes what is left into pending, so the list it reads from is held in a copy
        // of its own.
        const QString list = pending;
        const QString batch = NumberList::getPhone(list, pending);
        // An empty batch is skipped but does not end the loop, as numbers may still follow it. The
        // loop ends only when nothing is left, so it relies on getPhone using up the list; an
        // empty list gives no batch at all.
        if (!batch.isEmpty()) {
            expected.append(batch);
        }
    }
    QCOMPARE(SendFormat::batchesOf(numbers), expected);
}

QTEST_GUILESS_MAIN(TestSendFormat)
#include "tst_sendformat.moc"
