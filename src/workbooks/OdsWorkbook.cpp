// OpenDocument spreadsheets (.ods), read from content.xml of the zip package as a
// stream: the sheet asked for, only the column asked for, only as far as the rows
// asked for. Cells say their kind themselves (office:value-type).
#include <QXmlStreamReader>
#include <limits>
#include <map>

#include "workbooks/WorkbookFormats.h"
#include "workbooks/ZipPackage.h"

namespace tarnwick::workbooks {

namespace {

const QString kContent = QStringLiteral("content.xml");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

bool isErrorCode(const QString &text) {
    static const QStringList codes{"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    return codes.contains(text);
}

// A cell's text longer than this is no number: it is kept cut short.
constexpr qsizetype kCellChars = 4096;

int repeatCount(QStringView value, int most) {
    if (value.isEmpty()) {
        return 1;
    }
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < 1) {
        return 1;
    }
    return static_cast<int>(std::min<qlonglong>(n, most));
}

// Feeds a content.xml stream into an XML reader piece by piece.
class ContentStream {
public:
    bool open(const ZipPackage &package) {
        xml_.clear();
        stream_ = package.stream(kContent);
        return stream_ != nullptr;
    }
    // The next token; Invalid when the part is damaged, cut short or too large.
    QXmlStreamReader::TokenType next() {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token != QXmlStreamReader::Invalid ||
                xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
                return token;
            }
            const QByteArray piece = stream_->next();
            if (piece.isEmpty()) {
                return QXmlStreamReader::Invalid;
            }
            xml_.addData(piece);
        }
    }
    QXmlStreamReader &xml() { return xml_; }
    void close() { stream_.reset(); }

private:
    std::unique_ptr<ZipPackage::Stream> stream_;
    QXmlStreamReader xml_;
};

class OdsSheet : public Worksheet {
public:
    OdsSheet(std::shared_ptr<ZipPackage> package, int table) : package_(std::move(package)), table_(table) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        if (*column != column_ || (!started_ && !ended_)) {
            restart(*column);
        }
        while (!broken_ && !ended_ && parsedThrough_ < row) {
            step();
        }
        if (ended_) {
            in_.close();
        }
        if (broken_) {
            return std::nullopt;
        }
        const auto found = cells_.upper_bound(row);
        if (found == cells_.begin()) {
            return CellValue{};
        }
        const auto &[first, span] = *std::prev(found);
        (void)first;
        return row <= span.first ? span.second : std::optional<CellValue>(CellValue{});
    }

    bool emptyFrom(int row, const QString &columnLetters) const override {
        if (!cell(row, columnLetters)) {
            return false;  // the failure is cell()'s to tell
        }
        return ended_ && (cells_.empty() || cells_.rbegin()->second.first < row);
    }

private:
    void restart(int column) const {
        column_ = column;
        cells_.clear();
        parsedThrough_ = row_ = 0;
        tablesSeen_ = 0;
        skipping_ = 0;
        depth_ = 0;
        inTable_ = ended_ = broken_ = false;
        started_ = true;
        cellColumn_ = 0;
        if (!in_.open(*package_)) {
            broken_ = true;
        }
    }

    void step() const {
        QXmlStreamReader &xml = in_.xml();
        const QXmlStreamReader::TokenType token = in_.next();
        if (token == QXmlStreamReader::Invalid) {
            broken_ = true;
            return;
        }
        if (token == QXmlStreamReader::EndDocument) {
            broken_ = !inTable_;  // the table was never found
            ended_ = true;
            parsedThrough_ = std::numeric_limits<int>::max();
            return;
        }
        const QStringView name = xml.name();
        if (!inTable_) {
            if (skipping_ > 0) {  // inside a table before the one asked for
                skipping_ += token == QXmlStreamReader::StartElement ? 1 : 0;
                skipping_ -= token == QXmlStreamReader::EndElement ? 1 : 0;
            } else if (token == QXmlStreamReader::StartElement && name == QLatin1String("table")) {
                if (tablesSeen_++ == table_) {
                    inTable_ = true;
                    depth_ = 0;
                } else {
                    skipping_ = 1;
                }
            }
            return;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth_;
            if (name == QLatin1String("table-row")) {
                rowSpan_ = repeatCount(xml.attributes().value(kTable, QLatin1String("number-rows-repeated")),
                                       kMaxRows);
                cellColumn_ = 0;
            } else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
                takeCell();
                --depth_;  // takeCell() read up to the cell's end
            } else if (name == QLatin1String("table")) {
                broken_ = true;  // tables inside tables: not a spreadsheet's content
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth_ == 0) {  // the table's end
                ended_ = true;
                parsedThrough_ = std::numeric_limits<int>::max();
                return;
            }
            --depth_;
            if (name == QLatin1String("table-row")) {
                row_ = static_cast<int>(std::min<qint64>(qint64(row_) + rowSpan_, kMaxRows));
                parsedThrough_ = row_;
            }
        }
    }

    // Reads one cell element to its end; keeps it when it covers the column.
    void takeCell() const {
        QXmlStreamReader &xml = in_.xml();
        const QXmlStreamAttributes a = xml.attributes();
        const int span = repeatCount(a.value(kTable, QLatin1String("number-columns-repeated")), kMaxColumns);
        const int firstColumn = cellColumn_ + 1;
        cellColumn_ = std::min(cellColumn_ + span, kMaxColumns + 1);
        const bool wanted = column_ >= firstColumn && column_ <= cellColumn_;
        const QString type = a.value(kOffice, QLatin1String("value-type")).toString();
        // LibreOffice's own kind beside it tells a failed formula ("error").
        QString calcType;
        for (const QXmlStreamAttribute &attribute : a) {
            if (attribute.name() == QLatin1String("value-type") && attribute.namespaceUri() != kOffice) {
                calcType = attribute.value().toString();
            }
        }
        const bool formula = a.hasAttribute(kTable, QLatin1String("formula"));
        CellValue value;
        QString shown;  // kept only for the column asked for, and cut short
        bool cut = false;
        const auto show = [&](QStringView more) {
            if (!wanted || cut) {
                return;
            }
            if (shown.size() + more.size() > kCellChars) {
                shown += more.left(kCellChars - shown.size());
                shown += QChar(0x2026);  // a mark no number has
                cut = true;
                return;
            }
            shown += more;
        };
        int paragraphs = 0;
        int annotation = 0;
        // The cell's shown text: its paragraphs, with spaces, tabs and line breaks.
        for (int depth = 1; depth > 0 && !broken_;) {
            const QXmlStreamReader::TokenType token = in_.next();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
                broken_ = true;
                return;
            }
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                const QStringView name = xml.name();
                if (name == QLatin1String("annotation")) {
                    ++annotation;
                } else if (annotation == 0 && name == QLatin1String("p") && paragraphs++ > 0) {
                    show(u"\n");
                } else if (annotation == 0 && name == QLatin1String("s") && wanted) {
                    show(QString(repeatCount(xml.attributes().value(kText, QLatin1String("c")), 1000), u' '));
                } else if (annotation == 0 && name == QLatin1String("tab")) {
                    show(u"\t");
                } else if (annotation == 0 && name == QLatin1String("line-break")) {
                    show(u"\n");
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
                if (xml.name() == QLatin1String("annotation")) {
                    --annotation;
                }
            } else if (token == QXmlStreamReader::Characters && annotation == 0) {
                show(xml.text());
            }
        }
        if (!wanted) {
            return;
        }
        if (calcType == QLatin1String("error")) {
            value.kind = CellValue::Kind::Error;
            value.text = shown;
        } else if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
                   type == QLatin1String("currency")) {
            bool ok = false;
            value.number = a.value(kOffice, QLatin1String("value")).toDouble(&ok);
            value.kind = ok ? CellValue::Kind::Number : CellValue::Kind::Error;
        } else if (type == QLatin1String("date")) {
            value.kind = CellValue::Kind::Date;
            value.text = a.value(kOffice, QLatin1String("date-value")).toString();
        } else if (type == QLatin1String("time")) {
            value.kind = CellValue::Kind::Date;
            value.text = a.value(kOffice, QLatin1String("time-value")).toString();
        } else if (type == QLatin1String("boolean")) {
            value.kind = CellValue::Kind::Boolean;
            const QStringView b = a.value(kOffice, QLatin1String("boolean-value"));
            value.number = (b == QLatin1String("true") || b == QLatin1String("1")) ? 1.0 : 0.0;
        } else if (type == QLatin1String("string")) {
            value.kind = CellValue::Kind::Text;
            value.text = a.hasAttribute(kOffice, QLatin1String("string-value"))
                             ? a.value(kOffice, QLatin1String("string-value")).toString()
                             : shown;
            // A formula's failure stored as its text, as gnumeric writes it.
            if (formula && isErrorCode(value.text)) {
                value.kind = CellValue::Kind::Error;
            }
        } else if (formula) {
            value.kind = CellValue::Kind::Error;  // a formula without a stored result
        }
        if (value.kind != CellValue::Kind::Empty) {
            const int first = row_ + 1;
            const int last = static_cast<int>(std::min<qint64>(qint64(row_) + rowSpan_, kMaxRows));
            cells_[first] = {last, value};
        }
    }

    std::shared_ptr<ZipPackage> package_;
    int table_;
    mutable ContentStream in_;
    mutable int column_ = 0;
    mutable std::map<int, std::pair<int, CellValue>> cells_;  // first row → (last row, value)
    mutable int parsedThrough_ = 0;
    mutable int row_ = 0;  // rows before the current row element
    mutable int rowSpan_ = 1;
    mutable int cellColumn_ = 0;
    mutable int tablesSeen_ = 0;
    mutable int depth_ = 0;
    mutable int skipping_ = 0;
    mutable bool inTable_ = false;
    mutable bool started_ = false;
    mutable bool ended_ = false;
    mutable bool broken_ = false;
};

class OdsBook : public Workbook {
public:
    OdsBook(std::shared_ptr<ZipPackage> package, std::vector<QString> names)
        : package_(std::move(package)), names_(std::move(names)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        const std::optional<std::size_t> index = findSheet(names_, name);
        if (!index) {
            return nullptr;
        }
        return std::make_unique<OdsSheet>(package_, static_cast<int>(*index));
    }

private:
    std::shared_ptr<ZipPackage> package_;
    std::vector<QString> names_;
};

}  // namespace

std::unique_ptr<Workbook> openOds(const QString &path, const ReadLimits &limits) {
    std::shared_ptr<ZipPackage> package = ZipPackage::open(path, limits.partBytes);
    if (!package) {
        return nullptr;
    }
    // The sheet list: the names of the tables, in order, read through once.
    ContentStream in;
    if (!in.open(*package)) {
        return nullptr;
    }
    std::vector<QString> names;
    int depth = 0;
    int tableDepth = -1;
    for (;;) {
        const QXmlStreamReader::TokenType token = in.next();
        if (token == QXmlStreamReader::Invalid) {
            return nullptr;
        }
        if (token == QXmlStreamReader::EndDocument) {
            break;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (tableDepth < 0 && in.xml().name() == QLatin1String("table")) {
                names.push_back(in.xml().attributes().value(kTable, QLatin1String("name")).toString());
                tableDepth = depth;
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (depth == tableDepth) {
                tableDepth = -1;
            }
        }
    }
    if (names.empty()) {
        return nullptr;
    }
    return std::make_unique<OdsBook>(std::move(package), std::move(names));
}

}  // namespace tarnwick::workbooks
