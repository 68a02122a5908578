/*
 * Keeps one scratch folder per process, made on first use, and writes each fuzz input into it
 * under the name its target reads. The base folder is chosen once, so a later change of the
 * environment has no effect.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace tarnwick::fuzz {

namespace {

QString scratchBase() {
    const QByteArray fromEnv = qgetenv("TARNWICK_FUZZ_TMP");
    if (!fromEnv.isEmpty()) {
        return QFile::decodeName(fromEnv);
    }
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable()) {
        return shm.filePath();
    }
    return QDir::tempPath();
}

}  // namespace

const QString &scratchFolder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>(scratchBase() + QStringLiteral("/tarnwick-fuzz-XXXXXX"));
        if (!made->isValid()) {
            std::fprintf(stderr, "no scratch folder: %s\n", qPrintable(made->errorString()));
            std::abort();
        }
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

QString writeInput(const QString &name, const std::uint8_t *data, std::size_t size) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    const QByteArray bytes = bytesOf(data, size);
    // Truncating keeps the tail of a longer earlier input out of the file. QFile buffers its
    // writes, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

}  // namespace tarnwick::fuzz
