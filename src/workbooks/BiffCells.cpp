#include "workbooks/BiffCells.h"

#include <algorithm>

#include <QtEndian>

namespace tarnwick::workbooks {

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;

QString errorText(quint8 code) {
    switch (code) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        default:
            return QStringLiteral("#N/A");
    }
}

struct Record {
    quint16 type = 0;
    QByteArray data;
};

class Records {
public:
    explicit Records(const QByteArray &stream) : s_(stream) {}
    void seek(qsizetype at) { at_ = at; }
    // false at the end of the stream or when a record runs past it.
    bool next(Record &r) {
        if (at_ < 0 || at_ + 4 > s_.size()) {
            return false;
        }
        r.type = qFromLittleEndian<quint16>(s_.constData() + at_);
        const quint16 length = qFromLittleEndian<quint16>(s_.constData() + at_ + 2);
        if (at_ + 4 + length > s_.size()) {
            bad_ = true;
            return false;
        }
        r.data = s_.mid(at_ + 4, length);
        at_ += 4 + length;
        return true;
    }
    bool bad() const { return bad_; }

private:
    const QByteArray &s_;
    qsizetype at_ = 0;
    bool bad_ = false;
};

// A BIFF8 string: its length, a flags byte (bit 0: two bytes a character), the characters.
QString biffString(const QByteArray &d, qsizetype at, qsizetype length, bool biff8) {
    if (!biff8) {
        return QString::fromLatin1(d.mid(at, length));
    }
    if (at >= d.size()) {
        return {};
    }
    const quint8 flags = static_cast<quint8>(d.at(at));
    ++at;
    if (flags & 0x08) {
        at += 2;  // rich text runs count
    }
    if (flags & 0x04) {
        at += 4;  // phonetic data size
    }
    if (flags & 0x01) {
        const qsizetype n = std::min(length, (d.size() - at) / 2);
        return n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(d.constData() + at), n)
                     : QString();
    }
    return QString::fromLatin1(d.mid(at, length));
}

// Walks the shared strings through the SST record and the CONTINUE records after
// it: every string, with its formatting runs and extra data, must lie inside them.
// FreeXL trusts the lengths and reads past its buffer when they claim more.
bool sharedStringsFit(const std::vector<QByteArray> &parts) {
    std::size_t part = 0;
    qsizetype at = 0;
    const auto left = [&] { return parts[part].size() - at; };
    const auto nextPart = [&] {
        if (part + 1 >= parts.size()) {
            return false;
        }
        ++part;
        at = 0;
        return true;
    };
    // Little-endian fields and plain bytes may run on into the next record.
    const auto read = [&](int bytes, quint32 &value) {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            if (left() == 0 && !nextPart()) {
                return false;
            }
            value |= quint32(static_cast<quint8>(parts[part].at(at++))) << (8 * i);
        }
        return true;
    };
    const auto skip = [&](quint64 bytes) {
        while (bytes > 0) {
            if (left() == 0 && !nextPart()) {
                return false;
            }
            const qsizetype n = qsizetype(std::min<quint64>(bytes, quint64(left())));
            at += n;
            bytes -= quint64(n);
        }
        return true;
    };
    quint32 total = 0;
    quint32 unique = 0;
    if (!read(4, total) || !read(4, unique)) {
        return false;
    }
    for (quint32 i = 0; i < unique; ++i) {
        quint32 chars = 0;
        quint32 flags = 0;
        quint32 runs = 0;
        quint32 extra = 0;
        if (!read(2, chars) || !read(1, flags) || ((flags & 0x08) && !read(2, runs)) ||
            ((flags & 0x04) && !read(4, extra))) {
            return false;
        }
        bool wide = (flags & 0x01) != 0;
        while (chars > 0) {
            if (left() == 0) {
                // Characters go on in the next record, after a flags byte of their own.
                quint32 more = 0;
                if (!nextPart() || !read(1, more)) {
                    return false;
                }
                wide = (more & 0x01) != 0;
            }
            const qsizetype fit = left() / (wide ? 2 : 1);
            if (fit == 0) {
                return false;  // half a two-byte character
            }
            const quint32 n = quint32(std::min<qsizetype>(fit, qsizetype(chars)));
            at += qsizetype(n) * (wide ? 2 : 1);
            chars -= n;
        }
        if (!skip(quint64(runs) * 4 + extra)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<BiffSheetCells>> scanBiffCells(const QByteArray &stream) {
    Records records(stream);
    Record r;
    if (!records.next(r) || r.type != kBof || r.data.size() < 4) {
        return std::nullopt;
    }
    const bool biff8 = qFromLittleEndian<quint16>(r.data.constData()) == 0x0600;
    std::vector<BiffSheetCells> sheets;
    std::vector<quint32> offsets;
    std::vector<QByteArray> sharedStrings;  // the SST record and its CONTINUE records
    bool inSharedStrings = false;
    while (records.next(r) && r.type != kEof) {
        if (r.type == kFilePass) {
            return std::nullopt;
        }
        if (r.type == kSst) {
            sharedStrings = {r.data};
            inSharedStrings = true;
        } else if (r.type == kContinue && inSharedStrings) {
            sharedStrings.push_back(r.data);
        } else {
            inSharedStrings = false;
        }
        if (r.type == kBoundSheet && r.data.size() >= 8) {
            BiffSheetCells sheet;
            const quint8 length = static_cast<quint8>(r.data.at(6));
            sheet.name = biffString(r.data, 7, length, biff8);
            offsets.push_back(qFromLittleEndian<quint32>(r.data.constData()));
            sheets.push_back(std::move(sheet));
        }
    }
    if (records.bad() || (biff8 && !sharedStrings.empty() && !sharedStringsFit(sharedStrings))) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        records.seek(offsets[i]);
        if (!records.next(r) || r.type != kBof) {
            continue;  // not a sheet this scan knows; FreeXL decides about it
        }
        QHash<quint32, CellValue> &cells = sheets[i].cells;
        quint32 stringCell = 0;
        bool awaitingString = false;
        while (records.next(r) && r.type != kEof && r.type != kBof) {
            const QByteArray &d = r.data;
            if (r.type == kFormula && d.size() >= 14) {
                const quint16 row = qFromLittleEndian<quint16>(d.constData());
                const quint16 col = qFromLittleEndian<quint16>(d.constData() + 2);
                const quint32 key = biffCellKey(row, col);
                CellValue value;
                if (static_cast<quint8>(d.at(12)) == 0xFF && static_cast<quint8>(d.at(13)) == 0xFF) {
                    switch (static_cast<quint8>(d.at(6))) {
                        case 0:  // text, in the STRING record that follows
                            awaitingString = true;
                            stringCell = key;
                            continue;
                        case 1:
                            value.kind = CellValue::Kind::Boolean;
                            value.number = d.at(8) != 0 ? 1.0 : 0.0;
                            break;
                        case 2:
                            value.kind = CellValue::Kind::Error;
                            value.text = errorText(static_cast<quint8>(d.at(8)));
                            break;
                        default:  // an empty text
                            value.kind = CellValue::Kind::Text;
                            break;
                    }
                } else {
                    value.kind = CellValue::Kind::Number;
                    value.number = qFromLittleEndian<double>(d.constData() + 6);
                }
                cells.insert(key, value);
            } else if (r.type == kString && awaitingString && d.size() >= 2) {
                const quint16 length = qFromLittleEndian<quint16>(d.constData());
                CellValue value;
                value.kind = CellValue::Kind::Text;
                value.text = biffString(d, 2, length, biff8);
                cells.insert(stringCell, value);
                awaitingString = false;
            } else if (r.type == kBoolErr && d.size() >= 8) {
                const quint16 row = qFromLittleEndian<quint16>(d.constData());
                const quint16 col = qFromLittleEndian<quint16>(d.constData() + 2);
                CellValue value;
                if (d.at(7) != 0) {
                    value.kind = CellValue::Kind::Error;
                    value.text = errorText(static_cast<quint8>(d.at(6)));
                } else {
                    value.kind = CellValue::Kind::Boolean;
                    value.number = d.at(6) != 0 ? 1.0 : 0.0;
                }
                cells.insert(biffCellKey(row, col), value);
            }
        }
        if (records.bad()) {
            return std::nullopt;
        }
    }
    return sheets;
}

}  // namespace tarnwick::workbooks
