/*
 * Checks the structure of an OLE2 container once and then hands out its streams by name. Parsing
 * goes in a fixed order, since each step needs the one before: header, allocation table,
 * directory, small-stream table and, last, the chain of every non-empty stream. Both tables work
 * as linked lists in which the entry at a sector's number names the next sector. Streams below the
 * cutoff are cut into 64-byte units inside the root entry's stream, while larger ones use the
 * file's own sectors.
 */
#include "workbooks/CompoundFile.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>

namespace tarnwick::workbooks {

namespace {

constexpr quint32 kMaxRegular = 0xFFFFFFFA;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr quint32 kEntrySize = 128;
constexpr std::size_t kMaxDirectoryBytes = std::size_t(8) * 1024 * 1024;

quint16 u16(const QByteArray &b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray &b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint64 u64(const QByteArray &b, qsizetype at) {
    return qFromLittleEndian<quint64>(b.constData() + at);
}

}  // namespace

// The header takes up the first sector's space, so sector 0 starts one sector size into the file.
// The number is widened before 1 is added, so it cannot wrap.
QByteArray CompoundFile::sector(quint32 n) const {
    const qint64 at = (qint64(n) + 1) * sectorSize_;
    QByteArray out(sectorSize_, '\0');  // a file may end inside its last sector
    const qint64 there = std::clamp<qint64>(file_->size() - at, 0, sectorSize_);
    if (there > 0 && !file_->read(at, out.data(), there)) {
        out.fill('\0');
    }
    return out;
}

// Starting at the end mark gives an empty list, not a failure, so callers must compare the length
// with what they need.
std::optional<std::vector<quint32>> CompoundFile::followChain(quint32 start,
                                                              const std::vector<quint32> &table,
                                                              quint32 limit, QString *why) const {
    std::vector<quint32> sectors;
    quint32 at = start;
    while (at != kEndOfChain) {
        // Both bounds are needed because the table may have more or fewer entries than there are
        // sectors. The free mark and the other special values are also stopped here, being above
        // any limit. A chain that has taken as many sectors as the table has entries and still
        // goes on must repeat one: with the table 1, 2, 0 and start 0, it stops after three
        // sectors.
        if (at >= limit || at >= table.size() || sectors.size() >= table.size()) {
            if (why) {
                *why = sectors.size() >= table.size()
                           ? QCoreApplication::translate("Workbooks", "loops")
                           : QCoreApplication::translate("Workbooks", "leaves the file at sector %1").arg(at);
            }
            return std::nullopt;
        }
        sectors.push_back(at);
        at = table[at];
    }
    return sectors;
}

// An empty stream never looks at its start, which may be a mark and not a sector. A chain longer
// than the size needs is accepted and a shorter one gives nullptr.
std::shared_ptr<const ByteSource> CompoundFile::chain(quint32 start, quint64 size, bool mini) const {
    if (size == 0) {
        return std::make_shared<BufferSource>(QByteArray());
    }
    if (mini && !miniStream_) {
        return nullptr;
    }
    const quint32 unit = mini ? 64 : sectorSize_;
    const quint32 limit = mini ? static_cast<quint32>(miniStreamSize_ / 64) : sectorCount_;
    std::optional<std::vector<quint32>> sectors = followChain(start, mini ? miniFat_ : fat_, limit);
    if (!sectors || quint64(sectors->size()) * unit < size) {
        return nullptr;
    }
    // Small units are counted from the beginning of the root's stream, but file sectors from
    // behind the header, hence the two values for the first offset.
    return std::make_shared<ChainSource>(mini ? miniStream_ : file_, std::move(*sectors), unit,
                                         mini ? 0 : qint64(sectorSize_), qint64(size));
}

std::optional<CompoundFile> CompoundFile::parse(const QByteArray &bytes, ReadFailure *failure) {
    return parse(std::make_shared<BufferSource>(bytes), failure);
}

std::optional<CompoundFile> CompoundFile::parse(std::shared_ptr<const ByteSource> file,
                                                ReadFailure *failure) {
    const auto damaged = [failure](const QString &where) {
        if (failure) {
            *failure = {ReadFailure::Kind::Damaged, where};
        }
        return std::nullopt;
    };
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QByteArray bytes(512, '\0');
    if (!file || file->size() < 512 || !file->read(0, bytes.data(), 512)) {
        return damaged(Workbooks::tr("the compound file ends inside its header"));
    }
    if (!bytes.startsWith(signature) || u16(bytes, 28) != 0xFFFE) {
        return damaged(Workbooks::tr("the compound file's header is damaged"));
    }
    // The size is taken here because the next lines move the pointer away.
    const qint64 fileSize = file->size();
    CompoundFile f;
    f.file_ = std::move(file);
    const quint16 major = u16(bytes, 26);
    const quint16 shift = u16(bytes, 30);
    // Version 3 goes with 512-byte sectors and version 4 with 4096. The small unit must be 2^6
    // bytes, since 64 is written out wherever small streams are handled.
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || u16(bytes, 32) != 6) {
        return damaged(Workbooks::tr("the compound file's header names version %1 with sectors of 2^%2 bytes")
                           .arg(major)
                           .arg(shift));
    }
    f.sectorSize_ = 1u << shift;
    // At least one byte must follow the header's sector. The upper bound keeps the sector count
    // within 32 bits and clear of the special values.
    if (fileSize < qint64(f.sectorSize_) + 1 || fileSize / f.sectorSize_ >= qint64(kMaxRegular)) {
        return damaged(Workbooks::tr("the compound file ends after its header"));
    }
    // Rounds up so that a partial last sector counts: a file of 1300 bytes with 512-byte sectors
    // has 2, the second holding 276 bytes.
    f.sectorCount_ = static_cast<quint32>((fileSize - f.sectorSize_ + f.sectorSize_ - 1) / f.sectorSize_);
    f.cutoff_ = u32(bytes, 56);
    if (f.cutoff_ != 4096) {
        return damaged(Workbooks::tr("the compound file's header names a small-stream cutoff of %1 bytes")
                           .arg(f.cutoff_));
    }
    const quint32 fatSectors = u32(bytes, 44);
    const quint32 firstDirectory = u32(bytes, 48);
    const quint32 firstMiniFat = u32(bytes, 60);
    const quint32 miniFatSectors = u32(bytes, 64);
    quint32 difat = u32(bytes, 68);
    const quint32 difatSectors = u32(bytes, 72);
    // These counts come from the file and drive the loops and the reservation below, so they are
    // bounded before use.
    if (fatSectors == 0 || fatSectors > f.sectorCount_ || difatSectors > f.sectorCount_ ||
        miniFatSectors > f.sectorCount_) {
        return damaged(
            Workbooks::tr(
                "the compound file's header claims more allocation table sectors than the file's %1")
                .arg(f.sectorCount_));
    }

    // The sectors of the allocation table: 109 in the header, the rest in a chain
    // of DIFAT sectors.
    std::vector<quint32> fatSectorList;
    for (quint32 i = 0; i < 109 && fatSectorList.size() < fatSectors; ++i) {
        fatSectorList.push_back(u32(bytes, 76 + 4 * i));
    }
    // The last number in a DIFAT sector links to the next one, which leaves 127 of 128 in a
    // 512-byte sector. A table of 300 sectors takes 109 from the header, 127 from the first DIFAT
    // sector and 64 from the second.
    const quint32 perDifat = f.sectorSize_ / 4 - 1;
    for (quint32 n = 0; fatSectorList.size() < fatSectors; ++n) {
        // Counting against the header's number also ends a chain that loops.
        if (n >= difatSectors || difat >= f.sectorCount_) {
            return damaged(
                Workbooks::tr("the chain of allocation table sectors (DIFAT) leaves the file or runs short"));
        }
        const QByteArray s = f.sector(difat);
        for (quint32 i = 0; i < perDifat && fatSectorList.size() < fatSectors; ++i) {
            fatSectorList.push_back(u32(s, 4 * i));
        }
        difat = u32(s, 4 * perDifat);
    }
    f.fat_.reserve(std::size_t(fatSectors) * (f.sectorSize_ / 4));
    for (quint32 s : fatSectorList) {
        if (s >= f.sectorCount_) {
            return damaged(Workbooks::tr("an allocation table sector lies outside the file"));
        }
        const QByteArray table = f.sector(s);
        for (quint32 i = 0; i < f.sectorSize_ / 4; ++i) {
            f.fat_.push_back(u32(table, 4 * i));
        }
    }
    for (quint32 next : f.fat_) {
        // Only 0xFFFFFFFB meets this test. The other special values may stand in the table, and
        // followChain() refuses them, apart from the end mark, when a chain runs into them.
        if (next > kMaxRegular && next < kEndOfChain - 2) {
            return damaged(
                Workbooks::tr("the allocation table holds the reserved value %1").arg(next, 0, 16));
        }
    }

    // The directory: every entry is checked, used or not.
    QString why;
    const std::optional<std::vector<quint32>> dirSectors =
        f.followChain(firstDirectory, f.fat_, f.sectorCount_, &why);
    // If the start is itself the end mark, the chain succeeds with no sectors and leaves why
    // empty, which selects the message.
    if (!dirSectors || dirSectors->empty()) {
        return damaged(Workbooks::tr("the directory's sector chain %1")
                           .arg(why.isEmpty() ? Workbooks::tr("is empty") : why));
    }
    // A workbook's directory holds a few entries; a larger one is no workbook's.
    if (dirSectors->size() * f.sectorSize_ > kMaxDirectoryBytes) {
        if (failure) {
            *failure = {ReadFailure::Kind::OverLimit,
                        Workbooks::tr("the compound file's directory is larger than %1 MiB")
                            .arg(kMaxDirectoryBytes >> 20)};
        }
        return std::nullopt;
    }
    QByteArray directory;
    for (quint32 s : *dirSectors) {
        directory += f.sector(s);
    }
    const quint32 entryCount = static_cast<quint32>(directory.size() / kEntrySize);
    for (quint32 i = 0; i < entryCount; ++i) {
        const qsizetype at = qsizetype(i) * kEntrySize;
        const quint16 nameBytes = u16(directory, at + 64);
        const quint8 type = static_cast<quint8>(directory.at(at + 66));
        const quint8 colour = static_cast<quint8>(directory.at(at + 67));
        if (nameBytes > 64 || nameBytes % 2 != 0) {
            return damaged(
                Workbooks::tr("directory entry %1 claims a name of %2 bytes").arg(i).arg(nameBytes));
        }
        // The root must be entry 0 and nothing else may be a root; the small-stream step relies on
        // this when it takes the front entry.
        if (colour > 1 || !(type == 0 || type == 1 || type == 2 || type == 5) || (i == 0) != (type == 5)) {
            return damaged(Workbooks::tr("directory entry %1 is of no kind a compound file has").arg(i));
        }
        // The links to the two siblings and the child are only checked for range, as lookups go
        // through the entries in order and do not follow them.
        for (int link : {68, 72, 76}) {
            const quint32 other = u32(directory, at + link);
            if (other != kNoStream && other >= entryCount) {
                return damaged(Workbooks::tr("directory entry %1 links to entry %2, past the directory's %3")
                                   .arg(i)
                                   .arg(other)
                                   .arg(entryCount));
            }
        }
        Entry e;
        e.type = type;
        e.start = u32(directory, at + 116);
        // Version 3 uses just the low 32 bits of the size field, so the upper half is not read.
        e.size = major == 3 ? u32(directory, at + 120) : u64(directory, at + 120);
        // The byte count includes the closing zero: "Workbook" has 18 bytes, giving 18 / 2 - 1 = 8
        // characters. A count of 0 must be skipped, since it would give -1, which tells
        // fromUtf16() to look for a terminator itself.
        if (nameBytes >= 2) {
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at),
                                        nameBytes / 2 - 1);
        }
        if (type == 2 || type == 5) {
            // The root's stream lies in file sectors however small it is, so just type 2 can be in
            // the small area. Starts in that area are checked later, once its table is loaded.
            const bool inMini = type == 2 && e.size < f.cutoff_;
            const bool empty = e.size == 0;
            if ((!inMini && !empty && e.start >= f.sectorCount_) ||
                (!inMini && empty && e.start != kEndOfChain && e.start != kFree &&
                 e.start >= f.sectorCount_)) {
                return damaged(Workbooks::tr("the stream \"%1\" starts outside the file").arg(e.name));
            }
            // This bound also keeps the later conversions to signed sizes in range and limits what
            // stream() allocates.
            if (e.size > quint64(fileSize)) {
                return damaged(Workbooks::tr("the stream \"%1\" claims %2 bytes, more than the whole file")
                                   .arg(e.name)
                                   .arg(e.size));
            }
        }
        f.entries_.push_back(e);
    }
    if (f.entries_.empty()) {
        return damaged(Workbooks::tr("the compound file's directory is empty"));
    }

    // The small streams live in the root entry's stream, allocated by the mini table.
    if (miniFatSectors > 0) {
        const std::optional<std::vector<quint32>> miniFat =
            f.followChain(firstMiniFat, f.fat_, f.sectorCount_, &why);
        if (!miniFat) {
            return damaged(
                Workbooks::tr("the sector chain of the small-stream allocation table %1").arg(why));
        }
        for (quint32 s : *miniFat) {
            const QByteArray table = f.sector(s);
            for (quint32 i = 0; i < f.sectorSize_ / 4; ++i) {
                f.miniFat_.push_back(u32(table, 4 * i));
            }
        }
        const Entry &root = f.entries_.front();
        f.miniStream_ = f.chain(root.start, root.size, false);
        if (!f.miniStream_) {
            return damaged(
                Workbooks::tr("the sector chain of the small streams loops, leaves the file or runs short"));
        }
        f.miniStreamSize_ = root.size;
    }
    // Every stream's chain stays inside the file and holds all the bytes its entry
    // claims: a reader that trusts the size would otherwise read past its sectors.
    for (const Entry &e : f.entries_) {
        if (e.type != 2 || e.size == 0) {
            continue;
        }
        const bool mini = e.size < f.cutoff_;
        const quint32 unit = mini ? 64 : f.sectorSize_;
        const quint32 limit = mini ? static_cast<quint32>(f.miniStreamSize_ / 64) : f.sectorCount_;
        const std::optional<std::vector<quint32>> sectors =
            f.followChain(e.start, mini ? f.miniFat_ : f.fat_, limit, &why);
        if (!sectors) {
            return damaged(Workbooks::tr("the sector chain of the stream \"%1\" %2").arg(e.name, why));
        }
        // For example, 5000 bytes need ten 512-byte sectors; nine hold 4608 and are refused.
        if (quint64(sectors->size()) * unit < e.size) {
            return damaged(Workbooks::tr("the stream \"%1\" claims %2 bytes; its sectors hold %3")
                               .arg(e.name)
                               .arg(e.size)
                               .arg(quint64(sectors->size()) * unit));
        }
    }
    return f;
}

// The first match in directory order wins. The returned source shares ownership of the file, so it
// can outlive this object.
std::shared_ptr<const ByteSource> CompoundFile::streamSource(const QString &name) const {
    for (const Entry &e : entries_) {
        if (e.type == 2 && QString::compare(e.name, name, Qt::CaseInsensitive) == 0) {
            return chain(e.start, e.size, e.size < cutoff_);
        }
    }
    return nullptr;
}

// An empty stream gives an empty array, which differs from nullopt.
std::optional<QByteArray> CompoundFile::stream(const QString &name) const {
    const std::shared_ptr<const ByteSource> source = streamSource(name);
    if (!source) {
        return std::nullopt;
    }
    QByteArray out(qsizetype(source->size()), '\0');
    if (!source->read(0, out.data(), source->size())) {
        return std::nullopt;
    }
    return out;
}

}  // namespace tarnwick::workbooks
