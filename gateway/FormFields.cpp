/*
 * Turns a query string or form body into a list of decoded key/value pairs that keeps order and
 * duplicates. parse() splits at "&" and at the first "=" before it decodes, so an escaped "%26"
 * inside a value does not act as a separator.
 */
#include "FormFields.h"

namespace tarnwick::gateway {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "%" and two hex digits stand for a byte; a "%" without them stands for itself.
QString decode(const QByteArray &part, FormFields::Plus plus) {
    // Bytes are gathered first and read as UTF-8 at the end, since one character may span several
    // escapes: "%C3%A9" is two bytes but one letter.
    QByteArray bytes;
    bytes.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part.at(i);
        if (c == '%' && i + 2 < part.size() && hexValue(part.at(i + 1)) >= 0 &&
            hexValue(part.at(i + 2)) >= 0) {
            bytes += char(hexValue(part.at(i + 1)) * 16 + hexValue(part.at(i + 2)));
            i += 2;
        } else if (c == '+' && plus == FormFields::Plus::Blank) {
            bytes += ' ';
        } else {
            bytes += c;
        }
    }
    return QString::fromUtf8(bytes);
}

}  // namespace

FormFields FormFields::parse(const QByteArray &encoded, Plus plus) {
    FormFields fields;
    for (const QByteArray &item : encoded.split('&')) {
        if (item.isEmpty()) {
            continue;  // "?&pgm=..." and "a=1&&b=2" carry empty items
        }
        // "a=b=c" gives the key "a" and the value "b=c"; an item without "=" becomes a key with an
        // empty value.
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = eq < 0 ? item : item.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        fields.items_.append({decode(key, plus), decode(value, plus)});
    }
    return fields;
}

QString FormFields::value(const QString &key) const {
    for (const auto &[k, v] : items_) {
        if (k == key) {
            return v;
        }
    }
    return {};
}

bool FormFields::contains(const QString &key) const {
    for (const auto &item : items_) {
        if (item.first == key) {
            return true;
        }
    }
    return false;
}

}  // namespace tarnwick::gateway
