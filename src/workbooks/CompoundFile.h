#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "workbooks/ByteSource.h"
#include "workbooks/WorkbookReader.h"

namespace tarnwick::workbooks {

// An OLE2 compound file (the container of .xls workbooks, and of encrypted
// Office files) whose structure was checked throughout: the header, the sector
// allocation tables and every directory entry (its name length at most 64 bytes
// and even, its links to other entries and its first sector inside the file).
// The file is read where needed, never held: what stays in memory is the sector
// allocation tables (4 bytes a sector) and the directory.
class CompoundFile {
public:
    // nullopt when any part of the structure is out of bounds or inconsistent;
    // `failure`, when given, then says where.
    static std::optional<CompoundFile> parse(std::shared_ptr<const ByteSource> file,
                                             ReadFailure *failure = nullptr);
    static std::optional<CompoundFile> parse(const QByteArray &bytes, ReadFailure *failure = nullptr);

    // The stream of that name in the root storage (names match ignoring case),
    // read from the file as it is used; nullptr when there is none.
    std::shared_ptr<const ByteSource> streamSource(const QString &name) const;
    // The same stream read whole; nullopt when there is none or it cannot be read.
    std::optional<QByteArray> stream(const QString &name) const;

private:
    struct Entry {
        QString name;
        quint8 type = 0;  // 0 unused, 1 storage, 2 stream, 5 root
        quint32 start = 0;
        quint64 size = 0;
    };
    std::shared_ptr<const ByteSource> chain(quint32 start, quint64 size, bool mini) const;
    // The sectors of a chain; nullopt when it leaves the file or loops (`why` says which).
    std::optional<std::vector<quint32>> followChain(quint32 start, const std::vector<quint32> &table,
                                                    quint32 limit, QString *why = nullptr) const;
    QByteArray sector(quint32 n) const;

    std::shared_ptr<const ByteSource> file_;
    quint32 sectorSize_ = 512;
    quint32 sectorCount_ = 0;
    quint32 cutoff_ = 4096;
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    std::shared_ptr<const ByteSource> miniStream_;  // the root entry's stream
    quint64 miniStreamSize_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace tarnwick::workbooks
