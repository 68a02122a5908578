// Binary .xls workbooks through FreeXL.
#include <freexl.h>

#include <QFile>

#include "platform/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

// The open FreeXL handle, shared by the workbook and its sheets; FreeXL reads one
// selected sheet at a time.
struct XlsFile {
    const void *handle = nullptr;
    // No sheet selected yet; the largest unsigned value matches no sheet index, so the first
    // select() always calls FreeXL.
    unsigned int selected = ~0u;

    // Runs when the last shared_ptr goes, so a sheet stays readable after its workbook object is
    // destroyed.
    ~XlsFile() {
        if (handle) {
            freexl_close(handle);
        }
    }
    // Makes the sheet at index the active one, skipping the call when it already is. The selection
    // is remembered only after FreeXL accepts it.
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

// One sheet, known by its index in the shared file. It keeps no cell data: each cell() call reads
// through the handle.
class XlsSheet : public Worksheet {
public:
    XlsSheet(std::shared_ptr<XlsFile> file, unsigned int index) : file_(std::move(file)), index_(index) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        // Another sheet of the same file may have been read since the last call, and the dimension
        // and cell calls below act on whichever sheet is active.
        if (!file_->select(index_)) {
            return std::nullopt;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(file_->handle, &rows, &columns) != FREEXL_OK) {
            return std::nullopt;
        }
        CellValue value;
        // This check also keeps the narrowing casts below in range: the column is at most the
        // unsigned short count, and the row is at least 1.
        if (static_cast<unsigned int>(row) > rows || *column > columns) {
            return value;  // beyond the used area: empty
        }
        FreeXL_CellValue raw;
        // FreeXL counts from 0 and the caller from 1: row 3, column 2 is asked for as 2, 1.
        if (freexl_get_cell_value(file_->handle, static_cast<unsigned int>(row - 1),
                                  static_cast<unsigned short>(*column - 1), &raw) != FREEXL_OK) {
            return std::nullopt;
        }
        switch (raw.type) {
            case FREEXL_CELL_NULL:
                // An empty cell inside the used area gives the same default value as one beyond
                // it, not nullopt.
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
            // Text held in the cell and text held in the workbook's shared string table look the
            // same to the caller.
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
            // A cell type not listed here is reported as unreadable rather than passed off as
            // empty.
            default:
                return std::nullopt;
        }
        return value;
    }

private:
    std::shared_ptr<XlsFile> file_;
    unsigned int index_;
};

class XlsBook : public Workbook {
public:
    explicit XlsBook(std::shared_ptr<XlsFile> file) : file_(std::move(file)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        unsigned int count = 0;
        if (freexl_get_info(file_->handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            return nullptr;
        }
        // Walks the sheets in file order and returns the first whose name matches; a sheet whose
        // name cannot be read is skipped.
        for (unsigned int i = 0; i < count; ++i) {
            const char *raw = nullptr;
            if (freexl_get_worksheet_name(file_->handle, static_cast<unsigned short>(i), &raw) == FREEXL_OK &&
                raw && sameSheetName(QString::fromUtf8(raw), name)) {
                // Selecting here makes a sheet that cannot be activated show up as nullptr now,
                // rather than as a failure of each later cell() call.
                if (!file_->select(i)) {
                    return nullptr;
                }
                return std::make_unique<XlsSheet>(file_, i);
            }
        }
        return nullptr;
    }

private:
    std::shared_ptr<XlsFile> file_;
};

}  // namespace

std::unique_ptr<Workbook> openXls(const QString &path) {
    auto file = std::make_shared<XlsFile>();
    // FreeXL takes a plain char path, so the name is converted to the encoding of the file system;
    // the QByteArray must outlive the call that uses its pointer.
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
    // From here the workbook owns the handle, and the sheets it hands out share it.
    return std::make_unique<XlsBook>(std::move(file));
}

}  // namespace tarnwick::workbooks
