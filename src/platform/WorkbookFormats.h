#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/WorkbookReader.h"

// The readers of the single workbook formats; makeWorkbookReader() picks one by
// the file's content. Each returns nullptr when the file is not a readable
// workbook of its format, and never throws.
namespace tarnwick::workbooks {

// Binary Excel 97-2003 (.xls, BIFF5/BIFF8 in an OLE2 compound file), through FreeXL.
std::unique_ptr<Workbook> openXls(const QString &path);

// Office Open XML (.xlsx) and OpenDocument (.ods) spreadsheets, through liborcus.
std::unique_ptr<Workbook> openXlsx(const QString &path);
std::unique_ptr<Workbook> openOds(const QString &path);

// Comma- (or semicolon- or tab-) separated text. Every field is a text cell; the
// only sheet is named after the file, as spreadsheet programs name it.
std::unique_ptr<Workbook> openCsv(const QString &path, const QByteArray &content);

// True when the name matches the sheet name as spreadsheet programs match them.
bool sameSheetName(const QString &a, const QString &b);

}  // namespace tarnwick::workbooks
