// Comma-separated text files read as a one-sheet workbook of text cells.
#include <QFileInfo>
#include <QStringDecoder>
#include <vector>

#include "workbooks/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

using Rows = std::vector<std::vector<QString>>;

// UTF-16 when a byte order mark says so; UTF-8 (with or without its mark); anything
// that is not valid UTF-8 is taken as Windows-1252, the code page such files
// usually come in.
QString decode(const QByteArray &content) {
    QString text;
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(content.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        text = utf16.decode(QByteArrayView(content).sliced(2));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(content);
        if (utf8.hasError()) {
            QStringDecoder ansi("windows-1252");
            text = ansi.isValid() ? QString(ansi.decode(content)) : QString::fromLatin1(content);
        }
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// The separator named by a first line "sep=;", as spreadsheet programs write it;
// otherwise the most frequent of ",", ";" and tab outside quotes over the first
// lines (a first line may be a lone heading); "," when there is none.
QChar detectSeparator(QString &text) {
    if (text.size() >= 5 && text.startsWith(QLatin1String("sep="), Qt::CaseInsensitive) &&
        (text.size() == 5 || text[5] == u'\r' || text[5] == u'\n')) {
        const QChar separator = text[4];
        qsizetype skip = 5;
        if (skip < text.size() && text[skip] == u'\r') {
            ++skip;
        }
        if (skip < text.size() && text[skip] == u'\n') {
            ++skip;
        }
        text.remove(0, skip);
        return separator;
    }
    constexpr int kLines = 20;
    int commas = 0, semicolons = 0, tabs = 0, lines = 0;
    bool quoted = false;
    for (QChar ch : text) {
        if (ch == u'"') {
            quoted = !quoted;
        } else if (!quoted && ch == u'\n' && ++lines == kLines) {
            break;
        } else if (!quoted && ch == u',') {
            ++commas;
        } else if (!quoted && ch == u';') {
            ++semicolons;
        } else if (!quoted && ch == u'\t') {
            ++tabs;
        }
    }
    if (semicolons > commas && semicolons >= tabs) {
        return u';';
    }
    if (tabs > commas && tabs > semicolons) {
        return u'\t';
    }
    return u',';
}

// Fields may be quoted with '"' (a doubled '"' inside stands for one) and then
// hold separators and line breaks; lines end with CR LF, LF or CR.
Rows parse(const QString &text, QChar separator) {
    Rows rows;
    std::vector<QString> row;
    QString field;
    bool quoted = false;
    bool any = false;  // something seen on the current line
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        if (ch == u'"') {
            quoted = true;
            any = true;
        } else if (ch == separator) {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') {
                ++i;
            }
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += ch;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

class CsvSheet : public Worksheet {
public:
    explicit CsvSheet(std::shared_ptr<const Rows> rows) : rows_(std::move(rows)) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        CellValue value;
        const auto r = static_cast<std::size_t>(row - 1);
        const auto c = static_cast<std::size_t>(*column - 1);
        if (r < rows_->size() && c < (*rows_)[r].size() && !(*rows_)[r][c].isEmpty()) {
            value.kind = CellValue::Kind::Text;
            value.text = (*rows_)[r][c];
        }
        return value;
    }

private:
    std::shared_ptr<const Rows> rows_;
};

class CsvBook : public Workbook {
public:
    CsvBook(QString name, std::shared_ptr<const Rows> rows)
        : name_(std::move(name)), rows_(std::move(rows)) {}

    // Named after the file; "Sheet1" as well, since the name is nowhere to be seen.
    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        if (!sameSheetName(name, name_) && !sameSheetName(name, QStringLiteral("Sheet1"))) {
            return nullptr;
        }
        return std::make_unique<CsvSheet>(rows_);
    }

private:
    QString name_;
    std::shared_ptr<const Rows> rows_;
};

}  // namespace

std::unique_ptr<Workbook> openCsv(const QString &path, const QByteArray &content) {
    QString text = decode(content);
    const QChar separator = detectSeparator(text);
    auto rows = std::make_shared<const Rows>(parse(text, separator));
    return std::make_unique<CsvBook>(QFileInfo(path).completeBaseName(), std::move(rows));
}

}  // namespace tarnwick::workbooks
