#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "workbooks/WorkbookReader.h"
#include "workbooks/WorkbookReaders.h"

// The readers of the single workbook formats; makeWorkbookReader() picks one by
// the file's content. Each returns nullptr when the file is not a readable
// workbook of its format, and never throws.
namespace tarnwick::workbooks {

// Binary Excel 5 to 2003 (.xls, BIFF5/BIFF8 in an OLE2 compound file).
std::unique_ptr<Workbook> openXls(const QString &path, const ReadLimits &limits);

// Office Open XML (.xlsx), read from its zip package as a stream.
std::unique_ptr<Workbook> openXlsx(const QString &path, const ReadLimits &limits);

// OpenDocument (.ods) spreadsheets.
std::unique_ptr<Workbook> openOds(const QString &path, const ReadLimits &limits);

// Comma- (or semicolon- or tab-) separated text, read as a stream only as far as
// the rows asked for. Every field is a text cell; the only sheet is named after the
// file, as spreadsheet programs name it, and also answers to "Sheet1".
std::unique_ptr<Workbook> openCsv(const QString &path);

// True when the name matches the sheet name as spreadsheet programs match them.
bool sameSheetName(const QString &a, const QString &b);

// The sheet of that name among a workbook's sheets: the one spelt exactly so,
// otherwise the first that matches ignoring case.
std::optional<std::size_t> findSheet(const std::vector<QString> &names, const QString &name);

}  // namespace tarnwick::workbooks
