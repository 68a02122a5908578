#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "import/PhoneImport.h"
#include "workbooks/WorkbookReader.h"

namespace tarnwick {

// The texts of a worksheet column, every row from the first to the last read
// alike (no row is taken as a heading): for lists where each number counts, such
// as the do-not-send list, whose caller tells numbers from the rest.
struct ColumnCells {
    bool ok = false;
    QString cause;            // !ok: why, in a few words
    QList<SkippedRow> cells;  // every cell that is not empty, with its row, in row order
};

inline constexpr int kLastWorksheetRow = 1048576;

// fields: the workbook, the sheet, the column's letters and the rows (whole numbers,
// blanks around them ignored, 1 to 1,048,576).
ColumnCells readColumnCells(WorkbookReader *reader, const ImportFields &fields);

// The cells of a column sorted into numbers and rows left out.
struct ColumnSplit {
    QStringList numbers;  // the texts isNumber takes, in row order
    int skippedCount = 0;
    QList<SkippedRow> firstSkipped;
    // The line naming the rows left out ("2 rows skipped, not numbers: ..."); empty when none was.
    QString skippedText() const;
};
ColumnSplit splitColumn(const ColumnCells &column, const std::function<bool(const QString &)> &isNumber);

}  // namespace tarnwick
