/*
 * Reads the cells of BIFF5 and BIFF8 workbook streams in two stages. parse() walks the records up
 * to the first EOF and keeps sheet names and offsets, a date flag for each XF and the places of
 * the shared strings; it hands back nothing when that part is damaged, encrypted or of another
 * version. column() then walks one sheet's records for a single column and fills in shared texts
 * at the end, in one pass over their table. Both step from record to record with Records and
 * decode strings with Cursor, which joins a record to its continuations. A failure in column()
 * keeps the rows above it.
 */
#include "workbooks/BiffCells.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>

#include "workbooks/NumberFormats.h"
#include "workbooks/WorkbookFormats.h"

namespace tarnwick::workbooks {

namespace {

// Record types as the file format numbers them. A type that is not listed falls through to the
// default branches below and is stepped over by its length.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBlank = 0x0201;

// A record's type and where its data lies in the stream.
struct Record {
    quint16 type = 0;
    // Leaves out the four-byte header. Being a position and not a pointer, it stays usable after
    // the window has moved on.
    BiffWorkbook::Span data;
};

// The records of a stream one after the other, read through a window of the
// stream that always holds the whole record.
class Records {
public:
    explicit Records(const ByteSource &stream) : s_(stream), size_(stream.size()) {}
    // Takes the position unchecked, since sheet offsets come from the file: next() turns down one
    // that is negative or past the end.
    void seek(qint64 at) { at_ = at; }
    // false at the end of the stream, or when a record runs past it (bad() then).
    bool next(Record &r) {
        // Fewer than four bytes left count as a plain end of the stream, not as damage, so bad()
        // stays false here unless the read itself fails.
        if (at_ < 0 || at_ + 4 > size_ || !have(at_, 4)) {
            return false;
        }
        r.type = qFromLittleEndian<quint16>(bytes(at_));
        // Copied out before the second have(), which may refill the window and move these bytes.
        const quint16 length = qFromLittleEndian<quint16>(bytes(at_) + 2);
        // A record at 100 with length 20 needs the stream to reach 124. On failure at_ stays put,
        // so at() names the start of the broken record in the messages.
        if (at_ + 4 + length > size_ || !have(at_, 4 + length)) {
            bad_ = true;
            return false;
        }
        r.data = {at_ + 4, length};
        at_ += 4 + length;
        return true;
    }
    // The data of the record just read (valid until the next call).
    const char *data(const Record &r) const { return bytes(r.data.at); }
    // The type of the next record without reading it; 0 at the end.
    quint16 peekType() {
        // May slide the window forward to the next header, so a pointer from data() must not be
        // used after this call. The position does not move, and next() still returns the record
        // peeked at.
        return at_ >= 0 && at_ + 4 <= size_ && have(at_, 4) ? qFromLittleEndian<quint16>(bytes(at_)) : 0;
    }
    bool bad() const { return bad_; }
    // Where the record that could not be read starts.
    qint64 at() const { return at_; }

private:
    // A length field of 16 bits allows a record of 4 + 65535 = 65539 bytes, header included, so
    // one window is enough for any of them.
    static constexpr qint64 kWindow = 256 * 1024;  // more than the largest record

    const char *bytes(qint64 at) const { return window_.constData() + (at - windowAt_); }
    // Makes the window hold the n bytes from `at`; false when they cannot be read.
    bool have(qint64 at, qint64 n) {
        if (at >= windowAt_ && at + n <= windowAt_ + window_.size()) {
            return true;
        }
        // The window starts at the wanted byte and runs forward, which suits records read in
        // order. Near the end of the stream it is shorter.
        const qint64 take = std::min(kWindow, size_ - at);
        if (take < n) {
            bad_ = true;
            return false;
        }
        window_.resize(qsizetype(take));
        if (!s_.read(at, window_.data(), take)) {
            // An empty window matches no later request, so bytes of a failed read are never handed
            // out.
            window_.clear();
            bad_ = true;
            return false;
        }
        windowAt_ = at;
        return true;
    }

    // Held by reference: the stream has to outlive this reader.
    const ByteSource &s_;
    qint64 size_ = 0;
    qint64 at_ = 0;
    QByteArray window_;
    qint64 windowAt_ = 0;
    bool bad_ = false;
};

// Reads through a record and the CONTINUE records after it as one run of bytes;
// a string's characters resume after a flags byte of their own in a new record.
class Cursor {
public:
    // The parts are read from the stream one at a time.
    Cursor(const ByteSource &stream, const std::vector<BiffWorkbook::Span> &parts)
        : stream_(stream), parts_(parts) {
        ok_ = !parts_.empty() && load();
    }

    // Puts a little-endian number together byte by byte, because it may be split between two
    // records: 34 then 12 gives 0x1234. On false the value is incomplete and must not be used.
    bool integer(int bytes, quint32 &value) {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            if (left() == 0 && !nextPart()) {
                return false;
            }
            value |= quint32(static_cast<quint8>(base_[at_++])) << (8 * i);
        }
        return true;
    }
    // Crosses into following records without expecting a flags byte there; that byte comes back
    // only inside a string's characters. The count is 64 bits wide because runs times 4 plus a
    // 32-bit extra size can exceed 32 bits.
    bool skip(quint64 bytes) {
        while (bytes > 0) {
            if (left() == 0 && !nextPart()) {
                return false;
            }
            const qsizetype n = qsizetype(std::min<quint64>(bytes, quint64(left())));
            at_ += n;
            bytes -= quint64(n);
        }
        return true;
    }
    // The characters of a BIFF8 string whose flags were read; out may be null to skip them.
    bool characters(quint32 chars, bool wide, QString *out) {
        if (out) {
            // The length was read from one or two bytes, so a false count reserves 65535
            // characters at most.
            out->reserve(qsizetype(chars));
        }
        while (chars > 0) {
            if (left() == 0) {
                quint32 flags = 0;
                if (!nextPart() || !integer(1, flags)) {
                    return false;
                }
                // The width can change in the middle of a string. With 10 one-byte characters
                // announced and 4 left in this record, a next record whose flags are 1 supplies
                // the other 6 as 12 bytes.
                wide = (flags & 0x01) != 0;
            }
            const qsizetype fit = left() / (wide ? 2 : 1);
            if (fit == 0) {
                return false;  // half a two-byte character
            }
            const quint32 n = quint32(std::min<qsizetype>(fit, qsizetype(chars)));
            const char *from = base_ + at_;
            if (out) {
                if (wide) {
                    for (quint32 i = 0; i < n; ++i) {
                        out->append(QChar(qFromLittleEndian<quint16>(from + 2 * i)));
                    }
                } else {
                    // One-byte characters are UTF-16 units with the high byte left out, which is
                    // what Latin-1 gives; the workbook's code page plays no part here.
                    out->append(QLatin1StringView(from, qsizetype(n)));
                }
            }
            at_ += qsizetype(n) * (wide ? 2 : 1);
            chars -= n;
        }
        return true;
    }
    // A BIFF8 string with a length of lengthBytes, its flags, runs and extra data.
    bool string(int lengthBytes, QString *out) {
        quint32 chars = 0;
        quint32 flags = 0;
        quint32 runs = 0;
        quint32 extra = 0;
        // The order of these reads is the order of the fields: length, flags, then the run count
        // and the extra size, each present only when its flag is set. The short-circuit keeps an
        // absent field from being read.
        if (!integer(lengthBytes, chars) || !integer(1, flags) || ((flags & 0x08) && !integer(2, runs)) ||
            ((flags & 0x04) && !integer(4, extra))) {
            return false;
        }
        // Runs and extra data lie behind the characters and have to be passed to reach the next
        // string: 2 runs and 10 extra bytes mean 18 bytes to skip.
        return characters(chars, (flags & 0x01) != 0, out) && skip(quint64(runs) * 4 + extra);
    }

private:
    // Counts as 0 once a part could not be loaded, which keeps the readers away from base_ and
    // makes them fail through nextPart().
    qsizetype left() const { return ok_ ? parts_[part_].size - at_ : 0; }
    bool nextPart() {
        if (!ok_ || part_ + 1 >= parts_.size()) {
            return false;
        }
        ++part_;
        at_ = 0;
        ok_ = load();
        return ok_;
    }
    // Replaces the buffer with the current part, so memory use is bounded by one part and not by
    // the whole table. base_ is taken again because resizing can move the bytes.
    bool load() {
        const BiffWorkbook::Span &part = parts_[part_];
        buffer_.resize(part.size);
        if (!stream_.read(part.at, buffer_.data(), part.size)) {
            return false;
        }
        base_ = buffer_.constData();
        return true;
    }

    const ByteSource &stream_;
    QByteArray buffer_;  // the part being read
    const char *base_ = nullptr;
    bool ok_ = false;
    // Also a reference: callers keep the list in a named variable that lives as long as the cursor
    // and does not change meanwhile.
    const std::vector<BiffWorkbook::Span> &parts_;
    std::size_t part_ = 0;
    qsizetype at_ = 0;
};

// Codes without a case of their own, 0x2A among them, are shown as #N/A.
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

// The decoder name of a CODEPAGE record's value (8-bit texts of BIFF5 workbooks).
QByteArray codecName(quint16 codePage) {
    switch (codePage) {
        case 367:
            return "US-ASCII";
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        case 10000:
        case 32768:
            return "macintosh";
        case 32769:
            return "windows-1252";
        default:
            break;
    }
    // The number becomes part of the name: 1251 gives windows-1251, and 850 gives IBM850 below. A
    // value outside these ranges ends as windows-1252.
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258)) {
        return "windows-" + QByteArray::number(codePage);
    }
    if (codePage >= 437 && codePage <= 869) {
        return "IBM" + QByteArray::number(codePage);
    }
    return "windows-1252";
}

QString decode8Bit(const QByteArray &codec, const char *data, qsizetype size) {
    QStringDecoder decoder(codec.constData());
    // codecName() can build a name the decoder does not know. Latin-1 then still gives one
    // character for each byte instead of losing the text.
    if (!decoder.isValid()) {
        return QString::fromLatin1(data, size);
    }
    return decoder.decode(QByteArrayView(data, size));
}

// A number stored in an RK value: a whole number or the top of a double, perhaps
// a hundredth of it.
double rkNumber(quint32 rk) {
    double value = 0;
    if (rk & 0x02) {
        // The upper 30 bits are a signed whole number, and the cast to qint32 lets the shift keep
        // the sign. 0xC0E7 has both low bits set: shifted it is 12345, divided by 100 it is
        // 123.45.
        value = double(qint32(rk) >> 2);
    } else {
        // The upper 30 bits are the top of a double whose other bits are zero: 0x3FF00000 gives
        // 1.0, and 0x3FF00001 gives 0.01. The two flag bits are masked off because they are no
        // part of the number.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

// The kind of encryption a FILEPASS record names.
QString encryptionKind(const char *d, qsizetype n, bool biff8) {
    // BIFF5 knows no other kind. In BIFF8 the first word is 0 for XOR; otherwise the major version
    // after it tells the two RC4 kinds apart.
    if (!biff8 || n < 2 || qFromLittleEndian<quint16>(d) == 0) {
        return QStringLiteral("XOR obfuscation");
    }
    const quint16 major = n >= 4 ? qFromLittleEndian<quint16>(d + 2) : 0;
    return major == 1 ? QStringLiteral("RC4") : QStringLiteral("RC4 CryptoAPI");
}

}  // namespace

std::optional<BiffWorkbook> BiffWorkbook::parse(QByteArray stream) {
    // Takes the bytes over and gives no reason for a failure: the caller learns just that there is
    // no workbook.
    return parse(std::make_shared<BufferSource>(std::move(stream)));
}

std::optional<BiffWorkbook> BiffWorkbook::parse(std::shared_ptr<const ByteSource> stream,
                                                ReadFailure *failure, const QString &streamName) {
    // Notes the reason if the caller asked for one and returns the empty result, so that "return
    // fail(...)" does both in one step.
    const auto fail = [failure](ReadFailure::Kind kind, const QString &detail) {
        if (failure) {
            *failure = {kind, detail};
        }
        return std::nullopt;
    };
    if (!stream) {
        return fail(ReadFailure::Kind::Damaged,
                    Workbooks::tr("the stream \"%1\" cannot be read").arg(streamName));
    }
    BiffWorkbook book;
    // The workbook shares ownership of the stream because column() reads from it again long after
    // parse() has returned.
    book.stream_ = std::move(stream);
    const ByteSource &s = *book.stream_;
    Records records(s);
    Record r;
    // The BOF types of older versions are let through here so that those files are reported as
    // unsupported further down and not as damaged.
    if (!records.next(r) || r.data.size < 4 ||
        (r.type != kBof && r.type != 0x0009 && r.type != 0x0209 && r.type != 0x0409)) {
        return fail(ReadFailure::Kind::Damaged,
                    Workbooks::tr("the stream \"%1\" does not start with a BOF record").arg(streamName));
    }
    const quint16 version = qFromLittleEndian<quint16>(records.data(r));
    if (r.type != kBof) {
        return fail(ReadFailure::Kind::Unsupported, Workbooks::tr("Excel 2.x to 4.0 workbooks (BIFF%1)")
                                                        .arg(r.type == 0x0009   ? 2
                                                             : r.type == 0x0209 ? 3
                                                                                : 4));
    }
    if (version != 0x0600 && version != 0x0500) {
        return fail(ReadFailure::Kind::Unsupported, Workbooks::tr("the BIFF version %1 of the stream \"%2\"")
                                                        .arg(version, 4, 16, QLatin1Char('0'))
                                                        .arg(streamName));
    }
    book.biff8_ = version == 0x0600;
    // In force until a CODEPAGE record names another one.
    book.codec_ = "windows-1252";
    std::vector<QByteArray> rawNames;  // BIFF5 names wait for the code page
    std::map<quint16, QString> formats;
    // Kept in record order, because a cell names its XF by position in this list.
    std::vector<quint16> xfFormats;
    // A CONTINUE record extends whatever stands directly before it. The flag drops at any other
    // record, so continuations of something else do not end up among the shared strings.
    bool inSharedStrings = false;
    // The first EOF closes the workbook's own records. The sheets come after it and are left to
    // column().
    while (records.next(r) && r.type != kEof) {
        // Valid until the next call on records. The cursors below read from the stream on their
        // own and do not disturb it.
        const char *d = records.data(r);
        const qsizetype n = r.data.size;
        if (r.type == kFilePass) {
            // Encrypted: the cells would only be scrambled.
            return fail(ReadFailure::Kind::Encrypted, encryptionKind(d, n, book.biff8_));
        }
        if (r.type == kSst) {
            // Only the places are noted here; the strings are checked once all records have been
            // read.
            book.sharedStrings_ = {r.data};
            inSharedStrings = true;
            continue;
        }
        if (r.type == kContinue && inSharedStrings) {
            book.sharedStrings_.push_back(r.data);
            continue;
        }
        inSharedStrings = false;
        switch (r.type) {
            case kCodePage:
                if (n >= 2) {
                    book.codec_ = codecName(qFromLittleEndian<quint16>(d));
                }
                break;
            case kDateMode:
                book.date1904_ = n >= 2 && qFromLittleEndian<quint16>(d) == 1;
                break;
            case kXf:
                if (n >= 4) {
                    // The format id is the second word of an XF record; the first one is skipped.
                    xfFormats.push_back(qFromLittleEndian<quint16>(d + 2));
                }
                break;
            case kFormat:
                if (n >= 3) {
                    const quint16 id = qFromLittleEndian<quint16>(d);
                    if (book.biff8_) {
                        QString code;
                        const std::vector<Span> part{{r.data.at + 2, n - 2}};
                        Cursor cursor(s, part);
                        // A format text that cannot be read is left out, and its id is then judged
                        // by the built-in formats.
                        if (cursor.string(2, &code)) {
                            formats[id] = code;
                        }
                    } else {
                        // The stated length is cut to the bytes present: a record of 10 bytes has
                        // 7 left for the text, whatever its length byte says.
                        const qsizetype length = std::min<qsizetype>(static_cast<quint8>(d[2]), n - 3);
                        formats[id] = QString::fromLatin1(d + 3, length);
                    }
                }
                break;
            case kBoundSheet:
                if (n >= 8) {
                    // Offsets, kinds, names and rawNames share one index for a sheet. Each branch
                    // below therefore adds to both name lists, with an empty entry where the name
                    // is unknown or not yet decoded.
                    book.offsets_.push_back(qFromLittleEndian<quint32>(d));
                    book.kinds_.push_back(static_cast<quint8>(d[5]));
                    const quint8 length = static_cast<quint8>(d[6]);
                    if (book.biff8_) {
                        // The name: a one-byte length, a flags byte and the characters.
                        const std::vector<Span> part{{r.data.at + 6, n - 6}};
                        Cursor cursor(s, part);
                        QString name;
                        quint32 chars = 0;
                        quint32 flags = 0;
                        if (!cursor.integer(1, chars) || !cursor.integer(1, flags) ||
                            !cursor.characters(chars, (flags & 0x01) != 0, &name)) {
                            // A sheet with an unreadable name stays in the list with an empty one,
                            // so the sheets after it keep their numbers.
                            name.clear();
                        }
                        book.names_.push_back(name);
                        rawNames.emplace_back();
                    } else {
                        rawNames.emplace_back(d + 7, std::min<qsizetype>(length, n - 7));
                        book.names_.emplace_back();
                    }
                }
                break;
            default:
                break;
        }
    }
    if (records.bad()) {
        return fail(ReadFailure::Kind::Damaged,
                    Workbooks::tr("the record at byte %1 of the stream \"%2\" runs past its end")
                        .arg(records.at())
                        .arg(streamName));
    }
    if (!book.biff8_) {
        // Done after the loop because the CODEPAGE record may come later than the sheet names it
        // applies to.
        for (std::size_t i = 0; i < rawNames.size(); ++i) {
            book.names_[i] = decode8Bit(book.codec_, rawNames[i].constData(), rawNames[i].size());
        }
    }
    book.dateFormats_.reserve(xfFormats.size());
    for (const quint16 id : xfFormats) {
        const auto found = formats.find(id);
        // Resolved after the loop, so FORMAT and XF records may come in either order. A format the
        // workbook defines itself wins over the built-in meaning of the same id.
        book.dateFormats_.push_back(found != formats.end() ? isDateFormatCode(found->second)
                                                           : isBuiltInDateFormat(id));
    }
    // Every shared string must lie inside the SST record and its CONTINUE records.
    if (!book.sharedStrings_.empty()) {
        if (!book.biff8_) {
            return fail(
                ReadFailure::Kind::Damaged,
                Workbooks::tr("the stream \"%1\" is BIFF5 but holds a shared string table").arg(streamName));
        }
        // This walk passes null for the text: it proves that the strings can be reached without
        // keeping them in memory.
        Cursor cursor(s, book.sharedStrings_);
        quint32 total = 0;
        quint32 unique = 0;
        // Of the two counts in the header, the second is the number of strings stored and is the
        // one that matters here.
        if (!cursor.integer(4, total) || !cursor.integer(4, unique)) {
            return fail(ReadFailure::Kind::Damaged,
                        Workbooks::tr("the shared string table ends inside its header"));
        }
        // Each string takes at least 3 bytes, so a false count fails as soon as the
        // records end: linear in their size.
        for (quint32 i = 0; i < unique; ++i) {
            if (!cursor.string(2, nullptr)) {
                return fail(ReadFailure::Kind::Damaged,
                            Workbooks::tr(
                                "the shared string table claims %1 strings; string %2 runs past its records")
                                .arg(unique)
                                .arg(i));
            }
        }
        // Set only after the whole walk succeeded. column() turns down an index at or above it.
        book.sharedStringCount_ = unique;
    }
    return book;
}

BiffWorkbook::Column BiffWorkbook::column(std::size_t sheet, int column) const {
    Column out;
    // The cells from this row on cannot be read: the first such row counts.
    const auto failAt = [&out](int row, ReadFailure::Kind kind, const QString &detail) {
        // Damage noted at row 40 and later at row 12 leaves 12, together with the reason that
        // belongs to it.
        if (out.failedRow < 0 || row < out.failedRow) {
            out.failedRow = row;
            out.failure = {kind, detail};
        }
    };
    if (sheet >= offsets_.size() || column < 0 || column > 0xFFFF) {
        failAt(0, ReadFailure::Kind::Damaged,
               Workbooks::tr("there is no sheet %1 or column %2").arg(sheet).arg(column));
        return out;
    }
    const ByteSource &s = *stream_;
    Records records(s);
    // The offset comes from the sheet list in the file; the BOF test that follows catches one that
    // points elsewhere.
    records.seek(offsets_[sheet]);
    Record r;
    if (!records.next(r) || r.type != kBof) {
        failAt(0, ReadFailure::Kind::Damaged,
               Workbooks::tr("the records of sheet \"%1\" do not start with a BOF record at byte %2 of the "
                             "workbook stream")
                   .arg(names_[sheet])
                   .arg(offsets_[sheet]));
        return out;
    }
    // The substream's own kind, whatever the sheet list says: a chart's records hold
    // numbers of its own that are no cells.
    if (r.data.size >= 4 && qFromLittleEndian<quint16>(records.data(r) + 2) == 0x0020) {
        failAt(0, ReadFailure::Kind::Unsupported,
               Workbooks::tr("chart sheets (\"%1\" is one)").arg(names_[sheet]));
        return out;
    }
    // Row by row: the cell, and the shared string it names (its index + 1; 0 for none).
    std::vector<CellValue> &cells = out.cells;
    // Grows and shrinks together with cells. Storing the index plus one lets string 0 be told from
    // no string.
    std::vector<quint32> shared;
    int lastRow = 0;  // of the last cell record seen
    bool anyShared = false;
    // Rows passed over come into being as empty cells. Row numbers have 16 bits, so the lists end
    // at 65536 entries at most.
    const auto slot = [&](int row) -> CellValue & {
        if (std::size_t(row) >= cells.size()) {
            cells.resize(std::size_t(row) + 1);
            shared.resize(std::size_t(row) + 1);
        }
        return cells[std::size_t(row)];
    };
    const auto set = [&](int row, CellValue value) {
        slot(row) = std::move(value);
        // A later record for the same row replaces the earlier one completely; a shared index left
        // here would bring the old text back in the last step.
        shared[std::size_t(row)] = 0;
    };
    const auto numberCell = [&](int row, quint16 xf, double number) {
        CellValue value;
        value.number = number;
        // BIFF stores dates as plain numbers, and the cell's format alone tells them apart. An XF
        // number beyond the list gives an ordinary number.
        if (xf < dateFormats_.size() && dateFormats_[xf]) {
            value.kind = CellValue::Kind::Date;
            if (date1904_) {
                // Shifts day counts of the 1904 date system so that dates from both systems can be
                // handled alike.
                value.number += kDays1904;
            }
        } else {
            value.kind = CellValue::Kind::Number;
        }
        set(row, value);
    };
    const auto textCell = [&](int row, QString text) {
        CellValue value;
        value.kind = CellValue::Kind::Text;
        value.text = std::move(text);
        cutLongText(value.text);
        set(row, std::move(value));
    };
    // A text of a LABEL, RSTRING or STRING record: BIFF8 a Unicode string, BIFF5
    // bytes in the code page; both with a two-byte length.
    const auto recordText = [&](const std::vector<Span> &parts, QString &text) {
        if (biff8_) {
            Cursor cursor(s, parts);
            return cursor.string(2, &text);
        }
        const Span &first = parts.front();
        QByteArray bytes(first.size, '\0');
        // The size test comes first, since the length word itself needs two bytes.
        if (first.size < 2 || !s.read(first.at, bytes.data(), first.size)) {
            return false;
        }
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData());
        // The text may fill the record exactly: with 12 bytes, a length of 10 passes and 11 fails.
        if (length > first.size - 2) {
            return false;
        }
        text = decode8Bit(codec_, bytes.constData() + 2, length);
        return true;
    };
    // Stays set until a STRING record arrives, so other records may stand between it and the
    // formula.
    int pendingStringRow = -1;  // the formula whose text result the STRING record holds
    // The sheet's own BOF was read before the loop, so an EOF met at depth 0 is the sheet's end.
    int depth = 0;              // charts and other substreams inside the sheet
    while (records.next(r)) {
        if (r.type == kBof) {
            ++depth;
            continue;
        }
        if (r.type == kEof) {
            if (depth == 0) {
                break;
            }
            --depth;
            continue;
        }
        if (depth > 0) {
            continue;
        }
        // Handled before the size test and the cell header below: a STRING record names no row or
        // column, and a short text takes fewer than 6 bytes.
        if (r.type == kString) {
            if (pendingStringRow >= 0) {
                std::vector<Span> parts{r.data};
                // Peeking first leaves the record behind the last CONTINUE for the main loop. The
                // parts are gathered as positions because reading on makes earlier data pointers
                // invalid.
                while (records.peekType() == kContinue && records.next(r)) {
                    parts.push_back(r.data);
                }
                QString text;
                if (recordText(parts, text)) {
                    textCell(pendingStringRow, std::move(text));
                } else {
                    failAt(pendingStringRow, ReadFailure::Kind::Damaged,
                           Workbooks::tr(
                               "the text result of a formula runs past its record at byte %1 of the workbook "
                               "stream")
                               .arg(parts.front().at));
                }
                pendingStringRow = -1;
            }
            continue;
        }
        // Too short for the row, column and XF that are read next.
        if (r.data.size < 6) {
            continue;
        }
        const char *d = records.data(r);
        const qsizetype n = r.data.size;
        const int row = qFromLittleEndian<quint16>(d);
        const int col = qFromLittleEndian<quint16>(d + 2);
        lastRow = row;
        const quint16 xf = qFromLittleEndian<quint16>(d + 4);
        if (r.type == kMulRk) {
            // Row, first column, then (XF, RK) pairs, then the last column.
            const int count = int((n - 6) / 6);
            if (column >= col && column < col + count) {
                const char *at = d + 4 + 6 * (column - col);
                numberCell(row, qFromLittleEndian<quint16>(at), rkNumber(qFromLittleEndian<quint32>(at + 2)));
            }
            continue;
        }
        // Comes after the MULRK case, where the column is merely the first of several.
        if (col != column) {
            continue;
        }
        switch (r.type) {
            case kNumber:
                if (n >= 14) {
                    numberCell(row, xf, qFromLittleEndian<double>(d + 6));
                }
                break;
            case kRk:
                if (n >= 10) {
                    numberCell(row, xf, rkNumber(qFromLittleEndian<quint32>(d + 6)));
                }
                break;
            case kLabelSst:
                if (n >= 10) {
                    const quint32 index = qFromLittleEndian<quint32>(d + 6);
                    // The table was counted in parse(), so an index outside it means damage, and
                    // the column ends above this row.
                    if (index >= sharedStringCount_) {
                        failAt(row, ReadFailure::Kind::Damaged,
                               Workbooks::tr("shared string %1 is not in its table of %2")
                                   .arg(index)
                                   .arg(sharedStringCount_));
                        break;
                    }
                    set(row, CellValue{});
                    // Has to follow set(), which clears the entry. The cell stays empty until the
                    // table is walked after the loop.
                    shared[std::size_t(row)] = index + 1;
                    anyShared = true;
                }
                break;
            case kLabel:
            case kRString: {
                QString text;
                // The text starts behind row, column and XF. At least 6 bytes are present here, so
                // the size cannot be negative.
                const std::vector<Span> parts{{r.data.at + 6, n - 6}};
                if (!recordText(parts, text)) {
                    failAt(row, ReadFailure::Kind::Damaged,
                           Workbooks::tr("the text runs past its record at byte %1 of the workbook stream")
                               .arg(r.data.at));
                    break;
                }
                textCell(row, std::move(text));
                break;
            }
            case kBoolErr:
                if (n >= 8) {
                    CellValue value;
                    // Byte 7 tells whether byte 6 is an error code or a truth value.
                    if (d[7] != 0) {
                        value.kind = CellValue::Kind::Error;
                        value.text = errorText(static_cast<quint8>(d[6]));
                    } else {
                        value.kind = CellValue::Kind::Boolean;
                        value.number = d[6] != 0 ? 1.0 : 0.0;
                    }
                    set(row, value);
                }
                break;
            case kBlank:
                set(row, CellValue{});
                break;
            case kFormula:
                if (n >= 14) {
                    const auto *result = reinterpret_cast<const quint8 *>(d + 6);
                    // As a double these two top bytes would make the result not a number, so they
                    // can mark results of another kind without clashing with a numeric one.
                    if (result[6] == 0xFF && result[7] == 0xFF) {
                        CellValue value;
                        switch (result[0]) {
                            case 0:  // text, in the STRING record that follows
                                pendingStringRow = row;
                                set(row, CellValue{});
                                // Leaves both switches and goes on with the next record. The cell
                                // was emptied first, so it stays empty if no STRING record
                                // follows.
                                continue;
                            case 1:
                                value.kind = CellValue::Kind::Boolean;
                                value.number = result[2] != 0 ? 1.0 : 0.0;
                                break;
                            case 2:
                                value.kind = CellValue::Kind::Error;
                                value.text = errorText(result[2]);
                                break;
                            default:  // an empty text
                                value.kind = CellValue::Kind::Text;
                                break;
                        }
                        set(row, value);
                    } else {
                        numberCell(row, xf, qFromLittleEndian<double>(d + 6));
                    }
                }
                break;
            default:
                break;
        }
    }
    if (records.bad()) {
        // The rows before the last one seen are whole: a sheet's records go row by row.
        failAt(lastRow, ReadFailure::Kind::Damaged,
               Workbooks::tr("the record at byte %1 of the workbook stream runs past its end")
                   .arg(records.at()));
    }
    // Cells read at or below the failed row are dropped, so what is returned is an unbroken run of
    // readable rows.
    if (out.failedRow >= 0 && std::size_t(out.failedRow) < cells.size()) {
        cells.resize(std::size_t(out.failedRow));
        shared.resize(std::size_t(out.failedRow));
    }
    if (anyShared) {
        // One walk through the shared strings, keeping the ones this column uses.
        QHash<quint32, QString> wanted;
        // The walk can stop at the highest index in use, since strings have no fixed size and are
        // reached only by passing those before them.
        quint32 last = 0;
        for (const quint32 index : shared) {
            if (index > 0) {
                wanted.insert(index - 1, QString());
                last = std::max(last, index - 1);
            }
        }
        Cursor cursor(s, sharedStrings_);
        quint32 header = 0;
        // Both header counts go into the same variable because they are merely stepped over; the
        // number of strings is already known.
        bool read = cursor.integer(4, header) && cursor.integer(4, header);
        for (quint32 i = 0; read && i <= last; ++i) {
            const auto found = wanted.find(i);
            // Wanted strings are decoded into the map and the rest are passed over. A string used
            // by many rows is decoded once.
            read = cursor.string(2, found != wanted.end() ? &found.value() : nullptr);
        }
        if (!read) {
            // Checked when the workbook was opened: only a file changed since fails here.
            const auto first = std::find_if(shared.begin(), shared.end(), [](quint32 i) { return i > 0; });
            // No shared text is relied on after a failed walk, so the column is cut at the first
            // row that uses one. The loop below then finds none left to fill in.
            failAt(int(first - shared.begin()), ReadFailure::Kind::Damaged,
                   Workbooks::tr("the shared string table cannot be read"));
            cells.resize(std::size_t(out.failedRow));
            shared.resize(std::size_t(out.failedRow));
        }
        for (std::size_t row = 0; row < shared.size(); ++row) {
            if (shared[row] > 0) {
                cells[row].kind = CellValue::Kind::Text;
                cells[row].text = wanted.value(shared[row] - 1);
                cutLongText(cells[row].text);
            }
        }
    }
    // Empty rows at the end are no part of the column.
    while (!cells.empty() && cells.back().kind == CellValue::Kind::Empty) {
        cells.pop_back();
    }
    return out;
}

}  // namespace tarnwick::workbooks
