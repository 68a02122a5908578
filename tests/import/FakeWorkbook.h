/*
 * Serves workbook cells from nested maps, so import tests need no real spreadsheet files. A test
 * fills the maps first and then hands the reader to the code under test, which goes from open to
 * sheet to cell. Opening takes a copy of the path's sheets, so later changes to the maps do not
 * reach a book already open. Books count themselves in and out through a reference to the reader,
 * so the reader must outlive them.
 */
#pragma once

#include <QMap>
#include <QString>
#include <memory>

#include "workbooks/WorkbookReader.h"

namespace tarnwick::test {

// An in-memory workbook reader: one workbook per path, sheets of cells keyed by
// row and column letters. Counts open workbooks so tests can see they are closed.
class FakeWorkbookReader : public WorkbookReader {
public:
    using Sheet = QMap<QPair<int, QString>, CellValue>;

    static CellValue text(const QString &t) { return {CellValue::Kind::Text, t, 0.0}; }
    static CellValue number(double n) { return {CellValue::Kind::Number, QString(), n}; }
    static CellValue error() { return {CellValue::Kind::Error, QStringLiteral("#DIV/0!"), 0.0}; }

    // Fills column B of a sheet from the given row on.
    void setColumn(const QString &path, const QString &sheet, int firstRow, const QList<CellValue> &cells) {
        for (int i = 0; i < cells.size(); ++i) {
            books[path][sheet][{firstRow + i, QStringLiteral("B")}] = cells[i];
        }
    }
    void setTexts(const QString &path, const QString &sheet, int firstRow, const QStringList &texts) {
        QList<CellValue> cells;
        for (const QString &t : texts) {
            // An empty string becomes a default cell, the same value a row that was never filled
            // reads as.
            cells.append(t.isEmpty() ? CellValue{} : text(t));
        }
        setColumn(path, sheet, firstRow, cells);
    }

    std::unique_ptr<Workbook> open(const QString &path) override {
        // Counted before the lookup, so an unknown path counts too, and zero means the reader was
        // not asked at all.
        ++opened;
        if (!books.contains(path)) {
            return nullptr;
        }
        return std::make_unique<Book>(*this, books[path]);
    }

    QMap<QString, QMap<QString, Sheet>> books;
    int opened = 0;
    int openNow = 0;

private:
    class Page : public Worksheet {
    public:
        explicit Page(const Sheet &cells) : cells_(cells) {}
        std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
            // A bad row or column gives nullopt, while a valid place without an entry gives a
            // default cell.
            if (row < 1 || !columnNumber(columnLetters)) {
                return std::nullopt;
            }
            // Letters are upper-cased only here, so a test that fills the map itself must use
            // upper-case keys.
            return cells_.value({row, columnLetters.toUpper()});
        }

    private:
        Sheet cells_;
    };

    class Book : public Workbook {
    public:
        Book(FakeWorkbookReader &reader, const QMap<QString, Sheet> &sheets)
            : reader_(reader), sheets_(sheets) {
            ++reader_.openNow;
        }
        ~Book() override { --reader_.openNow; }
        std::unique_ptr<Worksheet> sheet(const QString &name) override {
            // The map's own lookup is case-sensitive, hence the walk over the names.
            for (auto it = sheets_.cbegin(); it != sheets_.cend(); ++it) {
                if (QString::compare(it.key(), name, Qt::CaseInsensitive) == 0) {
                    return std::make_unique<Page>(it.value());
                }
            }
            return nullptr;
        }

    private:
        FakeWorkbookReader &reader_;
        QMap<QString, Sheet> sheets_;
    };
};

}  // namespace tarnwick::test
