#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tarnwick {

// The readers' texts for the user, in one translation context: Workbooks::tr("...").
struct Workbooks {
    Q_DECLARE_TR_FUNCTIONS(Workbooks)
};

// One cell as a workbook stores it.
struct CellValue {
    enum class Kind { Empty, Text, Number, Boolean, Date, Error };
    Kind kind = Kind::Empty;
    QString text;         // Text; Date: the date as the workbook shows it; Error: its code ("#DIV/0!")
    double number = 0.0;  // Number, Date (serial), Boolean (0/1)
};

// Why a workbook, a sheet or a cell could not be read: the kind of trouble and,
// in a few words, where or what (the member, stream or record; the limit and its
// value; the kind of encryption).
struct ReadFailure {
    enum class Kind {
        None,
        NotWorkbook,  // no workbook of any format read here
        Unsupported,  // a workbook format or sheet kind this program does not read
        Encrypted,    // detail: the kind of encryption
        Damaged,      // detail: where
        TooDeep,      // elements nested too deeply; detail: where
        OverLimit,    // detail: which limit and its value
    };
    Kind kind = Kind::None;
    QString detail;

    explicit operator bool() const { return kind != Kind::None; }
};

// The failure in words, as the import error's reason shows it ("the workbook is
// encrypted (RC4 CryptoAPI)"); empty for none.
QString describeFailure(const ReadFailure &failure);

// The most rows a worksheet holds in any format this program reads (.xlsx, .ods);
// reading on to a sheet's end stops here.
inline constexpr int kMostSheetRows = 1048576;

// An open worksheet; rows count from 1, columns are letters as spreadsheets label them.
class Worksheet {
public:
    virtual ~Worksheet() = default;
    // nullopt when the row is below 1 or the column letters are not a column.
    virtual std::optional<CellValue> cell(int row, const QString &columnLetters) const = 0;
    // True when the column holds nothing from this row on: the sheet has ended
    // above it. Reads no further than cell() of that row would. A sheet that cannot
    // tell ends after the most rows a sheet holds.
    virtual bool emptyFrom(int row, const QString &columnLetters) const {
        (void)columnLetters;
        return row > kMostSheetRows;
    }
    // Why the last cell() or emptyFrom() that failed could not read its row.
    virtual ReadFailure failure() const { return {}; }
};

// An open workbook; closed (never saved) when destroyed.
class Workbook {
public:
    virtual ~Workbook() = default;
    // The sheet of that name, matched ignoring case; nullptr when there is none.
    virtual std::unique_ptr<Worksheet> sheet(const QString &name) = 0;
    // Why the last sheet() that gave nullptr could not give the sheet; none when the
    // workbook merely has no sheet of that name.
    virtual ReadFailure failure() const { return {}; }
    // The names of its sheets, in order (charts too); empty when it cannot list them.
    virtual QStringList sheetNames() const { return {}; }
};

// Reads workbook files itself; no spreadsheet program is started or shown.
class WorkbookReader {
public:
    virtual ~WorkbookReader() = default;
    // nullptr when the file is missing or is not a workbook this reader understands.
    virtual std::unique_ptr<Workbook> open(const QString &path) = 0;
    // Why the last open() that gave nullptr could not open the file.
    virtual ReadFailure failure() const { return {}; }
};

// The number of a column from its letters as spreadsheets label columns ("A" is 1,
// "Z" 26, "AA" 27, up to "XFD", 16384), in either case; nullopt for anything else.
inline std::optional<int> columnNumber(const QString &letters) {
    if (letters.isEmpty() || letters.size() > 3) {
        return std::nullopt;
    }
    int number = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.unicode();
        int digit = 0;
        if (c >= u'A' && c <= u'Z') {
            digit = c - u'A' + 1;
        } else if (c >= u'a' && c <= u'z') {
            digit = c - u'a' + 1;
        } else {
            return std::nullopt;
        }
        number = number * 26 + digit;
    }
    if (number > 16384) {
        return std::nullopt;
    }
    return number;
}

}  // namespace tarnwick
