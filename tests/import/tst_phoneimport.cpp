// The column import: number check, duplicate rule, list format, failures.
#include <QRandomGenerator>
#include <QtTest>

#include "import/FakeWorkbook.h"
#include "import/PhoneImport.h"

using namespace tarnwick;
using tarnwick::test::FakeWorkbookReader;

namespace {

// Neither of the two numbers contains the other, so the import never takes one for a repeat of the
// other.
const QString A = QStringLiteral("17387654321");
const QString B = QStringLiteral("12061234567");
const QString kBook = QStringLiteral("/data/phones.xls");

// The import as a plain reading of its rule, containment tested on the whole text.
struct PlainImport {
    QString list;
    QString repeats;
    // The first row counts as taken without a check, so the count is one more than the numbers
    // added after it. A heading and two numbers give 3.
    int count = 1;
    int duplicates = 0;
    // The first row also takes a place on the first line, although the first number replaces it.
    // The first line therefore breaks after four numbers and later ones after five.
    int line = 1;

    explicit PlainImport(const QString &first) : list(first) {}
    void add(const QString &text) {
        // The number check comes before the duplicate test, so a text that is no number is not
        // counted as a duplicate even if the list contains it.
        if (!checkPhone(text)) {
            return;
        }
        // The search covers the whole text, so a number inside an earlier, longer one is a
        // duplicate. The reverse is not: after 7654321, the longer 17387654321 is still added.
        if (!list.isEmpty() && list.contains(text)) {
            ++duplicates;
            // The newest repeat goes in front with a comma behind it, so a list that is not empty
            // ends in a comma.
            repeats = text + QLatin1Char(',') + repeats;
            return;
        }
        // While the count is 1, the first accepted number replaces the first row's text instead of
        // joining it. If no number is accepted, that text stays as the list.
        list = count > 1 ? list + QLatin1Char(',') + text : text;
        ++count;
        // The break follows the number that fills the line, so the next number brings its comma to
        // the start of the new line: "100004\r\n,100005".
        if (++line == 5) {
            list += QStringLiteral("\r\n");
            line = 0;
        }
    }
};

QString randomText(QRandomGenerator &random, const QString &alphabet, int minLength, int maxLength) {
    // The upper bound of bounded is exclusive, so the added 1 makes maxLength itself possible.
    const int length = random.bounded(minLength, maxLength + 1);
    QString s;
    for (int i = 0; i < length; ++i) {
        s += alphabet.at(random.bounded(alphabet.size()));
    }
    return s;
}

}  // namespace

// Tables of worked cases pin the rules, the messages and the failures. Two random tests then
// compare the fast collector and its index with slow, plain versions of the same rules.
class TestPhoneImport : public QObject {
    Q_OBJECT

private slots:
    void importsColumn_data();
    void importsColumn();
    void numericCellsReadAsDigits();
    void tellsTheRowsLeftOutAsNotNumbers_data();
    void tellsTheRowsLeftOutAsNotNumbers();
    void emptyFileBoxAsksForAFile();
    void failures_data();
    void failures();
    void rowCounterStopsAt32767();
    void cellText_data();
    void cellText();
    void containmentMatchesPlainRule();
    void substringIndexMatchesPlainSearch();
};

void TestPhoneImport::importsColumn_data() {
    QTest::addColumn<QStringList>("cells");  // column B from row 2 on
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("repeats");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("duplicates");

    const QStringList eleven = {QStringLiteral("Mobile"),
                                "100001",
                                "100002",
                                "100003",
                                "100004",
                                "100005",
                                "100006",
                                "100007",
                                "100008",
                                "100009",
                                "100010",
                                "100011"};
    // The first A replaces "Mobile", the second is a duplicate, the plus number is added and the
    // dashed text is ignored. That makes the count 1 + 2 = 3.
    QTest::newRow("the worked example: a heading, a number twice, a plus number and a dashed text")
        << QStringList{"Mobile", A, A, "+12061234567", "12-34-56"} << "2"
        << "6" << A + ",+12061234567" << A << 3 << 1;
    QTest::newRow("five digits are ignored, six are taken") << QStringList{"H", "12345", "123456"} << "2"
                                                            << "4"
                                                            << "123456"
                                                            << "" << 2 << 0;
    // The plus counts towards the six characters needed: "+12345" has six, "+1234" only five.
    QTest::newRow("a plus with five digits is taken, with four it is ignored")
        << QStringList{"H", "+1234", "+12345"} << "2"
        << "4"
        << "+12345"
        << "" << 2 << 0;
    // No row after the first passes the check, so nothing replaces the heading and "H" remains as
    // the list with a count of 1.
    QTest::newRow("a blank, a plus not in first place or a letter make a cell ignored")
        << QStringList{"H", "123 456", "12345+6", "1234567+", "123456a", "(12)345678"} << "2"
        << "7"
        << "H"
        << "" << 1 << 0;
    QTest::newRow("a number inside an earlier one is a duplicate") << QStringList{"H", A, "7654321"} << "2"
                                                                   << "4" << A << "7654321" << 2 << 1;
    // The repeats come in the order A, B, A. Each new one goes in front, so the list grows from
    // "A" to "B,A" to "A,B,A".
    QTest::newRow("duplicates are listed newest first")
        << QStringList{"H", A, A, B, B, A} << "2"
        << "7" << A + "," + B << A + "," + B + "," + A << 3 << 3;
    QTest::newRow("the first row is taken unchecked when it is the only row")
        << QStringList{"H", "x", "abc"} << "4"
        << "4"
        << "abc"
        << "" << 1 << 0;
    // The first row is taken before the last row matters, so a range from 3 to 2 still gives the
    // number in row 3 and ends without a failure.
    QTest::newRow("a last row before the first reads the first row only") << QStringList{"H", A, B} << "3"
                                                                          << "2" << A << "" << 1 << 0;
    QTest::newRow("a heading and eleven numbers: four on the first line, then five, then two")
        << eleven << "2"
        << "13"
        << "100001,100002,100003,100004\r\n,100005,100006,100007,100008,100009\r\n,100010,100011"
        << "" << 12 << 0;
    // The fourth number adds the break at once, without waiting for a fifth, so the list can end
    // in a line break.
    QTest::newRow("a full last line ends with its line break") << eleven.mid(0, 5) << "2"
                                                               << "6"
                                                               << "100001,100002,100003,100004\r\n"
                                                               << "" << 5 << 0;
    // The first A is found inside the heading and counts as a duplicate. B then replaces the
    // heading, so the second A is no longer found and is added. The same number is thus both in
    // the list and among the repeats.
    QTest::newRow("while the heading leads the list, a number inside it is a duplicate")
        << QStringList{"Call 17387654321", A, B, A} << "2"
        << "5" << B + "," + A << A << 3 << 1;
    QTest::newRow("empty cells and cells of blanks are skipped") << QStringList{"H", "", "   ", A, ""} << "2"
                                                                 << "6" << A << "" << 2 << 0;
    // 2.5 rounds to 2 and 4.5 to 4, so rows 2 to 4 are read and the number in row 5 stays out.
    // Rounding halves up would read rows 3 to 5 and lose A as the heading.
    QTest::newRow("row texts are trimmed and rounded half to even")
        << QStringList{"H", A, B, "447700900123"} << " 2.5 "
        << "4.5" << A + "," + B << "" << 3 << 0;
}

void TestPhoneImport::importsColumn() {
    QFETCH(QStringList, cells);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    FakeWorkbookReader reader;
    reader.setTexts(kBook, QStringLiteral("Sheet1"), 2, cells);
    // Old text in the result shows that a successful import replaces it and does not add to it.
    QString importResult = QStringLiteral("from before");

    // The sheet name differs in case from the stored one, which the fake accepts. The blanks
    // around the column must be removed by the import, since the fake has no cells under " B ".
    const ImportOutcome outcome = importNumbers(
        &reader, {kBook, QStringLiteral("sheet1"), QStringLiteral(" B "), firstRow, lastRow}, importResult);

    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QTEST(importResult, "list");
    QTEST(outcome.nonRepeat, "list");
    QTEST(outcome.repeat, "repeats");
    QVERIFY(outcome.count.has_value());
    // QTEST compares with the type of the table column, so the 16-bit counts are cast to int.
    QTEST(int(*outcome.count), "count");
    QTEST(int(outcome.duplicateCount), "duplicates");
    QCOMPARE(reader.openNow, 0);
}

void TestPhoneImport::numericCellsReadAsDigits() {
    FakeWorkbookReader reader;
    // 17387654321 is too large for 32 bits but exact in a double. It has to come out as plain
    // digits, without exponent or decimals, to match the number as text.
    reader.setColumn(kBook, QStringLiteral("Sheet1"), 2,
                     {FakeWorkbookReader::text("Mobile"), FakeWorkbookReader::number(17387654321.0),
                      FakeWorkbookReader::number(17387654321.0), FakeWorkbookReader::text("+12061234567")});
    QString importResult;
    const ImportOutcome outcome = importNumbers(&reader, {kBook, "Sheet1", "B", "2", "5"}, importResult);
    QCOMPARE(importResult, A + ",+12061234567");
    QCOMPARE(outcome.repeat, A);
}

void TestPhoneImport::tellsTheRowsLeftOutAsNotNumbers_data() {
    QTest::addColumn<QStringList>("cells");  // column B from row 2 on
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("text");
    QTest::newRow("all numbers, and empty cells are no numbers to tell of")
        << QStringList{"Mobile", A, "", "   ", B} << 0 << "";
    QTest::newRow("the heading row is never checked, so never told")
        << QStringList{"Mobile", A, "John Smith"} << 1 << "1 row skipped, not a number: row 4 \"John Smith\"";
    QTest::newRow("a repeat is no skipped row")
        << QStringList{"H", A, A, "12345"} << 1 << "1 row skipped, not a number: row 5 \"12345\"";
    // The heading is in row 2, so the cells that are no numbers are in rows 3, 4 and 6 to 10. Five
    // are named and the dots stand for the other two, while the total still says 7.
    QTest::newRow("the first five of seven, with their rows")
        << QStringList{"H", "a", "b", A, "c", "d", "12-34", "+1 206", "x"} << 7
        << "7 rows skipped, not numbers: row 3 \"a\", row 4 \"b\", row 6 \"c\", row 7 \"d\", row 8 "
           "\"12-34\", ...";
}

void TestPhoneImport::tellsTheRowsLeftOutAsNotNumbers() {
    QFETCH(QStringList, cells);
    FakeWorkbookReader reader;
    reader.setTexts(kBook, QStringLiteral("Sheet1"), 2, cells);
    QString importResult;
    // The cells start in row 2, so the last of n cells is in row n + 1; three cells end in row 4.
    const ImportOutcome outcome =
        importNumbers(&reader, {kBook, "Sheet1", "B", "2", QString::number(1 + cells.size())}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QTEST(outcome.skippedCount, "skipped");
    QTEST(skippedRowsText(outcome), "text");
    // The lists are as they were without the telling.
    PlainImport plain(cells.first());
    for (const QString &cell : cells.mid(1)) {
        // PlainImport checks a text as it stands, so the blanks that the import removes from a
        // cell must be removed here first.
        plain.add(cell.trimmed());
    }
    QCOMPARE(outcome.nonRepeat, plain.list);
}

void TestPhoneImport::emptyFileBoxAsksForAFile() {
    FakeWorkbookReader reader;
    QString importResult = QStringLiteral("kept");
    const ImportOutcome outcome = importNumbers(&reader, {QString(), "Sheet1", "B", "2", "9"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::SelectFileFirst);
    QCOMPARE(importResult, QStringLiteral("kept"));
    // The fake counts failed attempts too, so zero shows that the empty box was caught before the
    // reader was asked.
    QCOMPARE(reader.opened, 0);
    QCOMPARE(selectFileFirstBox().text, QStringLiteral("Select file first"));
    QVERIFY(selectFileFirstBox().title.isEmpty());
}

void TestPhoneImport::failures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<QString>("importResult");  // afterwards
    QTest::addColumn<int>("count");             // shown in lCount; -1: left as it was
    QTest::addColumn<QString>("cause");         // the second line of the error box
    const QString kRows = QStringLiteral("the first and last rows must be whole numbers from 1 to 32767");

    // A wrong file, sheet or row text fails before the old result is cleared, so those cases
    // expect this text to remain. A bad column or row 0 shows only at the first cell read, after
    // the clearing, and leaves an empty result.
    const QString before = QStringLiteral("previous list");
    // Blanks are not an empty box: they are used as a path, the fake knows no such book, and the
    // result is Failed and not SelectFileFirst.
    QTest::newRow("a file box of blanks goes to the reader and fails")
        << "   "
        << "Sheet1"
        << "B"
        << "2"
        << "9" << before << -1 << QStringLiteral("the file does not exist");
    QTest::newRow("a missing workbook") << "/data/none.xls"
                                        << "Sheet1"
                                        << "B"
                                        << "2"
                                        << "9" << before << -1 << QStringLiteral("the file does not exist");
    QTest::newRow("a sheet that does not exist")
        << kBook << "Sheet9"
        << "B"
        << "2"
        << "9" << before << -1 << QStringLiteral("the workbook has no sheet named \"Sheet9\"");
    QTest::newRow("a letter in the first row") << kBook << "Sheet1"
                                               << "B"
                                               << "2a"
                                               << "9" << before << -1 << kRows;
    QTest::newRow("a last row beyond 16 bits") << kBook << "Sheet1"
                                               << "B"
                                               << "2"
                                               << "40000" << before << -1 << kRows;
    QTest::newRow("an empty last row") << kBook << "Sheet1"
                                       << "B"
                                       << "2"
                                       << "" << before << -1 << kRows;
    QTest::newRow("a column that is not letters")
        << kBook << "Sheet1"
        << "2"
        << "2"
        << "9"
        << "" << -1 << QStringLiteral("\"2\" is not a column (A to XFD)");
    QTest::newRow("an empty column") << kBook << "Sheet1"
                                     << " "
                                     << "2"
                                     << "9"
                                     << "" << -1 << QStringLiteral("\"\" is not a column (A to XFD)");
    // Zero passes the check of the row texts, although their message says 1 to 32767. It is
    // refused by the sheet, hence the other cause and the cleared result.
    QTest::newRow("a first row below 1 fails at the first read")
        << kBook << "Sheet1"
        << "B"
        << "0"
        << "9"
        << "" << -1 << QStringLiteral("rows count from 1");
    // Row 3 gives A, row 4 repeats it and row 5 gives B, so the count is 3 when row 6 stops the
    // import. The valid number in row 7 is not reached.
    QTest::newRow("an error cell keeps what was collected before it")
        << kBook << "Sheet1"
        << "B"
        << "2"
        << "9" << A + "," + B << 3 << QStringLiteral("row 6 holds the error value #DIV/0!");
}

void TestPhoneImport::failures() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, column);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    FakeWorkbookReader reader;
    reader.setColumn(
        kBook, QStringLiteral("Sheet1"), 2,
        {FakeWorkbookReader::text("Mobile"), FakeWorkbookReader::text(A), FakeWorkbookReader::text(A),
         FakeWorkbookReader::text(B), FakeWorkbookReader::error(), FakeWorkbookReader::text("447700900123")});
    QString importResult = QStringLiteral("previous list");

    const ImportOutcome outcome =
        importNumbers(&reader, {file, sheet, column, firstRow, lastRow}, importResult);

    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    // After a failure, numbers collected so far are found only in importResult. The outcome's own
    // lists stay empty even in the error cell case.
    QVERIFY(outcome.nonRepeat.isEmpty());
    QVERIFY(outcome.repeat.isEmpty());
    QTEST(importResult, "importResult");
    QFETCH(int, count);
    // A count without a value becomes -1, which a real count cannot be as it starts at 1.
    QCOMPARE(outcome.count ? int(*outcome.count) : -1, count);
    // Only the error cell case has a count of 3, and there A came twice, so one duplicate is
    // expected.
    QCOMPARE(outcome.duplicateCount, std::int16_t(count == 3 ? 1 : 0));
    QTEST(outcome.cause, "cause");
    QCOMPARE(reader.openNow, 0);
    // The wording is compared letter by letter, so a change to the message in the program has to
    // be made here as well.
    QCOMPARE(importErrorBox().text,
             QStringLiteral(
                 "Importing error !! Please check file name,spreadsheet name, colume name, row number"));
    QCOMPARE(importErrorBox().title, QStringLiteral("Importing error"));
    // A known cause is added on a second line and leaves the first line as it was.
    QCOMPARE(importErrorBox(QStringLiteral("row 7 holds the error value #N/A")).text,
             QStringLiteral(
                 "Importing error !! Please check file name,spreadsheet name, colume name, row number\r\n"
                 "Reason: row 7 holds the error value #N/A"));
    QCOMPARE(importErrorBox().icon, MessageBoxRequest::Icon::Critical);
}

void TestPhoneImport::rowCounterStopsAt32767() {
    FakeWorkbookReader reader;
    reader.setTexts(kBook, QStringLiteral("Sheet1"), 32765, {"Mobile", A, B});
    QString importResult;
    // To leave the loop after row 32767, the counter would have to reach 32768, which does not fit
    // in 16 bits. The import therefore fails although the last row was read.
    ImportOutcome outcome = importNumbers(&reader, {kBook, "Sheet1", "B", "32765", "32767"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    QCOMPARE(importResult, A + "," + B);  // every row was read before the counter ran out
    QCOMPARE(outcome.count, std::optional<std::int16_t>(3));

    // One row less lets the counter stop at 32767, so the same sheet now imports without a
    // failure, and the result from the call before is replaced.
    outcome = importNumbers(&reader, {kBook, "Sheet1", "B", "32765", "32766"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QCOMPARE(importResult, A);

    // Even a single row fails when it is the last possible one. Its text was taken first, so B is
    // still in the result.
    outcome = importNumbers(&reader, {kBook, "Sheet1", "B", "32767", "32767"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    QCOMPARE(importResult, B);
}

void TestPhoneImport::cellText_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");  // "" also for empty cells
    QTest::addColumn<bool>("isNumber");     // checkPhone accepts it

    using K = CellValue::Kind;
    QTest::newRow("an empty cell is empty") << int(K::Empty) << "" << 0.0 << "" << false;
    QTest::newRow("a text loses the blanks around it")
        << int(K::Text) << "  +12061234567 " << 0.0 << "+12061234567" << true;
    // Only blanks are removed, so the tab stays and makes the number check refuse the text.
    QTest::newRow("a text keeps its tabs") << int(K::Text) << "\t1234567" << 0.0 << "\t1234567" << false;
    QTest::newRow("an 11-digit number gives its digits")
        << int(K::Number) << "" << 17387654321.0 << A << true;
    QTest::newRow("a 15-digit number gives its digits")
        << int(K::Number) << "" << 999999999999999.0 << "999999999999999" << true;
    // The text is left open here. An empty expected value makes the test skip the comparison, so
    // only the refusal by checkPhone counts.
    QTest::newRow("a 16-digit number is no phone")
        << int(K::Number) << "" << 1234567890123456.0 << "" << false;
    QTest::newRow("a fraction is no phone") << int(K::Number) << "" << 1234567.5 << "1234567.5" << false;
    // Doubles of this size lie about 0.00003 apart, so the value is stored as ...677.99997 when
    // written with 17 digits. Written with 15 digits it would become 254712345678, which looks
    // like a valid number but is not the one in the cell.
    QTest::newRow("a fraction just below a whole number keeps its digits, not rounded up")
        << int(K::Number) << "" << 254712345677.99998 << "254712345677.99997" << false;
    QTest::newRow("a negative number is no phone")
        << int(K::Number) << "" << -1234567.0 << "-1234567" << false;
    QTest::newRow("zero is no phone") << int(K::Number) << "" << 0.0 << "0" << false;
    QTest::newRow("true is no phone") << int(K::Boolean) << "" << 1.0 << "True" << false;
    QTest::newRow("a date shown as text is no phone")
        << int(K::Date) << "2200-01-01" << 109575.0 << "2200-01-01" << false;
    // The serial 109575 has six digits and would pass the number check if it were written as it
    // is. Turning it into a date text keeps it out of the list.
    QTest::newRow("a far date given as a serial is no phone")
        << int(K::Date) << "" << 109575.0 << "2200-01-01" << false;
}

void TestPhoneImport::cellText() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, expected);
    QFETCH(bool, isNumber);
    // The namespace is needed because the test slot of the same name hides the function inside
    // this class.
    const std::optional<QString> got = tarnwick::cellText({CellValue::Kind(kind), text, number});
    QVERIFY(got.has_value());
    if (!expected.isEmpty()) {
        QCOMPARE(*got, expected);
    }
    QCOMPARE(checkPhone(*got), isNumber);
    // An error cell gives no text at all, which sets it apart from an empty cell, whose text is
    // empty.
    QVERIFY(!tarnwick::cellText({CellValue::Kind::Error, QStringLiteral("#N/A"), 0}).has_value());
}

void TestPhoneImport::containmentMatchesPlainRule() {
    QRandomGenerator random(20260307);
    for (int round = 0; round < 200; ++round) {
        // Few distinct characters and short texts, so containment is common.
        const QString first = randomText(random, QStringLiteral("12+, H"), 0, 40);
        // The collector is started once with the unchecked first row, and then gets one add for
        // each later row, just like PlainImport.
        NumberCollector fast;
        fast.start(first);
        PlainImport plain(first);
        const int rows = random.bounded(1, 80);
        for (int r = 0; r < rows; ++r) {
            // Mostly short entries; some longer than the index keeps in its piece set.
            const QString text = randomText(random, QStringLiteral("1212123+ "), 4, r % 7 == 0 ? 24 : 9);
            fast.add(text);
            plain.add(text);
        }
        QCOMPARE(fast.list(), plain.list);
        // PlainImport leaves a comma at the end of its repeats and the collector does not. The
        // empty case is kept apart because chopped may not cut more characters than there are.
        QCOMPARE(fast.repeats(), plain.repeats.isEmpty() ? plain.repeats : plain.repeats.chopped(1));
        QCOMPARE(int(fast.count()), plain.count);
        QCOMPARE(int(fast.duplicateCount()), plain.duplicates);
    }
}

void TestPhoneImport::substringIndexMatchesPlainSearch() {
    QRandomGenerator random(77);
    for (int round = 0; round < 100; ++round) {
        SubstringIndex index;
        QString text;
        // The index is asked after each piece, not only at the end, so matches that cross the
        // border of two pieces are tested as well: "ab" followed by "c" must contain "bc".
        for (int part = 0; part < 20; ++part) {
            const QString piece = randomText(random, QStringLiteral("abc,\r\n"), 0, 6);
            index.append(piece);
            text += piece;
            for (int q = 0; q < 10; ++q) {
                const QString pattern = randomText(random, QStringLiteral("abc,"), 0, 5);
                // QString finds an empty pattern even in an empty text. The index must say no
                // until some text has been appended, so this case is worked out separately.
                const bool expected = pattern.isEmpty() ? !text.isEmpty() : text.contains(pattern);
                QCOMPARE(index.contains(pattern), expected);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestPhoneImport)
#include "tst_phoneimport.moc"
