#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "workbooks/ByteSource.h"
#include "workbooks/WorkbookReader.h"

namespace tarnwick::workbooks {

// The cells of a BIFF5 or BIFF8 workbook stream (the "Workbook" or "Book" stream of
// an .xls file), read straight from its records: shared strings, texts (plain and
// rich), numbers, formula results, true/false and error values; a number in a date
// format is a date. Reading is linear in the stream's size; the stream is read
// where needed, never held whole; only the cells of the column asked for are kept.
class BiffWorkbook {
public:
    // nullopt when the stream is no BIFF5/BIFF8 workbook, is encrypted, or its
    // records or shared strings run past their ends; `failure`, when given, then
    // says which (the stream named streamName).
    static std::optional<BiffWorkbook> parse(std::shared_ptr<const ByteSource> stream,
                                             ReadFailure *failure = nullptr,
                                             const QString &streamName = QStringLiteral("Workbook"));
    static std::optional<BiffWorkbook> parse(QByteArray stream);

    // The sheet names, in the workbook's order.
    const std::vector<QString> &sheetNames() const { return names_; }
    // Whether the sheet is a worksheet (not a chart, macro or module sheet).
    bool isWorksheet(std::size_t sheet) const { return sheet < kinds_.size() && kinds_[sheet] == 0; }
    bool isChart(std::size_t sheet) const { return sheet < kinds_.size() && kinds_[sheet] == 2; }

    // The cells of one column (from 0) of a sheet, by row (from 0), up to its last
    // cell (a sheet has at most 65536 rows). When a cell cannot be read (its record
    // runs past its end, it names a shared string that is not there, the sheet's
    // records cannot be followed), the rows before it are kept and failedRow says
    // from which row on nothing can be read, and why.
    struct Column {
        std::vector<CellValue> cells;
        int failedRow = -1;  // from 0; -1 when every row reads
        ReadFailure failure;
    };
    Column column(std::size_t sheet, int column) const;

    // A span of the stream: where a record's data starts, and its size.
    struct Span {
        qsizetype at = 0;
        qsizetype size = 0;
    };

private:
    std::shared_ptr<const ByteSource> stream_;
    bool biff8_ = true;
    bool date1904_ = false;
    QByteArray codec_;  // the code page of 8-bit texts (BIFF5)
    std::vector<QString> names_;
    std::vector<quint32> offsets_;     // where each sheet's records start
    std::vector<quint8> kinds_;        // each sheet's kind: 0 a worksheet, 2 a chart, 1 and 6 macros
    std::vector<bool> dateFormats_;    // by XF index: the cell shows a date
    std::vector<Span> sharedStrings_;  // the SST record and its CONTINUE records
    quint32 sharedStringCount_ = 0;
};

}  // namespace tarnwick::workbooks
