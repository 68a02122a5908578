#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace tarnwick::gateway {

// The key/value pairs of a query string ("a=1&b=2") or of a form body, decoded.
//
// Values are percent-decoded as UTF-8, each on its own: a "%" that is not followed
// by two hex digits stays as it is and spoils nothing else. What a "+" means depends on who built the
// text: the desktop client encodes a blank as "%20" and a "+" as "%2B", so in its
// requests a bare "+" is a plus sign; a browser submitting a form writes a blank as
// "+", so there a bare "+" is a blank.
class FormFields {
public:
    enum class Plus { Literal, Blank };

    FormFields() = default;
    static FormFields parse(const QByteArray &encoded, Plus plus);

    // The value of the first item named key; empty when there is none.
    QString value(const QString &key) const;
    bool contains(const QString &key) const;
    const QList<std::pair<QString, QString>> &items() const { return items_; }

private:
    QList<std::pair<QString, QString>> items_;
};

}  // namespace tarnwick::gateway
