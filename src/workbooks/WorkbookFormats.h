#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "workbooks/WorkbookReader.h"
#include "workbooks/WorkbookReaders.h"

// The readers of the single workbook formats; makeWorkbookReader() picks one by
// the file's content. Each returns nullptr, with the failure, when the file is not
// a readable workbook of its format, and never throws.
namespace tarnwick::workbooks {

// Binary Excel 5 to 2003 (.xls, BIFF5/BIFF8 in an OLE2 compound file).
std::unique_ptr<Workbook> openXls(const QString &path, const ReadLimits &limits, ReadFailure &failure);

// Office Open XML (.xlsx), read from its zip package as a stream.
std::unique_ptr<Workbook> openXlsx(const QString &path, const ReadLimits &limits, ReadFailure &failure);

// OpenDocument (.ods) spreadsheets.
std::unique_ptr<Workbook> openOds(const QString &path, const ReadLimits &limits, ReadFailure &failure);

// Comma- (or semicolon- or tab-) separated text, read as a stream only as far as
// the rows asked for. Every field is a text cell; the only sheet is named after the
// file, as spreadsheet programs name it, and also answers to "Sheet1".
std::unique_ptr<Workbook> openCsv(const QString &path, ReadFailure &failure);

// The lists a workbook's small parts hold (its sheets, its relationships, its
// cell styles and number formats) keep at most this many entries and characters
// in all; a workbook with longer lists is not read.
inline constexpr std::size_t kMostListEntries = 65536;
inline constexpr qsizetype kMostListChars = 4 * 1024 * 1024;

// Counts what a list keeps against those bounds.
class ListBudget {
public:
    explicit ListBudget(QString what) : what_(std::move(what)) {}
    // False (and the failure set) once the list holds too many entries or characters.
    bool take(qsizetype chars, ReadFailure &failure);

private:
    QString what_;
    std::size_t entries_ = 0;
    qsizetype chars_ = 0;
};

// A cell's text longer than this is no number: every reader keeps it cut short,
// ending in "…", a mark no number has.
inline constexpr qsizetype kCellChars = 4096;
// Cuts the text so (returns true when it did).
bool cutLongText(QString &text);

// True when the name matches the sheet name as spreadsheet programs match them.
bool sameSheetName(const QString &a, const QString &b);

// The sheet of that name among a workbook's sheets: the one spelt exactly so,
// otherwise the first that matches ignoring case.
std::optional<std::size_t> findSheet(const std::vector<QString> &names, const QString &name);

}  // namespace tarnwick::workbooks
