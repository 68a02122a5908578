#include "workbooks/CompoundFile.h"

#include <QtEndian>

namespace tarnwick::workbooks {

namespace {

constexpr quint32 kMaxRegular = 0xFFFFFFFA;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr quint32 kEntrySize = 128;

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

QByteArray CompoundFile::sector(quint32 n) const {
    const qsizetype at = (qsizetype(n) + 1) * sectorSize_;
    QByteArray out = bytes_.mid(at, sectorSize_);
    out.resize(sectorSize_, '\0');  // a file may end inside its last sector
    return out;
}

std::optional<std::vector<quint32>> CompoundFile::followChain(quint32 start,
                                                              const std::vector<quint32> &table,
                                                              quint32 limit) const {
    std::vector<quint32> sectors;
    quint32 at = start;
    while (at != kEndOfChain) {
        if (at >= limit || at >= table.size() || sectors.size() >= table.size()) {
            return std::nullopt;  // outside the file, or a loop
        }
        sectors.push_back(at);
        at = table[at];
    }
    return sectors;
}

std::optional<QByteArray> CompoundFile::chain(quint32 start, quint64 size, bool mini) const {
    if (size == 0) {
        return QByteArray();
    }
    const quint32 unit = mini ? 64 : sectorSize_;
    const quint32 limit = mini ? static_cast<quint32>(miniStream_.size() / 64) : sectorCount_;
    const std::optional<std::vector<quint32>> sectors = followChain(start, mini ? miniFat_ : fat_, limit);
    if (!sectors || quint64(sectors->size()) * unit < size) {
        return std::nullopt;
    }
    QByteArray out;
    out.reserve(static_cast<qsizetype>(size));
    for (quint32 s : *sectors) {
        out += mini ? miniStream_.mid(qsizetype(s) * 64, 64) : sector(s);
    }
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

std::optional<CompoundFile> CompoundFile::parse(const QByteArray &bytes) {
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (bytes.size() < 512 || !bytes.startsWith(signature) || u16(bytes, 28) != 0xFFFE) {
        return std::nullopt;
    }
    CompoundFile f;
    f.bytes_ = bytes;
    const quint16 major = u16(bytes, 26);
    const quint16 shift = u16(bytes, 30);
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || u16(bytes, 32) != 6) {
        return std::nullopt;
    }
    f.sectorSize_ = 1u << shift;
    if (bytes.size() < qsizetype(f.sectorSize_) + 1) {
        return std::nullopt;
    }
    f.sectorCount_ = static_cast<quint32>((bytes.size() - f.sectorSize_ + f.sectorSize_ - 1) / f.sectorSize_);
    f.cutoff_ = u32(bytes, 56);
    if (f.cutoff_ != 4096) {
        return std::nullopt;
    }
    const quint32 fatSectors = u32(bytes, 44);
    const quint32 firstDirectory = u32(bytes, 48);
    const quint32 firstMiniFat = u32(bytes, 60);
    const quint32 miniFatSectors = u32(bytes, 64);
    quint32 difat = u32(bytes, 68);
    const quint32 difatSectors = u32(bytes, 72);
    if (fatSectors == 0 || fatSectors > f.sectorCount_ || difatSectors > f.sectorCount_ ||
        miniFatSectors > f.sectorCount_) {
        return std::nullopt;
    }

    // The sectors of the allocation table: 109 in the header, the rest in a chain
    // of DIFAT sectors.
    std::vector<quint32> fatSectorList;
    for (quint32 i = 0; i < 109 && fatSectorList.size() < fatSectors; ++i) {
        fatSectorList.push_back(u32(bytes, 76 + 4 * i));
    }
    const quint32 perDifat = f.sectorSize_ / 4 - 1;
    for (quint32 n = 0; fatSectorList.size() < fatSectors; ++n) {
        if (n >= difatSectors || difat >= f.sectorCount_) {
            return std::nullopt;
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
            return std::nullopt;
        }
        const QByteArray table = f.sector(s);
        for (quint32 i = 0; i < f.sectorSize_ / 4; ++i) {
            f.fat_.push_back(u32(table, 4 * i));
        }
    }
    for (quint32 next : f.fat_) {
        if (next > kMaxRegular && next < kEndOfChain - 2) {
            return std::nullopt;  // a reserved value
        }
    }

    // The directory: every entry is checked, used or not.
    const std::optional<std::vector<quint32>> dirSectors =
        f.followChain(firstDirectory, f.fat_, f.sectorCount_);
    if (!dirSectors || dirSectors->empty()) {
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
        if (nameBytes > 64 || nameBytes % 2 != 0 || colour > 1 ||
            !(type == 0 || type == 1 || type == 2 || type == 5) || (i == 0) != (type == 5)) {
            return std::nullopt;
        }
        for (int link : {68, 72, 76}) {
            const quint32 other = u32(directory, at + link);
            if (other != kNoStream && other >= entryCount) {
                return std::nullopt;
            }
        }
        Entry e;
        e.type = type;
        e.start = u32(directory, at + 116);
        e.size = major == 3 ? u32(directory, at + 120) : u64(directory, at + 120);
        if (nameBytes >= 2) {
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at),
                                        nameBytes / 2 - 1);
        }
        if (type == 2 || type == 5) {
            const bool inMini = type == 2 && e.size < f.cutoff_;
            const bool empty = e.size == 0;
            if (!inMini && !empty && e.start >= f.sectorCount_) {
                return std::nullopt;
            }
            if (!inMini && empty && e.start != kEndOfChain && e.start != kFree && e.start >= f.sectorCount_) {
                return std::nullopt;
            }
            if (e.size > quint64(bytes.size())) {
                return std::nullopt;  // larger than the whole file
            }
        }
        f.entries_.push_back(e);
    }
    if (f.entries_.empty()) {
        return std::nullopt;
    }

    // The small streams live in the root entry's stream, allocated by the mini table.
    if (miniFatSectors > 0) {
        const std::optional<std::vector<quint32>> miniFat =
            f.followChain(firstMiniFat, f.fat_, f.sectorCount_);
        if (!miniFat) {
            return std::nullopt;
        }
        for (quint32 s : *miniFat) {
            const QByteArray table = f.sector(s);
            for (quint32 i = 0; i < f.sectorSize_ / 4; ++i) {
                f.miniFat_.push_back(u32(table, 4 * i));
            }
        }
        const Entry &root = f.entries_.front();
        const std::optional<QByteArray> mini = f.chain(root.start, root.size, false);
        if (!mini) {
            return std::nullopt;
        }
        f.miniStream_ = *mini;
    }
    // Every stream's chain stays inside the file and holds all the bytes its entry
    // claims: a reader that trusts the size would otherwise read past its sectors.
    for (const Entry &e : f.entries_) {
        if (e.type != 2 || e.size == 0) {
            continue;
        }
        const bool mini = e.size < f.cutoff_;
        const quint32 unit = mini ? 64 : f.sectorSize_;
        const quint32 limit = mini ? static_cast<quint32>(f.miniStream_.size() / 64) : f.sectorCount_;
        const std::optional<std::vector<quint32>> sectors =
            f.followChain(e.start, mini ? f.miniFat_ : f.fat_, limit);
        if (!sectors || quint64(sectors->size()) * unit < e.size) {
            return std::nullopt;
        }
    }
    return f;
}

std::optional<QByteArray> CompoundFile::stream(const QString &name) const {
    for (const Entry &e : entries_) {
        if (e.type == 2 && QString::compare(e.name, name, Qt::CaseInsensitive) == 0) {
            return chain(e.start, e.size, e.size < cutoff_);
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick::workbooks
