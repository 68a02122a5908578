// Binary .xls workbooks: the compound file's structure is checked throughout, then
// the cells are read from the workbook stream's records (BiffWorkbook).
#include <QCoreApplication>
#include <QtEndian>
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
            column_ = book_->column(index_, *column - 1);
            readColumn_ = *column;
        }
        if (column_.failedRow >= 0 && row - 1 >= column_.failedRow) {
            return std::nullopt;
        }
        const std::vector<CellValue> &cells = column_.cells;
        return std::size_t(row) <= cells.size() ? cells[std::size_t(row) - 1] : CellValue{};
    }

    ReadFailure failure() const override { return column_.failure; }

    bool emptyFrom(int row, const QString &columnLetters) const override {
        if (!cell(row, columnLetters)) {
            return false;  // the failure is cell()'s to tell
        }
        return column_.failedRow < 0 && std::size_t(row) > column_.cells.size();
    }

private:
    std::shared_ptr<const BiffWorkbook> book_;
    std::size_t index_;
    mutable int readColumn_ = 0;
    mutable BiffWorkbook::Column column_;  // by row from 0, up to the column's last cell
};

class XlsBook : public Workbook {
public:
    explicit XlsBook(std::shared_ptr<const BiffWorkbook> book) : book_(std::move(book)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        failure_ = {};
        const std::optional<std::size_t> index = findSheet(book_->sheetNames(), name);
        if (!index) {
            return nullptr;
        }
        // A chart sheet holds a chart's records (its numbers among them), no cells.
        if (!book_->isWorksheet(*index)) {
            const QString &own = book_->sheetNames()[*index];
            failure_ = {
                ReadFailure::Kind::Unsupported,
                book_->isChart(*index)
                    ? QCoreApplication::translate("Workbooks", "chart sheets (\"%1\" is one)").arg(own)
                    : QCoreApplication::translate("Workbooks", "sheets other than worksheets (\"%1\" is one)")
                          .arg(own)};
            return nullptr;
        }
        return std::make_unique<XlsSheet>(book_, *index);
    }

    ReadFailure failure() const override { return failure_; }

    QStringList sheetNames() const override {
        return QStringList(book_->sheetNames().begin(), book_->sheetNames().end());
    }

private:
    std::shared_ptr<const BiffWorkbook> book_;
    ReadFailure failure_;
};

// Why a compound file without a workbook stream is not read: an encrypted Office
// file (.xlsx, .docx) holds its package encrypted in one, and says how in another.
ReadFailure notWorkbook(const CompoundFile &container) {
    const std::optional<QByteArray> info = container.stream(QStringLiteral("EncryptionInfo"));
    if (info && container.streamSource(QStringLiteral("EncryptedPackage"))) {
        const quint16 major = info->size() >= 4 ? qFromLittleEndian<quint16>(info->constData()) : 0;
        const quint16 minor = info->size() >= 4 ? qFromLittleEndian<quint16>(info->constData() + 2) : 0;
        QString kind = QStringLiteral("Office encryption %1.%2").arg(major).arg(minor);
        if (major == 4 && minor == 4) {
            kind = QStringLiteral("Office agile encryption");
        } else if ((major == 3 || major == 4) && minor == 2) {
            kind = QStringLiteral("Office standard encryption");
        } else if ((major == 3 || major == 4) && minor == 3) {
            kind = QStringLiteral("Office extensible encryption");
        }
        return {ReadFailure::Kind::Encrypted, kind};
    }
    return {ReadFailure::Kind::NotWorkbook,
            QCoreApplication::translate(
                "Workbooks", "a compound file without a workbook stream (a Word or other Office file)")};
}

}  // namespace

std::unique_ptr<Workbook> openXls(const QString &path, const ReadLimits &limits, ReadFailure &failure) {
    const std::shared_ptr<FileSource> in = FileSource::open(path);
    if (!in) {
        failure = {ReadFailure::Kind::NotWorkbook, Workbooks::tr("it cannot be opened")};
        return nullptr;
    }
    if (in->size() > limits.binaryBytes) {
        failure = {ReadFailure::Kind::OverLimit,
                   Workbooks::tr("an .xls file may be at most %1 bytes; this one is %2")
                       .arg(limits.binaryBytes)
                       .arg(in->size())};
        return nullptr;
    }
    std::shared_ptr<const ByteSource> stream;
    QString streamName = QStringLiteral("Workbook");
    {
        const std::optional<CompoundFile> container = CompoundFile::parse(in, &failure);
        if (!container) {
            return nullptr;
        }
        // A file written for both Excel 5 and Excel 97 holds both streams: the
        // "Workbook" one is the newer. An encrypted Office file holds neither.
        stream = container->streamSource(streamName);
        if (!stream) {
            streamName = QStringLiteral("Book");
            stream = container->streamSource(streamName);
        }
        if (!stream) {
            failure = notWorkbook(*container);
            return nullptr;
        }
    }
    std::optional<BiffWorkbook> book = BiffWorkbook::parse(std::move(stream), &failure, streamName);
    if (!book) {
        return nullptr;
    }
    return std::make_unique<XlsBook>(std::make_shared<const BiffWorkbook>(std::move(*book)));
}

}  // namespace tarnwick::workbooks
