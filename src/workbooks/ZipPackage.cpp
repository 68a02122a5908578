/*
 * Reads members of a zip archive through libzip and turns relationships parts into lists of
 * resolved part names. A lookup by name first becomes an index in locate(); stream() opens the
 * member at that index, and read() drains such a stream into one array. When either gives nothing,
 * failureOf() looks the member up again to say why. A Stream reads out of the archive its package
 * holds open, so the package must stay alive while pieces are wanted. Both relationship readers
 * end in relationshipsFrom(), one fed from a stream and the other from bytes.
 */
#include "workbooks/ZipPackage.h"

#include <zip.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include "workbooks/WorkbookFormats.h"
#include "workbooks/XmlScanner.h"

namespace tarnwick::workbooks {

namespace {
// The most one Stream::next() inflates, and so the most a member can run past its cap before that
// is noticed.
constexpr zip_uint64_t kPiece = 64 * 1024;
}

// zip_discard closes the archive without writing anything back.
ZipPackage::~ZipPackage() {
    zip_discard(zip_);
}

std::unique_ptr<ZipPackage> ZipPackage::open(const QString &path, qint64 partLimit) {
    const QByteArray local = QFile::encodeName(path);
    int error = 0;
    // The reason in error is not passed on: a file that cannot be opened and an inconsistent
    // archive both give nullptr.
    zip_t *archive = zip_open(local.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<ZipPackage>(new ZipPackage(archive, partLimit));
}

std::optional<quint64> ZipPackage::locate(const QString &name) const {
    // resolvePartName() gives an empty name for a target outside the package, and external
    // relationships keep an empty target; both end here as "no such member".
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_name_locate(zip_, utf8.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    // libzip answers -1 for a name it does not find, so the sign has to be tested before the cast
    // to unsigned.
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
    // The Stream takes over the open file and closes it in its destructor.
    return std::unique_ptr<Stream>(new Stream(file, limit_));
}

// Goes by what the archive states about the member, without inflating it. The first reason that
// fits wins, so a member both encrypted and oddly compressed is reported as Encrypted.
ReadFailure ZipPackage::failureOf(const QString &name) const {
    const std::optional<quint64> index = locate(name);
    if (!index) {
        return {ReadFailure::Kind::Damaged, Workbooks::tr("the member %1 is missing").arg(name)};
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, *index, 0, &st) == 0) {
        // A field of zip_stat_t means something only when its bit in valid is set.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            return {ReadFailure::Kind::Encrypted, Workbooks::tr("zip encryption of %1").arg(name)};
        }
        // The 0 asks whether libzip can decompress the method, not compress with it.
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
            return {ReadFailure::Kind::Unsupported,
                    Workbooks::tr("the compression method %1 (of %2)").arg(st.comp_method).arg(name)};
        }
        if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(limit_)) {
            return {ReadFailure::Kind::OverLimit,
                    Workbooks::tr("%1 inflates to more than %2 bytes").arg(name).arg(limit_)};
        }
    }
    return {ReadFailure::Kind::Damaged, Workbooks::tr("%1 cannot be inflated").arg(name)};
}

std::optional<quint64> ZipPackage::inflatedSize(const QString &name) const {
    const std::optional<quint64> index = locate(name);
    zip_stat_t st;
    zip_stat_init(&st);
    // The order matters: *index may be read only once index is known to hold a value.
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
    // An empty piece ends the loop both at the member's end and on a failure, so failed() must be
    // asked afterwards, or a cut-off member would pass for a whole one. An empty member gives an
    // empty array, not nullopt.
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
    // A failure is final: no later call touches the file again.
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
    // With a cap of 100000, a first piece of 65536 passes; a second full one makes 131072, so it
    // is dropped and the stream fails. Exactly 100000 would still pass.
    if (read_ > limit_) {
        failed_ = true;
        overLimit_ = true;
        return {};
    }
    // At the end n is 0, which leaves the empty piece that callers take as the end.
    piece.truncate(static_cast<qsizetype>(n));
    return piece;
}

QString resolvePartName(const QString &sourcePart, const QString &target) {
    // Decoding comes before splitting, so an escaped slash separates steps and an escaped ".."
    // climbs like a plain one.
    QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    decoded.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList steps;
    if (!decoded.startsWith(QLatin1Char('/'))) {
        // From "xl/worksheets/sheet1.xml" the steps are "xl" and "worksheets"; "../media/a.png"
        // then gives "xl/media/a.png". An empty source splits into one empty step, so removeLast()
        // has something to remove and the root is left.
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

namespace {

// Pulls tokens until Done or Broken; a list cut short by a failure is dropped, not returned in
// part.
std::optional<std::vector<Relationship>> relationshipsFrom(XmlScanner &xml, const QString &member,
                                                           const QString &sourcePart, ReadFailure &failure) {
    std::vector<Relationship> out;
    ListBudget budget(member);
    for (;;) {
        switch (xml.next()) {
            case XmlScanner::Token::Start: {
                if (!isText(xml.name(), "Relationship")) {
                    break;
                }
                Relationship r;
                r.id = decodeXml(xml.attribute("Id"));
                r.type = decodeXml(xml.attribute("Type"));
                // An external target is no part name, so it stays empty instead of being joined to
                // the source part's folder.
                if (decodeXml(xml.attribute("TargetMode"))
                        .compare(QLatin1String("External"), Qt::CaseInsensitive) != 0) {
                    r.target = resolvePartName(sourcePart, decodeXml(xml.attribute("Target")));
                }
                // Charged before the entry is stored, so the list does not grow past the budget.
                if (!budget.take(r.id.size() + r.type.size() + r.target.size(), failure)) {
                    return std::nullopt;
                }
                out.push_back(std::move(r));
                break;
            }
            case XmlScanner::Token::End:
            case XmlScanner::Token::Text:
                break;
            case XmlScanner::Token::Done:
                return out;
            case XmlScanner::Token::Broken:
                failure = scanFailure(xml, member);
                return std::nullopt;
        }
    }
}

}  // namespace

std::optional<std::vector<Relationship>> readRelationships(const ZipPackage &package, const QString &member,
                                                           const QString &sourcePart, ReadFailure &failure) {
    std::unique_ptr<ZipPackage::Stream> in = package.stream(member);
    if (!in) {
        failure = package.failureOf(member);
        return std::nullopt;
    }
    XmlScanner xml(std::move(in));
    return relationshipsFrom(xml, member, sourcePart, failure);
}

std::optional<std::vector<Relationship>> parseRelationships(const QByteArray &xml, const QString &sourcePart,
                                                            ReadFailure *failure) {
    XmlScanner scanner(xml);
    ReadFailure why;
    std::optional<std::vector<Relationship>> out =
        relationshipsFrom(scanner, relationshipsPartOf(sourcePart), sourcePart, why);
    // On success this overwrites the caller's failure with a default one.
    if (failure) {
        *failure = why;
    }
    return out;
}

}  // namespace tarnwick::workbooks
