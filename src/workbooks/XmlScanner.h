#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <cstring>
#include <optional>

#include "workbooks/ZipPackage.h"

namespace tarnwick::workbooks {

// A forward-only reader of the elements and texts of a large UTF-8 XML part, read
// piece by piece from a zip member (UTF-16 with a byte order mark is read too): the worksheets of a workbook,
// whose millions of small elements QXmlStreamReader takes several times longer to go through. Comments,
// processing instructions and CDATA sections are understood; a document type declaration, which a worksheet
// never has, is refused. Names are local names (any prefix dropped); texts and attribute values come raw (see
// decodeXml). What name(), attribute() and text() return stays valid until the next call of next(). Each byte
// is looked at once however the part arrives; a single tag, comment or text run longer than kMaxItemBytes
// makes the part Broken.
class XmlScanner {
public:
    enum class Token { Start, End, Text, Done, Broken };
    static constexpr qsizetype kMaxItemBytes = 8 * 1024 * 1024;

    explicit XmlScanner(std::unique_ptr<ZipPackage::Stream> in) : in_(std::move(in)) {}

    Token next();
    QByteArrayView name() const { return name_; }
    // The raw value of the start element's attribute of that local name; empty when absent.
    QByteArrayView attribute(QByteArrayView local) const;
    QByteArrayView text() const { return text_; }
    bool textIsRaw() const { return cdata_; }  // a CDATA section: no references to decode

private:
    bool fill();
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
    QByteArrayView name_;
    QByteArrayView attributes_;
    QByteArrayView text_;
};

// Whether a name or value is exactly that text.
template <std::size_t N>
inline bool isText(QByteArrayView view, const char (&text)[N]) {
    return view.size() == qsizetype(N - 1) && std::memcmp(view.data(), text, N - 1) == 0;
}

// Text or an attribute value with its references (&amp; &#38; &#x26; …) replaced.
QString decodeXml(QByteArrayView raw, bool isRaw = false);

}  // namespace tarnwick::workbooks
