// A test's own reads and writes of whole files, beside the program's save path.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tarnwick::test {

inline QByteArray readWhole(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeWhole(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace tarnwick::test
