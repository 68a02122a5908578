// .xlsx and .ods workbooks through liborcus and its spreadsheet model.
#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>

#include <QFile>
#include <set>

#include "platform/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

namespace ss = orcus::spreadsheet;

// Built-in number formats of Office Open XML that show a date or a time.
bool isBuiltInDateFormat(std::size_t id) {
    // The gaps matter: 37 to 44 are number and accounting formats and 49 is plain text, so none of
    // them may count as a date.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A number format code shows a date or a time when it uses a day, month, year,
// hour or second part outside quoted text, escapes and [colour] sections.
bool isDateFormatCode(std::string_view code) {
    // The scan stops at the first date letter outside the skipped parts: yyyy-mm-dd is true at its
    // first y, while 0.00" days" passes over the quoted d and ends false.
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        switch (c) {
            case '"':
                quoted = true;
                break;
            case '\\':
            case '_':
            case '*':
                ++i;  // the next character is shown as is
                break;
            case '[': {
                const std::size_t end = code.find(']', i);
                if (end == std::string_view::npos) {
                    return false;
                }
                // The first letter inside the brackets decides: [h]:mm is an elapsed time, while
                // [Red]0.00 is skipped up to the closing bracket, or the d in Red would count as a
                // day.
                const std::string_view inside = code.substr(i + 1, end - i - 1);
                if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' ||
                                        inside[0] == 'M' || inside[0] == 's' || inside[0] == 'S')) {
                    return true;  // elapsed time
                }
                i = end;
                break;
            }
            case 'd':
            case 'D':
            case 'm':
            case 'M':
            case 'y':
            case 'Y':
            case 'h':
            case 'H':
            case 's':
            case 'S':
                return true;
            default:
                break;
        }
    }
    return false;
}

struct OrcusFile {
    // 1,048,576 rows by 16,384 columns, the largest sheet the .xlsx format allows.
    ss::document doc{ss::range_size_t{1048576, 16384}};

    // A cell format names its number format by identifier: a built-in one, or
    // one of the workbook's own with its format code.
    bool isDateFormat(std::size_t identifier) {
        // Built on the first question, shared by all sheets of the file and never refreshed, so
        // the document has to be loaded before this is called; openWith sees to that.
        if (!dateFormats_) {
            dateFormats_.emplace();
            const ss::styles &styles = doc.get_styles();
            for (std::size_t i = 0; i < styles.get_number_format_count(); ++i) {
                const ss::number_format_t *format = styles.get_number_format(i);
                if (format && isDateFormatCode(format->format_string)) {
                    // Stored by identifier, not by the position i, because that is what cell
                    // formats refer to.
                    dateFormats_->insert(format->identifier);
                }
            }
        }
        return isBuiltInDateFormat(identifier) || dateFormats_->count(identifier) > 0;
    }

private:
    std::optional<std::set<std::size_t>> dateFormats_;
};

// Reads single cells of one sheet. It shares ownership of the file, so a sheet stays usable after
// the book that handed it out is gone.
class OrcusSheet : public Worksheet {
public:
    OrcusSheet(std::shared_ptr<OrcusFile> file, ss::sheet_t index) : file_(std::move(file)), index_(index) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        // Callers count rows from 1 and the model from 0, so row 1 is read as 0; row 0 would turn
        // into -1 and is refused here.
        if (row < 1 || !column) {
            return std::nullopt;
        }
        // Whatever is thrown while reading, such as for a formula without a result, becomes
        // nullopt. An empty cell does not end there: read returns a default CellValue for it.
        try {
            return read(row - 1, *column - 1);
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    CellValue read(int row, int col) const {
        const ixion::model_context &cx = file_->doc.get_model_context();
        const ixion::abs_address_t at(index_, row, col);
        CellValue value;
        switch (cx.get_celltype(at)) {
            case ixion::celltype_t::string:
                value.kind = CellValue::Kind::Text;
                value.text = toQString(cx.get_string_value(at));
                break;
            case ixion::celltype_t::numeric:
                // Dates are held as plain serial numbers, and only the cell's format tells them
                // apart. The number is passed on unchanged: 45000 with format 14 becomes a Date
                // whose number is still 45000.
                value.number = cx.get_numeric_value(at);
                value.kind = isDate(row, col) ? CellValue::Kind::Date : CellValue::Kind::Number;
                break;
            case ixion::celltype_t::boolean:
                value.kind = CellValue::Kind::Boolean;
                value.number = cx.get_boolean_value(at) ? 1.0 : 0.0;
                break;
            case ixion::celltype_t::formula: {
                const ixion::formula_cell *formula = cx.get_formula_cell(at);
                if (!formula) {
                    value.kind = CellValue::Kind::Error;
                    break;
                }
                // Takes the cached result and calculates nothing. With this policy a result that
                // is not there yet throws instead of waiting, and cell turns that into nullopt.
                const ixion::formula_result result =
                    formula->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
                switch (result.get_type()) {
                    case ixion::formula_result::result_type::value:
                        value.number = result.get_value();
                        value.kind = isDate(row, col) ? CellValue::Kind::Date : CellValue::Kind::Number;
                        break;
                    case ixion::formula_result::result_type::string:
                        value.kind = CellValue::Kind::Text;
                        value.text = QString::fromStdString(result.get_string());
                        break;
                    // Results that are neither number nor text, error values among them, count as
                    // an error.
                    default:
                        value.kind = CellValue::Kind::Error;
                        break;
                }
                break;
            }
            default:
                break;
        }
        return value;
    }

    // Goes from the cell to its format index, then to the cell format and its number format
    // identifier. If the sheet or the format is missing the answer is false, and the value stays a
    // Number.
    bool isDate(int row, int col) const {
        const ss::sheet *sheet = file_->doc.get_sheet(index_);
        if (!sheet) {
            return false;
        }
        const ss::cell_format_t *xf =
            file_->doc.get_styles().get_cell_format(sheet->get_cell_format(row, col));
        return xf && file_->isDateFormat(xf->number_format);
    }

    static QString toQString(std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }

    std::shared_ptr<OrcusFile> file_;
    ss::sheet_t index_;
};

class OrcusBook : public Workbook {
public:
    explicit OrcusBook(std::shared_ptr<OrcusFile> file) : file_(std::move(file)) {}

    // Goes through the sheets in order and takes the first whose name matches; nullptr when none
    // does.
    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        const std::size_t count = file_->doc.get_sheet_count();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view own = file_->doc.get_sheet_name(static_cast<ss::sheet_t>(i));
            if (sameSheetName(QString::fromUtf8(own.data(), static_cast<qsizetype>(own.size())), name)) {
                return std::make_unique<OrcusSheet>(file_, static_cast<ss::sheet_t>(i));
            }
        }
        return nullptr;
    }

private:
    std::shared_ptr<OrcusFile> file_;
};

// Loader is the orcus reader for one format, and the factory puts what it reads into file->doc.
// Moving the shared pointer into the book leaves that document where it is. A failure at any step
// gives nullptr and frees the partly filled document.
template <typename Loader>
std::unique_ptr<Workbook> openWith(const QString &path) {
    try {
        auto file = std::make_shared<OrcusFile>();
        ss::import_factory factory(file->doc);
        Loader loader(&factory);
        loader.read_file(QFile::encodeName(path).toStdString());
        return std::make_unique<OrcusBook>(std::move(file));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<Workbook> openXlsx(const QString &path) {
    return openWith<orcus::orcus_xlsx>(path);
}

std::unique_ptr<Workbook> openOds(const QString &path) {
    return openWith<orcus::orcus_ods>(path);
}

}  // namespace tarnwick::workbooks
