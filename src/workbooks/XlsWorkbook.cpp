// Binary .xls workbooks: the compound file's structure is checked throughout, then
// the cells are read from the workbook stream's records (BiffWorkbook).
#include <vector>

#include "workbooks/BiffCells.h"
#include "workbooks/CompoundFile.h"
#include "workbooks/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

class XlsSheet : public Worksheet {
public:
    XlsSheet(std::shared_ptr<const BiffWorkbook> book, std::size_t index)
        : book_(std::move(book)), index_(index) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        if (*column != readColumn_) {
            // One column is kept at a time: an import reads down one column.
            std::optional<std::vector<CellValue>> cells = book_->column(index_, *column - 1);
            if (!cells) {
                return std::nullopt;
            }
            cells_ = std::move(*cells);
            readColumn_ = *column;
        }
        return std::size_t(row) <= cells_.size() ? cells_[std::size_t(row) - 1] : CellValue{};
    }

    bool emptyFrom(int row, const QString &columnLetters) const override {
        if (!cell(row, columnLetters)) {
            return false;  // the failure is cell()'s to tell
        }
        return std::size_t(row) > cells_.size();
    }

private:
    std::shared_ptr<const BiffWorkbook> book_;
    std::size_t index_;
    mutable int readColumn_ = 0;
    mutable std::vector<CellValue> cells_;  // by row from 0, up to the column's last cell
};

class XlsBook : public Workbook {
public:
    explicit XlsBook(std::shared_ptr<const BiffWorkbook> book) : book_(std::move(book)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        if (const std::optional<std::size_t> index = findSheet(book_->sheetNames(), name)) {
            return std::make_unique<XlsSheet>(book_, *index);
        }
        return nullptr;
    }

private:
    std::shared_ptr<const BiffWorkbook> book_;
};

}  // namespace

std::unique_ptr<Workbook> openXls(const QString &path, const ReadLimits &limits, ReadFailure &failure) {
    (void)failure;
    const std::shared_ptr<FileSource> in = FileSource::open(path);
    if (!in || in->size() > limits.binaryBytes) {
        return nullptr;
    }
    std::shared_ptr<const ByteSource> stream;
    {
        const std::optional<CompoundFile> container = CompoundFile::parse(in);
        if (!container) {
            return nullptr;
        }
        // A file written for both Excel 5 and Excel 97 holds both streams: the
        // "Workbook" one is the newer. An encrypted Office file holds neither.
        stream = container->streamSource(QStringLiteral("Workbook"));
        if (!stream) {
            stream = container->streamSource(QStringLiteral("Book"));
        }
    }
    if (!stream) {
        return nullptr;
    }
    std::optional<BiffWorkbook> book = BiffWorkbook::parse(std::move(stream));
    if (!book) {
        return nullptr;
    }
    return std::make_unique<XlsBook>(std::make_shared<const BiffWorkbook>(std::move(*book)));
}

}  // namespace tarnwick::workbooks
