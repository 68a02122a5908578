// The workbook readers on real files of every format, and on broken ones.
#include <QTemporaryDir>
#include <QtTest>

#include "import/PhoneImport.h"
#include "platform/WorkbookReaders.h"

using namespace tarnwick;

namespace {

// TARNWICK_FIXTURES must be a string macro set by the build. fixture() adds the slash, so the
// directory comes without one.
const QString kFixtures = QStringLiteral(TARNWICK_FIXTURES);
const QString A = QStringLiteral("17387654321");

QString fixture(const QString &name) {
    return kFixtures + QLatin1Char('/') + name;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of a column as the import sees them; "#ERROR" for a failed read.
QStringList columnTexts(Worksheet &sheet, const QString &column, int rows) {
    QStringList texts;
    // Rows count from 1, as in the sheet; cellAddresses() holds the readers to refusing row 0.
    for (int row = 1; row <= rows; ++row) {
        const std::optional<CellValue> cell = sheet.cell(row, column);
        // Two failures end as "#ERROR": no cell at all, and a cell that has no text to give. A
        // blank cell is neither and comes out as an empty string.
        const std::optional<QString> text = cell ? cellText(*cell) : std::nullopt;
        texts.append(text ? *text : QStringLiteral("#ERROR"));
    }
    return texts;
}

}  // namespace

// One reader serves the tests, so each file is opened by an object that has already read others.
// QtTest runs the slots in the order declared and calls a test once for each row of the _data slot
// of the same name.
class TestWorkbookReaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameColumnInEveryFormat_data();
    void sameColumnInEveryFormat();
    void everyKindOfCell_data();
    void everyKindOfCell();
    void sheetNamesIgnoreCase_data();
    void sheetNamesIgnoreCase();
    void cellAddresses();
    void errorCellFailsTheRead();
    void formatComesFromContent();
    void brokenFilesAreNoWorkbooks_data();
    void brokenFilesAreNoWorkbooks();
    void csvForms_data();
    void csvForms();
    void hostileFilesAreTheImportError_data();
    void hostileFilesAreTheImportError();
    void inflatedSheetIsReadOnlyAsFarAsAsked();
    void handWrittenXlsxInEveryAllowedForm();

private:
    // Built with the default limits; inflatedSheetIsReadOnlyAsFarAsAsked() makes a second reader
    // with a lower cap and compares the two.
    std::unique_ptr<WorkbookReader> reader_ = makeWorkbookReader();
    QTemporaryDir dir_;
    // Opening for writing truncates, so data rows can reuse one file name without leftovers of a
    // longer predecessor. The QFile closes on return, which flushes the bytes before a reader
    // opens the path.
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
        }
        return path;
    }
};

// QtTest runs this first and skips every test if it fails, so missing fixtures show up as one
// clear message instead of many odd ones.
void TestWorkbookReaders::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY2(QFile::exists(fixture("example.xlsx")), "the test workbooks are written at build time");
}

void TestWorkbookReaders::sameColumnInEveryFormat_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("xls") << "example.xls"
                         << "Sheet1";
    QTest::newRow("xlsx") << "example.xlsx"
                          << "Sheet1";
    QTest::newRow("ods") << "example.ods"
                         << "Sheet1";
    // A CSV file has no sheet names of its own, so the reader has to answer to the file's base
    // name as well as to Sheet1.
    QTest::newRow("csv, whose sheet is named after the file") << "example.csv"
                                                              << "example";
    QTest::newRow("csv, whose one sheet is also Sheet1") << "example.csv"
                                                         << "Sheet1";
}

void TestWorkbookReaders::sameColumnInEveryFormat() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    std::unique_ptr<Workbook> book = reader_->open(fixture(file));
    QVERIFY(book);
    std::unique_ptr<Worksheet> page = book->sheet(sheet);
    QVERIFY(page);
    // Row 3 and row 4 hold the same number and row 6 a dashed one, which gives the import below a
    // repeat and a reject to deal with.
    QCOMPARE(columnTexts(*page, QStringLiteral("B"), 8),
             QStringList({"", "Mobile", A, A, "+12061234567", "12-34-56", "", ""}));
    // The lower-case letter must address the same column as the upper-case one.
    QCOMPARE(columnTexts(*page, QStringLiteral("a"), 3), QStringList({"Name", "", "19999999999"}));
    // The sheet goes before the workbook it came from, and both go before importNumbers() opens
    // the same file again.
    page.reset();
    book.reset();

    QString importResult;
    // The request lists file, sheet, column, first row and last row, the rows as text the way a
    // user would type them.
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {fixture(file), sheet, "B", "2", "6"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    // Of rows 2 to 6, "Mobile" and "12-34-56" are no numbers and row 4 repeats row 3. That leaves
    // two numbers, and the repeated one is reported in outcome.repeat.
    QCOMPARE(importResult, A + ",+12061234567");
    QCOMPARE(outcome.repeat, A);
}

void TestWorkbookReaders::everyKindOfCell_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "kinds.xls";
    QTest::newRow("xlsx") << "kinds.xlsx";
    QTest::newRow("ods") << "kinds.ods";
}

// Whole positive numbers up to 15 digits and texts are numbers; fractions,
// negatives, 16 digits, a date, a true value and blanks inside are not.
void TestWorkbookReaders::everyKindOfCell() {
    QFETCH(QString, file);
    std::unique_ptr<Workbook> book = reader_->open(fixture(file));
    std::unique_ptr<Worksheet> page = book->sheet(QStringLiteral("Kinds"));
    // The kind is checked apart from the text: a reader that turned stored numbers into strings
    // could still pass the import check below.
    QCOMPARE(page->cell(6, "B")->kind, CellValue::Kind::Number);
    page.reset();
    book.reset();

    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {fixture(file), "kinds", "B", "1", "14"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    // 999999999999999 is the largest number of 15 digits, and 0012345678 keeps the leading zeros a
    // numeric value could not carry. The line break after the fourth number comes from the import
    // and not from a cell: handWrittenXlsxInEveryAllowedForm() reads its fourth number without one
    // and still gets it in the result.
    QCOMPARE(importResult, QStringLiteral("123456,999999999999999,1234567,0012345678\r\n"));
}

void TestWorkbookReaders::sheetNamesIgnoreCase_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "example.xls";
    QTest::newRow("xlsx") << "example.xlsx";
    QTest::newRow("ods") << "example.ods";
}

void TestWorkbookReaders::sheetNamesIgnoreCase() {
    QFETCH(QString, file);
    std::unique_ptr<Workbook> book = reader_->open(fixture(file));
    QVERIFY(book);
    std::unique_ptr<Worksheet> numbers = book->sheet(QStringLiteral("NUMBERS"));
    QVERIFY(numbers);
    // Sheet name and column letter are both given in the other case here.
    QCOMPARE(*cellText(*numbers->cell(2, "b")), QStringLiteral("447700900123"));
    // Going back to the first sheet after the second was read.
    std::unique_ptr<Worksheet> first = book->sheet(QStringLiteral("sheet1"));
    QVERIFY(first);
    QCOMPARE(*cellText(*first->cell(3, "B")), A);
    // The first sheet object is still in use after another sheet was read, so two sheets of one
    // workbook must not share a read position or a cell store that the later one overwrites.
    QCOMPARE(*cellText(*numbers->cell(2, "B")), QStringLiteral("447700900123"));
    // An unknown name gives a null sheet, not the first sheet as a fallback.
    QVERIFY(!book->sheet(QStringLiteral("Sheet2")));
    // Only letter case is ignored. A trailing blank makes it a different name.
    QVERIFY(!book->sheet(QStringLiteral("Sheet1 ")));
}

void TestWorkbookReaders::cellAddresses() {
    for (const QString file : {"example.xls", "example.xlsx", "example.ods", "example.csv"}) {
        std::unique_ptr<Workbook> book = reader_->open(fixture(file));
        // The CSV sheet is asked for as "Example" although the file is example.csv, so the name
        // taken from the file ignores case too.
        std::unique_ptr<Worksheet> page = book->sheet(file.endsWith(".csv") ? "Example" : "Sheet1");
        QVERIFY2(page, qPrintable(file));
        // An address that cannot exist gives no value, while a possible address without content
        // gives a cell of kind Empty. The import depends on the difference, since a missing value
        // counts as a failed read.
        QVERIFY(!page->cell(0, "B"));
        QVERIFY(!page->cell(-1, "B"));
        QVERIFY(!page->cell(1, ""));
        // The column takes letters only; the row has its own argument.
        QVERIFY(!page->cell(1, "B2"));
        // XFD is column 24*676 + 6*26 + 4 = 16384, the last one an .xlsx sheet has, and XFE is the
        // next. The same bound holds for all four formats, even for .xls, whose own sheets end at
        // IV.
        QVERIFY(!page->cell(1, "XFE"));
        QCOMPARE(page->cell(1, "XFD")->kind, CellValue::Kind::Empty);
        // A row far below the data is blank, not an error, so a generous last row does not fail an
        // import.
        QCOMPARE(page->cell(32767, "B")->kind, CellValue::Kind::Empty);
    }
}

void TestWorkbookReaders::errorCellFailsTheRead() {
    QString importResult;
    const ImportOutcome outcome =
        importNumbers(reader_.get(), {fixture("errorcell.xls"), "Sheet1", "B", "1", "4"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
    // What was collected stays in the result although the import failed, so a caller has to go by
    // outcome.result and not by whether there is text.
    QCOMPARE(importResult, A);
}

void TestWorkbookReaders::formatComesFromContent() {
    // In each of the three copies the ending contradicts the content. A reader that chose by
    // ending would take the .xls bytes for CSV text, a format in which nearly any bytes can be
    // read as something.
    const QString xlsxAsXls = write("really-xlsx.xls", bytesOf(fixture("example.xlsx")));
    const QString xlsAsCsv = write("really-xls.csv", bytesOf(fixture("example.xls")));
    const QString odsAsXlsx = write("really-ods.xlsx", bytesOf(fixture("example.ods")));
    for (const QString &path : {xlsxAsXls, xlsAsCsv, odsAsXlsx}) {
        std::unique_ptr<Workbook> book = reader_->open(path);
        QVERIFY2(book, qPrintable(path));
        std::unique_ptr<Worksheet> page = book->sheet("Sheet1");
        QVERIFY2(page, qPrintable(path));
        QCOMPARE(*cellText(*page->cell(3, "B")), A);
    }
}

void TestWorkbookReaders::brokenFilesAreNoWorkbooks_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray xls = bytesOf(fixture("example.xls"));
    const QByteArray xlsx = bytesOf(fixture("example.xlsx"));
    const QByteArray ods = bytesOf(fixture("example.ods"));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
    // Stream names in a compound file are UTF-16, hence a zero after each letter. The replacement
    // has the same 16 bytes, so nothing else in the file moves and only the name is gone.
    QByteArray noWorkbookStream = xls;
    noWorkbookStream.replace(QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16),
                             QByteArray("E\0n\0c\0r\0y\0p\0t\0d\0", 16));
    QByteArray garbledXls = xls;
    // The first 512 bytes are the compound file's header. They stay whole, so the file still looks
    // like an .xls and the damage is met only while its sectors are read.
    for (qsizetype i = 512; i < garbledXls.size(); i += 7) {
        garbledXls[i] = char(0xA5);
    }
    QByteArray garbledXlsx = xlsx;
    // Starting at 40 spares the 30 fixed bytes of the first zip header, so the file still begins
    // like a zip.
    for (qsizetype i = 40; i < garbledXlsx.size(); i += 5) {
        garbledXlsx[i] = char(0x5A);
    }
    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("a picture") << png;
    QTest::newRow("an .xls cut in half") << xls.left(xls.size() / 2);
    // 600 bytes are the 512 of the header and 88 of the first sector.
    QTest::newRow("an .xls cut after its header") << xls.left(600);
    QTest::newRow("an .xls with garbled sectors") << garbledXls;
    QTest::newRow("a compound file without a workbook, as encrypted workbooks are") << noWorkbookStream;
    // A zip keeps its directory at the end, so the first half has members but no list of them.
    QTest::newRow("an .xlsx cut in half") << xlsx.left(xlsx.size() / 2);
    QTest::newRow("an .xlsx with garbled members") << garbledXlsx;
    QTest::newRow("an .ods cut in half") << ods.left(ods.size() / 2);
    // A zip's opening signature with nothing valid behind it.
    QTest::newRow("a zip that is no spreadsheet") << QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x');
}

void TestWorkbookReaders::brokenFilesAreNoWorkbooks() {
    QFETCH(QByteArray, bytes);
    // Every row is written as broken.xls whatever its bytes are, which is fine because the format
    // is taken from the content.
    const QString path = write(QStringLiteral("broken.xls"), bytes);
    // Either the file does not open, or its sheet cannot be found or read; no crash.
    QString importResult;
    const ImportOutcome outcome = importNumbers(reader_.get(), {path, "Sheet1", "B", "2", "6"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
}

void TestWorkbookReaders::csvForms_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("columnB");
    QTest::newRow("semicolons, as some locales write them")
        << QByteArray("Name;Mobile\r\nAnn;17387654321\r\n") << QStringList{"Mobile", A};
    QTest::newRow("tabs") << QByteArray("Name\tMobile\nAnn\t+12061234567\n")
                          << QStringList{"Mobile", "+12061234567"};
    // A doubled quote inside a quoted field stands for one quote, and a line break there does not
    // end the row. The second record covers two lines of the file but is row 2, so 123456 is found
    // in row 3.
    QTest::newRow("quoted fields hold commas, quotes and line breaks")
        << QByteArray("x,\"a,b\"\r\ny,\"say \"\"hi\"\"\r\nthere\"\r\nz,123456\r\n")
        << QStringList{"a,b", "say \"hi\"\r\nthere", "123456"};
    QTest::newRow("a byte order mark and a last line without its end")
        << QByteArray("\xEF\xBB\xBFName,Mobile\nAnn,17387654321") << QStringList{"Mobile", A};
    // 0xE9 followed by a line feed is not valid UTF-8, so the text has to be read in the code
    // page, where it is an e with an acute accent.
    QTest::newRow("Windows-1252 text")
        << QByteArray("x,Caf\xE9\nx,123456\n") << QStringList{"Caf\u00e9", "123456"};
    QTest::newRow("lines ended by a carriage return only")
        << QByteArray("a,1\rb,2\r") << QStringList{"1", "2"};
    // The separator cannot be told from the first line alone. That line has one field, so column B
    // of row 1 is empty.
    QTest::newRow("semicolons under a first line without any")
        << QByteArray("Phones\r\nAnn;17387654321\r\nBob;12061234567\r\n")
        << QStringList{"", A, "12061234567"};
    // The sep= line is an instruction and takes no row number: "Mobile" is expected in row 1.
    QTest::newRow("a first line naming the separator, as Excel reads it")
        << QByteArray("sep=;\r\nName;Mobile\r\nAnn;17387654321\r\n") << QStringList{"Mobile", A};
    // QByteArrayLiteral takes its length from the literal and so keeps the zeros. "\0001" is a
    // zero byte and then the digit 1, because an octal escape ends after three digits; "\01" would
    // be a single byte.
    QTest::newRow("UTF-16 with its byte order mark, tabs, as Excel's Unicode text")
        << QByteArrayLiteral(
               "\xFF\xFEN\0a\0m\0e\0\t\0M\0\xF6\0b\0\r\0\n\0A\0\t\0001\0002\0003\0004\0005\0006\0\r\0\n\0")
        << QStringList{"M\u00f6b", "123456"};
    QTest::newRow("UTF-16 big-endian with its byte order mark")
        << QByteArrayLiteral("\xFE\xFF\0x\0,\0y\0\n\0a\0,\0001\0002\0003\0004\0005\0006")
        << QStringList{"y", "123456"};
}

void TestWorkbookReaders::csvForms() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, columnB);
    // The base name matters: the sheet is looked up below as "phones".
    const QString path = write(QStringLiteral("Phones.csv"), bytes);
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY(book);
    std::unique_ptr<Worksheet> page = book->sheet(QStringLiteral("phones"));
    QVERIFY(page);
    // Only as many rows are read as the data row expects, so anything after them goes unchecked.
    QCOMPARE(columnTexts(*page, QStringLiteral("B"), int(columnB.size())), columnB);
}

void TestWorkbookReaders::hostileFilesAreTheImportError_data() {
    QTest::addColumn<QString>("path");
    // The files come from two directories the build names: ready-made seeds and a generated
    // corpus.
    const QString seeds = QStringLiteral(TARNWICK_HOSTILE_SEEDS);
    const QString made = QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile");
    QTest::newRow("an .xls whose root directory entry names 65535 bytes")
        << seeds + QStringLiteral("/xls-name-length-65535.xls");
    QTest::newRow("an .xls whose shared string claims more characters than its record holds")
        << seeds + QStringLiteral("/xls-shared-string-past-its-record.xls");
    QTest::newRow("an encrypted .xlsx") << seeds + QStringLiteral("/encrypted.xlsx");
    QTest::newRow("an .xlsx cut in half") << made + QStringLiteral("/truncated.xlsx");
    QTest::newRow("an .xlsx with garbled compressed members") << made + QStringLiteral("/corrupted.xlsx");
    QTest::newRow("a zip that is not a workbook") << made + QStringLiteral("/not-a-workbook.zip");
    QTest::newRow("an .xlsx whose workbook lists no sheets") << made + QStringLiteral("/no-sheet-list.xlsx");
}

// Each is the import error, never a crash nor an empty success.
void TestWorkbookReaders::hostileFilesAreTheImportError() {
    QFETCH(QString, path);
    // A missing file would fail to import as well and make the test pass for the wrong reason.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    for (const QString &sheet : {QStringLiteral("Sheet1"), QStringLiteral("Phones")}) {
        QString importResult = QStringLiteral("before");
        const ImportOutcome outcome =
            importNumbers(reader_.get(), {path, sheet, "B", "1", "14"}, importResult);
        QCOMPARE(outcome.result, ImportOutcome::Result::Failed);
        // A failed import must not report numbers as imported either.
        QCOMPARE(outcome.nonRepeat, QString());
    }
}

// The sheet inflates to 32 MiB of blank cells in its second row, after column B:
// the rows up to there read without inflating the rest; reading past them
// inflates more than a 8 MiB cap allows and ends in the import error.
void TestWorkbookReaders::inflatedSheetIsReadOnlyAsFarAsAsked() {
    const QString bomb = QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile/bomb.xlsx");
    QVERIFY(QFile::exists(bomb));
    ReadLimits small;
    // 8 MiB is a quarter of what the sheet inflates to, so a reader that inflated the whole part
    // up front would already fail the first import.
    small.partBytes = 8 * 1024 * 1024;
    const std::unique_ptr<WorkbookReader> capped = makeWorkbookReader(small);
    QString importResult;
    // 12061234567 stands in row 1. Cell B2 comes before the blanks, so this range ends without
    // touching them.
    ImportOutcome outcome = importNumbers(capped.get(), {bomb, "Phones", "B", "1", "2"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    QCOMPARE(importResult, QStringLiteral("12061234567"));

    // Row 3 lies behind the blanks, so the one extra row forces the reader through all 32 MiB.
    outcome = importNumbers(capped.get(), {bomb, "Phones", "B", "1", "3"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Failed);

    // Within the default cap the whole sheet reads.
    outcome = importNumbers(reader_.get(), {bomb, "Phones", "B", "2", "3"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    // Row 2 adds no number; this one is from row 3. The string is reused from the earlier imports,
    // so the exact match also shows that an import replaces what was in it.
    QCOMPARE(importResult, QStringLiteral("447700900123"));
}

// Prefixed elements, comments, CDATA, character references, rows and cells without
// their numbers, rich and phonetic shared strings, _xHHHH_ escapes, "../" and
// absolute targets, a date in the 1904 system (2200-01-01) in a custom format.
void TestWorkbookReaders::handWrittenXlsxInEveryAllowedForm() {
    const QString path = QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile/tricky.xlsx");
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY(book);
    std::unique_ptr<Worksheet> sheet = book->sheet(QStringLiteral("phones"));
    QVERIFY(sheet);
    QCOMPARE(
        columnTexts(*sheet, QStringLiteral("B"), 7),
        QStringList({"Mobile", A, "12061234567", "447700900123", "2200-01-01", "12345678", "+12061234567"}));
    // The cell must be known as a date and not just print like one. Its text alone would not show
    // whether the custom format was recognised.
    QCOMPARE(sheet->cell(5, QStringLiteral("B"))->kind, CellValue::Kind::Date);
    QCOMPARE(*cellText(*sheet->cell(4, QStringLiteral("C"))), QStringLiteral("2"));
    QString importResult;
    const ImportOutcome outcome = importNumbers(reader_.get(), {path, "Phones", "B", "1", "7"}, importResult);
    QCOMPARE(outcome.result, ImportOutcome::Result::Done);
    // The heading and the date drop out and five numbers remain. The break follows the fourth, and
    // the comma before the fifth comes after the break.
    QCOMPARE(importResult, QStringLiteral("17387654321,12061234567,447700900123,12345678\r\n,+12061234567"));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWorkbookReaders)
#include "tst_workbookreaders.moc"
