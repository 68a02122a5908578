// The whole import over the same column as every spreadsheet writer saves it
// (tests/fixtures/workbooks/make-corpus.py writes them at build time).
#include <QtTest>

#include "import/PhoneImport.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;

namespace {

const QString kCorpus = QStringLiteral(TARNWICK_CORPUS);

QString corpusFile(const QString &name) {
    return kCorpus + QLatin1Char('/') + name;
}

// Column B of sheet "Phones" holds: the heading, 17387654321 as a number, then as
// text 12061234567 and 447700900123, the formula 17387654321+1 with its result, the
// date 2200-01-01, TRUE, a blank, 999999999999999, 1234567890123456 as a number,
// 12345678901234567890 and +12061234567 as text, 17387654321 again, and #DIV/0!.
const QString kList = QStringLiteral(
    "17387654321,12061234567,447700900123,17387654322\r\n,999999999999999,12345678901234567890,+12061234567");
// A CSV file holds only text: the 16 digits are a text like any other.
const QString kCsvList = QStringLiteral(
    "17387654321,12061234567,447700900123,17387654322\r\n,999999999999999,1234567890123456,"
    "12345678901234567890,"
    "+12061234567");

}  // namespace

class TestWorkbookCorpus : public QObject {
    Q_OBJECT

private slots:
    void theColumnAsEveryProducerSavesIt_data();
    void theColumnAsEveryProducerSavesIt();
    void secondSheetByItsNameInAnotherCase_data();
    void secondSheetByItsNameInAnotherCase();
    void oddCellsImportExactly_data();
    void oddCellsImportExactly();
    void formulaWithoutStoredResultFails_data();
    void formulaWithoutStoredResultFails();

private:
    std::unique_ptr<WorkbookReader> reader_ = makeWorkbookReader();
};

void TestWorkbookCorpus::theColumnAsEveryProducerSavesIt_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("errorCellFails");
    struct Row {
        const char *name;
        const char *file;
    };
    for (const Row &r :
         {Row{"openpyxl .xlsx (pandas), absolute part paths, inline strings", "openpyxl.xlsx"},
          Row{"xlsxwriter .xlsx, shared strings", "xlsxwriter.xlsx"},
          Row{"xlsxwriter .xlsx in constant memory, inline strings", "xlsxwriter-inline.xlsx"},
          Row{"xlwt .xls", "xlwt.xls"}, Row{"gnumeric .xlsx", "gnumeric.xlsx"},
          Row{"gnumeric .xls", "gnumeric.xls"}, Row{"gnumeric .ods", "gnumeric.ods"},
          Row{"LibreOffice .xlsx", "libreoffice.xlsx"}, Row{"LibreOffice .xls", "libreoffice.xls"},
          Row{"LibreOffice .ods", "libreoffice.ods"},
          Row{"xlsxwriter .xlsx with its XML parts in UTF-16", "utf16-parts.xlsx"}}) {
        QTest::newRow(r.name) << QString::fromLatin1(r.file) << "Phones"
                              << "B" << kList << 8 << true;
    }
    // gnumeric leaves the empty column A out of its CSV: the column is A there.
    QTest::newRow("gnumeric .csv, by its file's name") << "gnumeric.csv"
                                                       << "gnumeric"
                                                       << "A" << kCsvList << 9 << false;
    QTest::newRow("LibreOffice .csv, as Sheet1") << "libreoffice.csv"
                                                 << "Sheet1"
                                                 << "B" << kCsvList << 9 << false;
}

// Rows 1-13 import; row 14, the error value, ends the import in the error with
// the numbers read so far kept (a CSV has no error values: it is a text there).
void TestWorkbookCorpus::theColumnAsEveryProducerSavesIt() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, column);
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(bool, errorCellFails);
    QVERIFY2(QFile::exists(corpusFile(file)), "the corpus is written at build time");

    QString importResult;
    ImportOutcome outcome =
        importNumbers(reader_.get(), {corpusFile(file), sheet, column, "1", "13"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QCOMPARE(importResult, list);
    QCOMPARE(outcome.nonRepeat, list);
    QCOMPARE(outcome.repeat, QStringLiteral("17387654321"));
    QCOMPARE(outcome.count, std::optional<std::int16_t>(count));
    QCOMPARE(outcome.duplicateCount, 1);

    importResult.clear();
    outcome = importNumbers(reader_.get(), {corpusFile(file), sheet, column, "1", "14"}, importResult);
    QCOMPARE(outcome.result, errorCellFails ? ImportOutcome::Result::Failed : ImportOutcome::Result::Done);
    QCOMPARE(importResult, list);
    QCOMPARE(outcome.count, std::optional<std::int16_t>(count));
}

void TestWorkbookCorpus::secondSheetByItsNameInAnotherCase_data() {
    QTest::addColumn<QString>("file");
    for (const char *file :
         {"openpyxl.xlsx", "xlsxwriter.xlsx", "xlsxwriter-inline.xlsx", "xlwt.xls", "gnumeric.xlsx",
          "gnumeric.xls", "gnumeric.ods", "libreoffice.xlsx", "libreoffice.xls", "libreoffice.ods"}) {
        QTest::newRow(file) << QString::fromLatin1(file);
    }
}

void TestWorkbookCorpus::secondSheetByItsNameInAnotherCase() {
    QFETCH(QString, file);
    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {corpusFile(file), "NUMBERS", "b", "1", "2"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QCOMPARE(importResult, QStringLiteral("447700900123"));
}

void TestWorkbookCorpus::oddCellsImportExactly_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("skipped");
    const QString three = QStringLiteral("17387654321,12061234567,447700900123");
    // Numbers shown as '0" (home)"' and '0" sms"' are numbers, not times; the
    // fraction is left out with its digits; the empty shared string is an empty cell.
    QTest::newRow("xlwt .xls: quoted text in formats, a fraction, an empty shared string")
        << "xlwt-odd.xls"
        << "Phones"
        << "6" << three << "1 row skipped, not a number: row 4 \"254712345677.99997\"";
    QTest::newRow("gnumeric BIFF8: rich text cells (RSTRING) in a sheet named in Cyrillic")
        << "gnumeric-rich.xls" << QStringLiteral("Телефоны") << "4" << three << "";
    QTest::newRow("gnumeric dual-stream: the Excel 97 stream is read, the sheet found in another case")
        << "gnumeric-dual.xls" << QStringLiteral("ТЕЛЕФОНЫ") << "4" << three << "";
    // gnumeric cannot write the Cyrillic name in BIFF5's code page.
    QTest::newRow("gnumeric BIFF5: rich text in 8-bit texts") << "gnumeric-biff5.xls"
                                                              << "????????"
                                                              << "4" << three << "";
}

// From the heading in row 1 to the last: every number exactly, nothing else.
void TestWorkbookCorpus::oddCellsImportExactly() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, lastRow);
    QFETCH(QString, list);
    QFETCH(QString, skipped);
    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {corpusFile(file), sheet, "B", "1", lastRow}, importResult);
    QCOMPARE(outcome.cause, QString());
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QCOMPARE(importResult, list);
    QCOMPARE(skippedRowsText(outcome), skipped);
}

void TestWorkbookCorpus::formulaWithoutStoredResultFails_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fails");
    // openpyxl stores no result at all: no spreadsheet program calculated it.
    QTest::newRow("openpyxl .xlsx: no result, no value to read") << "openpyxl.xlsx" << true;
    // xlwt stores an empty text as the result of every formula (xlrd reads it so too).
    QTest::newRow("xlwt .xls: the empty text it stores") << "xlwt.xls" << false;
}

void TestWorkbookCorpus::formulaWithoutStoredResultFails() {
    QFETCH(QString, file);
    QFETCH(bool, fails);
    QString importResult = QStringLiteral("before");
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {corpusFile(file), "Formula", "B", "1", "1"}, importResult);
    QCOMPARE(outcome.result, fails ? ImportOutcome::Result::Failed : ImportOutcome::Result::Done);
    QCOMPARE(importResult, QString());
}

QTEST_GUILESS_MAIN(TestWorkbookCorpus)
#include "tst_workbookcorpus.moc"
