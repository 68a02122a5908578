// The rows of a personalised send read from a worksheet: each column whole, the
// import's number rules, the headings row, empty placeholder values, repeats.

#include <QTest>

#include "import/FakeWorkbook.h"
#include "import/MergeRows.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QString kFile = QStringLiteral("/data/names.xlsx");
const QString kSheet = QStringLiteral("Sheet1");

// Passes the cells through and counts how often the column asked for changes, as a
// reader that restarts its parse on each change would pay for it.
class CountingReader : public WorkbookReader {
public:
    explicit CountingReader(FakeWorkbookReader &inner) : inner_(inner) {}
    std::unique_ptr<Workbook> open(const QString &path) override {
        // A null book from the inner reader is passed on as null, so the code under test sees the
        // same failure as without the wrapper.
        std::unique_ptr<Workbook> book = inner_.open(path);
        return book ? std::make_unique<Book>(std::move(book), *this) : nullptr;
    }
    // The count and the last column live in the reader rather than in a page, so they carry on
    // across sheets and books. The first cell read counts as one change, because lastColumn starts
    // empty.
    int columnChanges = 0;
    QString lastColumn;

private:
    class Page : public Worksheet {
    public:
        Page(std::unique_ptr<Worksheet> inner, CountingReader &r) : inner_(std::move(inner)), r_(r) {}
        std::optional<CellValue> cell(int row, const QString &column) const override {
            if (column != r_.lastColumn) {
                ++r_.columnChanges;
                r_.lastColumn = column;
            }
            return inner_->cell(row, column);
        }
        // The wrapper owns the page it wraps, as Book below owns its book. Destroying the wrapper
        // therefore closes the inner book too.
        std::unique_ptr<Worksheet> inner_;
        CountingReader &r_;
    };
    class Book : public Workbook {
    public:
        Book(std::unique_ptr<Workbook> inner, CountingReader &r) : inner_(std::move(inner)), r_(r) {}
        std::unique_ptr<Worksheet> sheet(const QString &name) override {
            std::unique_ptr<Worksheet> s = inner_->sheet(name);
            return s ? std::make_unique<Page>(std::move(s), r_) : nullptr;
        }
        std::unique_ptr<Workbook> inner_;
        CountingReader &r_;
    };
    FakeWorkbookReader &inner_;
};

// Rows of (number, name, town) from row 1, row 1 the headings.
void fill(FakeWorkbookReader &reader, const QList<QStringList> &rows) {
    FakeWorkbookReader::Sheet &sheet = reader.books[kFile][kSheet];
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            // Empty strings get no entry in the map, so these places read as default cells and not
            // as texts without characters.
            if (!rows.at(r).at(c).isEmpty()) {
                // The lists count from 0 but rows and columns from 1, so the first string of the
                // first list lands in A1.
                sheet[{r + 1, columnLetters(c + 1)}] = FakeWorkbookReader::text(rows.at(r).at(c));
            }
        }
    }
}

// Numbers come from column A starting at the headings row. The default last row, 6, is the last
// row of kPeople, so both must change together.
ImportFields fields(const QString &last = QStringLiteral("6")) {
    return {kFile, kSheet, QStringLiteral("A"), QStringLiteral("1"), last};
}

// The list index plus one is the sheet row. Row 3 lacks a name, row 4 has no number, row 5 repeats
// the number of row 2, and row 6 has a plus and lacks a town. The expected texts, row numbers and
// counts below rest on this layout.
const QList<QStringList> kPeople{
    {QStringLiteral("Phone"), QStringLiteral("Name"), QStringLiteral("Town")},
    {QStringLiteral("447700900001"), QStringLiteral("Ann"), QStringLiteral("Leeds")},
    {QStringLiteral("447700900002"), QString(), QStringLiteral("York")},
    {QStringLiteral("not a phone"), QStringLiteral("Bob"), QStringLiteral("Hull")},
    {QStringLiteral("447700900001"), QStringLiteral("Ann again"), QStringLiteral("Leeds")},
    {QStringLiteral("+447700900003"), QStringLiteral("Cy"), QString()},
};

}  // namespace

// These tests run in two steps: readMergeRows takes the cells out of the workbook, then
// personalise builds the texts from the rows without the reader.
class TestMergeRows : public QObject {
    Q_OBJECT

private slots:
    void eachRowGetsItsOwnText_data();
    void eachRowGetsItsOwnText();
    void columnsAreReadWholeOneAfterTheOther();
    void theImportsLimitsHold_data();
    void theImportsLimitsHold();
};

void TestMergeRows::eachRowGetsItsOwnText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<QStringList>("expected");  // number=text
    QTest::addColumn<QStringList>("leftOut");   // row (why)
    QTest::newRow("by heading: the heading row is no recipient, an empty name is left out")
        << "Dear {name}" << false << QStringList{"447700900001=Dear Ann", "+447700900003=Dear Cy"}
        << QStringList{"3 ({name} empty)"};
    // Keeping empty values does not silence the report: row 3 gets its text "Dear " and is still
    // listed as having an empty name.
    QTest::newRow("kept with the value empty when the user says so")
        << "Dear {name}" << true
        << QStringList{"447700900001=Dear Ann", "447700900002=Dear ", "+447700900003=Dear Cy"}
        << QStringList{"3 ({name} empty)"};
    // Only row 2 has both values. Rows 3 and 6 each lack one, row 4 has no number, and row 5 is
    // dropped as a repeat before its values could matter.
    QTest::newRow("by letter: two placeholders, each row named once")
        << "{B} in {C}" << false << QStringList{"447700900001=Ann in Leeds"}
        << QStringList{"3 ({B} empty)", "6 ({C} empty)"};
    // Row 3 lacks a name and row 6 a town, but the text asks for neither, so no row is reported as
    // empty.
    QTest::newRow("a text without placeholders: one text for every number")
        << "Hello" << false << QStringList{"447700900001=Hello", "447700900002=Hello", "+447700900003=Hello"}
        << QStringList{};
}

void TestMergeRows::eachRowGetsItsOwnText() {
    QFETCH(QString, text);
    QFETCH(bool, keepEmpty);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, leftOut);
    FakeWorkbookReader reader;
    fill(reader, kPeople);
    ImportOutcome outcome;
    const std::optional<MergeRows> rows = readMergeRows(&reader, fields(), std::nullopt, outcome);
    // This check has to come before the rows are dereferenced, and it prints the cause if the read
    // failed.
    QVERIFY2(rows, qPrintable(outcome.cause));
    QCOMPARE(rows->headings, (QStringList{"Phone", "Name", "Town"}));
    const Personalised p = personalise(*rows, text, keepEmpty);
    QVERIFY2(p.ok, qPrintable(p.error));
    QStringList got;
    for (const PersonalText &r : p.recipients) {
        got.append(r.number + QLatin1Char('=') + r.text);
    }
    QCOMPARE(got, expected);
    QStringList named;
    for (const LeftOutRow &r : p.emptyValues) {
        named.append(QStringLiteral("%1 (%2)").arg(r.row).arg(r.why));
    }
    QCOMPARE(named, leftOut);
    QCOMPARE(p.repeats, 1);  // row 5 repeats row 2's number
    // Row 4; without heading placeholders the headings row is read as a row too.
    QCOMPARE(p.notNumbers, p.usesHeadings ? 1 : 2);
    // The rows are still in use here, so a count of zero shows that they do not keep the workbook
    // open.
    QCOMPARE(reader.openNow, 0);
}

void TestMergeRows::columnsAreReadWholeOneAfterTheOther() {
    FakeWorkbookReader fake;
    QList<QStringList> many{{"Phone", "Name", "Town", "Code"}};
    for (int i = 0; i < 500; ++i) {
        // Padding to five digits gives 447700900000 to 447700900499. The numbers are distinct and
        // equally long, so none is a repeat of another or contained in one.
        many.append({QStringLiteral("4477009%1").arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("N%1").arg(i), QStringLiteral("T%1").arg(i),
                     QStringLiteral("C%1").arg(i)});
    }
    // The headings take row 1 and the 500 people rows 2 to 501, which is why the read below ends
    // at 501.
    fill(fake, many);
    CountingReader reader(fake);
    ImportOutcome outcome;
    const std::optional<MergeRows> rows =
        readMergeRows(&reader, fields(QStringLiteral("501")), QList<int>{2, 4}, outcome);
    QVERIFY2(rows, qPrintable(outcome.cause));
    // The headings row across the columns once, then A, B and D whole: never back and forth by row.
    QVERIFY2(reader.columnChanges <= kMergeMaxColumns + 3, qPrintable(QString::number(reader.columnChanges)));
    // One placeholder goes by heading and the other by letter, so both ways must work in the same
    // text.
    const Personalised p = personalise(*rows, QStringLiteral("{name} {D}"), false);
    QCOMPARE(p.recipients.size(), 500);
    // The last person was made with i = 499. Both values carrying that number shows that columns
    // read separately are joined again by row.
    QCOMPARE(p.recipients.last().text, QStringLiteral("N499 C499"));
    // Column C was not read, so a template naming it says so instead of sending empty values.
    QVERIFY(!personalise(*rows, QStringLiteral("{C}"), false).ok);
}

void TestMergeRows::theImportsLimitsHold_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("cause");
    // 32768 is one more than a signed 16-bit integer can hold.
    QTest::newRow("a row past the 16-bit row counter") << "1"
                                                       << "32768"
                                                       << "A"
                                                       << "whole numbers from 1 to 32767";
    // Row 0 is refused with a different cause from a row that is too large, so the two cases
    // cannot stand in for each other.
    QTest::newRow("row 0") << "0"
                           << "5"
                           << "A"
                           << "rows count from 1";
    QTest::newRow("a column that is not one") << "1"
                                              << "5"
                                              << "A1"
                                              << "is not a column";
}

void TestMergeRows::theImportsLimitsHold() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, column);
    QFETCH(QString, cause);
    FakeWorkbookReader reader;
    fill(reader, kPeople);
    ImportOutcome outcome;
    // The struct takes the column before the rows, while the table lists it after them. All are
    // strings, so a swapped order would still compile.
    QVERIFY(!readMergeRows(&reader, {kFile, kSheet, column, first, last}, std::nullopt, outcome));
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    // Only part of the cause is compared, so the wording around it may change without breaking the
    // test.
    QVERIFY2(outcome.cause.contains(cause), qPrintable(outcome.cause));
}

QTEST_GUILESS_MAIN(TestMergeRows)
#include "tst_mergerows.moc"
