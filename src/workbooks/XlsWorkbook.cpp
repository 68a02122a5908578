// Binary .xls workbooks through FreeXL. FreeXL trusts the compound file's
// structure, so that is checked first; formula results and true/false and error
// cells, which FreeXL does not give, come from a scan of the workbook's records.
#include <freexl.h>

#include <QFile>

#include "workbooks/BiffCells.h"
#include "workbooks/CompoundFile.h"
#include "workbooks/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

// The open FreeXL handle, shared by the workbook and its sheets; FreeXL reads one
// selected sheet at a time.
struct XlsFile {
    const void *handle = nullptr;
    unsigned int selected = ~0u;
    std::vector<BiffSheetCells> scanned;

    ~XlsFile() {
        if (handle) {
            freexl_close(handle);
        }
    }
    bool select(unsigned int index) {
        if (selected == index) {
            return true;
        }
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) != FREEXL_OK) {
            return false;
        }
        selected = index;
        return true;
    }
};

class XlsSheet : public Worksheet {
public:
    XlsSheet(std::shared_ptr<XlsFile> file, unsigned int index, const BiffSheetCells *scanned)
        : file_(std::move(file)), index_(index), scanned_(scanned) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        if (scanned_) {
            const auto found = scanned_->cells.constFind(biffCellKey(row - 1, *column - 1));
            if (found != scanned_->cells.constEnd()) {
                return *found;
            }
        }
        if (!file_->select(index_)) {
            return std::nullopt;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(file_->handle, &rows, &columns) != FREEXL_OK) {
            return std::nullopt;
        }
        CellValue value;
        if (static_cast<unsigned int>(row) > rows || *column > columns) {
            return value;  // beyond the used area: empty
        }
        FreeXL_CellValue raw;
        if (freexl_get_cell_value(file_->handle, static_cast<unsigned int>(row - 1),
                                  static_cast<unsigned short>(*column - 1), &raw) != FREEXL_OK) {
            return std::nullopt;
        }
        switch (raw.type) {
            case FREEXL_CELL_NULL:
                break;
            case FREEXL_CELL_INT:
                value.kind = CellValue::Kind::Number;
                value.number = raw.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                value.kind = CellValue::Kind::Number;
                value.number = raw.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                value.kind = CellValue::Kind::Text;
                value.text = QString::fromUtf8(raw.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                value.kind = CellValue::Kind::Date;
                value.text = QString::fromUtf8(raw.value.text_value);
                break;
            default:
                return std::nullopt;
        }
        return value;
    }

private:
    std::shared_ptr<XlsFile> file_;
    unsigned int index_;
    const BiffSheetCells *scanned_;  // owned by file_
};

class XlsBook : public Workbook {
public:
    explicit XlsBook(std::shared_ptr<XlsFile> file) : file_(std::move(file)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        unsigned int count = 0;
        if (freexl_get_info(file_->handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            return nullptr;
        }
        std::vector<QString> names;
        for (unsigned int i = 0; i < count; ++i) {
            const char *raw = nullptr;
            if (freexl_get_worksheet_name(file_->handle, static_cast<unsigned short>(i), &raw) != FREEXL_OK ||
                !raw) {
                return nullptr;  // a sheet list that cannot be read
            }
            names.push_back(QString::fromUtf8(raw));
        }
        if (const std::optional<std::size_t> index = findSheet(names, name)) {
            const auto i = static_cast<unsigned int>(*index);
            if (!file_->select(i)) {
                return nullptr;
            }
            return std::make_unique<XlsSheet>(file_, i, scannedSheet(i, names[i]));
        }
        return nullptr;
    }

private:
    // The scanned cells of FreeXL's sheet: the one of the same name, else the one
    // in the same place.
    const BiffSheetCells *scannedSheet(unsigned int index, const QString &name) const {
        for (const BiffSheetCells &s : file_->scanned) {
            if (s.name == name) {
                return &s;
            }
        }
        return index < file_->scanned.size() ? &file_->scanned[index] : nullptr;
    }

    std::shared_ptr<XlsFile> file_;
};

}  // namespace

std::unique_ptr<Workbook> openXls(const QString &path) {
    auto file = std::make_shared<XlsFile>();
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        const std::optional<CompoundFile> container = CompoundFile::parse(in.readAll());
        if (!container) {
            return nullptr;
        }
        // An encrypted Office file is a compound file without a workbook stream.
        std::optional<QByteArray> stream = container->stream(QStringLiteral("Workbook"));
        if (!stream) {
            stream = container->stream(QStringLiteral("Book"));
        }
        std::optional<std::vector<BiffSheetCells>> scanned = stream ? scanBiffCells(*stream) : std::nullopt;
        if (!scanned) {
            return nullptr;
        }
        file->scanned = std::move(*scanned);
    }
    const QByteArray local = QFile::encodeName(path);
    if (freexl_open(local.constData(), &file->handle) != FREEXL_OK || !file->handle) {
        return nullptr;  // the handle, if any, is closed by XlsFile
    }
    // An encrypted workbook would only give scrambled cells.
    unsigned int protection = 0;
    if (freexl_get_info(file->handle, FREEXL_BIFF_PASSWORD, &protection) != FREEXL_OK ||
        protection == FREEXL_BIFF_OBFUSCATED) {
        return nullptr;
    }
    return std::make_unique<XlsBook>(std::move(file));
}

}  // namespace tarnwick::workbooks
