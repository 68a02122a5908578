/*
 * Reads phone numbers from one worksheet column and sorts them into new numbers and repeats. Both
 * import routines open the workbook with openSheet, turn each cell into text with readCellText and
 * let checkPhone decide what is a number. importNumbers feeds a NumberCollector, whose
 * comma-separated list and 16-bit counters limit it to row 32767, and leaves partial results
 * behind on failure. readColumnNumbers walks with plain int rows and finds repeats either exactly
 * or by containment. Failures travel as a translated cause text, which the helpers at the end help
 * turn into messages.
 */
#include "import/PhoneImport.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <cmath>
#include <limits>

#include "core/Blanks.h"
#include "core/Numbers.h"

namespace tarnwick {

bool checkPhone(const QString &text) {
    if (text.size() < 6) {
        return false;
    }
    // The "+" counts towards the six characters but not as a digit, so "+12345" passes while
    // "12345" does not.
    const qsizetype from = text.startsWith(QLatin1Char('+')) ? 1 : 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

namespace {

QString rowCounterCause() {
    return QCoreApplication::translate("PhoneImport", "the row counter cannot go past row 32767");
}

// A date serial as a date text: days since 30 December 1899, the fraction the
// time of day. Always holds a "-" or a ":", so it is never taken for a number.
QString dateText(double serial) {
    // Must come before the cast to qint64, which is undefined for NaN, infinities and values too
    // large for that type. The "#" in the fallback text makes checkPhone reject it.
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6) {
        return QStringLiteral("#DATE ") + QString::number(serial, 'g', 15);
    }
    const double days = std::floor(serial);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    // The fraction becomes whole seconds: for 45000.25, 0.25 * 86400 gives 21600, so the result is
    // "2023-03-15 06:00:00".
    const int seconds = static_cast<int>(std::lround((serial - days) * 86400.0)) % 86400;
    const QTime time = QTime(0, 0).addSecs(seconds);
    // A serial below 1 carries no day, so only the time is shown: 0.5 gives "12:00:00".
    if (days == 0) {
        return time.toString(QStringLiteral("HH:mm:ss"));
    }
    if (seconds == 0) {
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return date.toString(QStringLiteral("yyyy-MM-dd ")) + time.toString(QStringLiteral("HH:mm:ss"));
}

QString numberText(double value) {
    // Whole numbers below 10^15 are exact in a double and print as their digits.
    if (value > 0 && value < 1e15 && value == std::floor(value)) {
        return QString::number(static_cast<qint64>(value));
    }
    // Anything else keeps a sign, a point or an exponent, which no number has; a
    // fraction in full, so that it is never rounded into a whole number.
    if (std::isfinite(value) && value != std::floor(value)) {
        // With 15 significant digits, 12345678.00000001 would print as "12345678" and pass for a
        // number; the shortest exact form keeps the fraction and its point.
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    }
    return QString::number(value, 'g', 15);
}

}  // namespace

// An empty cell gives an empty text, not nullopt. Callers depend on the difference: they pass over
// an empty text but stop the whole read at nullopt.
std::optional<QString> cellText(const CellValue &cell) {
    switch (cell.kind) {
        case CellValue::Kind::Empty:
            return QString();
        case CellValue::Kind::Text:
            return trimBlanks(cell.text);
        case CellValue::Kind::Number:
            return numberText(cell.number);
        case CellValue::Kind::Boolean:
            return cell.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
        case CellValue::Kind::Date: {
            const QString shown = trimBlanks(cell.text);
            // A date is never a number, whatever it looks like.
            if (!shown.isEmpty() && !checkPhone(shown)) {
                return shown;
            }
            return dateText(cell.number);
        }
        case CellValue::Kind::Error:
            break;
    }
    return std::nullopt;
}

void NumberCollector::start(const QString &firstText) {
    list_ = firstText;
    repeats_.clear();
    // The first row counts as an entry whatever it holds, even an empty text, and takes the first
    // position of the first line.
    count_ = 1;
    duplicates_ = 0;
    linePosition_ = 1;
    // index_ has to receive the same characters as list_, separators and line breaks included; a
    // change made to only one of them would make add() judge repeats against a different list.
    index_.clear();
    index_.append(list_);
}

void NumberCollector::add(const QString &text) {
    if (!checkPhone(text)) {
        return;
    }
    // Containment depends on order: "123456" after "9123456" is a repeat, but "9123456" after
    // "123456" is new. Until a number has been accepted, the text searched is the first row's, so
    // a second row equal to it counts as a repeat.
    if (index_.contains(text)) {
        ++duplicates_;
        repeats_.append(text);
        return;
    }
    // count_ stays 1 until the first number is accepted, so this also tells whether the list still
    // holds the first row's text.
    if (count_ > 1) {
        list_ += QLatin1Char(',');
        list_ += text;
        index_.append(u",");
        index_.append(text);
    } else {
        // The first row's text leaves the list with the first number, though it
        // stays counted.
        list_ = text;
        index_.clear();
        index_.append(list_);
    }
    // Rows 1 to 32767 give at most 1 + 32766 = 32767 entries, which just fits 16 bits.
    ++count_;
    ++linePosition_;
    // The position starts at 1 for the first row, so the first line ends after four accepted
    // numbers and later lines after five. The next number still puts its "," first, so a new line
    // starts with a comma.
    if (linePosition_ == 5) {
        list_ += QStringLiteral("\r\n");
        index_.append(u"\r\n");
        linePosition_ = 0;
    }
}

QString NumberCollector::repeats() const {
    QString out;
    for (auto it = repeats_.crbegin(); it != repeats_.crend(); ++it) {
        if (it != repeats_.crbegin()) {
            out += QLatin1Char(',');
        }
        out += *it;
    }
    return out;
}

std::optional<OpenSheet> openSheet(WorkbookReader *reader, const QString &path, const QString &name,
                                   QString &cause) {
    if (!reader) {
        cause = QCoreApplication::translate("PhoneImport", "no workbook reader");
        return std::nullopt;
    }
    // Members are destroyed in reverse order of declaration, so the sheet goes before the workbook
    // it came from.
    OpenSheet open;
    open.workbook = reader->open(path);
    if (!open.workbook) {
        const QFileInfo file(path);
        const QString why = describeFailure(reader->failure());
        // The file is examined only after opening has failed, to pick the most specific message.
        // Existence is asked first because a missing file is not readable either; the reader's own
        // reason comes next, and the general text is the last resort.
        cause = !file.exists()       ? QCoreApplication::translate("PhoneImport", "the file does not exist")
                : !file.isReadable() ? QCoreApplication::translate("PhoneImport", "the file cannot be read")
                : !why.isEmpty()     ? why
                                     : QCoreApplication::translate("PhoneImport",
                                                                   "the file is not a workbook this program "
                                                                       "reads, or it is damaged or encrypted");
        return std::nullopt;
    }
    open.sheet = open.workbook->sheet(name);
    if (!open.sheet) {
        // From here the failure is asked of the workbook, not of the reader, since the file itself
        // did open.
        const QString why = describeFailure(open.workbook->failure());
        cause = !why.isEmpty()
                    ? why
                    : QCoreApplication::translate("PhoneImport", "the workbook has no sheet named \"%1\"")
                          .arg(name);
        return std::nullopt;
    }
    return open;
}

namespace {

// The text of the cell, or nullopt with the cause when it cannot be read.
std::optional<QString> readCellText(const Worksheet &sheet, int row, const QString &column, QString &cause) {
    const std::optional<CellValue> cell = sheet.cell(row, column);
    // The arguments are checked only once the read has failed, to explain it: first the column
    // letters, then the row number, and only then the sheet's own failure.
    if (!cell) {
        cause =
            !columnNumber(column)
                ? QCoreApplication::translate("PhoneImport", "\"%1\" is not a column (A to XFD)").arg(column)
            : row < 1 ? QCoreApplication::translate("PhoneImport", "rows count from 1")
                      : unreadableRowCause(sheet, row);
        return std::nullopt;
    }
    std::optional<QString> text = cellText(*cell);
    if (!text) {
        cause = QCoreApplication::translate("PhoneImport", "row %1 holds the error value %2")
                    .arg(row)
                    .arg(cell->text);
    }
    return text;
}

}  // namespace

ImportOutcome importNumbers(WorkbookReader *reader, const ImportFields &request, QString &importResult) {
    ImportOutcome outcome;
    if (request.file.isEmpty()) {
        outcome.result = ImportOutcome::Result::SelectFileFirst;
        return outcome;
    }
    // ImportOutcome starts as Done, so Failed is set here once for all the early returns below;
    // only the end of the function sets Done again.
    outcome.result = ImportOutcome::Result::Failed;
    const std::optional<OpenSheet> open = openSheet(reader, request.file, request.sheet, outcome.cause);
    if (!open) {
        return outcome;
    }
    // A plain pointer into open, which owns the sheet and has to live as long as rows are read.
    const Worksheet *sheet = open->sheet.get();
    const QString column = trimBlanks(request.column);
    const std::optional<std::int16_t> first = Numbers::toInt16(trimBlanks(request.firstRow));
    const std::optional<std::int16_t> last = Numbers::toInt16(trimBlanks(request.lastRow));
    if (!first || !last) {
        outcome.cause = QCoreApplication::translate(
            "PhoneImport", "the first and last rows must be whole numbers from 1 to 32767");
        return outcome;
    }

    NumberCollector collector;
    // The first row goes through start(), so only the rows after it need room: 2 to 1000 gives
    // 998. A last row above the first is clamped to 0.
    collector.reserve(std::max(0, int(*last) - int(*first)));
    // Failures up to here leave the caller's old result alone; from here on it is gone, so an
    // unreadable first row leaves an empty text.
    importResult.clear();
    auto readText = [&](int row) { return readCellText(*sheet, row, column, outcome.cause); };
    // Copies the collector's state out. Each exit after the first row has been read needs it, or
    // the caller would miss what was collected.
    auto finish = [&] {
        importResult = collector.list();
        outcome.count = collector.count();
        outcome.duplicateCount = collector.duplicateCount();
    };

    const std::optional<QString> firstText = readText(*first);
    if (!firstText) {
        return outcome;
    }
    collector.start(*firstText);
    finish();
    // The row counter is 16 bits wide: it cannot go past row 32767.
    if (*first == std::numeric_limits<std::int16_t>::max()) {
        // This applies even when the last row is 32767 too: the outcome is Failed, with the one
        // text in importResult and a count of 1.
        outcome.cause = rowCounterCause();
        return outcome;
    }
    // The counter is an int, so the increment cannot wrap at 16 bits. When the last row lies
    // before the first, the loop does not run and the import ends as Done with the first row's
    // text alone.
    for (int row = *first + 1; row <= *last; ++row) {
        const std::optional<QString> text = readText(row);
        if (!text) {
            finish();
            return outcome;
        }
        // Empty cells are passed over without being counted. The count covers all other rejected
        // rows, while the list keeps only the first kSkippedRowsShown of them.
        if (!text->isEmpty() && !checkPhone(*text)) {
            ++outcome.skippedCount;
            if (outcome.firstSkipped.size() < kSkippedRowsShown) {
                outcome.firstSkipped.append({row, *text});
            }
        }
        collector.add(*text);
        // Tested after the row is collected, so row 32767 is part of the result although the
        // outcome is Failed.
        if (row == std::numeric_limits<std::int16_t>::max()) {
            outcome.cause = rowCounterCause();
            finish();
            return outcome;
        }
    }
    finish();
    outcome.result = ImportOutcome::Result::Done;
    // Only a completed import fills these two; after a failure the partial list is in importResult
    // alone.
    outcome.nonRepeat = collector.list();
    outcome.repeat = collector.repeats();
    return outcome;
}

namespace {

// The numbers given so far, for exact repeats. A number of up to 18 digits, with or
// without "+", is kept as one integer that only its own text gives; a longer one as
// its text.
class GivenNumbers {
public:
    void reserve(qsizetype count) { keys_.reserve(count); }

    // Adds the number; false when the same text was given before.
    bool add(const QString &number) {
        if (const std::optional<qint64> key = keyOf(number)) {
            // QSet::insert does not tell whether the key was new, so the size before and after
            // does.
            const qsizetype known = keys_.size();
            keys_.insert(*key);
            return keys_.size() != known;
        }
        const qsizetype known = texts_.size();
        texts_.insert(number);
        return texts_.size() != known;
    }

private:
    // 10^digits + the number, so that leading zeros count; negative after "+".
    static std::optional<qint64> keyOf(const QString &number) {
        const bool plus = number.startsWith(QLatin1Char('+'));
        const qsizetype digits = number.size() - (plus ? 1 : 0);
        // 18 digits give keys below 2 * 10^18, which fit qint64; 19 digits could overflow it.
        if (digits < 1 || digits > 18) {
            return std::nullopt;
        }
        // The leading 1 keeps zeros apart: "0123456" gives 10123456, "123456" gives 1123456 and
        // "+123456" gives -1123456.
        qint64 key = 1;
        for (qsizetype i = plus ? 1 : 0; i < number.size(); ++i) {
            const char16_t c = number.at(i).unicode();
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            key = key * 10 + (c - u'0');
        }
        return plus ? -key : key;
    }

    QSet<qint64> keys_;
    QSet<QString> texts_;
};

}  // namespace

ColumnNumbers readColumnNumbers(WorkbookReader *reader, const ColumnRequest &request) {
    ColumnNumbers result;
    const std::optional<OpenSheet> open = openSheet(reader, request.file, request.sheet, result.cause);
    if (!open) {
        return result;
    }
    const Worksheet &sheet = *open->sheet;
    const QString column = trimBlanks(request.column);
    // Checked before the loop because, without a last row, emptyFrom() is asked about the column
    // before readCellText could report a bad one.
    if (!columnNumber(column)) {
        result.cause =
            QCoreApplication::translate("PhoneImport", "\"%1\" is not a column (A to XFD)").arg(column);
        return result;
    }
    // request.containment decides which of these two is used; the other stays empty.
    GivenNumbers given;     // exact repeats
    PhoneTextIndex before;  // containment: the numbers so far, joined by ","
    if (request.lastRow) {
        // Room for every row of the range at once (a range holds at most the rows of a sheet).
        const qsizetype rows = qsizetype(*request.lastRow) - request.firstRow + 1;
        result.numbers.reserve(rows);
        if (!request.containment) {
            given.reserve(rows);
        }
    }
    for (int row = request.firstRow;; ++row) {
        // Stands before the row limit, so a range whose last row is kMostSheetRows ends normally
        // instead of with the error below.
        if (request.lastRow ? row > *request.lastRow : sheet.emptyFrom(row, column)) {
            break;
        }
        if (row > kMostSheetRows) {
            result.cause = QStringLiteral(
                               "the column goes on past row %1, the most a sheet holds: give the "
                               "last row")
                               .arg(kMostSheetRows);
            return result;
        }
        const std::optional<QString> text = readCellText(sheet, row, column, result.cause);
        if (!text) {
            return result;
        }
        // Set before the text is judged, so headings, empty cells and skipped rows count as read.
        // After a failure it names the last row that could be read.
        result.lastRowRead = row;
        // The heading leaves before checkPhone, so one made of digits is neither collected nor
        // counted as skipped.
        if (request.heading && row == request.firstRow) {
            result.heading = *text;
            continue;
        }
        if (!checkPhone(*text)) {
            if (!text->isEmpty()) {
                ++result.skippedCount;
                if (result.firstSkipped.size() < kSkippedRowsShown) {
                    result.firstSkipped.append({row, *text});
                }
            }
            continue;
        }
        if (request.containment) {
            if (before.contains(*text)) {
                result.repeats.append(*text);
                continue;
            }
            // The comma ends the previous run; without it "123456" and "789012" would join and
            // "456789" would be found across them. Appending has to follow the test, or each
            // number would find itself.
            before.append(u",");
            before.append(*text);
        } else {
            if (!given.add(*text)) {
                result.repeats.append(*text);
                continue;
            }
        }
        result.numbers.append(*text);
    }
    result.done = true;
    return result;
}

QString unreadableRowCause(const Worksheet &sheet, int row) {
    const QString why = describeFailure(sheet.failure());
    if (why.isEmpty()) {
        return QCoreApplication::translate("PhoneImport",
                                           "row %1 cannot be read (the file is damaged or too large)")
            .arg(row);
    }
    // The reason goes in last, so a "%1" inside it is not taken for a place to fill.
    return QCoreApplication::translate("PhoneImport", "row %1 cannot be read: %2").arg(row).arg(why);
}

QString skippedRowsText(const ImportOutcome &outcome) {
    if (outcome.skippedCount == 0) {
        return {};
    }
    QStringList rows;
    for (const SkippedRow &skipped : outcome.firstSkipped) {
        rows.append(
            QCoreApplication::translate("PhoneImport", "row %1 \"%2\"").arg(skipped.row).arg(skipped.text));
    }
    // With seven rows skipped, five are listed and the dots stand for the other two.
    if (outcome.skippedCount > rows.size()) {
        rows.append(QStringLiteral("..."));
    }
    // translate() puts the count passed last in place of %n and uses it to choose the plural form.
    const QString head = QCoreApplication::translate(
        "PhoneImport", "%n row(s) skipped, not numbers: ", nullptr, int(outcome.skippedCount));
    return head + rows.join(QStringLiteral(", "));
}

MessageBoxRequest selectFileFirstBox() {
    return {QCoreApplication::translate("PhoneImport", "Select file first"), QString(),
            MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::None};
}

MessageBoxRequest importErrorBox(const QString &cause) {
    QString text = QCoreApplication::translate(
        "PhoneImport", "Importing error !! Please check file name,spreadsheet name, colume name, row number");
    if (!cause.isEmpty()) {
        text += QStringLiteral("\r\n") + QCoreApplication::translate("PhoneImport", "Reason: ") + cause;
    }
    return {text, QCoreApplication::translate("PhoneImport", "Importing error"),
            MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical};
}

}  // namespace tarnwick
