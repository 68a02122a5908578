// Office Open XML workbooks (.xlsx, .xlsm), read straight from the zip package,
// every part piece by piece with XmlScanner: the sheet asked for only for the
// column asked for and only as far as the rows asked for.
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <charconv>
#include <limits>
#include <map>
#include <vector>

#include "workbooks/NumberFormats.h"
#include "workbooks/WorkbookFormats.h"
#include "workbooks/XmlScanner.h"
#include "workbooks/ZipPackage.h"

namespace tarnwick::workbooks {

namespace {

bool endsWith(const QString &type, QLatin1String tail) {
    return type.endsWith(tail, Qt::CaseInsensitive);
}

const Relationship *findType(const std::vector<Relationship> &rels, QLatin1String tail) {
    for (const Relationship &r : rels) {
        if (endsWith(r.type, tail) && !r.target.isEmpty()) {
            return &r;
        }
    }
    return nullptr;
}

// The number in an attribute value or a value element; nullopt when it is none.
std::optional<int> wholeNumber(QByteArrayView digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Characters XML cannot hold are stored as "_xHHHH_"; "_x005F_" escapes a "_".
QString unescapeText(QString text) {
    if (!text.contains(QLatin1String("_x"))) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// What one workbook's sheets share: the package, its shared strings and the date
// styles, both read when first needed.
struct XlsxFile {
    std::unique_ptr<ZipPackage> package;
    QString sharedStringsPart;
    QString stylesPart;
    bool date1904 = false;
    ReadFailure failure;  // why the shared strings or the styles cannot be read

    // Whether the shared strings are few enough to be held all: otherwise only the
    // ones a column uses are kept (keepSharedStrings()).
    bool holdsAllSharedStrings() {
        if (!sizeKnown_) {
            sizeKnown_ = true;
            const std::optional<quint64> size = sharedStringsPart.isEmpty()
                                                    ? std::optional<quint64>(0)
                                                    : package->inflatedSize(sharedStringsPart);
            holdAll_ = size && *size <= kHeldWholeBytes;
        }
        return holdAll_;
    }

    // The shared string of that index; nullopt when there is none or the shared
    // strings cannot be read.
    std::optional<QString> sharedString(int index) {
        if (!stringsLoaded_) {
            stringsLoaded_ = true;
            stringsOk_ = loadSharedStrings(nullptr);
        }
        if (!stringsOk_ || index < 0 || std::size_t(index) >= starts_.size()) {
            return std::nullopt;
        }
        const qsizetype from = starts_[std::size_t(index)];
        const qsizetype to = std::size_t(index) + 1 < starts_.size()
                                 ? qsizetype(starts_[std::size_t(index) + 1])
                                 : strings_.size();
        return strings_.mid(from, to - from);
    }

    // Whether cells of that style show dates; nullopt when the styles cannot be read.
    std::optional<bool> isDateStyle(int style) {
        if (!stylesLoaded_) {
            stylesLoaded_ = true;
            stylesOk_ = loadStyles();
        }
        if (!stylesOk_) {
            return std::nullopt;
        }
        return style >= 0 && style < static_cast<int>(dateStyles_.size()) && dateStyles_[style];
    }

    // Reads the shared strings again, keeping only those of the indexes given,
    // which a column of a sheet part uses; false when they cannot be read.
    bool keepSharedStrings(const QSet<int> &wanted, const QString &part, int column) {
        kept_.clear();
        stringsOk_ = loadSharedStrings(&wanted);
        keptPart_ = stringsOk_ ? part : QString();
        keptColumn_ = stringsOk_ ? column : 0;
        return stringsOk_;
    }
    // How many shared strings the workbook holds, once they are read.
    std::size_t sharedStringCount() const { return starts_.size(); }
    bool sharedStringsReadable() const { return stringsOk_; }
    bool keepsFor(const QString &part, int column) const {
        return keptColumn_ == column && keptPart_ == part;
    }
    // A string kept by keepSharedStrings(); nullopt when the workbook has none of that index.
    std::optional<QString> keptString(int index) const {
        const auto found = kept_.constFind(index);
        return found != kept_.constEnd() ? std::optional<QString>(*found) : std::nullopt;
    }

private:
    // The shared strings, read piece by piece into one text (or, with `wanted`,
    // into kept_, only those of the indexes wanted): each string cut short past
    // kCellChars (no number is that long), at most kSharedStrings of them and
    // kSharedChars characters in all, or the workbook is not read.
    bool loadSharedStrings(const QSet<int> *wanted) {
        if (sharedStringsPart.isEmpty()) {
            return true;  // a workbook without text cells
        }
        std::unique_ptr<ZipPackage::Stream> in = package->stream(sharedStringsPart);
        if (!in) {
            failure = package->failureOf(sharedStringsPart);
            return false;
        }
        XmlScanner xml(std::move(in));
        QString current;
        bool cut = false;
        bool keep = true;  // the string is one to keep
        int index = 0;     // of the string being read
        qsizetype keptChars = 0;
        int phonetic = 0;  // inside a reading aid (<rPh>), whose text is no part of the string
        bool inText = false;
        for (;;) {
            switch (xml.next()) {
                case XmlScanner::Token::Start:
                    if (isText(xml.name(), "si")) {
                        current.clear();
                        cut = false;
                        keep = !wanted || wanted->contains(index);
                    } else if (isText(xml.name(), "rPh")) {
                        ++phonetic;
                    } else if (isText(xml.name(), "t")) {
                        inText = phonetic == 0;
                    }
                    break;
                case XmlScanner::Token::End:
                    if (isText(xml.name(), "si") && wanted) {
                        if (keep) {
                            keptChars += current.size();
                            if (keptChars > kSharedChars) {
                                failure = tooMany();
                                return false;
                            }
                            kept_.insert(index,
                                         unescapeText(current) + (cut ? QString(QChar(0x2026)) : QString()));
                        }
                        ++index;
                    } else if (isText(xml.name(), "si")) {
                        if (starts_.size() >= kSharedStrings ||
                            strings_.size() + current.size() > kSharedChars) {
                            failure = tooMany();
                            return false;
                        }
                        ++index;
                        starts_.push_back(quint32(strings_.size()));
                        strings_ += unescapeText(current);
                        if (cut) {
                            strings_ += QChar(0x2026);  // a mark no number has
                        }
                    } else if (isText(xml.name(), "rPh")) {
                        --phonetic;
                    } else if (isText(xml.name(), "t")) {
                        inText = false;
                    }
                    break;
                case XmlScanner::Token::Text:
                    if (inText && !cut && keep) {
                        current += decodeXml(xml.text(), xml.textIsRaw());
                        if (current.size() > kCellChars) {
                            current.truncate(kCellChars);
                            cut = true;
                        }
                    }
                    break;
                case XmlScanner::Token::Done:
                    return true;
                case XmlScanner::Token::Broken:
                    failure = scanFailure(xml, sharedStringsPart);
                    return false;
            }
        }
    }

    ReadFailure tooMany() const {
        return {
            ReadFailure::Kind::OverLimit,
            QCoreApplication::translate("Workbooks", "%1 holds more than %2 strings or %3 characters in them")
                .arg(sharedStringsPart)
                .arg(kSharedStrings)
                .arg(kSharedChars)};
    }

    bool loadStyles() {
        if (stylesPart.isEmpty()) {
            return true;  // every cell in the General format
        }
        std::unique_ptr<ZipPackage::Stream> in = package->stream(stylesPart);
        if (!in) {
            failure = package->failureOf(stylesPart);
            return false;
        }
        XmlScanner xml(std::move(in));
        QHash<int, bool> ownFormats;  // the workbook's own number formats: date or not
        bool inCellFormats = false;
        std::vector<int> formatOfStyle;
        ListBudget budget(QCoreApplication::translate("Workbooks", "the styles of %1").arg(stylesPart));
        for (bool done = false; !done;) {
            switch (xml.next()) {
                case XmlScanner::Token::Start:
                    if (isText(xml.name(), "numFmt")) {
                        const QString code = decodeXml(xml.attribute("formatCode"));
                        if (!budget.take(code.size(), failure)) {
                            return false;
                        }
                        ownFormats.insert(wholeNumber(xml.attribute("numFmtId")).value_or(0),
                                          isDateFormatCode(code));
                    } else if (isText(xml.name(), "cellXfs")) {
                        inCellFormats = true;
                    } else if (isText(xml.name(), "xf") && inCellFormats) {
                        if (!budget.take(0, failure)) {
                            return false;
                        }
                        formatOfStyle.push_back(wholeNumber(xml.attribute("numFmtId")).value_or(0));
                    }
                    break;
                case XmlScanner::Token::End:
                    if (isText(xml.name(), "cellXfs")) {
                        inCellFormats = false;
                    }
                    break;
                case XmlScanner::Token::Text:
                    break;
                case XmlScanner::Token::Done:
                    done = true;
                    break;
                case XmlScanner::Token::Broken:
                    failure = scanFailure(xml, stylesPart);
                    return false;
            }
        }
        dateStyles_.reserve(formatOfStyle.size());
        for (int id : formatOfStyle) {
            const auto own = ownFormats.constFind(id);
            dateStyles_.push_back(own != ownFormats.constEnd() ? *own : isBuiltInDateFormat(id));
        }
        return true;
    }

    bool stringsLoaded_ = false, stringsOk_ = false;
    bool sizeKnown_ = false, holdAll_ = false;
    // A shared strings part that inflates to at most this much is held whole.
    static constexpr quint64 kHeldWholeBytes = 16 * 1024 * 1024;
    QHash<int, QString> kept_;  // the strings a column uses, when not all are held
    QString keptPart_;          // the sheet part and column they are kept for
    int keptColumn_ = 0;
    bool stylesLoaded_ = false, stylesOk_ = false;
    static constexpr std::size_t kSharedStrings = 8 * 1024 * 1024;
    static constexpr qsizetype kSharedChars = 32 * 1024 * 1024;
    QString strings_;              // every shared string, one after another
    std::vector<quint32> starts_;  // where each begins in strings_
    std::vector<bool> dateStyles_;
};

int referenceColumn(QByteArrayView ref) {
    int column = 0;
    for (char c : ref) {
        if (c >= 'A' && c <= 'Z') {
            column = column * 26 + (c - 'A' + 1);
        } else if (c >= 'a' && c <= 'z') {
            column = column * 26 + (c - 'a' + 1);
        } else {
            break;
        }
        if (column > 16384) {
            return -1;
        }
    }
    return column;
}

// One worksheet part, parsed forward as far as the rows asked for. The cells of
// the column asked for are kept; asking for another column parses the part again.
class XlsxSheet : public Worksheet {
public:
    XlsxSheet(std::shared_ptr<XlsxFile> file, QString part)
        : file_(std::move(file)), part_(std::move(part)) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        if (*column != column_ || (!scanner_ && !ended_) || row < keptFrom_) {
            restart(*column);
        }
        if (!parseThrough(row)) {
            return std::nullopt;
        }
        // Rows are asked for in order: the cells above this row are let go (an earlier
        // row asked for later reads the sheet again), so a long column costs no more
        // memory than its last cells.
        cells_.erase(cells_.begin(), cells_.lower_bound(row));
        cellFailures_.erase(cellFailures_.begin(), cellFailures_.lower_bound(row));
        keptFrom_ = row;
        const auto found = cells_.find(row);
        if (found == cells_.end()) {
            return CellValue{};
        }
        if (!found->second) {
            failure_ = cellFailures_[row];
        }
        return found->second;
    }

    ReadFailure failure() const override { return failure_; }

    bool emptyFrom(int row, const QString &columnLetters) const override {
        if (!cell(row, columnLetters)) {
            return false;  // the failure is cell()'s to tell
        }
        return ended_ && (cells_.empty() || cells_.rbegin()->first < row);
    }

private:
    // A cell of the column kept while its element is parsed.
    struct Pending {
        bool active = false;
        QByteArray type;
        int style = -1;
        bool formula = false;
        bool inValue = false;
        bool inInline = false;
        int phonetic = 0;
        bool inText = false;
        QByteArray value;  // UTF-8, references replaced
        QString inlineText;
        bool cut = false;  // value or inlineText went on past what is kept
    };
    // What is kept of a cell's value or inline text: enough for kCellChars characters
    // however they are written (a character escaped as _xHHHH_ takes 7).
    static constexpr qsizetype kKeptChars = 7 * (kCellChars + 1);

    void restart(int column) const {
        column_ = column;
        cells_.clear();
        keptFrom_ = 0;
        parsedThrough_ = 0;
        row_ = 0;
        cellColumn_ = 0;
        inSheetData_ = false;
        ended_ = false;
        broken_ = false;
        pending_ = Pending{};
        cellFailures_.clear();
        failure_ = {};
        std::unique_ptr<ZipPackage::Stream> in = file_->package->stream(part_);
        scanner_ = in ? std::make_unique<XmlScanner>(std::move(in)) : nullptr;
        broken_ = !scanner_;
        if (broken_) {
            failure_ = file_->package->failureOf(part_);
        }
    }

    // Parses until every row up to `row` is known; false when the part cannot be read.
    bool parseThrough(int row) const {
        while (!broken_ && !ended_ && parsedThrough_ < row) {
            switch (scanner_->next()) {
                case XmlScanner::Token::Start:
                    start();
                    break;
                case XmlScanner::Token::End:
                    end();
                    break;
                case XmlScanner::Token::Text:
                    if (pending_.active && pending_.inValue) {
                        const QByteArrayView text = scanner_->text();
                        if (pending_.value.size() > kKeptChars) {
                            pending_.cut = true;
                        } else if (scanner_->textIsRaw() || !text.contains('&')) {
                            pending_.value += text;
                        } else {
                            pending_.value += decodeXml(text).toUtf8();
                        }
                    } else if (pending_.active && pending_.inText) {
                        if (pending_.inlineText.size() > kKeptChars) {
                            pending_.cut = true;
                        } else {
                            pending_.inlineText += decodeXml(scanner_->text(), scanner_->textIsRaw());
                        }
                    }
                    break;
                case XmlScanner::Token::Done:  // the part ended before its sheetData did
                    damaged(QCoreApplication::translate("Workbooks", "%1 ends before its sheet data does")
                                .arg(part_));
                    break;
                case XmlScanner::Token::Broken:  // cut short, damaged, or inflating beyond the cap
                    broken_ = true;
                    failure_ = scanFailure(*scanner_, part_);
                    break;
            }
        }
        if (ended_) {
            scanner_.reset();  // the whole sheet is known; the member is closed
        }
        return !broken_;
    }

    void start() const {
        const QByteArrayView name = scanner_->name();
        if (!inSheetData_) {
            inSheetData_ = isText(name, "sheetData");
            return;
        }
        if (pending_.active) {
            if (isText(name, "v")) {
                pending_.inValue = true;
            } else if (isText(name, "f")) {
                pending_.formula = true;
            } else if (isText(name, "is")) {
                pending_.inInline = true;
            } else if (isText(name, "rPh")) {
                ++pending_.phonetic;
            } else if (isText(name, "t") && pending_.inInline && pending_.phonetic == 0) {
                pending_.inText = true;
            }
            return;
        }
        if (isText(name, "c")) {
            const QByteArrayView ref = scanner_->attribute("r");
            const int column = ref.isEmpty() ? cellColumn_ + 1 : referenceColumn(ref);
            if (column < 1) {
                damaged(QCoreApplication::translate("Workbooks", "%1 names the cell \"%2\", which is no cell")
                            .arg(part_, QString::fromUtf8(ref.first(std::min<qsizetype>(ref.size(), 32)))));
                return;
            }
            cellColumn_ = column;
            // Cells come in column order: past the column, the row holds nothing more for it.
            if (column > column_) {
                parsedThrough_ = std::max(parsedThrough_, row_);
            } else if (column == column_) {
                pending_ = Pending{};
                pending_.active = true;
                pending_.type = scanner_->attribute("t").toByteArray();
                const QByteArrayView style = scanner_->attribute("s");
                pending_.style = style.isEmpty() ? -1 : wholeNumber(style).value_or(-1);
            }
        } else if (isText(name, "row")) {
            const QByteArrayView r = scanner_->attribute("r");
            const std::optional<int> number = r.isEmpty() ? std::optional<int>(row_ + 1) : wholeNumber(r);
            if (!number || *number < 1 || *number < row_) {
                // Rows come in ascending order.
                damaged(QCoreApplication::translate("Workbooks", "%1 names row \"%2\" after row %3")
                            .arg(part_, QString::fromUtf8(r.first(std::min<qsizetype>(r.size(), 32))))
                            .arg(row_));
                return;
            }
            // Every row before this one is complete.
            parsedThrough_ = std::max(parsedThrough_, *number - 1);
            row_ = *number;
            cellColumn_ = 0;
        }
    }

    void end() const {
        const QByteArrayView name = scanner_->name();
        if (pending_.active) {
            if (isText(name, "c")) {
                finishCell();
                pending_.active = false;
                parsedThrough_ = std::max(parsedThrough_, row_);
            } else if (isText(name, "v")) {
                pending_.inValue = false;
            } else if (isText(name, "is")) {
                pending_.inInline = false;
            } else if (isText(name, "rPh")) {
                --pending_.phonetic;
            } else if (isText(name, "t")) {
                pending_.inText = false;
            }
            return;
        }
        if (isText(name, "row")) {
            parsedThrough_ = std::max(parsedThrough_, row_);
        } else if (isText(name, "sheetData") && inSheetData_) {
            inSheetData_ = false;
            ended_ = true;
            parsedThrough_ = std::numeric_limits<int>::max();
        }
    }

    void damaged(const QString &where) const {
        broken_ = true;
        failure_ = {ReadFailure::Kind::Damaged, where};
    }

    // Stores the cell just parsed; a value that cannot be read is kept as nullopt,
    // and why beside it.
    void finishCell() const {
        cellFailure_ = {};
        const std::optional<CellValue> value = convert();
        if (collect_) {
            return;
        }
        if (!value) {
            cellFailures_[row_] = cellFailure_;
        }
        if (!value || value->kind != CellValue::Kind::Empty) {
            cells_[row_] = value;
        }
    }

    std::nullopt_t cellDamaged(const QString &what) const {
        cellFailure_ = {ReadFailure::Kind::Damaged, what};
        return std::nullopt;
    }

    std::optional<CellValue> convert() const {
        const Pending &p = pending_;
        CellValue out;
        const QByteArray &type = p.type;
        if (isText(type, "inlineStr")) {
            out.kind = CellValue::Kind::Text;
            out.text = unescapeText(p.inlineText);
            cutLongText(out.text);
            return out;
        }
        if (p.value.isEmpty()) {
            if (p.formula) {
                // A formula whose result was never stored: there is no value to read.
                out.kind = CellValue::Kind::Error;
                out.text = QStringLiteral("#N/A");
            }
            return out;
        }
        const QByteArray value = p.value.trimmed();
        if (isText(type, "s")) {
            const std::optional<int> index = wholeNumber(value);
            if (collect_) {
                if (index) {
                    collect_->insert(*index);
                }
                return CellValue{};
            }
            if (!index) {
                return cellDamaged(
                    QCoreApplication::translate("Workbooks", "the shared string index \"%1\" is no number")
                        .arg(QString::fromUtf8(value.left(32))));
            }
            std::optional<QString> text = sharedText(*index);
            if (!text) {
                return std::nullopt;  // sharedText() told why
            }
            out.kind = CellValue::Kind::Text;
            out.text = std::move(*text);
        } else if (isText(type, "str")) {
            out.kind = CellValue::Kind::Text;
            out.text = unescapeText(QString::fromUtf8(p.value));
            cutLongText(out.text);
        } else if (isText(type, "b")) {
            out.kind = CellValue::Kind::Boolean;
            out.number = (value == "1" || value.compare("true", Qt::CaseInsensitive) == 0) ? 1.0 : 0.0;
        } else if (isText(type, "e")) {
            out.kind = CellValue::Kind::Error;
            out.text = QString::fromUtf8(value);
            cutLongText(out.text);
        } else if (isText(type, "d")) {
            out.kind = CellValue::Kind::Date;  // an ISO 8601 date and time, shown as stored
            out.text = QString::fromUtf8(value);
            cutLongText(out.text);
        } else if (type.isEmpty() || isText(type, "n")) {
            if (p.cut) {
                return cellDamaged(
                    QCoreApplication::translate("Workbooks", "a number is written in more than %1 characters")
                        .arg(kKeptChars));
            }
            const char *from = value.startsWith('+') ? value.data() + 1 : value.data();
            const auto [end, error] = std::from_chars(from, value.data() + value.size(), out.number);
            if (error != std::errc() || end != value.data() + value.size()) {
                return cellDamaged(
                    QCoreApplication::translate("Workbooks", "the number \"%1\" cannot be read")
                        .arg(QString::fromUtf8(value.left(64))));
            }
            out.kind = CellValue::Kind::Number;
            if (p.style >= 0) {
                const std::optional<bool> date = file_->isDateStyle(p.style);
                if (!date) {
                    cellFailure_ = file_->failure;
                    return std::nullopt;
                }
                if (*date) {
                    out.kind = CellValue::Kind::Date;
                    if (file_->date1904) {
                        out.number += kDays1904;
                    }
                }
            }
        } else {
            return cellDamaged(
                QCoreApplication::translate("Workbooks", "the cell type \"%1\" is none a workbook has")
                    .arg(QString::fromUtf8(type.left(32))));
        }
        return out;
    }

    // The text of a shared string. When the workbook's shared strings are too
    // many to hold, a first pass through the sheet finds the ones the column uses
    // and only those are kept.
    std::optional<QString> sharedText(int index) const {
        if (file_->holdsAllSharedStrings()) {
            std::optional<QString> text = file_->sharedString(index);
            if (!text && !file_->sharedStringsReadable()) {
                cellFailure_ = file_->failure;
            } else if (!text) {
                cellDamaged(
                    QCoreApplication::translate("Workbooks", "shared string %1 is not in its table of %2")
                        .arg(index)
                        .arg(file_->sharedStringCount()));
            }
            return text;
        }
        if (!file_->keepsFor(part_, column_)) {
            QSet<int> wanted;
            XlsxSheet scout(file_, part_);
            scout.collect_ = &wanted;
            scout.restart(column_);
            if (!scout.parseThrough(std::numeric_limits<int>::max())) {
                cellFailure_ = scout.failure_;
                return std::nullopt;
            }
            if (!file_->keepSharedStrings(wanted, part_, column_)) {
                cellFailure_ = file_->failure;
                return std::nullopt;
            }
        }
        std::optional<QString> text = file_->keptString(index);
        if (!text) {
            cellDamaged(
                QCoreApplication::translate("Workbooks", "shared string %1 is not in its table").arg(index));
        }
        return text;
    }

    std::shared_ptr<XlsxFile> file_;
    QString part_;
    mutable QSet<int> *collect_ = nullptr;  // a first pass: the column's shared string indexes go here
    mutable int column_ = 0;
    mutable std::unique_ptr<XmlScanner> scanner_;
    mutable std::map<int, std::optional<CellValue>> cells_;
    mutable std::map<int, ReadFailure> cellFailures_;  // why the cells kept as nullopt cannot be read
    mutable ReadFailure cellFailure_;                  // why the cell being converted cannot be
    mutable ReadFailure failure_;
    mutable int keptFrom_ = 0;  // the cells of the rows above were let go
    mutable int parsedThrough_ = 0;
    mutable int row_ = 0;
    mutable int cellColumn_ = 0;
    mutable bool inSheetData_ = false;
    mutable bool ended_ = false;
    mutable bool broken_ = false;
    mutable Pending pending_;
};

struct SheetEntry {
    QString name;
    QString part;        // empty when the sheet is no worksheet (a chart sheet, a macro sheet)
    bool chart = false;  // a chart sheet
};

class XlsxBook : public Workbook {
public:
    XlsxBook(std::shared_ptr<XlsxFile> file, std::vector<SheetEntry> sheets)
        : file_(std::move(file)), sheets_(std::move(sheets)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        std::vector<QString> names;
        for (const SheetEntry &s : sheets_) {
            names.push_back(s.name);
        }
        failure_ = {};
        const std::optional<std::size_t> index = findSheet(names, name);
        if (!index) {
            return nullptr;
        }
        const SheetEntry &entry = sheets_[*index];
        if (entry.chart) {
            failure_ = {
                ReadFailure::Kind::Unsupported,
                QCoreApplication::translate("Workbooks", "chart sheets (\"%1\" is one)").arg(entry.name)};
            return nullptr;
        }
        if (entry.part.isEmpty()) {
            failure_ = {
                ReadFailure::Kind::Unsupported,
                QCoreApplication::translate("Workbooks", "sheets other than worksheets (\"%1\" is one)")
                    .arg(entry.name)};
            return nullptr;
        }
        if (!file_->package->has(entry.part)) {
            failure_ = file_->package->failureOf(entry.part);
            return nullptr;
        }
        return std::make_unique<XlsxSheet>(file_, entry.part);
    }

    ReadFailure failure() const override { return failure_; }

    QStringList sheetNames() const override {
        QStringList names;
        for (const SheetEntry &s : sheets_) {
            names.append(s.name);
        }
        return names;
    }

private:
    std::shared_ptr<XlsxFile> file_;
    std::vector<SheetEntry> sheets_;
    ReadFailure failure_;
};

// The workbook part named by the package's relationships ("xl/workbook.xml").
QString workbookPart(const ZipPackage &package, ReadFailure &failure) {
    const QString member = relationshipsPartOf(QString());
    const std::optional<std::vector<Relationship>> rels =
        readRelationships(package, member, QString(), failure);
    if (!rels) {
        return {};
    }
    const Relationship *main = findType(*rels, QLatin1String("/officeDocument"));
    if (!main) {
        failure = {ReadFailure::Kind::NotWorkbook,
                   QCoreApplication::translate("Workbooks", "a zip package without a workbook part")};
        return {};
    }
    return main->target;
}

// The sheet list of the workbook part, in order, and its date system.
std::optional<std::vector<SheetEntry>> readSheetList(XlsxFile &file, const QString &workbook,
                                                     const std::vector<Relationship> &rels,
                                                     ReadFailure &failure) {
    std::unique_ptr<ZipPackage::Stream> in = file.package->stream(workbook);
    if (!in) {
        failure = file.package->failureOf(workbook);
        return std::nullopt;
    }
    XmlScanner xml(std::move(in));
    std::vector<SheetEntry> sheets;
    ListBudget budget(QCoreApplication::translate("Workbooks", "the sheet list of %1").arg(workbook));
    for (;;) {
        switch (xml.next()) {
            case XmlScanner::Token::Start:
                if (isText(xml.name(), "workbookPr")) {
                    const QByteArrayView v = xml.attribute("date1904");
                    file.date1904 =
                        isText(v, "1") || v.toByteArray().compare("true", Qt::CaseInsensitive) == 0;
                } else if (isText(xml.name(), "sheet")) {
                    SheetEntry entry;
                    entry.name = unescapeText(decodeXml(xml.attribute("name")));
                    // The relationship's id is the attribute "id" of the relationships' namespace.
                    QString id;
                    qsizetype at = 0;
                    QByteArrayView name;
                    QByteArrayView value;
                    while (xml.nextAttribute(at, name, value)) {
                        if (name.endsWith(":id")) {
                            id = decodeXml(value);
                        }
                    }
                    for (const Relationship &r : rels) {
                        if (r.id == id && endsWith(r.type, QLatin1String("/worksheet"))) {
                            entry.part = r.target;
                        } else if (r.id == id && endsWith(r.type, QLatin1String("/chartsheet"))) {
                            entry.chart = true;
                        }
                    }
                    if (!budget.take(entry.name.size() + entry.part.size(), failure)) {
                        return std::nullopt;
                    }
                    sheets.push_back(std::move(entry));
                }
                break;
            case XmlScanner::Token::End:
            case XmlScanner::Token::Text:
                break;
            case XmlScanner::Token::Done:
                // A workbook whose sheet list is empty is no workbook to import from.
                if (sheets.empty()) {
                    failure = {ReadFailure::Kind::Damaged,
                               QCoreApplication::translate("Workbooks", "%1 lists no sheet").arg(workbook)};
                    return std::nullopt;
                }
                return sheets;
            case XmlScanner::Token::Broken:
                failure = scanFailure(xml, workbook);
                return std::nullopt;
        }
    }
}

}  // namespace

std::unique_ptr<Workbook> openXlsx(const QString &path, const ReadLimits &limits, ReadFailure &failure) {
    auto file = std::make_shared<XlsxFile>();
    file->package = ZipPackage::open(path, limits.partBytes);
    if (!file->package) {
        failure = {ReadFailure::Kind::Damaged,
                   QCoreApplication::translate("Workbooks", "the zip archive's directory is damaged")};
        return nullptr;
    }
    const QString workbook = workbookPart(*file->package, failure);
    if (workbook.isEmpty()) {
        return nullptr;
    }
    const std::optional<std::vector<Relationship>> rels =
        readRelationships(*file->package, relationshipsPartOf(workbook), workbook, failure);
    if (!rels) {
        return nullptr;
    }
    if (const Relationship *strings = findType(*rels, QLatin1String("/sharedStrings"))) {
        file->sharedStringsPart = strings->target;
    }
    if (const Relationship *styles = findType(*rels, QLatin1String("/styles"))) {
        file->stylesPart = styles->target;
    }
    std::optional<std::vector<SheetEntry>> sheets = readSheetList(*file, workbook, *rels, failure);
    if (!sheets) {
        return nullptr;
    }
    return std::make_unique<XlsxBook>(std::move(file), std::move(*sheets));
}

}  // namespace tarnwick::workbooks
