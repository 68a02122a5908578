/*
 * Splits one XML part into start, end, text and done tokens as the caller asks for them, without
 * building a tree. next() runs scan() for one token and checks nesting on top of it; scan() calls
 * fill() for another piece whenever an item's end is not yet in the buffer. Names, attributes and
 * text are views into that buffer, so they must be used or copied before the following next(). The
 * first fault sticks and ends the scan, and scanFailure() words it for the user. Text and
 * attribute values come out as written; decodeXml() resolves their references afterwards.
 */
#include "workbooks/XmlScanner.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace tarnwick::workbooks {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops a namespace prefix by cutting after the last colon: "x:row" gives "row", a name without a
// colon comes back whole, and "x:" gives an empty view, which scan() rejects as malformed.
QByteArrayView localName(QByteArrayView qualified) {
    for (qsizetype i = qualified.size() - 1; i >= 0; --i) {
        if (qualified[i] == ':') {
            return qualified.sliced(i + 1);
        }
    }
    return qualified;
}

}  // namespace

// Takes a part that is already in memory. With eof_ set, fill() returns before it touches in_, and
// the byte order mark is handled here because fill() will not get to it. UTF-16 is turned into
// UTF-8 up front, since the scanner compares single bytes.
XmlScanner::XmlScanner(QByteArray whole) : eof_(true), started_(true) {
    if (whole.startsWith("\xFF\xFE") || whole.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(whole.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        whole = QString(utf16.decode(QByteArrayView(whole).sliced(2))).toUtf8();
    }
    buf_ = std::move(whole);
}

// Appends the next piece and returns false both at the normal end and on a read failure; scan()
// tells the two apart with failed(). An empty piece counts as the end.
bool XmlScanner::fill() {
    if (eof_ || !in_) {
        eof_ = true;
        return false;
    }
    QByteArray piece = in_->next();
    if (piece.isEmpty()) {
        eof_ = true;
        return false;
    }
    if (!started_) {
        started_ = true;
        if (piece.startsWith("\xFF\xFE") || piece.startsWith("\xFE\xFF")) {
            // The decoder is kept as a member because a piece may stop in the middle of a UTF-16
            // unit or surrogate pair; its state carries the rest over to the next piece.
            utf16_.emplace(piece.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            piece.remove(0, 2);
        }
    }
    if (utf16_) {
        piece = QString(utf16_->decode(piece)).toUtf8();
    }
    // Dropping the consumed bytes moves the current item to offset 0. This invalidates earlier
    // views and raw pointers into buf_, so offsets that must survive a fill are kept relative to
    // pos_.
    if (pos_ > 0) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
    buf_.append(piece);
    return true;
}

qsizetype XmlScanner::find(QByteArrayView what, qsizetype from) const {
    return QByteArrayView(buf_).indexOf(what, from);
}

// Records only the first fault, so next() can pass Malformed for a Broken token without hiding the
// more exact reason scan() gave. The views are cleared so that no stale token content remains.
XmlScanner::Token XmlScanner::broken(Fault fault) {
    if (fault_ == Fault::None) {
        fault_ = fault;
    }
    name_ = attributes_ = text_ = QByteArrayView();
    return Token::Broken;
}

XmlScanner::Token XmlScanner::next() {
    if (fault_ != Fault::None) {
        return Token::Broken;  // a broken part stays broken
    }
    const Token token = scan();
    switch (token) {
        case Token::Start:
            // depth_ counts open elements, and a self-closing tag also passes through here before
            // its End takes it back. Exactly kMaxDepth levels are accepted; one more fails.
            if (++depth_ > kMaxDepth) {
                return broken(Fault::TooDeep);
            }
            break;
        case Token::End:
            if (depth_ == 0) {
                return broken(Fault::Malformed);  // an end without its start
            }
            --depth_;
            break;
        case Token::Done:
            if (depth_ > 0) {
                return broken(Fault::Malformed);  // the part ends inside an element
            }
            break;
        case Token::Broken:
            return broken(Fault::Malformed);  // scan() names any other fault itself
        case Token::Text:
            break;
    }
    return token;
}

// Each pass of the loop starts by reading the buffer pointer and size again, which is why every
// successful fill() is followed by continue. The length limit is tested only when an item's end is
// missing, so an item whose end is already buffered is not measured.
XmlScanner::Token XmlScanner::scan() {
    // The current item's end was not in the buffer: more of the part, unless the
    // item is already too long.
    const auto more = [this] { return buf_.size() - pos_ <= kMaxItemBytes && fill(); };
    // No more of the part for an unfinished item: why.
    const auto stuck = [this] {
        // Size comes first because more() refuses an overlong item without asking for input. Next
        // comes a failed source, and what remains is a part that stops inside an item.
        if (buf_.size() - pos_ > kMaxItemBytes) {
            return broken(Fault::ItemTooLarge);
        }
        if (failed()) {
            return broken(in_->overLimit() ? Fault::TooLarge : Fault::Unreadable);
        }
        return broken(Fault::Malformed);
    };
    searched_ = 0;
    tagQuote_ = 0;
    // A self-closing tag was reported as Start by the previous call; this supplies its End.
    // Nothing is read in between, so name_ still holds the element's name.
    if (pendingEnd_) {
        pendingEnd_ = false;
        return Token::End;
    }
    cdata_ = false;
    for (;;) {
        if (pos_ >= buf_.size() && !fill()) {
            if (failed()) {
                return stuck();
            }
            return Token::Done;
        }
        const char *b = buf_.constData();
        const qsizetype n = buf_.size();
        if (b[pos_] != '<') {
            const qsizetype from = pos_ + searched_;
            const void *lt = std::memchr(b + from, '<', static_cast<std::size_t>(n - from));
            if (!lt) {
                searched_ = n - pos_;
                if (more()) {
                    continue;
                }
                if (n - pos_ > kMaxItemBytes || failed()) {
                    return stuck();
                }
                text_ = QByteArrayView(b + pos_, n - pos_);  // text after the root: nothing of ours
                pos_ = n;
                return Token::Text;
            }
            const qsizetype at = static_cast<const char *>(lt) - b;
            // The text stops at any markup, so one element's content can arrive in several tokens:
            // "a<!--x-->b" yields "a" and then "b". Callers have to join them.
            text_ = QByteArrayView(b + pos_, at - pos_);
            pos_ = at;
            return Token::Text;
        }
        // A piece may stop inside an opening such as "<![CDA", which would otherwise fall through
        // to the document type fault. The loop cannot spin: fill() either succeeds or sets eof_,
        // and a short remainder is then judged as it is.
        if (n - pos_ < 12 && !eof_) {
            fill();  // room to tell the kinds of markup apart
            continue;
        }
        if (n - pos_ < 2) {
            return stuck();  // a lone "<" at the end
        }
        const QByteArrayView rest(b + pos_, n - pos_);
        const bool special = b[pos_ + 1] == '!' || b[pos_ + 1] == '?';
        if (special && (rest.startsWith("<!--") || rest.startsWith("<?"))) {
            const bool comment = rest.startsWith("<!--");
            // The search resumes two bytes early because the three-byte "-->" can be split between
            // pieces. With 40 bytes searched, it restarts at 38 and still finds a "--" whose ">"
            // has just arrived.
            const qsizetype end = find(comment ? QByteArrayView("-->") : QByteArrayView("?>"),
                                       pos_ + std::max<qsizetype>(2, searched_ - 2));
            if (end < 0) {
                searched_ = n - pos_;
                if (!more()) {
                    return stuck();
                }
                continue;
            }
            pos_ = end + (comment ? 3 : 2);
            continue;
        }
        if (special && rest.startsWith("<![CDATA[")) {
            const qsizetype end = find("]]>", pos_ + std::max<qsizetype>(9, searched_ - 2));
            if (end < 0) {
                searched_ = n - pos_;
                if (!more()) {
                    return stuck();
                }
                continue;
            }
            text_ = QByteArrayView(b + pos_ + 9, end - pos_ - 9);
            cdata_ = true;
            pos_ = end + 3;
            return Token::Text;
        }
        // Whatever else begins with "<!" stops the scan, so entities declared in a document type
        // are never read and decodeXml() needs only the predefined and numeric ones.
        if (special) {
            return broken(Fault::DocumentType);
        }
        // The tag's end: the first ">" outside quoted attribute values.
        qsizetype gt = -1;
        // Picks up the quote state from before the last fill; otherwise a closing quote in the new
        // piece would be taken for an opening one. In <c t="a>b"> the ">" at offset 7 is skipped
        // and the one at 10 ends the tag.
        char quote = tagQuote_;
        for (qsizetype i = pos_ + std::max<qsizetype>(1, searched_); i < n; ++i) {
            const char c = b[i];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                gt = i;
                break;
            }
        }
        if (gt < 0) {
            searched_ = n - pos_;
            tagQuote_ = quote;
            if (!more()) {
                return stuck();
            }
            continue;
        }
        if (b[pos_ + 1] == '/') {
            qsizetype end = gt;
            // Allows space before the bracket, as in "</row >". The lower bound keeps the length
            // from going negative for "</ >", which leaves an empty name and is malformed.
            while (end > pos_ + 2 && isSpace(b[end - 1])) {
                --end;
            }
            name_ = localName(QByteArrayView(b + pos_ + 2, end - pos_ - 2));
            pos_ = gt + 1;
            return name_.isEmpty() ? broken(Fault::Malformed) : Token::End;
        }
        // The slash is kept out of the attributes. For <x:c r="A1"/> gt is 12, tagEnd 11 and
        // nameEnd 4, giving the name "c" and the attribute bytes 4 to 10.
        const bool selfClosing = b[gt - 1] == '/';
        const qsizetype tagEnd = selfClosing ? gt - 1 : gt;
        qsizetype nameEnd = pos_ + 1;
        while (nameEnd < tagEnd && !isSpace(b[nameEnd])) {
            ++nameEnd;
        }
        name_ = localName(QByteArrayView(b + pos_ + 1, nameEnd - pos_ - 1));
        attributes_ = QByteArrayView(b + nameEnd, tagEnd - nameEnd);
        pendingEnd_ = selfClosing;
        pos_ = gt + 1;
        return name_.isEmpty() ? broken(Fault::Malformed) : Token::Start;
    }
}

// Steps through the current start tag's attributes; at is the cursor and starts at 0. For ` r="A1"
// s="3"` the first call yields r and A1 and leaves at on 7, just past the closing quote. At the
// end, or at anything not of the form name="value", it returns false and moves at to the end, so
// further calls also return false. value is set only on success.
bool XmlScanner::nextAttribute(qsizetype &at, QByteArrayView &qualifiedName, QByteArrayView &value) const {
    const char *b = attributes_.data();
    const qsizetype n = attributes_.size();
    qsizetype i = at;
    while (i < n && isSpace(b[i])) {
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && b[i] != '=' && !isSpace(b[i])) {
        ++i;
    }
    qualifiedName = QByteArrayView(b + nameStart, i - nameStart);
    while (i < n && isSpace(b[i])) {
        ++i;
    }
    if (i >= n || b[i] != '=') {
        at = n;
        return false;
    }
    ++i;
    while (i < n && isSpace(b[i])) {
        ++i;
    }
    if (i >= n || (b[i] != '"' && b[i] != '\'')) {
        at = n;
        return false;
    }
    const char quote = b[i++];
    const qsizetype valueStart = i;
    while (i < n && b[i] != quote) {
        ++i;
    }
    if (i >= n) {
        at = n;
        return false;
    }
    value = QByteArrayView(b + valueStart, i - valueStart);
    at = i + 1;
    return true;
}

// Matches on the local name and returns the first hit, so with id="7" r:id="rId2" asking for "id"
// gives 7. Where the prefix matters, walk nextAttribute(), which reports the qualified name. A
// missing attribute gives a null view, while an empty one gives an empty view that is not null.
QByteArrayView XmlScanner::attribute(QByteArrayView local) const {
    qsizetype at = 0;
    QByteArrayView name;
    QByteArrayView value;
    while (nextAttribute(at, name, value)) {
        const QByteArrayView own = localName(name);
        if (own.size() == local.size() &&
            std::memcmp(own.data(), local.data(), std::size_t(own.size())) == 0) {
            return value;
        }
    }
    return {};
}

ReadFailure scanFailure(const XmlScanner &xml, const QString &member) {
    switch (xml.fault()) {
        // With no fault recorded, the result is the same general message as for malformed XML, so
        // a failure is returned in every case.
        case XmlScanner::Fault::None:
        case XmlScanner::Fault::Malformed:
            break;
        case XmlScanner::Fault::DocumentType:
            return {ReadFailure::Kind::Damaged,
                    Workbooks::tr("%1 holds a document type declaration").arg(member)};
        case XmlScanner::Fault::TooDeep:
            return {ReadFailure::Kind::TooDeep, Workbooks::tr("%1 nests elements more than %2 levels deep")
                                                    .arg(member)
                                                    .arg(XmlScanner::kMaxDepth)};
        case XmlScanner::Fault::ItemTooLarge:
            return {ReadFailure::Kind::OverLimit, Workbooks::tr("%1 holds a tag or text longer than %2 MiB")
                                                      .arg(member)
                                                      .arg(XmlScanner::kMaxItemBytes / (1024 * 1024))};
        case XmlScanner::Fault::Unreadable:
            return {ReadFailure::Kind::Damaged, Workbooks::tr("%1 cannot be inflated").arg(member)};
        case XmlScanner::Fault::TooLarge:
            return {ReadFailure::Kind::OverLimit,
                    Workbooks::tr("%1 inflates to more than %2 bytes").arg(member).arg(xml.partLimit())};
    }
    return {ReadFailure::Kind::Damaged, Workbooks::tr("%1 is not well-formed XML").arg(member)};
}

// Resolves references in a single pass, so "&amp;lt;" becomes "&lt;" and is not decoded again.
// isRaw is for text such as CDATA, where an ampersand stands for itself.
QString decodeXml(QByteArrayView raw, bool isRaw) {
    if (isRaw || !raw.contains('&')) {
        return QString::fromUtf8(raw);
    }
    QByteArray out;
    // The input size is enough: a resolved reference takes no more UTF-8 bytes than its written
    // form, and unknown ones are copied unchanged.
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const qsizetype semi = raw.indexOf(';', i);
        if (semi < 0) {
            out += raw.sliced(i);
            break;
        }
        const QByteArrayView entity = raw.sliced(i + 1, semi - i - 1);
        char32_t code = 0;
        if (entity == "amp") {
            code = '&';
        } else if (entity == "lt") {
            code = '<';
        } else if (entity == "gt") {
            code = '>';
        } else if (entity == "quot") {
            code = '"';
        } else if (entity == "apos") {
            code = '\'';
        } else if (entity.startsWith('#') && entity.size() > 1) {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const QByteArrayView digits = entity.sliced(hex ? 2 : 1);
            std::uint32_t value = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            // The whole digit run must be consumed, so "&#x41;" gives A while "&#12a;" and "&#;"
            // stay as written. Zero is excluded because code 0 marks an unresolved reference
            // below.
            if (error == std::errc() && end == digits.data() + digits.size() && value > 0 &&
                value <= 0x10FFFF) {
                code = value;
            }
        }
        if (code == 0) {
            out += raw.sliced(i, semi - i + 1);  // not a reference this reader knows: kept as written
        } else {
            out += QString::fromUcs4(&code, 1).toUtf8();
        }
        i = semi;
    }
    return QString::fromUtf8(out);
}

}  // namespace tarnwick::workbooks
