#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "import/PhoneTextIndex.h"
#include "platform/MessageBoxes.h"
#include "workbooks/WorkbookReader.h"

namespace tarnwick {

// A cell's content as a mobile number: fewer than 6 characters is never one; an
// optional leading "+" and then only the digits 0-9.
bool checkPhone(const QString &text);

// The text of a cell: its value as text without leading and trailing blanks. A
// positive whole number of up to 15 digits gives its digits; any other number,
// a date or a true/false value gives a text checkPhone() rejects. nullopt for an
// error value, which has no text.
std::optional<QString> cellText(const CellValue &cell);

// The rule that sorts the cells of a column into new numbers and repeats. The
// first cell starts the list unchecked; a later number is a repeat when it occurs
// anywhere in the list so far (separators and line breaks included), otherwise it
// joins the list, with a line break after every fifth counted entry.
class NumberCollector {
public:
    // Starts over with the first row's text as the whole list.
    void start(const QString &firstText);
    // Takes the text of a following row.
    void add(const QString &text);
    // Prepares for about that many rows.
    void reserve(qsizetype rows) { index_.reserve(rows); }

    const QString &list() const { return list_; }
    // The repeats, newest first, without the trailing ",".
    QString repeats() const;
    std::int16_t count() const { return count_; }
    std::int16_t duplicateCount() const { return duplicates_; }

private:
    QString list_;
    QStringList repeats_;  // oldest first
    std::int16_t count_ = 1;
    std::int16_t duplicates_ = 0;
    std::int16_t linePosition_ = 1;
    PhoneTextIndex index_;  // over list_
};

// The five input boxes of the import window. As the import reads them: the file
// and the sheet are used as typed, the column without blanks around it, the rows
// as whole numbers (blanks around them ignored).
struct ImportFields {
    QString file;
    QString sheet;
    QString column;
    QString firstRow;
    QString lastRow;
};

// A row whose cell held something that is not a number (an empty cell is not
// counted as one).
struct SkippedRow {
    int row = 0;
    QString text;
};

struct ImportOutcome {
    enum class Result {
        SelectFileFirst,  // no workbook named; nothing changes
        Failed,           // the import error: the result boxes stay empty
        Done,
    };
    Result result = Result::Done;
    QString nonRepeat;  // what Non_Repeat and Repeat show (both empty unless Done)
    QString repeat;
    std::optional<std::int16_t> count;  // what lCount shows; nullopt: it keeps its text
    std::int16_t duplicateCount = 0;    // what lScount shows
    int skippedCount = 0;               // rows after the first left out as not numbers
    QList<SkippedRow> firstSkipped;     // the first few of them
    QString cause;                      // Failed: why, in a few words ("row 7 holds the error value #N/A")
};

inline constexpr int kSkippedRowsShown = 5;

// The line telling which rows were left out as not numbers; empty when none was.
QString skippedRowsText(const ImportOutcome &outcome);

// A workbook and one of its sheets, open for reading; the workbook is closed,
// unsaved, when this is destroyed.
struct OpenSheet {
    std::unique_ptr<Workbook> workbook;
    std::unique_ptr<Worksheet> sheet;
};

// Opens the workbook at path and its sheet of that name; nullopt with the cause
// ("the file does not exist", "the workbook has no sheet named ...") when either
// cannot be had, or when there is no reader.
std::optional<OpenSheet> openSheet(WorkbookReader *reader, const QString &path, const QString &name,
                                   QString &cause);

// Reads the column of the worksheet from the first row to the last and sorts the
// cells with NumberCollector. importResult receives the new numbers; after a
// failure it keeps what was collected (or, when the failure came before the
// first cell was read, its old value). A null reader counts as a failure.
ImportOutcome importNumbers(WorkbookReader *reader, const ImportFields &request, QString &importResult);

// The cause of a row of the sheet that cannot be read: the row, and why when the
// reader tells ("row 3 cannot be read: the workbook is damaged: ...").
QString unreadableRowCause(const Worksheet &sheet, int row);

// A column read as a command-line tool reads it: every row of the range is data
// unless the first is declared a heading; a repeat is a number given before
// (exactly), or with `containment` one found anywhere in the numbers before it,
// as the window finds them.
struct ColumnRequest {
    QString file;
    QString sheet;
    QString column;  // letters, blanks around them ignored
    int firstRow = 1;
    std::optional<int> lastRow;  // nullopt: on to the column's last cell
    bool heading = false;        // the first row is a heading, not data
    bool containment = false;
};

struct ColumnNumbers {
    bool done = false;
    QString cause;  // not done: why
    QString heading;
    QStringList numbers;  // the new numbers, in row order
    QStringList repeats;  // the repeated numbers, in row order
    int skippedCount = 0;
    QList<SkippedRow> firstSkipped;
    int lastRowRead = 0;
};

ColumnNumbers readColumnNumbers(WorkbookReader *reader, const ColumnRequest &request);

// The message boxes of the import.
MessageBoxRequest selectFileFirstBox();
// The import error; a cause, when given, is a second line.
MessageBoxRequest importErrorBox(const QString &cause = QString());

}  // namespace tarnwick
