// The notes the confirmation before a send adds below the numbers.
#include <QTest>

#include "sending/SendChecks.h"

using namespace tarnwick;

namespace {
// Both separators in use stand here, a bare comma and a comma with a line break, plus a number
// with a leading plus. None of these may raise a note.
const QString kGood = QStringLiteral("254712345678,+447911123456,\r\n12025550123");
// Compared letter for letter, so a change of wording in the notes has to be made here as well.
const QString kNeedsUnicode = QStringLiteral(
    "This text needs Unicode: tick \"Unicode text for local language\" or the recipients may see garbled "
    "characters");
}  // namespace

class TestSendChecks : public QObject {
    Q_OBJECT

private slots:
    void confirmationNotes_data();
    void confirmationNotes();
};

void TestSendChecks::confirmationNotes_data() {
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unicodeFlag");
    QTest::addColumn<QString>("notes");

    // Both texts lie exactly on their limit. A row that appends TAIL therefore goes four
    // characters over, and the cut must give back precisely the text built here.
    const QString plain155 = QString(155, QLatin1Char('x'));
    const QString unicode65 = QString(65, QChar(0x4E2D));

    QTest::newRow("numbers and a plain text that fits: nothing to add") << kGood << "Hello" << 0 << "";
    QTest::newRow("exactly 155 plain characters are not cut") << kGood << plain155 << 0 << "";
    QTest::newRow("exactly 65 Unicode characters are not cut") << kGood << unicode65 << 1 << "";
    QTest::newRow("one entry that is no number")
        << "254712345678,\r\nJohn Smith"
        << "Hello" << 0 << "\r\n\r\n1 entry does not look like a phone number: John Smith";
    // Length alone does not decide: 25471234567 has 11 digits and is named, while 12025550123 in
    // kGood also has 11 and passes.
    QTest::newRow("several, shown as they stand")
        << "254712345678,25471234567,2540722000111,254"
        << "Hello" << 0
        << "\r\n\r\n3 entries do not look like phone numbers: 25471234567, 2540722000111, 254";
    // The count covers all six bad entries though only five are listed, and the good number among
    // them is neither counted nor shown.
    QTest::newRow("more than five end in dots")
        << "a,b,c,254712345678,d,e,f"
        << "Hello" << 0 << "\r\n\r\n6 entries do not look like phone numbers: a, b, c, d, e, ...";
    QTest::newRow("an empty entry is named")
        << "254712345678,,254712345678"
        << "Hello" << 0 << "\r\n\r\n1 entry does not look like a phone number: (empty)";
    QTest::newRow("a text outside the GSM alphabet, Unicode not ticked")
        << kGood << "Done \u2713" << 0 << "\r\n\r\n" + kNeedsUnicode;
    QTest::newRow("an emoji, Unicode not ticked")
        << kGood << "Hi \U0001F600" << 0 << "\r\n\r\n" + kNeedsUnicode;
    QTest::newRow("the same text with Unicode ticked") << kGood << "Done \u2713" << 1 << "";
    // The braces and the euro sign come from the extension table of the GSM alphabet, so a check
    // against the basic table alone would fail this row.
    QTest::newRow("accents and the euro sign of the alphabet need no Unicode")
        << kGood << "Caf\u00E9 \u00FC\u00F1 \u20AC5 {x}" << 0 << "";
    QTest::newRow("a plain text cut at 155")
        << kGood << plain155 + "TAIL" << 0
        << "\r\n\r\nThe text is longer than 155 characters and is cut; it goes out as:\r\n" + plain155 +
               "[cut]";
    QTest::newRow("a Unicode text cut at 65")
        << kGood << unicode65 + "TAIL" << 1
        << "\r\n\r\nThe text is longer than 65 characters and is cut; it goes out as:\r\n" + unicode65 +
               "[cut]";
    // 150 plus 6 characters make 156, one over the limit, so five accented letters stay. With the
    // flag at 0 the limit remains 155 even though the text needs Unicode. Each note brings its own
    // blank line in front.
    QTest::newRow("all three, in this order")
        << "John," + kGood << QString(150, QLatin1Char('x')) + "\u00E1\u00E1\u00E1\u00E1\u00E1\u00E1" << 0
        << "\r\n\r\n1 entry does not look like a phone number: John\r\n\r\n" + kNeedsUnicode +
               "\r\n\r\nThe text is longer than 155 characters and is cut; it goes out as:\r\n" +
               QString(150, QLatin1Char('x')) + "\u00E1\u00E1\u00E1\u00E1\u00E1[cut]";
}

void TestSendChecks::confirmationNotes() {
    QFETCH(QString, numbers);
    QFETCH(QString, text);
    QFETCH(int, unicodeFlag);
    // The notes are computed from the prepared text, so the limit in them follows from the flag
    // given to OutgoingText::of. QTEST compares the result with the "notes" column of the current
    // row.
    QTEST(SendChecks::confirmationNotes(numbers, SendFormat::OutgoingText::of(text, unicodeFlag != 0)),
          "notes");
}

QTEST_GUILESS_MAIN(TestSendChecks)
#include "tst_sendchecks.moc"
