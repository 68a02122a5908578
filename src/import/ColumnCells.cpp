/*
 * Reads one worksheet column between two typed rows into texts with their row numbers, then lets a
 * caller's test divide them into numbers and skipped rows. readColumnCells checks the rows and the
 * column before it opens the workbook, and sets ok only after the last row is read. splitColumn
 * does not look at ok, so the caller has to test it in between.
 */
#include "import/ColumnCells.h"

#include <QCoreApplication>

#include "core/Blanks.h"

namespace tarnwick {

ColumnCells readColumnCells(WorkbookReader *reader, const ImportFields &fields) {
    ColumnCells result;
    if (!reader) {
        result.cause = QCoreApplication::translate("ColumnCells", "no workbook reader");
        return result;
    }
    bool firstOk = false;
    bool lastOk = false;
    const int first = trimBlanks(fields.firstRow).toInt(&firstOk);
    const int last = trimBlanks(fields.lastRow).toInt(&lastOk);
    if (!firstOk || !lastOk || first < 1 || last < first || last > kLastWorksheetRow) {
        result.cause =
            QCoreApplication::translate(
                "ColumnCells", "the rows must be whole numbers from 1 to %1, the first not after the last")
                .arg(kLastWorksheetRow);
        return result;
    }
    const QString column = trimBlanks(fields.column);
    if (!columnNumber(column)) {
        result.cause =
            QCoreApplication::translate("ColumnCells", "\"%1\" is not a column (A to XFD)").arg(column);
        return result;
    }
    // The workbook is closed, unsaved, when this returns.
    const std::optional<OpenSheet> open = openSheet(reader, fields.file, fields.sheet, result.cause);
    if (!open) {
        return result;
    }
    const Worksheet *sheet = open->sheet.get();
    for (int row = first; row <= last; ++row) {
        const std::optional<CellValue> cell = sheet->cell(row, column);
        if (!cell) {
            // Cells gathered above this row stay in the result, but ok remains false: they must
            // not be taken for the whole column.
            result.cause = unreadableRowCause(*sheet, row);
            return result;
        }
        if (cell->kind == CellValue::Kind::Empty) {
            continue;
        }
        // An error value has no text: its code stands for it.
        const QString text = cellText(*cell).value_or(cell->text);
        // Trimming only decides whether the cell counts; the text itself is kept with its blanks.
        if (!trimBlanks(text).isEmpty()) {
            result.cells.append({row, text});
        }
    }
    result.ok = true;
    return result;
}

ColumnSplit splitColumn(const ColumnCells &column, const std::function<bool(const QString &)> &isNumber) {
    ColumnSplit split;
    for (const SkippedRow &cell : column.cells) {
        if (isNumber(cell.text)) {
            split.numbers.append(cell.text);
            continue;
        }
        // The count goes on after firstSkipped is full, so the total stays right while the list
        // stays short.
        ++split.skippedCount;
        if (split.firstSkipped.size() < kSkippedRowsShown) {
            split.firstSkipped.append(cell);
        }
    }
    return split;
}

QString ColumnSplit::skippedText() const {
    ImportOutcome outcome;
    outcome.skippedCount = skippedCount;
    outcome.firstSkipped = firstSkipped;
    return skippedRowsText(outcome);
}

}  // namespace tarnwick
