#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

// One cell as a workbook stores it.
struct CellValue {
    enum class Kind { Empty, Text, Number, Boolean, Date, Error };
    Kind kind = Kind::Empty;
    QString text;         // Text
    double number = 0.0;  // Number, Date (serial), Boolean (0/1)
};

// An open worksheet; rows count from 1, columns are letters as spreadsheets label them.
class Worksheet {
public:
    virtual ~Worksheet() = default;
    // nullopt when the row is below 1 or the column letters are not a column.
    virtual std::optional<CellValue> cell(int row, const QString &columnLetters) const = 0;
};

// An open workbook; closed (never saved) when destroyed.
class Workbook {
public:
    virtual ~Workbook() = default;
    // The sheet of that name, matched ignoring case; nullptr when there is none.
    virtual std::unique_ptr<Worksheet> sheet(const QString &name) = 0;
};

// Reads workbook files itself; no spreadsheet program is started or shown.
class WorkbookReader {
public:
    virtual ~WorkbookReader() = default;
    // nullptr when the file is missing or is not a workbook this reader understands.
    virtual std::unique_ptr<Workbook> open(const QString &path) = 0;
};

}  // namespace tarnwick
