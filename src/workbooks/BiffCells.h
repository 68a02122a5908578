#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "workbooks/WorkbookReader.h"

namespace tarnwick::workbooks {

// The cells of an .xls workbook stream that hold a formula's stored result or a
// true/false or error value (FORMULA and BOOLERR records), sheet by sheet, in
// the order of the workbook's sheet list.
struct BiffSheetCells {
    QString name;
    QHash<quint32, CellValue> cells;  // key: row << 16 | column, both from 0
};

// nullopt when the record structure of the stream cannot be followed, or when
// the workbook is encrypted.
std::optional<std::vector<BiffSheetCells>> scanBiffCells(const QByteArray &workbookStream);

inline quint32 biffCellKey(int row, int column) {
    return (static_cast<quint32>(row) << 16) | static_cast<quint32>(column);
}

}  // namespace tarnwick::workbooks
