// The workbook readers on real files of every format, and on broken ones.
#include <zip.h>

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>

#include "workbooks/BiffCells.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;

// Makes the failure kind known to Qt's meta types, so the tables of refusalsSayWhy and
// biffRefusalsSayWhy can carry it as a column. The macro specialises a Qt template, so it stays
// outside the namespaces and comes before the first use of the type in a column.
Q_DECLARE_METATYPE(tarnwick::ReadFailure::Kind)

namespace {

// QStringLiteral takes only a string literal, so the build must define TARNWICK_FIXTURES as a
// quoted path, as it must the other TARNWICK_ macros used below.
const QString kFixtures = QStringLiteral(TARNWICK_FIXTURES);
// The number most tests look for. It does not fit in 32 bits but is far below 2^53, so a double
// cell value holds it exactly and it can be compared as text.
const QString A = QStringLiteral("17387654321");

QString fixture(const QString &name) {
    return kFixtures + QLatin1Char('/') + name;
}

QByteArray bytesOf(const QString &path) {
    // A file that cannot be opened gives the same empty array as an empty file, so a caller that
    // needs the difference has to check that the file exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A cell as text: numbers in full, a date as the workbook shows it; nullopt for an
// error cell.
std::optional<QString> cellText(const CellValue &cell) {
    switch (cell.kind) {
        case CellValue::Kind::Empty:
            return QString();
        case CellValue::Kind::Text:
            // White space around a text is dropped here, so tests that go through this function do
            // not notice it; the tests that care compare cell.text itself.
            return cell.text.trimmed();
        case CellValue::Kind::Date:
            // The reader's own text for a date wins. Without one the serial number is counted in
            // days from 1899-12-30, and the floor drops the time of day: 45000.75 becomes
            // 2023-03-15.
            return !cell.text.isEmpty() ? cell.text
                                        : QDate(1899, 12, 30)
                                              .addDays(qint64(std::floor(cell.number)))
                                              .toString(QStringLiteral("yyyy-MM-dd"));
        case CellValue::Kind::Number:
            // A whole number below 1e15 is printed without exponent or decimals, so 17387654321.0
            // gives "17387654321". Other numbers get 17 significant digits, enough to tell any two
            // doubles apart.
            return cell.number == std::floor(cell.number) && std::fabs(cell.number) < 1e15
                       ? QString::number(cell.number, 'f', 0)
                       : QString::number(cell.number, 'g', 17);
        case CellValue::Kind::Boolean:
            return cell.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
        case CellValue::Kind::Error:
            break;
    }
    // Reached for an error cell. The switch has no default, so a compiler can warn about a kind
    // added later; until it gets a case, such a kind would end up here too.
    return std::nullopt;
}

// The texts of a column; "#ERROR" for a failed read.
QStringList columnTexts(Worksheet &sheet, const QString &column, int rows) {
    QStringList texts;
    // Rows count from 1, as in Worksheet::cell, so the text of row n is at index n - 1 of the
    // result. The rows are asked for in rising order.
    for (int row = 1; row <= rows; ++row) {
        const std::optional<CellValue> cell = sheet.cell(row, column);
        // A read that fails and a cell that holds an error value both become nullopt here, and so
        // both show as "#ERROR" in the list.
        const std::optional<QString> text = cell ? cellText(*cell) : std::nullopt;
        texts.append(text ? *text : QStringLiteral("#ERROR"));
    }
    return texts;
}

// Whether the file opens, has the sheet and every cell of column B in rows first..last
// reads as a value that is no error cell: what an import needs.
bool readsRange(WorkbookReader &reader, const QString &path, const QString &sheetName, int first, int last) {
    std::unique_ptr<Workbook> book = reader.open(path);
    // A book that does not open leaves the sheet null, so one check covers both failures. The
    // sheet is declared after the book and is therefore destroyed before it.
    std::unique_ptr<Worksheet> sheet = book ? book->sheet(sheetName) : nullptr;
    if (!sheet) {
        return false;
    }
    // Both ends are included, and the first bad cell ends the loop. An empty cell counts as read;
    // a range whose first row is above its last passes without reading anything.
    for (int row = first; row <= last; ++row) {
        const std::optional<CellValue> cell = sheet->cell(row, QStringLiteral("B"));
        if (!cell || cell->kind == CellValue::Kind::Error) {
            return false;
        }
    }
    return true;
}

// Writes a zip archive of those members (stored, in the order of their names).
bool writeZip(const QString &path, const std::map<QString, QByteArray> &members) {
    int error = 0;
    // Truncating drops whatever an earlier call left at the same path; without it the old members
    // would still be in the archive. Helpers such as xlsxBytes() write the same file again and
    // again.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return false;
    }
    for (const auto &[name, bytes] : members) {
        // The last argument 0 means that libzip borrows the bytes and does not free them. They are
        // read only when the archive is closed, so the map must stay unchanged until then.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // Once added, a source belongs to the archive; when adding fails it is still the caller's
        // and is freed here. Freeing a null source does nothing, so both failures share this
        // branch.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            // Lets go of the archive without writing it, so a half-filled file is never left
            // behind as the result.
            zip_discard(archive);
            return false;
        }
    }
    // libzip writes the file while closing, so this is where a full disk or a bad path shows, and
    // its result decides the whole call.
    return zip_close(archive) == 0;
}

// The members of a small .xlsx whose sheet "Phones" holds a shared string in A1 and
// a styled number in B1; "<!--HERE-->" marks where a test puts its own content,
// inside each part's root.
std::map<QString, QByteArray> smallXlsx() {
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The parts form a chain: the root relationships lead to the workbook, and rId1 to rId3 lead
    // on to the sheet, the strings and the styles. A1 takes its text from the strings part and B1
    // names the second cell format of the styles part, so trouble in either part concerns one of
    // the two cells. Tests replace the marker or a whole part, so the names and ids must go on
    // matching each other.
    return {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships><!--HERE--><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"" + rel +
                                "\"><!--HERE--><sheets><sheet name=\"Phones\" sheetId=\"1\" "
                                "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><!--HERE--><Relationship Id=\"rId1\" Type=\"" + rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
             "/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><!--HERE--><c r=\"A1\" "
         "t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>17387654321</v></c></row>"
         "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst><si><t>Ann</t></si><!--HERE--></sst>"},
        {"xl/styles.xml",
         "<styleSheet><!--HERE--><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"0\"/></cellXfs>"
         "</styleSheet>"},
    };
}

// The members of a small .ods of the same cells, with a third cell in C1 holding
// "<!--CELL-->"; "<!--HERE-->" is in the body before the table.
std::map<QString, QByteArray> smallOds() {
    // C1 lies six elements deep: document-content, body, spreadsheet, table, table-row,
    // table-cell. The nesting test counts on that number. Since a map sorts its keys, writeZip()
    // puts content.xml before mimetype, and the reader has to take the archive in that order.
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml",
         "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><!--HERE-->"
         "<office:spreadsheet><table:table table:name=\"Phones\"><table:table-row>"
         "<table:table-cell office:value-type=\"string\"><text:p>Ann</text:p></table:table-cell>"
         "<table:table-cell office:value-type=\"float\" office:value=\"17387654321\"><text:p>17387654321"
         "</text:p></table:table-cell><table:table-cell><!--CELL--></table:table-cell></table:table-row>"
         "</table:table></office:spreadsheet></office:body></office:document-content>"},
    };
}

// A small .xlsx (smallXlsx()) with those members replaced or added, as zip bytes.
QByteArray xlsxBytes(const QString &folder, std::map<QString, QByteArray> changes) {
    // Starts from the complete workbook, so a test spells out only the parts it changes. A name
    // that smallXlsx() does not have is added as a new member.
    std::map<QString, QByteArray> members = smallXlsx();
    for (auto &[name, bytes] : changes) {
        members[name] = std::move(bytes);
    }
    // The path is the same for every call. The bytes are read back before returning, so a later
    // call that overwrites the file does not touch earlier results. A failed write gives an empty
    // array.
    const QString path = folder + QStringLiteral("/made.xlsx");
    return writeZip(path, members) ? bytesOf(path) : QByteArray();
}

// An .xls with its compound file changed: the first allocation table sector and
// the directory entry of the "Workbook" stream, found from the header.
struct XlsLayout {
    qsizetype fat = 0;        // where the first allocation table sector starts
    qsizetype workbook = 0;   // where the "Workbook" stream's directory entry starts
    quint32 firstSector = 0;  // the stream's first sector
};
XlsLayout layoutOf(const QByteArray &xls) {
    // Reads at a byte offset without a bounds check, so the bytes must be at least a complete
    // header; the callers pass the example workbook.
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(xls.constData() + at); };
    // The header holds the sector size as a power of two: a stored 9 gives 1 << 9 = 512 bytes.
    const quint32 sectorSize = 1u << qFromLittleEndian<quint16>(xls.constData() + 30);
    XlsLayout layout;
    // Sector numbers do not count the header, which takes up the first sector's worth of the file.
    // Sector n therefore starts at (n + 1) * sectorSize: with 512-byte sectors, sector 0 is at
    // byte 512.
    layout.fat = qsizetype(u32(76) + 1) * sectorSize;
    const qsizetype directory = qsizetype(u32(48) + 1) * sectorSize;
    // Entries are 128 bytes each. The walk goes straight on through the file from the first
    // directory sector and does not follow the sector chain, so it suits a workbook whose entry
    // stands near the directory's start. If nothing matches, workbook stays 0, which callers can
    // test for.
    for (qsizetype entry = directory; entry + 128 <= xls.size(); entry += 128) {
        // Names are stored as UTF-16; exactly eight units are compared, the length of "Workbook".
        if (QString::fromUtf16(reinterpret_cast<const char16_t *>(xls.constData() + entry), 8) ==
            QLatin1String("Workbook")) {
            layout.workbook = entry;
            layout.firstSector = u32(entry + 116);
            break;
        }
    }
    return layout;
}
// The array is taken by value, so the caller's bytes stay as they were and one original can serve
// several damaged variants. Four bytes must exist from the given offset on; this is not checked.
QByteArray withU32(QByteArray bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// A BIFF record, and the records of a BIFF8 workbook stream.
QByteArray record(quint16 type, const QByteArray &data) {
    // A record is a two-byte type and a two-byte length, both little-endian, and then the data.
    // The length does not count these four bytes, so an empty record is four bytes long.
    QByteArray out(4, '\0');
    qToLittleEndian(type, out.data());
    // The length field has 16 bits, so the data must stay below 65,536 bytes; a larger size would
    // wrap round and no longer match what follows.
    qToLittleEndian(quint16(data.size()), out.data() + 2);
    return out + data;
}
QByteArray le16(quint16 v) {
    QByteArray out(2, '\0');
    qToLittleEndian(v, out.data());
    return out;
}
QByteArray le32(quint32 v) {
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}
QByteArray bof(quint16 kind) {
    // The record is 20 bytes long with its header. The kind tells what the records up to the next
    // eof() describe: 0x0005 the workbook's globals, 0x0010 a worksheet, 0x0020 a chart.
    return record(0x0809, le16(0x0600) + le16(kind) + QByteArray(12, '\0'));
}
QByteArray eof() {
    return record(0x000A, {});
}
// A workbook stream of one worksheet "Phones" holding the given cell records, after
// the globals' own records.
QByteArray biffStream(const QByteArray &globals, const QByteArray &cells) {
    const QByteArray name = "Phones";
    // The sheet's position is written as 0 first because it depends on this record's own length.
    // The two zero bytes after it make the sheet a visible worksheet, and the zero before the name
    // says that each character takes one byte.
    const QByteArray sheetList =
        record(0x0085, le32(0) + QByteArray(2, '\0') + char(name.size()) + '\0' + name);
    const QByteArray head = bof(0x0005) + globals;
    // The sheet's records start after the globals, this list and the four bytes of the eof() that
    // closes the globals. With no extra globals that is 20 + 18 + 4 = 42.
    const quint32 sheetAt = quint32(head.size() + sheetList.size() + 4);
    // Offset 4 is the first byte after the record header, where the position field stands. The
    // field has a fixed size, so filling it in moves nothing.
    return head + withU32(sheetList, 4, sheetAt) + eof() + bof(0x0010) + cells + eof();
}
QByteArray sharedStrings(quint32 claimed, const QByteArrayList &strings) {
    // The count is written twice, as the table holds a total and a number of distinct strings. It
    // is passed separately from the strings so that a test can claim more of them than there are.
    QByteArray data = le32(claimed) + le32(claimed);
    for (const QByteArray &text : strings) {
        // Each string is a character count, a zero for one byte per character, and the text, so
        // plain ASCII is expected. All strings go into a single record and must fit its 16-bit
        // length together.
        data += le16(quint16(text.size())) + '\0' + text;
    }
    return record(0x00FC, data);
}
QByteArray labelSst(quint16 row, quint16 column, quint32 index) {
    // Rows, columns and string indexes count from 0 here, unlike Worksheet::cell: labelSst(2, 1,
    // 7) is cell B3 with the eighth shared string. The value between them is the cell's format
    // index.
    return record(0x00FD, le16(row) + le16(column) + le16(15) + le32(index));
}

// Elements nested that deep.
QByteArray nested(int levels) {
    // All opening tags come first and then all closing ones, so nested(2) is <x><x></x></x>. The
    // depth reached in a document is this number plus the elements around the place it is put
    // into.
    return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
}

}  // namespace

// Runs every reader through QtTest, which calls the private slots as tests in the order they are
// declared; a slot ending in _data fills the table its namesake then runs through row by row.
// Tests share one reader with default limits and one temporary folder, and those that need other
// limits make a reader of their own. Most go through open, sheet and cell; those about single BIFF
// records hand a stream to BiffWorkbook::parse. A file written under a name used before replaces
// the earlier one, so a test must finish with a file before writing that name again.
class TestWorkbookReaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameColumnInEveryFormat_data();
    void sameColumnInEveryFormat();
    void sheetNamesIgnoreCase_data();
    void sheetNamesIgnoreCase();
    void cellAddresses();
    void formatComesFromContent();
    void brokenFilesAreNoWorkbooks_data();
    void brokenFilesAreNoWorkbooks();
    void csvForms_data();
    void csvForms();
    void hostileFilesAreTheImportError_data();
    void hostileFilesAreTheImportError();
    void hugeSharedStringsAreReadKeepingTheColumnsOwn();
    void csvRowsAboveTheLastAskedAreReadAgain();
    void rowsInAnyOrderReadTheSameCells_data();
    void rowsInAnyOrderReadTheSameCells();
    void inflatedSheetIsReadOnlyAsFarAsAsked();
    void handWrittenXlsxInEveryAllowedForm();
    void longTextsAreCutShort();
    void xlsBeyondItsSizeIsNotRead();
    void deepNestingInAnyMemberIsNotRead_data();
    void deepNestingInAnyMemberIsNotRead();
    void refusalsSayWhy_data();
    void refusalsSayWhy();
    void biffRefusalsSayWhy_data();
    void biffRefusalsSayWhy();
    void cellFailuresNameTheirRowAndKeepTheRowsBefore();
    void overlongTextsAreCutByOneRuleInEveryFormat_data();
    void overlongTextsAreCutByOneRuleInEveryFormat();
    void xlsChartSheetsAreRefused();

private:
    // One reader serves all tests, so a file it refused in one test must not keep it from opening
    // the next.
    std::unique_ptr<WorkbookReader> reader_ = makeWorkbookReader();
    QTemporaryDir dir_;
    // Replaces a file of the same name. The file object goes out of scope on return, which flushes
    // and closes it, so the caller can open the path at once. Nothing reports a failed write here.
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
        }
        return path;
    }
};

void TestWorkbookReaders::initTestCase() {
    // When a check in initTestCase fails, QtTest runs none of the tests, so a missing folder or
    // missing fixtures show as one clear failure instead of many.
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
    // A .csv has no sheet names of its own; its single sheet answers both to the file's base name
    // and to "Sheet1", and these two rows hold the reader to both.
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
    // One expected list serves all formats, so a number cell and a text cell must come out alike
    // once cellText() has turned them into text. Rows 1, 7 and 8 are empty, and reading them is no
    // failure.
    QCOMPARE(columnTexts(*page, QStringLiteral("B"), 8),
             QStringList({"", "Mobile", A, A, "+12061234567", "12-34-56", "", ""}));
    // The column is given in lower case on purpose: letters of either case name the same column.
    QCOMPARE(columnTexts(*page, QStringLiteral("a"), 3), QStringList({"Name", "", "19999999999"}));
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
    // The cell is dereferenced without a check, so a failed read here would end the program
    // instead of failing the test; the fixture has to contain this sheet and row.
    QCOMPARE(*cellText(*numbers->cell(2, "b")), QStringLiteral("447700900123"));
    // Going back to the first sheet after the second was read.
    std::unique_ptr<Worksheet> first = book->sheet(QStringLiteral("sheet1"));
    QVERIFY(first);
    QCOMPARE(*cellText(*first->cell(3, "B")), A);
    // The second sheet's object must go on working after another sheet was taken from the same
    // book, so neither may rely on being the only one open.
    QCOMPARE(*cellText(*numbers->cell(2, "B")), QStringLiteral("447700900123"));
    // An unknown name gives a null sheet. Only case is overlooked: with a trailing space the name
    // no longer matches.
    QVERIFY(!book->sheet(QStringLiteral("Sheet2")));
    QVERIFY(!book->sheet(QStringLiteral("Sheet1 ")));
}

void TestWorkbookReaders::cellAddresses() {
    for (const QString file : {"example.xls", "example.xlsx", "example.ods", "example.csv"}) {
        std::unique_ptr<Workbook> book = reader_->open(fixture(file));
        std::unique_ptr<Worksheet> page = book->sheet(file.endsWith(".csv") ? "Example" : "Sheet1");
        QVERIFY2(page, qPrintable(file));
        // Rows count from 1, so 0 and negative rows give no cell at all, which differs from an
        // empty cell.
        QVERIFY(!page->cell(0, "B"));
        QVERIFY(!page->cell(-1, "B"));
        QVERIFY(!page->cell(1, ""));
        // The column must be letters alone; a complete address such as "B2" is refused.
        QVERIFY(!page->cell(1, "B2"));
        // XFD is the last column, 24 * 676 + 6 * 26 + 4 = 16384, so XFE is the first one out of
        // range and is refused, while XFD itself reads as empty.
        QVERIFY(!page->cell(1, "XFE"));
        QCOMPARE(page->cell(1, "XFD")->kind, CellValue::Kind::Empty);
        // A row far below the last one in the file is a valid address and reads as an empty cell,
        // not as a failure.
        QCOMPARE(page->cell(32767, "B")->kind, CellValue::Kind::Empty);
    }
}

void TestWorkbookReaders::formatComesFromContent() {
    const QString xlsxAsXls = write("really-xlsx.xls", bytesOf(fixture("example.xlsx")));
    const QString xlsAsCsv = write("really-xls.csv", bytesOf(fixture("example.xls")));
    const QString odsAsXlsx = write("really-ods.xlsx", bytesOf(fixture("example.ods")));
    // Each file carries the extension of another format, so it opens only if the reader looks at
    // the bytes and not at the name.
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
    // The length is given because the literal contains zero bytes; without it the array would end
    // at the first of them.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
    QByteArray noWorkbookStream = xls;
    // The stream's name is changed in its UTF-16 form to another of eight letters, so no offset
    // moves and the compound file stays well formed except that no stream is called "Workbook".
    noWorkbookStream.replace(QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16),
                             QByteArray("E\0n\0c\0r\0y\0p\0t\0d\0", 16));
    QByteArray garbledXls = xls;
    // Begins after the 512-byte header, so the file is still recognised as a compound file and the
    // damage is met only in its sectors.
    for (qsizetype i = 512; i < garbledXls.size(); i += 7) {
        garbledXls[i] = char(0xA5);
    }
    QByteArray garbledXlsx = xlsx;
    // The first 40 bytes stay whole, so the file still starts as a zip archive and the trouble
    // lies further in.
    for (qsizetype i = 40; i < garbledXlsx.size(); i += 5) {
        garbledXlsx[i] = char(0x5A);
    }
    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("a picture") << png;
    QTest::newRow("an .xls cut in half") << xls.left(xls.size() / 2);
    // 600 bytes are the 512-byte header and 88 bytes of the first sector, so the sectors the
    // header points to are missing or cut.
    QTest::newRow("an .xls cut after its header") << xls.left(600);
    QTest::newRow("an .xls with garbled sectors") << garbledXls;
    QTest::newRow("a compound file without a workbook, as encrypted workbooks are") << noWorkbookStream;
    QTest::newRow("an .xlsx cut in half") << xlsx.left(xlsx.size() / 2);
    QTest::newRow("an .xlsx with garbled members") << garbledXlsx;
    QTest::newRow("an .ods cut in half") << ods.left(ods.size() / 2);
    // Only the four-byte signature of a zip entry is real; the 200 letters after it are neither an
    // entry nor a directory of the archive.
    QTest::newRow("a zip that is no spreadsheet") << QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x');
}

void TestWorkbookReaders::brokenFilesAreNoWorkbooks() {
    QFETCH(QByteArray, bytes);
    // Every row uses the same name and the .xls extension, whatever the bytes are, since the
    // content decides the format.
    const QString path = write(QStringLiteral("broken.xls"), bytes);
    // Either the file does not open, or its sheet cannot be found or read; no crash.
    QVERIFY(!readsRange(*reader_, path, QStringLiteral("Sheet1"), 2, 6));
}

void TestWorkbookReaders::csvForms_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("columnB");
    QTest::newRow("semicolons, as some locales write them")
        << QByteArray("Name;Mobile\r\nAnn;17387654321\r\n") << QStringList{"Mobile", A};
    QTest::newRow("tabs") << QByteArray("Name\tMobile\nAnn\t+12061234567\n")
                          << QStringList{"Mobile", "+12061234567"};
    // Commas and line breaks inside quotes belong to the field and a doubled quote stands for one.
    // The second row therefore spans two lines of the file and still counts as one, which leaves
    // 123456 in row 3.
    QTest::newRow("quoted fields hold commas, quotes and line breaks")
        << QByteArray("x,\"a,b\"\r\ny,\"say \"\"hi\"\"\r\nthere\"\r\nz,123456\r\n")
        << QStringList{"a,b", "say \"hi\"\r\nthere", "123456"};
    QTest::newRow("a byte order mark and a last line without its end")
        << QByteArray("\xEF\xBB\xBFName,Mobile\nAnn,17387654321") << QStringList{"Mobile", A};
    // The byte E9 followed by a line break is not valid UTF-8, so the text has to be decoded as
    // Windows-1252, where it is an e with an acute accent.
    QTest::newRow("Windows-1252 text")
        << QByteArray("x,Caf\xE9\nx,123456\n") << QStringList{"Caf\u00e9", "123456"};
    QTest::newRow("lines ended by a carriage return only")
        << QByteArray("a,1\rb,2\r") << QStringList{"1", "2"};
    // The first line has no separator at all, so the choice must rest on later lines too. That
    // line still counts as row 1, with an empty column B.
    QTest::newRow("semicolons under a first line without any")
        << QByteArray("Phones\r\nAnn;17387654321\r\nBob;12061234567\r\n")
        << QStringList{"", A, "12061234567"};
    // The line with "sep=" only sets the separator and is not a row of the sheet: row 1 is the
    // line after it.
    QTest::newRow("a first line naming the separator, as Excel reads it")
        << QByteArray("sep=;\r\nName;Mobile\r\nAnn;17387654321\r\n") << QStringList{"Mobile", A};
    // Escapes such as \0001 are a zero byte followed by the digit 1, because an octal escape takes
    // at most three digits; a shorter \01 would be a single byte. QByteArrayLiteral keeps the zero
    // bytes that would end an ordinary string.
    QTest::newRow("UTF-16 with its byte order mark, tabs, as Excel's Unicode text")
        << QByteArrayLiteral(
               "\xFF\xFEN\0a\0m\0e\0\t\0M\0\xF6\0b\0\r\0\n\0A\0\t\0001\0002\0003\0004\0005\0006\0\r\0\n\0")
        << QStringList{"M\u00f6b", "123456"};
    // Ann's line has three semicolons and two commas, so taking the commonest separator of one
    // line would split it wrongly. Every line has exactly two commas, while the semicolons vary
    // from none to three.
    QTest::newRow("commas, with more semicolons in a note than commas in a line")
        << QByteArray(
               "Name,Mobile,Note\r\nAnn,17387654321,call after 6; not Sunday; urgent; really\r\n"
               "Bob,12061234567,x; y\r\nCy,447700900123,\r\n")
        << QStringList{"Mobile", A, "12061234567", "447700900123"};
    // In the quoted form the CSV quotes are undone first, which turns the field into
    // ="0712345679"; only then can the equals sign and its quotes be taken off. As a number the
    // value would lose its leading 0.
    QTest::newRow("Excel's =\"...\" keeps a leading zero as text, bare or quoted")
        << QByteArray("Name,Mobile\r\nAnn,=\"0712345678\"\r\nBob,\"=\"\"0712345679\"\"\"\r\n")
        << QStringList{"Mobile", "0712345678", "0712345679"};
    // Here the zero byte comes before each ASCII character. The last line has no line end, so the
    // field must also be completed by the end of the data.
    QTest::newRow("UTF-16 big-endian with its byte order mark")
        << QByteArrayLiteral("\xFE\xFF\0x\0,\0y\0\n\0a\0,\0001\0002\0003\0004\0005\0006")
        << QStringList{"y", "123456"};
}

void TestWorkbookReaders::csvForms() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, columnB);
    // The file's name gives the sheet the name "Phones", which is then asked for in lower case, so
    // each row also depends on names ignoring case for a .csv.
    const QString path = write(QStringLiteral("Phones.csv"), bytes);
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY(book);
    std::unique_ptr<Worksheet> page = book->sheet(QStringLiteral("phones"));
    QVERIFY(page);
    // Reads as many rows as the table lists, so anything below the expected rows is not looked at.
    QCOMPARE(columnTexts(*page, QStringLiteral("B"), int(columnB.size())), columnB);
}

void TestWorkbookReaders::hostileFilesAreTheImportError_data() {
    QTest::addColumn<QString>("path");
    // The table holds paths only. The files come from two folders set by the build, and the test
    // itself checks that each is there.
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
    // Each of these inflates to 64 MiB or more from about 70 KB: refused after a few
    // MiB, in one pass.
    QTest::newRow("an .xlsx whose sheet holds a comment of 64 MiB")
        << made + QStringLiteral("/xlsx-long-comment.xlsx");
    QTest::newRow("an .xlsx whose sheet holds an attribute of 64 MiB")
        << made + QStringLiteral("/xlsx-long-attribute.xlsx");
    QTest::newRow("an .xlsx whose sheet holds a text of 64 MiB before the column")
        << made + QStringLiteral("/xlsx-long-text.xlsx");
}

// A .csv keeps only the rows not yet gone past; asking for an earlier row reads
// the file again from its start.
void TestWorkbookReaders::csvRowsAboveTheLastAskedAreReadAgain() {
    const QString path = write(QStringLiteral("back.csv"), "a\r\nb\r\nc\r\nd\r\n");
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY(book);
    std::unique_ptr<Worksheet> sheet = book->sheet(QStringLiteral("back"));
    QVERIFY(sheet);
    // The steps from 3 to 1 and from 4 to 2 go back above the last row asked for, the repeated 2
    // asks for the same row twice, and 5 lies one past the end, where an empty cell is expected.
    for (const int row : {3, 1, 4, 2, 2, 5}) {
        const std::optional<CellValue> cell = sheet->cell(row, QStringLiteral("A"));
        QVERIFY(cell);
        // Row n holds the nth letter, so row 3 gives 'a' + 3 - 1 = 'c'.
        QCOMPARE(cell->text, row <= 4 ? QString(QChar(u'a' + row - 1)) : QString());
    }
    // Row 5 was the last one asked for, so this question about row 4 looks back above it and must
    // still find the "d" there.
    QVERIFY(!sheet->emptyFrom(4, QStringLiteral("A")));
    QVERIFY(sheet->emptyFrom(5, QStringLiteral("A")));
}

void TestWorkbookReaders::rowsInAnyOrderReadTheSameCells_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "example.xls";
    QTest::newRow("xlsx") << "example.xlsx";
    QTest::newRow("ods") << "example.ods";
}

// A reader may let go of the rows above the last one asked for: an earlier row asked
// for afterwards is read again, and the same.
void TestWorkbookReaders::rowsInAnyOrderReadTheSameCells() {
    QFETCH(QString, file);
    std::unique_ptr<Workbook> book = reader_->open(fixture(file));
    QVERIFY(book);
    std::unique_ptr<Worksheet> sheet = book->sheet(QStringLiteral("Sheet1"));
    QVERIFY(sheet);
    const QStringList column = {"", "Mobile", A, A, "+12061234567", "12-34-56", "", ""};
    // Mixes steps back, steps forward, a repeated row and the empty rows 1 and 8, so every way of
    // moving through the sheet has to give the cells of the list above.
    for (const int row : {5, 2, 6, 3, 3, 1, 8, 4}) {
        const std::optional<CellValue> cell = sheet->cell(row, QStringLiteral("B"));
        QVERIFY(cell);
        QCOMPARE(cellText(*cell).value_or(QString()), column.at(row - 1));
    }
    // Row 6 holds the column's last value, so the column is not empty from 6 on but is from 7 on.
    QVERIFY(!sheet->emptyFrom(6, QStringLiteral("B")));
    QVERIFY(sheet->emptyFrom(7, QStringLiteral("B")));
    // emptyFrom() may have looked as far as the end of the sheet; a cell near the top must read
    // the same afterwards.
    QCOMPARE(*cellText(*sheet->cell(2, QStringLiteral("B"))), QStringLiteral("Mobile"));
}

// 200 MiB of one-letter shared strings: the column's few are kept, the rest only
// passed over.
void TestWorkbookReaders::hugeSharedStringsAreReadKeepingTheColumnsOwn() {
    const QString path =
        QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile/xlsx-huge-shared-strings.xlsx");
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY(book);
    std::unique_ptr<Worksheet> sheet = book->sheet(QStringLiteral("Phones"));
    QVERIFY(sheet);
    const std::optional<CellValue> heading = sheet->cell(1, QStringLiteral("B"));
    QVERIFY(heading);
    QCOMPARE(int(heading->kind), int(CellValue::Kind::Text));
    QCOMPARE(heading->text, QStringLiteral("x"));
    const std::optional<CellValue> number = sheet->cell(2, QStringLiteral("B"));
    QVERIFY(number);
    // Compared as a double, which is exact because the value is a whole number far below 2^53.
    QCOMPARE(number->number, 17387654321.0);
    // Asked for after the number in row 2, so a shared string must still be found once a cell
    // without one has been read.
    QCOMPARE(sheet->cell(3, QStringLiteral("B"))->text, QStringLiteral("x"));
}

// Each is the import error, never a crash nor an empty success.
void TestWorkbookReaders::hostileFilesAreTheImportError() {
    QFETCH(QString, path);
    // A missing file would also fail to read and so look like a correct refusal; this check keeps
    // the two apart.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // The files do not all use the same sheet name, so both are tried; a name that a file does not
    // have is refused as well.
    for (const QString &sheet : {QStringLiteral("Sheet1"), QStringLiteral("Phones")}) {
        QVERIFY(!readsRange(*reader_, path, sheet, 1, 14));
    }
}

// The sheet inflates to 32 MiB of blank cells in its second row, after column B:
// the rows up to there read without inflating the rest; reading past them
// inflates more than a 8 MiB cap allows and ends in the import error.
void TestWorkbookReaders::inflatedSheetIsReadOnlyAsFarAsAsked() {
    const QString bomb = QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile/bomb.xlsx");
    QVERIFY(QFile::exists(bomb));
    ReadLimits small;
    // Only this limit is changed; the others keep the defaults of ReadLimits. At 8 MiB it is a
    // quarter of what the sheet inflates to.
    small.partBytes = 8 * 1024 * 1024;
    const std::unique_ptr<WorkbookReader> capped = makeWorkbookReader(small);
    {
        std::unique_ptr<Workbook> book = capped->open(bomb);
        QVERIFY(book);
        std::unique_ptr<Worksheet> sheet = book->sheet(QStringLiteral("Phones"));
        QVERIFY(sheet);
        // Both values come before the long run of blank cells, so they must arrive although the
        // part as a whole is over the cap. A check of the total size when opening would fail here.
        QCOMPARE(columnTexts(*sheet, QStringLiteral("B"), 2), QStringList({A, "12061234567"}));
        // Row 3 lies behind the blank cells, so reaching it means inflating past the cap. The
        // result is no cell, not an empty one, so a cut-off sheet cannot pass for a short one.
        QVERIFY(!sheet->cell(3, QStringLiteral("B")));
    }
    // Within the default cap the whole sheet reads.
    std::unique_ptr<Workbook> book = reader_->open(bomb);
    std::unique_ptr<Worksheet> sheet = book->sheet(QStringLiteral("Phones"));
    // The same file gives a third value with the default limits, which shows that the failure
    // above came from the cap and not from the file.
    QCOMPARE(columnTexts(*sheet, QStringLiteral("B"), 3), QStringList({A, "12061234567", "447700900123"}));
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
    // The text alone could also come from a text cell; the kind shows that the custom format was
    // recognised as a date.
    QCOMPARE(sheet->cell(5, QStringLiteral("B"))->kind, CellValue::Kind::Date);
    QCOMPARE(*cellText(*sheet->cell(4, QStringLiteral("C"))), QStringLiteral("2"));
}

// Texts that would take gigabytes are cut short to a few thousand characters ending
// in a mark no number has; the cells after them read as they are.
void TestWorkbookReaders::longTextsAreCutShort() {
    const QString ods = QStringLiteral(TARNWICK_CORPUS) + QStringLiteral("/hostile/ods-spaces.ods");
    QByteArray csv = "Note,Mobile\r\n";
    // Row 2 has 16 MiB of digits in column A and row 3 has 16 MiB of line breaks inside one quoted
    // field. Those breaks must not count as rows, or the number after them would not be in row 3.
    csv += QByteArray(16 * 1024 * 1024, '7') + ",17387654321\r\n";
    csv += "\"" + QByteArray(16 * 1024 * 1024, '\n') + "\",12061234567\r\n";
    const QString csvPath = write(QStringLiteral("long.csv"), csv);
    for (const auto &[path, column] :
         {std::pair{ods, QStringLiteral("B")}, std::pair{csvPath, QStringLiteral("A")}}) {
        std::unique_ptr<Workbook> book = reader_->open(path);
        QVERIFY2(book, qPrintable(path));
        std::unique_ptr<Worksheet> sheet = book->sheet(path.endsWith(".csv") ? "long" : "Phones");
        QVERIFY(sheet);
        // The overlong text is in A2 of the .csv, below its heading, and in B1 of the .ods.
        const std::optional<CellValue> cut = sheet->cell(path.endsWith(".csv") ? 2 : 1, column);
        QVERIFY(cut);
        // At most 4,096 characters are kept and the mark adds one more, which makes 4,097.
        QVERIFY2(cut->text.size() <= 4097, qPrintable(QString::number(cut->text.size())));
        QVERIFY(cut->text.endsWith(QChar(0x2026)));
        // Row 1 is dropped because it differs between the two files: a heading in the .csv and the
        // cut text in the .ods. Rows 2 and 3 hold the same numbers in both.
        QCOMPARE(columnTexts(*sheet, QStringLiteral("B"), 3).mid(1), QStringList({A, "12061234567"}));
    }
}

// An .xls is read where needed, not held: a large one reads as its cells; one
// larger than the limit is not opened.
void TestWorkbookReaders::xlsBeyondItsSizeIsNotRead() {
    const QString path = write(QStringLiteral("huge.xls"), bytesOf(fixture("example.xls")));
    QFile file(path);
    // Growing the file adds bytes after the compound file's own sectors, so everything its header
    // and directory point to stays where it was and the workbook still reads.
    QVERIFY(file.resize(qint64(97) * 1024 * 1024));  // sparse: no disk written
    QVERIFY(readsRange(*reader_, path, QStringLiteral("Sheet1"), 2, 6));
    ReadLimits smaller;
    // 96 MiB is just below the file's 97 MiB, so the same file that was read above is now refused
    // on its size alone.
    smaller.binaryBytes = qint64(96) * 1024 * 1024;
    QVERIFY(!makeWorkbookReader(smaller)->open(path));
}

void TestWorkbookReaders::deepNestingInAnyMemberIsNotRead_data() {
    QTest::addColumn<bool>("ods");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("levels");
    // The root element is one level, so 999 more reach exactly 1,000, the deepest nesting that
    // still reads.
    QTest::newRow("an .xlsx nested as deep as allowed in its workbook part reads")
        << false << "xl/workbook.xml" << QByteArray("<!--HERE-->") << 999;
    // The cell is the sixth level of the content part, so 994 more make 1,000. That cell is in
    // column C, which the test never asks for.
    QTest::newRow("an .ods nested as deep as allowed in a cell not read reads")
        << true << "content.xml" << QByteArray("<!--CELL-->") << 994;
    for (const char *member : {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                               "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml"}) {
        // Each part gets its own row because each is parsed on its own, and the limit has to hold
        // in all of them. 1,001 levels are too many even before the surrounding elements are
        // counted.
        QTest::addRow("an .xlsx nested too deeply in %s", member)
            << false << QString::fromLatin1(member) << QByteArray("<!--HERE-->") << 1001;
    }
    QTest::newRow("an .ods nested too deeply before its table")
        << true << "content.xml" << QByteArray("<!--HERE-->") << 1001;
    QTest::newRow("an .ods nested too deeply in a cell not read")
        << true << "content.xml" << QByteArray("<!--CELL-->") << 1001;
}

// Nesting costs nothing per level, and a part nested deeper than a workbook ever is
// is not read, in any member: the workbook, its relationships, the sheet, the shared
// strings, the styles, an .ods's content even where no cell is read.
void TestWorkbookReaders::deepNestingInAnyMemberIsNotRead() {
    QFETCH(bool, ods);
    QFETCH(QString, member);
    QFETCH(QByteArray, marker);
    QFETCH(int, levels);
    std::map<QString, QByteArray> members = ods ? smallOds() : smallXlsx();
    // Replacing a marker that is not there would change nothing and leave an ordinary workbook, so
    // the marker is checked first.
    QVERIFY(members.at(member).contains(marker));
    members[member].replace(marker, nested(levels));
    const QString path = dir_.filePath(ods ? QStringLiteral("deep.ods") : QStringLiteral("deep.xlsx"));
    QVERIFY(writeZip(path, members));
    std::unique_ptr<Workbook> book = reader_->open(path);
    // A part near the start of the chain can keep the book or the sheet from opening at all; the
    // list of cells is then empty.
    std::unique_ptr<Worksheet> sheet = book ? book->sheet(QStringLiteral("Phones")) : nullptr;
    const QStringList cells =
        sheet ? columnTexts(*sheet, QStringLiteral("A"), 1) + columnTexts(*sheet, "B", 1) : QStringList();
    // The table's levels are either below 1,000, where both cells must read, or above it, where
    // the part must be refused.
    if (levels < 1000) {
        QCOMPARE(cells, QStringList({"Ann", A}));
    } else {
        // One missing cell is enough. Trouble in the strings concerns only the text in A1 and
        // trouble in the styles only the number in B1, so the other cell may still read.
        QVERIFY2(!cells.contains(A) || !cells.contains("Ann"), qPrintable(cells.join(u',')));
    }
}

void TestWorkbookReaders::refusalsSayWhy_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sheet");     // empty: the workbook itself does not open
    QTest::addColumn<qint64>("partBytes");  // the cap on a zip member
    QTest::addColumn<ReadFailure::Kind>("kind");
    QTest::addColumn<QString>("detail");
    // Rows that are not about the cap pass the default through, so the reader made for them
    // behaves like one with no limits given.
    const qint64 cap = ReadLimits().partBytes;
    const QByteArray xls = bytesOf(fixture("example.xls"));
    const XlsLayout layout = layoutOf(xls);
    // If the entry was not found the offset would be 0, and the rows below would patch the file's
    // header instead of the directory.
    QVERIFY(layout.workbook > 0);
    const QString folder = dir_.path();
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

    QTest::newRow("an encrypted .xlsx tells its kind of encryption")
        << bytesOf(QStringLiteral(TARNWICK_HOSTILE_SEEDS) + QStringLiteral("/encrypted.xlsx")) << QString()
        << cap << ReadFailure::Kind::Encrypted << "Office agile encryption";
    QTest::newRow("an .xls cut in half is damaged where its allocation table was")
        << xls.left(xls.size() / 2) << QString() << cap << ReadFailure::Kind::Damaged
        << "an allocation table sector lies outside the file";
    // The table holds one four-byte entry per sector, naming the sector that follows. Writing the
    // stream's first sector into its own entry makes it follow itself. The entry must lie in the
    // first table sector: with 512-byte sectors, the first sector's number must be below 128.
    QTest::newRow("an .xls whose workbook stream's sector chain loops")
        << withU32(xls, layout.fat + 4 * qsizetype(layout.firstSector), layout.firstSector) << QString()
        << cap << ReadFailure::Kind::Damaged << "the sector chain of the stream \"Workbook\" loops";
    // The size field stands 120 bytes into the directory entry. 0x80000000 is 2147483648, which
    // would be negative in a signed 32-bit integer, so the message also shows that it is read as
    // unsigned.
    QTest::newRow("an .xls whose workbook stream claims 2 GiB")
        << withU32(xls, layout.workbook + 120, 0x80000000u) << QString() << cap << ReadFailure::Kind::Damaged
        << "the stream \"Workbook\" claims 2147483648 bytes, more than the whole file";
    // One letter of the stream's name changes, giving "Wordbook", so the length and all offsets
    // stay the same.
    QTest::newRow("a compound file without a workbook stream")
        << QByteArray(xls).replace(QByteArray("W\0o\0r\0k\0b\0o\0o\0k", 15),
                                   QByteArray("W\0o\0r\0d\0b\0o\0o\0k", 15))
        << QString() << cap << ReadFailure::Kind::NotWorkbook
        << "a compound file without a workbook stream (a Word or other Office file)";
    // Expanded, the entity would be only 10 * 10 = 100 letters, so size is no reason to refuse it:
    // the declaration itself is.
    QTest::newRow("a billion laughs in the workbook part")
        << xlsxBytes(folder, {{"xl/workbook.xml",
                               "<!DOCTYPE workbook [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                               "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><workbook>&b;</workbook>"}})
        << QString() << cap << ReadFailure::Kind::Damaged
        << "xl/workbook.xml holds a document type declaration";
    // The root element is the first level, so 1,000 more make 1,001, one beyond the limit that the
    // message names.
    QTest::newRow("relationships nested too deeply")
        << xlsxBytes(folder,
                     {{"xl/_rels/workbook.xml.rels", "<Relationships>" + nested(1000) + "</Relationships>"}})
        << QString() << cap << ReadFailure::Kind::TooDeep
        << "xl/_rels/workbook.xml.rels nests elements more than 1000 levels deep";
    // The comment alone is 4,000 bytes against a cap of 2,048. The letters repeat and compress
    // well, so it is the inflated size that has to be counted.
    QTest::newRow("a workbook part over the cap on a member")
        << xlsxBytes(folder,
                     {{"xl/workbook.xml", "<workbook><!--" + QByteArray(4000, 'x') + "--></workbook>"}})
        << QString() << qint64(2048) << ReadFailure::Kind::OverLimit
        << "xl/workbook.xml inflates to more than 2048 bytes";
    // 65,537 entries are one more than the limit. The entries lack ids, as the count alone must
    // bring the refusal.
    QTest::newRow("a sheet list of more than 65,536 sheets")
        << xlsxBytes(folder, {{"xl/workbook.xml", "<workbook><sheets>" +
                                                      QByteArray("<sheet name=\"s\"/>").repeated(65537) +
                                                      "</sheets></workbook>"}})
        << QString() << cap << ReadFailure::Kind::OverLimit
        << "the sheet list of xl/workbook.xml holds more than 65536 entries";
    QTest::newRow("a picture is no workbook")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QString() << cap
        << ReadFailure::Kind::NotWorkbook << "its content is none of .xls, .xlsx, .ods or text";
    QTest::newRow("an empty file is no workbook")
        << QByteArray() << QString() << cap << ReadFailure::Kind::NotWorkbook << "it is empty";
    // The archive is written and read back while this row is being built, so the file must not be
    // needed again afterwards.
    QTest::newRow("a zip of other files is no workbook") <<
        [&] {
            writeZip(folder + QStringLiteral("/other.zip"), {{"notes.txt", "hello"}});
            return bytesOf(folder + QStringLiteral("/other.zip"));
        }() << QString() << cap << ReadFailure::Kind::NotWorkbook
                                                         << "a zip archive without a workbook in it";
    // The bytes are a bare record with no compound file around it: a type, the length 6 and six
    // bytes of data. The explicit length keeps the zero bytes.
    QTest::newRow("an Excel 4.0 workbook is of a format not read")
        << QByteArray("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10) << QString() << cap
        << ReadFailure::Kind::Unsupported << "Excel 2.x to 4.0 workbooks (BIFF4)";
    // The chart sheet's target is not put into the archive, so the refusal has to come from the
    // relationship's type, not from trying to read the part. "Phones" stays a normal sheet that
    // the test reads afterwards.
    QTest::newRow("a chart sheet of an .xlsx is of a kind not read")
        << xlsxBytes(folder,
                     {{"xl/workbook.xml", "<workbook xmlns:r=\"" + rel +
                                              "\"><sheets><sheet name=\"Phones\" r:id=\"rId1\"/>"
                                              "<sheet name=\"Chart1\" r:id=\"rId9\"/></sheets></workbook>"},
                      {"xl/_rels/workbook.xml.rels",
                       "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                           "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId9\" "
                           "Type=\"" +
                           rel + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/></Relationships>"}})
        << "Chart1" << cap << ReadFailure::Kind::Unsupported << "chart sheets (\"Chart1\" is one)";
}

// A workbook or sheet that cannot be read says why: the kind of trouble and where,
// in the words the import error's reason shows.
void TestWorkbookReaders::refusalsSayWhy() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sheet);
    QFETCH(qint64, partBytes);
    QFETCH(ReadFailure::Kind, kind);
    QFETCH(QString, detail);
    const QString path = write(QStringLiteral("refused"), bytes);
    ReadLimits limits;
    limits.partBytes = partBytes;
    // Each row gets its own reader because limits are fixed when it is made, and so its failure
    // can only come from this file.
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader(limits);
    std::unique_ptr<Workbook> book = reader->open(path);
    // Taken right after opening. It is the answer when the workbook itself is refused; for a
    // refused sheet the book's own failure replaces it below.
    ReadFailure failure = reader->failure();
    if (!sheet.isEmpty()) {
        QVERIFY2(book, qPrintable(describeFailure(failure)));
        QVERIFY(!book->sheet(sheet));
        // A sheet's refusal is kept by the book it was asked from, not by the reader that opened
        // the book.
        failure = book->failure();
        QVERIFY(book->sheet(QStringLiteral("Phones")));  // the workbook's other sheet reads
    } else {
        QVERIFY(!book);
    }
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.detail, detail);
    QVERIFY(!describeFailure(failure).isEmpty());
}

void TestWorkbookReaders::biffRefusalsSayWhy_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<ReadFailure::Kind>("kind");
    QTest::addColumn<QString>("detail");
    // One cell, B1, with the first shared string. It lets the streams below look like ordinary
    // workbooks apart from the globals record under test.
    const QByteArray cells = labelSst(0, 1, 0);
    // The first number of the record tells the method: 0 is XOR. The next two rows start with 1
    // for the RC4 family, where the version after it separates plain RC4, 1, from CryptoAPI, 2.
    QTest::newRow("XOR obfuscation") << biffStream(record(0x002F, le16(0) + le16(1) + le16(2)), cells)
                                     << ReadFailure::Kind::Encrypted << "XOR obfuscation";
    QTest::newRow("RC4") << biffStream(record(0x002F, le16(1) + le16(1) + le16(1) + QByteArray(48, '\0')),
                                       cells)
                         << ReadFailure::Kind::Encrypted << "RC4";
    QTest::newRow("RC4 CryptoAPI") << biffStream(
                                          record(0x002F, le16(1) + le16(2) + le16(2) + QByteArray(64, '\0')),
                                          cells)
                                   << ReadFailure::Kind::Encrypted << "RC4 CryptoAPI";
    // Strings count from 0: "Ann" is string 0 and reads, and string 1 is the first the record has
    // no bytes for. The failure has to come there, without trusting the claimed count.
    QTest::newRow("a string table claiming 2^31 strings")
        << biffStream(sharedStrings(0x80000000u, {"Ann"}), cells) << ReadFailure::Kind::Damaged
        << "the shared string table claims 2147483648 strings; string 1 runs past its records";
    // The opening record takes 20 bytes, hence "byte 20" in the message. Of the second record 14
    // bytes are left: its four-byte header, which promises 20 bytes of data, and only 10 of them.
    QTest::newRow("a record running past the stream's end")
        << bof(0x0005) + record(0x00E0, QByteArray(20, '\0')).left(14) << ReadFailure::Kind::Damaged
        << "the record at byte 20 of the stream \"Workbook\" runs past its end";
    QTest::newRow("a BIFF3 workbook stream")
        << record(0x0209, le16(0) + le16(0x10)) + eof() << ReadFailure::Kind::Unsupported
        << "Excel 2.x to 4.0 workbooks (BIFF3)";
}

// The records of an .xls workbook stream say why they are not read: the kind of
// encryption, the damage and where.
void TestWorkbookReaders::biffRefusalsSayWhy() {
    QFETCH(QByteArray, stream);
    QFETCH(ReadFailure::Kind, kind);
    QFETCH(QString, detail);
    ReadFailure failure;
    // The stream goes straight to the parser with no compound file around it, so any failure comes
    // from the records. Messages call it "Workbook" all the same.
    QVERIFY(!workbooks::BiffWorkbook::parse(std::make_shared<workbooks::BufferSource>(stream), &failure));
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.detail, detail);
}

// A cell that cannot be read names its row, and the rows before it still read: a
// shared string that is not there in row 3 of an .xlsx and of an .xls.
void TestWorkbookReaders::cellFailuresNameTheirRowAndKeepTheRowsBefore() {
    // B3 points to shared string 7, but smallXlsx() has a table of one string, so only index 0
    // exists. Rows 1 and 2 are sound.
    const QByteArray sheet =
        "<worksheet><sheetData><row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row><row r=\"2\">"
        "<c r=\"B2\"><v>17387654321</v></c></row><row r=\"3\"><c r=\"B3\" t=\"s\"><v>7</v></c>"
        "</row></sheetData></worksheet>";
    const QString path =
        write(QStringLiteral("row3.xlsx"), xlsxBytes(dir_.path(), {{"xl/worksheets/sheet1.xml", sheet}}));
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY(book);
    std::unique_ptr<Worksheet> xlsx = book->sheet(QStringLiteral("Phones"));
    QVERIFY(xlsx);
    // Read before the bad row, so the failure below is the first one this sheet meets.
    QCOMPARE(columnTexts(*xlsx, QStringLiteral("B"), 2), QStringList({"Ann", A}));
    QVERIFY(!xlsx->cell(3, QStringLiteral("B")));
    // A cell's failure is kept by the worksheet, while the book and the reader keep their own.
    QCOMPARE(xlsx->failure().kind, ReadFailure::Kind::Damaged);
    QCOMPARE(xlsx->failure().detail, QStringLiteral("shared string 7 is not in its table of 1"));

    // The same fault as in the .xlsx, in row 3 of column B. A good cell follows in row 4, to show
    // that reading stops at the failure and does not skip over it.
    const QByteArray stream =
        biffStream(sharedStrings(1, {"Ann"}),
                   labelSst(0, 1, 0) + labelSst(1, 1, 0) + labelSst(2, 1, 7) + labelSst(3, 1, 0));
    const std::optional<workbooks::BiffWorkbook> xls = workbooks::BiffWorkbook::parse(stream);
    QVERIFY(xls);
    // Sheets and columns count from 0 here, so this is column B of the first sheet.
    const workbooks::BiffWorkbook::Column column = xls->column(0, 1);
    // This row also counts from 0: 2 is the third row, the one Worksheet::cell calls 3. The two
    // cells kept are those before it, and the good cell of row 4 is not among them.
    QCOMPARE(column.failedRow, 2);
    QCOMPARE(column.cells.size(), std::size_t(2));
    QCOMPARE(column.cells[1].text, QStringLiteral("Ann"));
    QCOMPARE(column.failure.detail, QStringLiteral("shared string 7 is not in its table of 1"));
}

void TestWorkbookReaders::overlongTextsAreCutByOneRuleInEveryFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // a workbook file, or with no name an .xls workbook stream
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("column");
    const QByteArray digits(5000, '7');
    const QString folder = dir_.path();
    // Takes the row's cell and the text of the one shared string. Rows whose cell carries its own
    // text pass "Ann" for the string, so the digits can only have come from the cell.
    const auto xlsxCell = [&](const QByteArray &cell, const QByteArray &strings) {
        return xlsxBytes(folder, {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\">" + cell +
                                                                   "</row></sheetData></worksheet>"},
                                  {"xl/sharedStrings.xml", "<sst><si><t>" + strings + "</t></si></sst>"}});
    };
    // Replaces the first cell's opening tag and paragraph but not its closing tag, which stays in
    // the template; the cell passed in must therefore be left open.
    const auto odsCell = [&](const QByteArray &cell) {
        std::map<QString, QByteArray> members = smallOds();
        members["content.xml"].replace("<table:table-cell office:value-type=\"string\"><text:p>Ann</text:p>",
                                       cell);
        writeZip(folder + QStringLiteral("/long.ods"), members);
        return bytesOf(folder + QStringLiteral("/long.ods"));
    };
    // The digits are below a heading, so the test looks for them in row 2 of a .csv and in row 1
    // of the other formats.
    QTest::newRow("a CSV field") << "long.csv"
                                 << "Mobile\r\n" + digits + "\r\n"
                                 << "Sheet1"
                                 << "A";
    QTest::newRow("an .ods cell's paragraph")
        << "long.ods"
        << odsCell("<table:table-cell office:value-type=\"string\"><text:p>" + digits + "</text:p>")
        << "Phones"
        << "A";
    // The value is in the attribute while the paragraph shows only "x", so the attribute has to
    // win and has to be cut by the same rule.
    QTest::newRow("an .ods cell's string value")
        << "long.ods"
        << odsCell("<table:table-cell office:value-type=\"string\" office:string-value=\"" + digits +
                   "\"><text:p>x</text:p>")
        << "Phones"
        << "A";
    QTest::newRow("an .xlsx shared string")
        << "long.xlsx" << xlsxCell("<c r=\"A1\" t=\"s\"><v>0</v></c>", digits) << "Phones"
        << "A";
    QTest::newRow("an .xlsx inline string")
        << "long.xlsx" << xlsxCell("<c r=\"A1\" t=\"inlineStr\"><is><t>" + digits + "</t></is></c>", "Ann")
        << "Phones"
        << "A";
    // The text is the stored result in the v element; the formula beside it is not to be taken as
    // the cell's value.
    QTest::newRow("an .xlsx formula's text result")
        << "long.xlsx"
        << xlsxCell("<c r=\"A1\" t=\"str\"><f>REPT(7,5000)</f><v>" + digits + "</v></c>", "Ann") << "Phones"
        << "A";
    QTest::newRow("an .xls shared string")
        << QString() << biffStream(sharedStrings(1, {digits}), labelSst(0, 0, 0)) << "Phones"
        << "A";
    // A text cell of the older kind carries its text itself: row, column, format index, character
    // count, a zero for one byte per character, and then the 5,000 digits. It needs no shared
    // strings.
    QTest::newRow("an .xls text cell")
        << QString()
        << biffStream(QByteArray(), record(0x0204, le16(0) + le16(0) + le16(15) + le16(5000) + '\0' + digits))
        << "Phones"
        << "A";
}

// A text of 5,000 digits is no number in any format: every reader keeps its first
// 4,096 characters and ends it in a mark no number has.
void TestWorkbookReaders::overlongTextsAreCutByOneRuleInEveryFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sheet);
    QFETCH(QString, column);
    // 4,096 digits and the mark make 4,097 characters, the same length that longTextsAreCutShort()
    // allows at most.
    const QString expected = QString(4096, u'7') + QChar(0x2026);
    // Rows without a file name hold a bare BIFF stream, which is parsed directly and ends the test
    // here; there is no compound file that the workbook reader could open.
    if (name.isEmpty()) {
        const std::optional<workbooks::BiffWorkbook> xls = workbooks::BiffWorkbook::parse(bytes);
        QVERIFY(xls);
        const workbooks::BiffWorkbook::Column cells = xls->column(0, 0);
        // -1 means that no row failed: a text cut short is a normal cell, not a failure.
        QCOMPARE(cells.failedRow, -1);
        QCOMPARE(cells.cells.size(), std::size_t(1));
        QCOMPARE(cells.cells[0].text, expected);
        return;
    }
    const QString path = write(name, bytes);
    std::unique_ptr<Workbook> book = reader_->open(path);
    QVERIFY2(book, qPrintable(describeFailure(reader_->failure())));
    std::unique_ptr<Worksheet> page = book->sheet(sheet);
    QVERIFY(page);
    const int row = name.endsWith(QLatin1String(".csv")) ? 2 : 1;
    const std::optional<CellValue> cell = page->cell(row, column);
    QVERIFY2(cell, qPrintable(describeFailure(page->failure())));
    QCOMPARE(cell->kind, CellValue::Kind::Text);
    QCOMPARE(cell->text, expected);
}

// A chart sheet of an .xls is refused as the .xlsx reader refuses one, whether the
// sheet list says it is a chart or only the chart's own records do; a number
// among the chart's records is never read as a cell.
void TestWorkbookReaders::xlsChartSheetsAreRefused() {
    // example.xls with its one sheet listed as a chart: the workbook stream lies in
    // one run of sectors from the first, so its records are walked in place.
    QByteArray xls = bytesOf(fixture("example.xls"));
    const XlsLayout layout = layoutOf(xls);
    // The header takes the place of one sector, so the stream starts at (firstSector + 1) * 512.
    // The size is written out because layoutOf() does not return it; the example file has to use
    // 512-byte sectors.
    const qsizetype stream = qsizetype(layout.firstSector + 1) * 512;
    qsizetype at = stream;
    // Steps from record to record, each four header bytes and the length it states, until the
    // first sheet list record. The bound keeps the header inside the file if no such record comes.
    while (at + 4 <= xls.size() && qFromLittleEndian<quint16>(xls.constData() + at) != 0x0085) {
        at += 4 + qFromLittleEndian<quint16>(xls.constData() + at + 2);
    }
    // Ends the test if the record was not found, before the byte at offset 9 of it is changed.
    QVERIFY(at + 10 <= xls.size());
    // After the four-byte record header come the sheet's position, four bytes, and its visibility,
    // one byte; the kind is the next one. biffStream() writes the last two as zeros.
    xls[at + 4 + 5] = 2;  // the sheet's kind: a chart
    std::unique_ptr<Workbook> book = reader_->open(write(QStringLiteral("chart.xls"), xls));
    QVERIFY(book);
    QVERIFY(!book->sheet(QStringLiteral("Sheet1")));
    QCOMPARE(book->failure().kind, ReadFailure::Kind::Unsupported);
    QCOMPARE(book->failure().detail, QStringLiteral("chart sheets (\"Sheet1\" is one)"));

    // A sheet listed as a worksheet whose records are a chart's (BOF of kind 0x20)
    // holding a NUMBER record.
    const QByteArray number =
        record(0x0203, le16(0) + le16(0) + le16(15) + QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));
    QByteArray biff = biffStream(QByteArray(), number);
    // Both records are 20 bytes long, so the position stored in the sheet list stays right. The
    // globals start with kind 0x0005 and are not matched. The list still calls the sheet a
    // worksheet.
    biff.replace(bof(0x0010), bof(0x0020));
    const std::optional<workbooks::BiffWorkbook> chart = workbooks::BiffWorkbook::parse(biff);
    // Parsing the workbook succeeds; the refusal comes only when a column of the sheet is read, as
    // its records have to be opened to see that they are a chart's.
    QVERIFY(chart);
    const workbooks::BiffWorkbook::Column column = chart->column(0, 0);
    // Failing at row 0, the first, with no cells kept means that the number was not returned even
    // though it stands in that row.
    QCOMPARE(column.failedRow, 0);
    QVERIFY(column.cells.empty());
    QCOMPARE(column.failure.kind, ReadFailure::Kind::Unsupported);
}

// Gives the program a main() with a QCoreApplication, so the tests run without a display. The moc
// file has to be included after it because the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestWorkbookReaders)
#include "tst_workbookreaders.moc"
