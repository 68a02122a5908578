// The import over real workbooks of every format: the same column, every kind of
// cell, an error cell.
#include <QtTest>

#include "import/PhoneImport.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;

namespace {

// Runs the phone import against workbooks on disk and compares the list, the repeats and the error
// text it yields with exact strings. Most tests hand importNumbers a path, a sheet, a column and a
// first and last row as text, then check both the outcome and the list it filled. The rows of the
// _data methods supply the files, so one test body serves several formats. One reader, made with
// the test object, is shared by all tests; everyKindOfCell also uses it directly to look at a
// single cell.
const QString kFixtures = QStringLiteral(TARNWICK_FIXTURES);
const QString A = QStringLiteral("17387654321");

QString fixture(const QString &name) {
    return kFixtures + QLatin1Char('/') + name;
}

}  // namespace

class TestWorkbookImport : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for
    // each row made there, so the two must be renamed together.
    void sameColumnInEveryFormat_data();
    void sameColumnInEveryFormat();
    void everyKindOfCell_data();
    void everyKindOfCell();
    void errorCellFailsTheRead();
    void handWrittenXlsx();
    void reasonSaysWhyTheWorkbookIsNotRead_data();
    void reasonSaysWhyTheWorkbookIsNotRead();

private:
    // A workbook that fails to open or to read must leave this reader usable, because the next row
    // goes on with the same one.
    std::unique_ptr<WorkbookReader> reader_ = makeWorkbookReader();
};

void TestWorkbookImport::sameColumnInEveryFormat_data() {
    // The column types must match the QFETCH types in the test body. A plain string literal
    // streamed into a row is stored as a QString, so it fits these columns.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("xls") << "example.xls"
                         << "Sheet1";
    QTest::newRow("xlsx") << "example.xlsx"
                          << "Sheet1";
    QTest::newRow("ods") << "example.ods"
                         << "Sheet1";
    QTest::newRow("csv, whose sheet is named after the file") << "example.csv"
                                                              << "example";
}

void TestWorkbookImport::sameColumnInEveryFormat() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {fixture(file), sheet, "B", "2", "6"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    // Rows 2 to 6 hold 17387654321 more than once: the list keeps the first and the later one goes
    // to repeat, so the number appears once in each.
    QCOMPARE(importResult, A + ",+12061234567");
    QCOMPARE(outcome.repeat, A);
}

void TestWorkbookImport::everyKindOfCell_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "kinds.xls";
    QTest::newRow("xlsx") << "kinds.xlsx";
    QTest::newRow("ods") << "kinds.ods";
}

// Whole positive numbers up to 15 digits and texts are numbers; fractions,
// negatives, 16 digits, a date, a true value and blanks inside are not.
void TestWorkbookImport::everyKindOfCell() {
    QFETCH(QString, file);
    std::unique_ptr<Workbook> book = reader_->open(fixture(file));
    std::unique_ptr<Worksheet> page = book->sheet(QStringLiteral("Kinds"));
    // Looks at the cell beneath the import, so that a wrong kind from a reader shows here and not
    // only as a wrong list.
    QCOMPARE(page->cell(6, "B")->kind, CellValue::Kind::Number);
    // The sheet is released before its workbook, and both before the import opens the same file
    // again.
    page.reset();
    book.reset();

    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {fixture(file), "kinds", "B", "1", "14"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    // 999999999999999 has 15 digits, the most a numeric cell may have. The zeros in front of
    // 0012345678 have to survive, so a text must not pass through a number type on its way.
    QCOMPARE(importResult, QStringLiteral("123456,999999999999999,1234567,0012345678\r\n"));
}

void TestWorkbookImport::errorCellFailsTheRead() {
    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {fixture("errorcell.xls"), "Sheet1", "B", "1", "4"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    // A failed read still hands back what came before the error cell, here one number; a caller
    // can't take a filled list as a sign of success.
    QCOMPARE(importResult, A);
}

// Prefixed elements, comments, CDATA, character references, rich and phonetic
// shared strings, a date in the 1904 system (see tests/workbooks for the cells).
void TestWorkbookImport::handWrittenXlsx() {
    const QString path = QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile/tricky.xlsx");
    QString importResult;
    const ImportOutcome outcome = importNumbers(reader_.get(), {path, "Phones", "B", "1", "7"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QCOMPARE(importResult, QStringLiteral("17387654321,12061234567,447700900123,12345678\r\n,+12061234567"));
}

void TestWorkbookImport::reasonSaysWhyTheWorkbookIsNotRead_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    const QString seeds = QStringLiteral(TARNWICK_HOSTILE_SEEDS);
    QTest::newRow("an encrypted .xlsx") << seeds + "/encrypted.xlsx"
                                        << "Reason: the workbook is encrypted (Office agile encryption)";
    QTest::newRow("an .xls whose directory entry claims a name of 65535 bytes")
        << seeds + "/xls-name-length-65535.xls"
        << "Reason: the workbook is damaged: directory entry 0 claims a name of 65535 bytes";
    // The suffix turns the path of an existing fixture into one that isn't there.
    QTest::newRow("a file that is no workbook") << fixture("example.xls") + "-missing"
                                                << "Reason: the file does not exist";
}

// The import error's second line tells why the workbook is not read.
void TestWorkbookImport::reasonSaysWhyTheWorkbookIsNotRead() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QString importResult;
    const ImportOutcome outcome = importNumbers(reader_.get(), {path, "Sheet1", "B", "1", "4"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    // section with start 1 drops the text before the first line break and keeps all the rest:
    // "title\r\nReason: x" gives "Reason: x". A further line after the reason would therefore fail
    // the comparison too.
    QCOMPARE(importErrorBox(outcome.cause).text.section(QStringLiteral("\r\n"), 1), reason);
}

QTEST_GUILESS_MAIN(TestWorkbookImport)
#include "tst_workbookimport.moc"
