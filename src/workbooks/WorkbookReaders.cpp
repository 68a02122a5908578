/*
 * Chooses the parser for a workbook by the file's first bytes, whatever its name says, and words
 * the reasons for failing. A reader peeks at the file, closes it and hands the path on; a zip
 * archive is looked into once more to tell .ods from .xlsx. One failure record is passed down by
 * reference with the path, and the reader keeps it until its next open. The helpers for list
 * limits, long text and sheet names stand apart from this choice and serve the parsers.
 */
#include "workbooks/WorkbookReaders.h"

#include <QCoreApplication>
#include <QFile>

#include "workbooks/WorkbookFormats.h"
#include "workbooks/ZipPackage.h"

namespace tarnwick {

QString describeFailure(const ReadFailure &failure) {
    switch (failure.kind) {
        case ReadFailure::Kind::None:
            return {};
        case ReadFailure::Kind::NotWorkbook:
            return Workbooks::tr("the file is not a workbook: %1").arg(failure.detail);
        case ReadFailure::Kind::Unsupported:
            return Workbooks::tr("this program does not read %1").arg(failure.detail);
        case ReadFailure::Kind::Encrypted:
            return Workbooks::tr("the workbook is encrypted (%1)").arg(failure.detail);
        case ReadFailure::Kind::Damaged:
            return Workbooks::tr("the workbook is damaged: %1").arg(failure.detail);
        case ReadFailure::Kind::TooDeep:
            return Workbooks::tr("the workbook is nested too deeply: %1").arg(failure.detail);
        case ReadFailure::Kind::OverLimit:
            return Workbooks::tr("the workbook is over a limit: %1").arg(failure.detail);
    }
    return {};
}

namespace workbooks {

// Counts before it checks, so the entry that exactly reaches a limit still passes and the next one
// fails. Nothing is taken back on failure. Call it before storing the entry, as loadStyles() and
// readSheetList() do, and stop at false.
bool ListBudget::take(qsizetype chars, ReadFailure &failure) {
    ++entries_;
    chars_ += chars;
    if (entries_ > kMostListEntries) {
        failure = {ReadFailure::Kind::OverLimit,
                   QCoreApplication::translate("Workbooks", "%1 holds more than %2 entries")
                       .arg(what_)
                       .arg(kMostListEntries)};
        return false;
    }
    if (chars_ > kMostListChars) {
        failure = {ReadFailure::Kind::OverLimit,
                   QCoreApplication::translate("Workbooks", "%1 holds more than %2 characters")
                       .arg(what_)
                       .arg(kMostListChars)};
        return false;
    }
    return true;
}

// A cut text ends up kCellChars + 1 long, with the mark. Cutting it again leaves it the same but
// returns true once more.
bool cutLongText(QString &text) {
    if (text.size() <= kCellChars) {
        return false;
    }
    text.truncate(kCellChars);
    // The ellipsis keeps a cut run of digits from passing for a shorter number.
    text += QChar(0x2026);
    return true;
}

bool sameSheetName(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// An exact match anywhere wins over an earlier one that differs in case: with "data" and "Data",
// asking for "Data" gives 1, while "DATA" gives 0, the first that fits.
std::optional<std::size_t> findSheet(const std::vector<QString> &names, const QString &name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (sameSheetName(names[i], name)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace workbooks

namespace {

// Text when no byte is a control character other than tab, line feed, form feed
// and carriage return; text in UTF-16 is known by its byte order mark.
bool looksLikeText(const QByteArray &content) {
    // Must come before the byte test, since UTF-16 stores plain Latin letters with a zero byte
    // each.
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")) {
        return true;
    }
    const qsizetype n = std::min<qsizetype>(content.size(), 1 << 16);
    for (qsizetype i = 0; i < n; ++i) {
        // Where char is signed, a byte such as 0xE9 would be negative and count as a control
        // character.
        const auto c = static_cast<unsigned char>(content.at(i));
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
            return false;
        }
    }
    return true;
}

// A zip archive holds either an OpenDocument file (its "mimetype" member says
// which) or an Office Open XML package.
std::unique_ptr<Workbook> openZipped(const QString &path, const ReadLimits &limits, ReadFailure &failure) {
    // Only the short "mimetype" member is read through this package, so a small inflation limit
    // will do; openXlsx() opens the path again with the full one.
    const std::unique_ptr<workbooks::ZipPackage> package =
        workbooks::ZipPackage::open(path, std::min<qint64>(limits.partBytes, 4096));
    if (!package) {
        failure = {ReadFailure::Kind::Damaged,
                   QCoreApplication::translate("Workbooks", "the zip archive's directory is damaged")};
        return nullptr;
    }
    const std::optional<QByteArray> mimetype = package->read(QStringLiteral("mimetype"));
    // A prefix test, so "spreadsheet-template" passes too. It must precede the wider OpenDocument
    // test below, which would refuse spreadsheets.
    if (mimetype && mimetype->startsWith("application/vnd.oasis.opendocument.spreadsheet")) {
        return workbooks::openOds(path, limits, failure);
    }
    if (!mimetype && package->has(QStringLiteral("content.xml")) &&
        !package->has(QStringLiteral("[Content_Types].xml"))) {
        return workbooks::openOds(path, limits, failure);
    }
    if (mimetype && mimetype->startsWith("application/vnd.oasis.opendocument.")) {
        failure = {
            ReadFailure::Kind::NotWorkbook,
            QCoreApplication::translate("Workbooks", "an OpenDocument file that is no spreadsheet (%1)")
                .arg(QString::fromUtf8(mimetype->left(100)))};
        return nullptr;
    }
    // One of the two members is enough to go on; openXlsx() then looks for the workbook part
    // itself.
    if (!package->has(QStringLiteral("_rels/.rels")) &&
        !package->has(QStringLiteral("[Content_Types].xml"))) {
        failure = {ReadFailure::Kind::NotWorkbook,
                   QCoreApplication::translate("Workbooks", "a zip archive without a workbook in it")};
        return nullptr;
    }
    return workbooks::openXlsx(path, limits, failure);
}

class ContentReader : public WorkbookReader {
public:
    explicit ContentReader(const ReadLimits &limits) : limits_(limits) {}

    std::unique_ptr<Workbook> open(const QString &path) override {
        failure_ = {};
        std::unique_ptr<Workbook> book = openFile(path, failure_);
        if (book) {
            // Drops anything noted on the way to a successful open, so failure() is empty whenever
            // a workbook was returned.
            failure_ = {};
        } else if (!failure_) {
            failure_ = {ReadFailure::Kind::NotWorkbook,
                        QCoreApplication::translate("Workbooks", "it cannot be opened")};
        }
        return book;
    }

    ReadFailure failure() const override { return failure_; }

private:
    std::unique_ptr<Workbook> openFile(const QString &path, ReadFailure &failure) {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            failure = {ReadFailure::Kind::NotWorkbook, file.errorString()};
            return nullptr;
        }
        // Peeking leaves the position at the start, so the later, longer peek sees these bytes
        // again.
        const QByteArray head = file.peek(8);
        static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        if (head.startsWith(ole)) {
            file.close();
            return workbooks::openXls(path, limits_, failure);
        }
        if (head.startsWith("PK\x03\x04")) {
            file.close();
            return openZipped(path, limits_, failure);
        }
        // Excel 2.x to 4.0 saved the BIFF records bare, with no compound file around
        // them: a BOF record of BIFF2, BIFF3 or BIFF4 first.
        if (head.size() >= 4 && head.at(0) == '\x09' &&
            (head.at(1) == '\x00' || head.at(1) == '\x02' || head.at(1) == '\x04') && head.at(3) == '\0') {
            // The second byte gives the version: 0, 2 and 4 stand for BIFF2, BIFF3 and BIFF4.
            // Without this case the zero byte would fail the text test and the message would be
            // the general one.
            failure = {ReadFailure::Kind::Unsupported,
                       QCoreApplication::translate("Workbooks", "Excel 2.x to 4.0 workbooks (BIFF%1)")
                           .arg(head.at(1) == '\x00'   ? 2
                                : head.at(1) == '\x02' ? 3
                                                       : 4)};
            return nullptr;
        }
        const QByteArray head64k = file.peek(1 << 16);
        file.close();
        // Text has no signature, so it is tried last. The check for empty content is needed
        // because looksLikeText() accepts it.
        if (!head64k.isEmpty() && looksLikeText(head64k)) {
            return workbooks::openCsv(path, failure);
        }
        failure = {ReadFailure::Kind::NotWorkbook,
                   head64k.isEmpty() ? QCoreApplication::translate("Workbooks", "it is empty")
                                     : QCoreApplication::translate(
                                           "Workbooks", "its content is none of .xls, .xlsx, .ods or text")};
        return nullptr;
    }

    ReadFailure failure_;
    ReadLimits limits_;
};

}  // namespace

// The reader keeps its own copy of the limits, so a temporary may be passed.
std::unique_ptr<WorkbookReader> makeWorkbookReader(const ReadLimits &limits) {
    return std::make_unique<ContentReader>(limits);
}

}  // namespace tarnwick
