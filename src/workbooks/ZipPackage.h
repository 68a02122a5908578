#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "workbooks/WorkbookReader.h"

struct zip;
struct zip_file;

namespace tarnwick::workbooks {

// A zip archive opened read-only, whose members ("parts") are read inflated, each
// up to a cap on its inflated size. Member names are matched ignoring case, as
// package part names are.
class ZipPackage {
public:
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    // nullptr when the file is not a consistent zip archive.
    static std::unique_ptr<ZipPackage> open(const QString &path, qint64 partLimit);

    bool has(const QString &name) const;
    // The whole inflated member; nullopt when it is missing, damaged, encrypted or
    // inflates beyond the cap.
    std::optional<QByteArray> read(const QString &name) const;
    // The size the member says it inflates to (a damaged file may lie); nullopt
    // when there is no such member.
    std::optional<quint64> inflatedSize(const QString &name) const;

    // A member read piece by piece.
    class Stream {
    public:
        ~Stream();
        Stream(const Stream &) = delete;
        Stream &operator=(const Stream &) = delete;
        // The next inflated piece; empty at the end or after a failure (see failed()).
        QByteArray next();
        bool failed() const { return failed_; }
        // The failure was the member inflating past the cap (limit()), not damage.
        bool overLimit() const { return overLimit_; }
        qint64 limit() const { return limit_; }

    private:
        friend class ZipPackage;
        Stream(zip_file *file, qint64 limit) : file_(file), limit_(limit) {}
        zip_file *file_;
        qint64 limit_;
        qint64 read_ = 0;
        bool failed_ = false;
        bool overLimit_ = false;
    };
    std::unique_ptr<Stream> stream(const QString &name) const;
    // Why stream() or read() gave nothing for that member: missing, encrypted,
    // compressed in a way not read here, larger than the cap, or damaged.
    ReadFailure failureOf(const QString &name) const;
    qint64 partLimit() const { return limit_; }

private:
    ZipPackage(zip *archive, qint64 limit) : zip_(archive), limit_(limit) {}
    std::optional<quint64> locate(const QString &name) const;
    zip *zip_;
    qint64 limit_;
};

// A package-relative path ("xl/worksheets/sheet1.xml") from a relationship's
// target: an absolute target ("/xl/…") counts from the package root, a relative
// one from the folder of its source part; "." and ".." steps are followed and
// %-escapes decoded. Empty when the target leaves the package.
QString resolvePartName(const QString &sourcePart, const QString &target);

// The relationships part of a part: "xl/workbook.xml" → "xl/_rels/workbook.xml.rels";
// the package's own ("") → "_rels/.rels".
QString relationshipsPartOf(const QString &part);

struct Relationship {
    QString id;
    QString type;    // the type URI
    QString target;  // resolved part name; empty for external targets
};
// The relationships stored in the relationships part `member` (of the part
// sourcePart), read piece by piece; nullopt with the failure when it is missing,
// not well-formed, or holds more than kMostListEntries relationships or
// kMostListChars characters in them.
std::optional<std::vector<Relationship>> readRelationships(const ZipPackage &package, const QString &member,
                                                           const QString &sourcePart, ReadFailure &failure);
// The same from a part held whole.
std::optional<std::vector<Relationship>> parseRelationships(const QByteArray &xml, const QString &sourcePart,
                                                            ReadFailure *failure = nullptr);

}  // namespace tarnwick::workbooks
