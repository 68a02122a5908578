// OpenDocument spreadsheets (.ods), read from content.xml of the zip package as a
// stream: the sheet asked for, only the column asked for, only as far as the rows
// asked for. Cells say their kind themselves (office:value-type).
#include <QCoreApplication>
#include <QStringList>
#include <limits>
#include <map>

#include "workbooks/WorkbookFormats.h"
#include "workbooks/XmlScanner.h"
#include "workbooks/ZipPackage.h"

namespace tarnwick::workbooks {

namespace {

const QString kContent = QStringLiteral("content.xml");
const QByteArray kTableUri = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const QByteArray kOfficeUri = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const QByteArray kTextUri = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// The whole text must match, case included: "#N/A" is an error code, "#n/a" is not.
bool isErrorCode(const QString &text) {
    static const QStringList codes{"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    return codes.contains(text);
}

// How often a row or cell is repeated, from 1 to most. An absent attribute arrives here as an
// empty value and means once; "0", "-3" and "abc" also give 1, so positions always move forward.
int repeatCount(QByteArrayView value, int most) {
    if (value.isEmpty()) {
        return 1;
    }
    bool ok = false;
    const qlonglong n = value.toByteArray().trimmed().toLongLong(&ok);
    if (!ok || n < 1) {
        return 1;
    }
    // The count is capped while still 64 bits wide: "5000000000" with most 1048576 gives 1048576
    // instead of overflowing the int.
    return static_cast<int>(std::min<qlonglong>(n, most));
}

// The prefixes the document gives the OpenDocument namespaces, as its root element
// declares them (every producer declares them there); the usual ones otherwise.
struct Prefixes {
    QByteArray office = "office:";
    QByteArray table = "table:";
    QByteArray text = "text:";

    void learn(const XmlScanner &xml) {
        qsizetype at = 0;
        QByteArrayView name;
        QByteArrayView value;
        while (xml.nextAttribute(at, name, value)) {
            if (!name.startsWith("xmlns")) {
                continue;
            }
            // Six characters are "xmlns:", so "xmlns:table" gives "table:", colon included, ready
            // to be put before a local name. A bare "xmlns" gives an empty prefix.
            const QByteArray prefix = name.size() > 6 ? name.sliced(6).toByteArray() + ':' : QByteArray();
            if (value == kOfficeUri) {
                office = prefix;
            } else if (value == kTableUri) {
                table = prefix;
            } else if (value == kTextUri) {
                text = prefix;
            }
        }
    }
};

// The raw value of the attribute of that prefix and local name; nullopt when absent.
std::optional<QByteArrayView> attributeOf(const XmlScanner &xml, const QByteArray &prefix,
                                          QByteArrayView local) {
    // The size test makes the two partial matches an exact one without building the joined name:
    // "table:" and "name" match only the ten characters "table:name". The view returned does not
    // own its bytes, so use or copy it before asking the scanner for its next token.
    qsizetype at = 0;
    QByteArrayView name;
    QByteArrayView value;
    while (xml.nextAttribute(at, name, value)) {
        if (name.size() == prefix.size() + local.size() && name.startsWith(prefix) && name.endsWith(local)) {
            return value;
        }
    }
    return std::nullopt;
}

// An absent attribute and an empty one both give an empty string here; where the difference
// matters, keep the optional.
QString decoded(std::optional<QByteArrayView> raw) {
    return raw ? decodeXml(*raw) : QString();
}

// Each call starts a new pass from the beginning of the content. The failure is set only when
// nullptr is returned.
std::unique_ptr<XmlScanner> openContent(const ZipPackage &package, ReadFailure &failure) {
    std::unique_ptr<ZipPackage::Stream> in = package.stream(kContent);
    if (!in) {
        failure = package.failureOf(kContent);
        return nullptr;
    }
    return std::make_unique<XmlScanner>(std::move(in));
}

// One table, read forwards on demand. It keeps the values of a single column for all rows passed
// so far, so going back up in that column costs no reading, while another column starts the file
// again. The const methods change this state without a lock, so one sheet must not be used by two
// threads at once.
class OdsSheet : public Worksheet {
public:
    OdsSheet(std::shared_ptr<ZipPackage> package, int table) : package_(std::move(package)), table_(table) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        // The first call and each change of column start a new pass. A broken pass is not tried
        // again for the same column: later calls give nullopt at once and failure() keeps its
        // reason.
        if (*column != column_ || (!started_ && !ended_)) {
            restart(*column);
        }
        while (!broken_ && !ended_ && parsedThrough_ < row) {
            step();
        }
        // After the table's end nothing more is read, so the scanner can go; cells_ answers from
        // here on.
        if (ended_) {
            xml_.reset();
        }
        if (broken_) {
            return std::nullopt;
        }
        // Finds the last stored span that starts at or above the row. With rows 5 to 7 stored
        // under key 5, row 6 gives their value, while row 9 finds the same span, lies past its end
        // and is empty. Rows before the first span are empty too.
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
        // cell() has just read as far as this row, so ended_ tells whether the table stopped
        // before going past it. An earlier call may have reached the end already, so the last
        // stored span must also finish above the row: with values down to row 10, row 8 gives
        // false and row 11 true.
        return ended_ && (cells_.empty() || cells_.rbegin()->second.first < row);
    }

    ReadFailure failure() const override { return failure_; }

private:
    // Everything a pass has gathered must be reset here, or rows and tables would be counted on
    // from the old pass. The failure is cleared before openContent(), which may set it anew.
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
        failure_ = {};
        prefixes_ = Prefixes{};
        rootSeen_ = false;
        xml_ = openContent(*package_, failure_);
        broken_ = !xml_;
    }

    // Needs xml_ still open, because the reason comes from the scanner.
    void fail() const {
        broken_ = true;
        failure_ = scanFailure(*xml_, kContent);
    }

    // Takes one token and moves the state on; a cell is the exception, as takeCell() reads all of
    // it. cell() calls this until the row wanted is complete, the table ends or the pass breaks.
    void step() const {
        const XmlScanner::Token token = xml_->next();
        if (token == XmlScanner::Token::Broken) {
            fail();
            return;
        }
        if (token == XmlScanner::Token::Done) {
            if (!inTable_) {  // the table was never found
                broken_ = true;
                failure_ = {
                    ReadFailure::Kind::Damaged,
                    QCoreApplication::translate("Workbooks", "%1 ends before the sheet").arg(kContent)};
            }
            ended_ = true;
            // Counts every row as read, so cell() does not wait for rows the table does not have.
            parsedThrough_ = std::numeric_limits<int>::max();
            return;
        }
        // The first start tag is the root element. Its prefixes must be learnt before any table or
        // cell attribute is looked up.
        if (token == XmlScanner::Token::Start && !rootSeen_) {
            rootSeen_ = true;
            prefixes_.learn(*xml_);
        }
        const QByteArrayView name = xml_->name();
        if (!inTable_) {
            if (skipping_ > 0) {  // inside a table before the one asked for
                // Counts the open elements of the skipped table, which itself counts as 1; at 0
                // its end tag has been read. Tables nested in it are therefore not counted in
                // tablesSeen_, just as openOds() does not list them.
                skipping_ += token == XmlScanner::Token::Start ? 1 : 0;
                skipping_ -= token == XmlScanner::Token::End ? 1 : 0;
            } else if (token == XmlScanner::Token::Start && isText(name, "table")) {
                // Tables are counted from 0, in the same order as the names openOds() collected,
                // so table_ is an index into that list.
                if (tablesSeen_++ == table_) {
                    inTable_ = true;
                    depth_ = 0;
                } else {
                    skipping_ = 1;
                }
            }
            return;
        }
        if (token == XmlScanner::Token::Start) {
            ++depth_;
            if (isText(name, "table-row")) {
                // Must be known before the row's cells are read, since takeCell() stores each
                // value for the whole span.
                rowSpan_ = repeatCount(
                    attributeOf(*xml_, prefixes_.table, "number-rows-repeated").value_or(""), kMaxRows);
                cellColumn_ = 0;
            } else if (isText(name, "table-cell") || isText(name, "covered-table-cell")) {
                // Covered cells, hidden under a merged one, still take up columns; leaving them
                // out would shift every later cell to the left.
                takeCell();
                --depth_;  // takeCell() read up to the cell's end
            } else if (isText(name, "table")) {
                broken_ = true;  // tables inside tables: not a spreadsheet's content
                failure_ = {ReadFailure::Kind::Damaged,
                            QCoreApplication::translate("Workbooks", "%1 holds a table inside a table")
                                .arg(kContent)};
            }
        } else if (token == XmlScanner::Token::End) {
            if (depth_ == 0) {  // the table's end
                ended_ = true;
                parsedThrough_ = std::numeric_limits<int>::max();
                return;
            }
            --depth_;
            if (isText(name, "table-row")) {
                // A row counts as read only at its end tag, when its cells have all been seen.
                // With row_ 4 and a span of 3, rows 5 to 7 are done and row_ becomes 7. The sum is
                // made in 64 bits and stops at the most rows a sheet holds.
                row_ = static_cast<int>(std::min<qint64>(qint64(row_) + rowSpan_, kMaxRows));
                parsedThrough_ = row_;
            }
        }
    }

    // Reads one cell element to its end; keeps it when it covers the column.
    void takeCell() const {
        XmlScanner &xml = *xml_;
        const int span = repeatCount(
            attributeOf(xml, prefixes_.table, "number-columns-repeated").value_or(""), kMaxColumns);
        // With two columns passed and a span of 3, the cell covers columns 3 to 5.
        const int firstColumn = cellColumn_ + 1;
        // The cap is one past the last column: repeats cannot overflow the count, and cells beyond
        // the sheet's width never match a column asked for.
        cellColumn_ = std::min(cellColumn_ + span, kMaxColumns + 1);
        const bool wanted = column_ >= firstColumn && column_ <= cellColumn_;
        // The attributes are read before the scanner moves on; only for the column asked for.
        QByteArray type;
        QByteArray calcType;  // LibreOffice's own kind beside it tells a failed formula ("error")
        bool formula = false;
        QString number;
        QString dateValue;
        QString timeValue;
        QByteArray booleanValue;
        std::optional<QString> stringValue;
        if (wanted) {
            qsizetype at = 0;
            QByteArrayView name;
            QByteArrayView value;
            const auto is = [&](const QByteArray &prefix, QByteArrayView local) {
                return name.size() == prefix.size() + local.size() && name.startsWith(prefix) &&
                       name.endsWith(local);
            };
            while (xml.nextAttribute(at, name, value)) {
                if (is(prefixes_.office, "value-type")) {
                    type = value.toByteArray();
                } else if (name.endsWith(":value-type")) {
                    // The office value-type was taken by the branch above, so this is the one with
                    // another prefix. Swapping the two branches would put the ordinary type here.
                    calcType = value.toByteArray();
                } else if (is(prefixes_.table, "formula")) {
                    formula = true;
                } else if (is(prefixes_.office, "value")) {
                    number = decodeXml(value);
                } else if (is(prefixes_.office, "date-value")) {
                    dateValue = decodeXml(value);
                } else if (is(prefixes_.office, "time-value")) {
                    timeValue = decodeXml(value);
                } else if (is(prefixes_.office, "boolean-value")) {
                    booleanValue = value.toByteArray();
                } else if (is(prefixes_.office, "string-value")) {
                    stringValue = decodeXml(value);
                }
            }
        }
        QString shown;  // kept only for the column asked for, and cut short
        bool cut = false;
        // Adds to the shown text up to kCellChars and then ignores the rest. With 4090 characters
        // kept and 10 more coming, 6 are added, then the mark.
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
            // Cells of other columns are read to their end as well, or the next step() would start
            // in the middle of one. The depth starts at 1 for the cell itself and reaches 0 at its
            // end tag.
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::Broken) {
                fail();
                return;
            }
            if (token == XmlScanner::Token::Done) {
                broken_ = true;
                failure_ = {ReadFailure::Kind::Damaged,
                            QCoreApplication::translate("Workbooks", "%1 ends inside a cell").arg(kContent)};
                return;
            }
            if (token == XmlScanner::Token::Start) {
                ++depth;
                const QByteArrayView name = xml.name();
                if (isText(name, "annotation")) {
                    // A note attached to the cell has paragraphs of its own; while this is above
                    // 0, they stay out of the cell's text.
                    ++annotation;
                } else if (annotation == 0 && isText(name, "p") && paragraphs++ > 0) {
                    // A break goes between paragraphs, not before the first: "a" and "b" give
                    // "a\nb".
                    show(u"\n");
                } else if (annotation == 0 && isText(name, "s") && wanted) {
                    // One element stands for a run of spaces: a count of 3 gives three, no count
                    // gives one, and more than 1000 are cut to 1000.
                    show(
                        QString(repeatCount(attributeOf(xml, prefixes_.text, "c").value_or(""), 1000), u' '));
                } else if (annotation == 0 && isText(name, "tab")) {
                    show(u"\t");
                } else if (annotation == 0 && isText(name, "line-break")) {
                    show(u"\n");
                }
            } else if (token == XmlScanner::Token::End) {
                --depth;
                if (isText(xml.name(), "annotation")) {
                    --annotation;
                }
            } else if (token == XmlScanner::Token::Text && annotation == 0 && wanted && !cut) {
                show(decodeXml(xml.text(), xml.textIsRaw()));
            }
        }
        if (!wanted) {
            return;
        }
        CellValue value;
        // Tested before the ordinary type, which may call the same cell a string and would make
        // the error's text look like a value.
        if (calcType == "error") {
            value.kind = CellValue::Kind::Error;
            value.text = shown;
        } else if (type == "float" || type == "percentage" || type == "currency") {
            bool ok = false;
            value.number = number.toDouble(&ok);
            // A number that is missing or cannot be parsed makes the cell an error, not a 0.
            value.kind = ok ? CellValue::Kind::Number : CellValue::Kind::Error;
        } else if (type == "date") {
            value.kind = CellValue::Kind::Date;
            value.text = dateValue;
            cutLongText(value.text);
        } else if (type == "time") {
            // Times share the Date kind. As with dates, the text is the attribute's own form and
            // number stays 0, so callers have to read the text.
            value.kind = CellValue::Kind::Date;
            value.text = timeValue;
            cutLongText(value.text);
        } else if (type == "boolean") {
            value.kind = CellValue::Kind::Boolean;
            value.number = (booleanValue == "true" || booleanValue == "1") ? 1.0 : 0.0;
        } else if (type == "string") {
            value.kind = CellValue::Kind::Text;
            // The attribute wins over the shown paragraphs even when it is empty, which is why it
            // is kept as an optional.
            value.text = stringValue ? *stringValue : shown;
            cutLongText(value.text);
            // A formula's failure stored as its text, as gnumeric writes it.
            if (formula && isErrorCode(value.text)) {
                value.kind = CellValue::Kind::Error;
            }
        } else if (formula) {
            value.kind = CellValue::Kind::Error;  // a formula without a stored result
        }
        // Empty cells are not stored: cell() answers for a gap with an empty value, and
        // emptyFrom() relies on the last entry being a real one.
        if (value.kind != CellValue::Kind::Empty) {
            const int first = row_ + 1;
            const int last = static_cast<int>(std::min<qint64>(qint64(row_) + rowSpan_, kMaxRows));
            // One entry serves all repeats of the row: with row_ 4 and a span of 3, key 5 holds
            // last row 7. Rows only move forward, so spans do not overlap.
            cells_[first] = {last, value};
        }
    }

    std::shared_ptr<ZipPackage> package_;
    int table_;
    mutable std::unique_ptr<XmlScanner> xml_;
    mutable Prefixes prefixes_;
    mutable bool rootSeen_ = false;
    mutable int column_ = 0;
    mutable std::map<int, std::pair<int, CellValue>> cells_;  // first row → (last row, value)
    // The last row whose cells are all known; cell() may answer for rows up to here without
    // reading.
    mutable int parsedThrough_ = 0;
    mutable int row_ = 0;  // rows before the current row element
    mutable int rowSpan_ = 1;
    mutable int cellColumn_ = 0;
    mutable int tablesSeen_ = 0;
    // Open elements inside the table, not counting the table itself, so an end tag met at 0 is the
    // table's own.
    mutable int depth_ = 0;
    mutable int skipping_ = 0;
    mutable bool inTable_ = false;
    mutable bool started_ = false;
    mutable bool ended_ = false;
    mutable bool broken_ = false;
    mutable ReadFailure failure_;
};

// Holds the package and the sheet names in file order. A sheet shares ownership of the package, so
// it stays usable after the book is gone.
class OdsBook : public Workbook {
public:
    OdsBook(std::shared_ptr<ZipPackage> package, std::vector<QString> names)
        : package_(std::move(package)), names_(std::move(names)) {}

    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        const std::optional<std::size_t> index = findSheet(names_, name);
        if (!index) {
            return nullptr;
        }
        // Nothing is read yet: trouble with the content shows at the sheet's first cell() call.
        return std::make_unique<OdsSheet>(package_, static_cast<int>(*index));
    }

    QStringList sheetNames() const override { return QStringList(names_.begin(), names_.end()); }

private:
    std::shared_ptr<ZipPackage> package_;
    std::vector<QString> names_;
};

}  // namespace

// Opens the package and reads the whole content once, keeping only the table names. As the pass
// runs to the end, broken XML anywhere in it keeps the workbook from opening, even after the last
// sheet.
std::unique_ptr<Workbook> openOds(const QString &path, const ReadLimits &limits, ReadFailure &failure) {
    std::shared_ptr<ZipPackage> package = ZipPackage::open(path, limits.partBytes);
    if (!package) {
        failure = {ReadFailure::Kind::Damaged,
                   QCoreApplication::translate("Workbooks", "the zip archive's directory is damaged")};
        return nullptr;
    }
    // The sheet list: the names of the tables, in order, read through once.
    const std::unique_ptr<XmlScanner> xml = openContent(*package, failure);
    if (!xml) {
        return nullptr;
    }
    std::vector<QString> names;
    ListBudget budget(QCoreApplication::translate("Workbooks", "the sheet list of %1").arg(kContent));
    Prefixes prefixes;
    bool rootSeen = false;
    // The depth just outside the table being read, or -1 between tables.
    int tableDepth = -1;
    for (bool done = false; !done;) {
        switch (xml->next()) {
            case XmlScanner::Token::Broken:
                failure = scanFailure(*xml, kContent);
                return nullptr;
            case XmlScanner::Token::Done:
                done = true;
                break;
            case XmlScanner::Token::Start:
                if (!rootSeen) {
                    rootSeen = true;
                    prefixes.learn(*xml);
                }
                if (tableDepth < 0 && isText(xml->name(), "table")) {
                    // A table without a name is listed with an empty one. It must keep its place,
                    // because OdsSheet finds its table by position in this list.
                    QString name = decoded(attributeOf(*xml, prefixes.table, "name"));
                    if (!budget.take(name.size(), failure)) {
                        return nullptr;
                    }
                    names.push_back(std::move(name));
                    // A table that starts at depth 4 sets 3, and the end tag that brings the
                    // scanner back to 3 closes it. Until then, tables inside it are not listed.
                    tableDepth = xml->depth() - 1;
                }
                break;
            case XmlScanner::Token::End:
                if (xml->depth() == tableDepth) {
                    tableDepth = -1;
                }
                break;
            case XmlScanner::Token::Text:
                break;
        }
    }
    if (names.empty()) {
        failure = {ReadFailure::Kind::NotWorkbook,
                   QCoreApplication::translate("Workbooks", "an OpenDocument file without a spreadsheet")};
        return nullptr;
    }
    return std::make_unique<OdsBook>(std::move(package), std::move(names));
}

}  // namespace tarnwick::workbooks
