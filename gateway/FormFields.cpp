#include "FormFields.h"

#include <QUrl>

namespace tarnwick {

namespace {

QString decode(QByteArray part, FormFields::Plus plus) {
    if (plus == FormFields::Plus::Blank) {
        part.replace('+', ' ');
    }
    return QUrl::fromPercentEncoding(part);
}

}  // namespace

FormFields FormFields::parse(const QByteArray &encoded, Plus plus) {
    FormFields fields;
    for (const QByteArray &item : encoded.split('&')) {
        if (item.isEmpty()) {
            continue;  // "?&pgm=..." and "a=1&&b=2" carry empty items
        }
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

}  // namespace tarnwick
