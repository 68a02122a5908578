#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <cstring>
#include <optional>

#include "workbooks/ZipPackage.h"

namespace tarnwick::workbooks {

// A forward-only reader of the elements and texts of a UTF-8 XML part, read piece
// by piece from a zip member or from bytes held (UTF-16 with a byte order mark is
// read too): every XML member of a workbook package goes through it, the worksheets
// with their millions of small elements, which QXmlStreamReader takes several
// times longer to go through, as much as the small parts. Comments, processing
// instructions and CDATA sections are understood; a document type declaration,
// which no workbook part has, is refused. Names are local names (any prefix
// dropped); texts and attribute values come raw (see decodeXml). What name(),
// attribute() and text() return stays valid until the next call of next().
//
// Bounded whatever the part holds: each byte is looked at once however the part
// arrives; a single tag, comment or text run longer than kMaxItemBytes, or
// elements nested more than kMaxDepth deep, make the part Broken (fault() says
// which). Nothing is kept per level, so memory is the buffer of one item.
class XmlScanner {
public:
    enum class Token { Start, End, Text, Done, Broken };
    // Why the part is Broken.
    enum class Fault {
        None,
        Malformed,     // not well-formed: an end without its start, the part ending inside an element
        DocumentType,  // a document type declaration
        TooDeep,       // elements nested more than kMaxDepth deep
        ItemTooLarge,  // one tag, comment or text run over kMaxItemBytes
        Unreadable,    // the zip member is damaged or encrypted
        TooLarge,      // the zip member inflates past its cap
    };
    static constexpr qsizetype kMaxItemBytes = 8 * 1024 * 1024;
    static constexpr int kMaxDepth = 1000;

    explicit XmlScanner(std::unique_ptr<ZipPackage::Stream> in) : in_(std::move(in)) {}
    // A part held whole.
    explicit XmlScanner(QByteArray whole);

    Token next();
    Fault fault() const { return fault_; }
    // The cap on the member's inflated size (0 for a part held whole).
    qint64 partLimit() const { return in_ ? in_->limit() : 0; }
    // How many elements are open (the one just started counts).
    int depth() const { return depth_; }
    QByteArrayView name() const { return name_; }
    // The raw value of the start element's attribute of that local name; empty when absent.
    QByteArrayView attribute(QByteArrayView local) const;
    // The start element's attributes one by one: from 0, `at` moves past each; false
    // after the last. The name is the qualified one ("r:id"), the value raw.
    bool nextAttribute(qsizetype &at, QByteArrayView &qualifiedName, QByteArrayView &value) const;
    QByteArrayView text() const { return text_; }
    bool textIsRaw() const { return cdata_; }  // a CDATA section: no references to decode

private:
    bool fill();
    bool failed() const { return in_ && in_->failed(); }
    Token broken(Fault fault);
    Token scan();
    qsizetype find(QByteArrayView what, qsizetype from) const;

    std::unique_ptr<ZipPackage::Stream> in_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    qsizetype searched_ = 0;  // bytes after pos_ already looked at for the current item's end
    char tagQuote_ = 0;       // inside a quoted attribute value at searched_
    bool eof_ = false;
    bool started_ = false;
    std::optional<QStringDecoder> utf16_;  // a part in UTF-16, turned into UTF-8 piece by piece
    bool pendingEnd_ = false;
    bool cdata_ = false;
    int depth_ = 0;
    Fault fault_ = Fault::None;
    QByteArrayView name_;
    QByteArrayView attributes_;
    QByteArrayView text_;
};

// Why the part `member` read through the scanner is Broken, in words.
ReadFailure scanFailure(const XmlScanner &xml, const QString &member);

// Whether a name or value is exactly that text.
template <std::size_t N>
inline bool isText(QByteArrayView view, const char (&text)[N]) {
    return view.size() == qsizetype(N - 1) && std::memcmp(view.data(), text, N - 1) == 0;
}

// Text or an attribute value with its references (&amp; &#38; &#x26; …) replaced.
QString decodeXml(QByteArrayView raw, bool isRaw = false);

}  // namespace tarnwick::workbooks
