#include "workbooks/ZipPackage.h"

#include <zip.h>

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace tarnwick::workbooks {

namespace {
constexpr zip_uint64_t kPiece = 64 * 1024;
}

ZipPackage::~ZipPackage() {
    zip_discard(zip_);
}

std::unique_ptr<ZipPackage> ZipPackage::open(const QString &path, qint64 partLimit) {
    const QByteArray local = QFile::encodeName(path);
    int error = 0;
    zip_t *archive = zip_open(local.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        return nullptr;
    }
    return std::unique_ptr<ZipPackage>(new ZipPackage(archive, partLimit));
}

std::optional<quint64> ZipPackage::locate(const QString &name) const {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_name_locate(zip_, utf8.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
        return std::nullopt;
    }
    return static_cast<quint64>(index);
}

bool ZipPackage::has(const QString &name) const {
    return locate(name).has_value();
}

std::unique_ptr<ZipPackage::Stream> ZipPackage::stream(const QString &name) const {
    const std::optional<quint64> index = locate(name);
    if (!index) {
        return nullptr;
    }
    zip_file_t *file = zip_fopen_index(zip_, *index, 0);
    if (!file) {
        return nullptr;  // damaged, encrypted or of an unknown compression
    }
    return std::unique_ptr<Stream>(new Stream(file, limit_));
}

std::optional<quint64> ZipPackage::inflatedSize(const QString &name) const {
    const std::optional<quint64> index = locate(name);
    zip_stat_t st;
    zip_stat_init(&st);
    if (!index || zip_stat_index(zip_, *index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    return quint64(st.size);
}

std::optional<QByteArray> ZipPackage::read(const QString &name) const {
    const std::optional<quint64> index = locate(name);
    zip_stat_t st;
    zip_stat_init(&st);
    // A member read whole that says it inflates beyond the cap is refused before
    // any inflating (a member read piece by piece may stop early, so only the
    // bytes actually inflated count there).
    if (!index || zip_stat_index(zip_, *index, 0, &st) != 0 ||
        ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(limit_))) {
        return std::nullopt;
    }
    const std::unique_ptr<Stream> in = stream(name);
    if (!in) {
        return std::nullopt;
    }
    QByteArray all;
    for (QByteArray piece = in->next(); !piece.isEmpty(); piece = in->next()) {
        all += piece;
    }
    if (in->failed()) {
        return std::nullopt;
    }
    return all;
}

ZipPackage::Stream::~Stream() {
    zip_fclose(file_);
}

QByteArray ZipPackage::Stream::next() {
    if (failed_) {
        return {};
    }
    QByteArray piece(static_cast<qsizetype>(kPiece), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(file_, piece.data(), kPiece);
    if (n < 0) {
        failed_ = true;  // damaged data or a wrong checksum
        return {};
    }
    read_ += n;
    if (read_ > limit_) {
        failed_ = true;
        return {};
    }
    piece.truncate(static_cast<qsizetype>(n));
    return piece;
}

QString resolvePartName(const QString &sourcePart, const QString &target) {
    QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    decoded.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList steps;
    if (!decoded.startsWith(QLatin1Char('/'))) {
        steps = sourcePart.split(QLatin1Char('/'));
        steps.removeLast();  // the source part's own name
    }
    for (const QString &step : decoded.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".")) {
            continue;
        }
        if (step == QLatin1String("..")) {
            if (steps.isEmpty()) {
                return {};
            }
            steps.removeLast();
            continue;
        }
        steps.append(step);
    }
    return steps.join(QLatin1Char('/'));
}

QString relationshipsPartOf(const QString &part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    const QString name = slash < 0 ? part : part.mid(slash + 1);
    return folder + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

std::optional<std::vector<Relationship>> parseRelationships(const QByteArray &xml,
                                                            const QString &sourcePart) {
    std::vector<Relationship> out;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("Relationship")) {
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        Relationship r;
        r.id = a.value(QLatin1String("Id")).toString();
        r.type = a.value(QLatin1String("Type")).toString();
        if (a.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) !=
            0) {
            r.target = resolvePartName(sourcePart, a.value(QLatin1String("Target")).toString());
        }
        out.push_back(std::move(r));
    }
    if (reader.hasError()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace tarnwick::workbooks
