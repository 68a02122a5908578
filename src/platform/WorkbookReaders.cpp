/*
 * Picks a workbook reader by looking at the bytes of a file, never at its name. The whole file is
 * read once and tested for the OLE2 signature, then the zip signature, then plain text. The
 * matching open function of the format gets the path, and the CSV one also gets the bytes already
 * read.
 */
#include "platform/WorkbookReaders.h"

#include <QFile>

#include "platform/WorkbookFormats.h"

namespace tarnwick {

namespace workbooks {

bool sameSheetName(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}  // namespace workbooks

namespace {

enum class Format { Unknown, Xls, Xlsx, Ods, Csv };

// A zip archive holds either an OpenDocument file (its "mimetype" member says
// which) or an Office Open XML package (it has "xl/workbook.xml").
Format zipFormat(const QByteArray &content) {
    // Plain byte search works without unpacking, because a zip archive keeps member names
    // uncompressed, and OpenDocument stores its mimetype member that way too.
    if (content.contains("application/vnd.oasis.opendocument.spreadsheet")) {
        return Format::Ods;
    }
    if (content.contains("xl/workbook.xml") || content.contains("xl/workbook.bin")) {
        return Format::Xlsx;
    }
    // Fallback for an archive without the mimetype text; it comes last because the name is less
    // specific than the ones above.
    if (content.contains("content.xml")) {
        return Format::Ods;
    }
    return Format::Unknown;
}

// Text when no byte is a control character other than tab, line feed, form feed
// and carriage return.
bool looksLikeText(const QByteArray &content) {
    // Only the first 65536 bytes are looked at, so a control character further on does not change
    // the answer.
    const qsizetype n = std::min<qsizetype>(content.size(), 1 << 16);
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(content.at(i));
        // Bytes from 0x80 up pass, so UTF-8 and 8-bit code pages count as text, while the zero
        // bytes of UTF-16 Latin text do not.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
            return false;
        }
    }
    return true;
}

Format detectFormat(const QByteArray &content) {
    // The explicit length 8 makes the array exactly the signature, without relying on a
    // terminating zero.
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (content.startsWith(ole)) {
        return Format::Xls;
    }
    if (content.startsWith("PK\x03\x04")) {
        return zipFormat(content);
    }
    // Text has no signature, so it is tried last; an empty file is Unknown rather than an empty
    // CSV.
    if (!content.isEmpty() && looksLikeText(content)) {
        return Format::Csv;
    }
    return Format::Unknown;
}

class ContentReader : public WorkbookReader {
public:
    std::unique_ptr<Workbook> open(const QString &path) override {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        const QByteArray content = file.readAll();
        file.close();
        switch (detectFormat(content)) {
            case Format::Xls:
                return workbooks::openXls(path);
            case Format::Xlsx:
                return workbooks::openXlsx(path);
            case Format::Ods:
                return workbooks::openOds(path);
            case Format::Csv:
                return workbooks::openCsv(path, content);
            case Format::Unknown:
                break;
        }
        return nullptr;
    }
};

}  // namespace

std::unique_ptr<WorkbookReader> makeWorkbookReader() {
    return std::make_unique<ContentReader>();
}

}  // namespace tarnwick
