// Comma-separated text files read as a one-sheet workbook of text cells. The file is
// read as a stream, only as far as the rows asked for, keeping one column.
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>
#include <deque>
#include <vector>

#include "workbooks/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

constexpr qint64 kChunk = 256 * 1024;

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// UTF-16 when a byte order mark says so; UTF-8 (with or without its mark) when the
// whole file is valid UTF-8; otherwise Windows-1252, the code page such files
// usually come in.
Encoding detectEncoding(QFile &file) {
    const QByteArray head = file.peek(2);
    if (head.startsWith("\xFF\xFE")) {
        return Encoding::Utf16LE;
    }
    if (head.startsWith("\xFE\xFF")) {
        return Encoding::Utf16BE;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    std::vector<QChar> buffer(kChunk + 4);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            break;
        }
        utf8.appendToBuffer(buffer.data(), chunk);
        if (utf8.hasError()) {
            return Encoding::Windows1252;
        }
    }
    return Encoding::Utf8;
}

QStringDecoder makeDecoder(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf16LE:
            return QStringDecoder(QStringDecoder::Utf16LE);
        case Encoding::Utf16BE:
            return QStringDecoder(QStringDecoder::Utf16BE);
        case Encoding::Windows1252: {
            QStringDecoder ansi("windows-1252");
            return ansi.isValid() ? std::move(ansi) : QStringDecoder(QStringDecoder::Latin1);
        }
        case Encoding::Utf8:
            break;
    }
    return QStringDecoder(QStringDecoder::Utf8);
}

// Fields may be quoted with '"' (a doubled '"' inside stands for one) and then hold
// separators and line breaks; lines end with CR LF, LF or CR. Excel's ="0712345678"
// (a text kept from being read as a number) is its text. Fed text piece by piece;
// keeps the text of one column and counts the fields of every line.
class CsvParser {
public:
    CsvParser(QChar separator, int keptColumn) : separator_(separator), kept_(keptColumn) {}

    // Hands each finished line to onLine(fieldCount, keptText); stops early when it
    // returns false (then false).
    template <typename OnLine>
    bool feed(QStringView text, OnLine &&onLine) {
        for (const QChar ch : text) {
            if (skipLineFeed_) {
                skipLineFeed_ = false;
                if (ch == u'\n') {
                    continue;
                }
            }
            if (quoted_) {
                if (quoteSeen_) {
                    quoteSeen_ = false;
                    if (ch == u'"') {
                        append(u'"');
                        continue;
                    }
                    quoted_ = false;  // the closing quote; this character is outside
                } else {
                    if (ch == u'"') {
                        quoteSeen_ = true;
                    } else {
                        append(ch);
                    }
                    continue;
                }
            }
            if (ch == u'"') {
                if (fieldChars_ == 1 && equalsFirst_) {
                    equalsQuote_ = true;  // ="…"
                }
                quoted_ = true;
                any_ = true;
            } else if (ch == separator_) {
                endField();
                any_ = true;
            } else if (ch == u'\r' || ch == u'\n') {
                skipLineFeed_ = ch == u'\r';
                endField();
                const bool go = onLine(fields_, std::move(keptText_));
                keptText_.clear();
                fields_ = 0;
                any_ = false;
                if (!go) {
                    return false;
                }
            } else {
                if (fieldChars_ == 0 && ch == u'=') {
                    equalsFirst_ = true;
                }
                append(ch);
                any_ = true;
            }
        }
        return true;
    }

    // The last line when it has no line end.
    template <typename OnLine>
    void finish(OnLine &&onLine) {
        quoteSeen_ = false;
        if (any_ || fieldChars_ > 0) {
            endField();
            onLine(fields_, std::move(keptText_));
        }
    }

private:
    void append(QChar ch) {
        ++fieldChars_;
        if (fields_ + 1 != kept_) {
            return;
        }
        if (field_.size() < kCellChars) {  // longer: cut short, as cutLongText() cuts
            field_.append(ch);
        } else {
            cut_ = true;
        }
    }
    void endField() {
        ++fields_;
        if (fields_ == kept_) {
            if (equalsQuote_ && field_.startsWith(u'=')) {
                field_.remove(0, 1);
            } else if (field_.size() >= 3 && field_.startsWith(QLatin1String("=\"")) &&
                       field_.endsWith(u'"')) {
                field_ = field_.mid(2, field_.size() - 3);  // "=""0712345678""" as quoted by some writers
            }
            if (cut_) {
                field_.append(QChar(0x2026));
            }
            keptText_ = std::move(field_);
        }
        field_.clear();
        fieldChars_ = 0;
        cut_ = false;
        equalsFirst_ = false;
        equalsQuote_ = false;
    }

    QChar separator_;
    int kept_;  // the column kept, from 1; 0 for none
    QString field_;
    QString keptText_;
    int fields_ = 0;
    qsizetype fieldChars_ = 0;
    bool quoted_ = false;
    bool quoteSeen_ = false;
    bool skipLineFeed_ = false;
    bool any_ = false;
    bool cut_ = false;
    bool equalsFirst_ = false;
    bool equalsQuote_ = false;
};

// Where the rows start and how they are separated.
struct CsvLayout {
    Encoding encoding = Encoding::Utf8;
    QChar separator = u',';
    qsizetype skipChars = 0;  // a byte order mark and a "sep=" line
};

// The separator named by a first line "sep=;", as spreadsheet programs write it;
// otherwise the one of ",", ";" and tab that gives the most of the first lines the
// same number of fields (more than one), "," when none does.
CsvLayout detectLayout(QFile &file) {
    CsvLayout layout;
    layout.encoding = detectEncoding(file);
    file.seek(0);
    QStringDecoder decoder = makeDecoder(layout.encoding);
    QString sample = decoder.decode(file.read(64 * 1024));
    if (sample.startsWith(QChar(0xFEFF))) {
        layout.skipChars = 1;
    }
    const QStringView text = QStringView(sample).mid(layout.skipChars);
    if (text.size() >= 5 && text.startsWith(QLatin1String("sep="), Qt::CaseInsensitive) &&
        (text.size() == 5 || text[5] == u'\r' || text[5] == u'\n')) {
        layout.separator = text[4];
        qsizetype skip = 5;
        if (skip < text.size() && text[skip] == u'\r') {
            ++skip;
        }
        if (skip < text.size() && text[skip] == u'\n') {
            ++skip;
        }
        layout.skipChars += skip;
        return layout;
    }
    constexpr int kLines = 50;
    int best = 0;
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        std::array<int, 64> lines{};  // by field count
        int seen = 0;
        CsvParser parser(candidate, 0);
        const auto count = [&](int fields, QString &&) {
            if (fields > 1) {
                ++lines[std::size_t(std::min(fields, 63))];
            }
            return ++seen < kLines;
        };
        if (parser.feed(text, count) && file.atEnd()) {
            parser.finish(count);
        }
        const int most = *std::max_element(lines.begin(), lines.end());
        if (most > best) {
            best = most;
            layout.separator = candidate;
        }
    }
    return layout;
}

class CsvSheet : public Worksheet {
public:
    CsvSheet(QString path, CsvLayout layout) : path_(std::move(path)), layout_(layout) {}

    std::optional<CellValue> cell(int row, const QString &columnLetters) const override {
        const std::optional<int> column = columnNumber(columnLetters);
        if (row < 1 || !column) {
            return std::nullopt;
        }
        // Rows before the ones kept are read again from the start.
        if (*column != column_ || !parser_ || row < firstKept_) {
            if (!restart(*column)) {
                return std::nullopt;
            }
        }
        if (!readUpTo(row)) {
            return std::nullopt;
        }
        CellValue value;
        // A reader goes down the column: the rows above this one are let go.
        while (firstKept_ < row && !texts_.empty()) {
            texts_.pop_front();
            ++firstKept_;
        }
        const auto r = static_cast<std::size_t>(row - firstKept_);
        if (r < texts_.size() && !texts_[r].isEmpty()) {
            value.kind = CellValue::Kind::Text;
            value.text = texts_[r];
        }
        return value;
    }

    bool emptyFrom(int row, const QString &columnLetters) const override {
        if (!cell(row, columnLetters)) {
            return false;  // the failure is cell()'s to tell
        }
        return ended_ && row > rowsRead();
    }

private:
    bool restart(int column) const {
        file_.close();
        file_.setFileName(path_);
        if (!file_.open(QIODevice::ReadOnly)) {
            return false;
        }
        decoder_ = makeDecoder(layout_.encoding);
        parser_ = std::make_unique<CsvParser>(layout_.separator, column);
        column_ = column;
        texts_.clear();
        firstKept_ = 1;
        pending_.clear();
        toSkip_ = layout_.skipChars;
        ended_ = false;
        return true;
    }

    // Reads on until the row is read or the file ends; false when it cannot be read.
    bool readUpTo(int row) const {
        const auto onLine = [&](int, QString &&text) {
            texts_.push_back(std::move(text));
            return rowsRead() < row;
        };
        while (!ended_ && rowsRead() < row) {
            if (!pending_.isEmpty()) {
                // The rest of a piece after the row asked before.
                const QString piece = std::move(pending_);
                pending_.clear();
                feedPiece(piece, row);
                continue;
            }
            const QByteArray bytes = file_.read(kChunk);
            if (bytes.isEmpty()) {
                if (file_.error() != QFileDevice::NoError) {
                    return false;
                }
                parser_->finish(onLine);
                ended_ = true;
                break;
            }
            QString piece = decoder_.decode(bytes);
            if (toSkip_ > 0) {
                const qsizetype n = std::min(toSkip_, piece.size());
                piece.remove(0, n);
                toSkip_ -= n;
            }
            feedPiece(piece, row);
        }
        return true;
    }

    // Feeds a piece of text, stopping after the row; what is left waits in pending_.
    void feedPiece(const QString &piece, int row) const {
        qsizetype used = 0;
        bool stopped = false;
        const auto onLine = [&](int, QString &&text) {
            texts_.push_back(std::move(text));
            return rowsRead() < row;
        };
        // Line by line so that the rest of the piece can wait.
        while (used < piece.size() && !stopped) {
            qsizetype end = used;
            while (end < piece.size() && piece[end] != u'\n' && piece[end] != u'\r') {
                ++end;
            }
            end = std::min(end + 1, piece.size());
            stopped = !parser_->feed(QStringView(piece).mid(used, end - used), onLine);
            used = end;
        }
        if (used < piece.size()) {
            pending_ = piece.mid(used);
        }
    }

    QString path_;
    CsvLayout layout_;
    mutable QFile file_;
    mutable QStringDecoder decoder_;
    mutable std::unique_ptr<CsvParser> parser_;
    mutable int column_ = 0;
    int rowsRead() const { return firstKept_ - 1 + int(texts_.size()); }

    mutable std::deque<QString> texts_;  // the kept column, by row from firstKept_
    mutable int firstKept_ = 1;
    mutable QString pending_;
    mutable qsizetype toSkip_ = 0;
    mutable bool ended_ = false;
};

class CsvBook : public Workbook {
public:
    CsvBook(QString path, CsvLayout layout)
        : path_(std::move(path)), name_(QFileInfo(path_).completeBaseName()), layout_(layout) {}

    // Named after the file; "Sheet1" as well, since the name is nowhere to be seen.
    std::unique_ptr<Worksheet> sheet(const QString &name) override {
        if (!sameSheetName(name, name_) && !sameSheetName(name, QStringLiteral("Sheet1"))) {
            return nullptr;
        }
        return std::make_unique<CsvSheet>(path_, layout_);
    }

    QStringList sheetNames() const override { return {name_}; }

private:
    QString path_;
    QString name_;
    CsvLayout layout_;
};

}  // namespace

std::unique_ptr<Workbook> openCsv(const QString &path, ReadFailure &failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = {ReadFailure::Kind::Damaged, file.errorString()};
        return nullptr;
    }
    const CsvLayout layout = detectLayout(file);
    return std::make_unique<CsvBook>(path, layout);
}

}  // namespace tarnwick::workbooks
