#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/MergeTemplate.h"
#include "import/PhoneImport.h"
#include "workbooks/WorkbookReader.h"

namespace tarnwick {

// The rows of a worksheet range a personalised send is made from: each row's number
// (read by the import's rules) and the cells of the other columns it needs. Every
// column is read whole, one after the other: readers that stream a sheet start
// over when the column changes, so columns are never alternated row by row.
struct MergeRows {
    QString file;
    QString sheet;
    int firstRow = 0;  // the range's first row: its cells are the headings
    int lastRow = 0;
    QString numberColumn;  // letters
    QStringList headings;  // the first row's cells, index 0 is column A (up to the widest column read)
    QList<int> columns;    // the columns read beside the numbers (1 for A), in this order
    // One entry per row from firstRow to lastRow.
    QStringList numbers;        // the number cell's text; empty when the row has none
    QList<QStringList> values;  // values[c][i]: column columns[c], row firstRow + i
    int rowCount() const { return int(numbers.size()); }
};

// The columns are read up to this one when the headings decide (the window takes
// every column with a heading).
inline constexpr int kMergeMaxColumns = 64;

// The letters of a column number (1 is "A", 27 "AA").
QString columnLetters(int column);

// Reads the range of the fields' file, sheet, column and rows. columns: the columns
// to read beside the numbers; nullopt: every column up to the last with a heading in
// the first row (at most kMergeMaxColumns). On failure the outcome says why, as the
// import does (same checks, same row limit).
std::optional<MergeRows> readMergeRows(WorkbookReader *reader, const ImportFields &fields,
                                       const std::optional<QList<int>> &columns, ImportOutcome &outcome);

// The headings of the range's first row, without reading anything else: what a
// template naming columns by heading needs before the columns can be chosen.
std::optional<QStringList> readHeadings(WorkbookReader *reader, const ImportFields &fields,
                                        ImportOutcome &outcome);

// A row left out of a personalised send, and why.
struct LeftOutRow {
    int row = 0;
    QString why;  // "{name} is empty", "not a number", "repeats row 4"
};

struct Personalised {
    bool ok = false;
    QString error;                   // the template's fault, for the user
    QList<PersonalText> recipients;  // numbers as read, each with its text
    QList<int> rows;                 // the row of each recipient
    QList<LeftOutRow> emptyValues;   // rows left out (or kept) for an empty placeholder value
    int notNumbers = 0;              // rows whose number cell is not a number
    int repeats = 0;                 // rows whose number came earlier in the range
    bool usesHeadings = false;
};

// Each row's text from the template: rows with a number (the import's rule), the
// first of repeated numbers, and the heading row left out when the template names
// headings. A row whose placeholder value is empty is named in emptyValues and left
// out unless keepEmpty, when the placeholder is filled with nothing; a text that
// comes out empty is always left out.
Personalised personalise(const MergeRows &rows, const QString &templateText, bool keepEmpty);

// "3 rows left out: row 4 ({name} is empty), row 9 ({B} is empty), ..." (first five).
QString leftOutText(const Personalised &p);

}  // namespace tarnwick
