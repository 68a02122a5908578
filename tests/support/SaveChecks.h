// The checks every file the program replaces must pass: a save that fails part way
// (a file that cannot grow, a full disk) keeps the old file and leaves nothing behind.
// Each room's tests run them on the saves of that room's files.
#pragma once

#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>

#include "core/TextFile.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

namespace tarnwick::test {

// Writes one file of the program into the folder given; each new content is far
// longer than the old one.
using Save = std::function<TextFile::Result(const QString &folder)>;

inline const QByteArray kOldContent = "old\r\n";

inline QStringList filesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The failure shows only when the buffered bytes go out, after every write() has
// returned success: a 73-byte save used to give a 0-byte file and report success.
inline void checkSaveThatCannotGrowKeepsTheOldFile(const QString &folder, const QString &name,
                                                   const Save &save) {
    const QString path = QDir(folder).filePath(name);
    QVERIFY(writeWhole(path, kOldContent));

    TextFile::Result result;
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.ok());
        result = save(folder);
    }

    QVERIFY(!result);
    QVERIFY2(result.error.contains(QStringLiteral("too large")), qPrintable(result.error));
    QCOMPARE(readWhole(path), kOldContent);
    QCOMPARE(filesOf(folder), QStringList{name});  // no temporary file left behind
    QVERIFY(save(folder));                         // and with room again, it saves
    QVERIFY(readWhole(path).size() > 16);
}

// A 64 KiB disk mounted on a folder while it lives (needs root); failure() says why not.
class SmallDisk {
public:
    explicit SmallDisk(const QString &folder) : mountPoint_(QFile::encodeName(folder)) {
        if (::mount("tmpfs", mountPoint_.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
            failure_ = QStringLiteral(
                           "cannot mount a small tmpfs here (%1); the file size limit test covers the "
                           "same failure")
                           .arg(QString::fromLocal8Bit(strerror(errno)));
        }
    }
    ~SmallDisk() {
        if (failure_.isEmpty()) {
            ::umount2(mountPoint_.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    const QString &failure() const { return failure_; }

private:
    QByteArray mountPoint_;
    QString failure_;
};

// On a SmallDisk filled up to its last byte.
inline void checkSaveOnAFullDiskKeepsTheOldFile(const QString &folder, const QString &name,
                                                const Save &save) {
    const QString path = QDir(folder).filePath(name);
    QVERIFY(writeWhole(path, kOldContent));
    {
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

    const TextFile::Result result = save(folder);

    QVERIFY(!result);
    QVERIFY2(result.error.contains(QStringLiteral("No space left")), qPrintable(result.error));
    QCOMPARE(readWhole(path), kOldContent);
    QStringList expected{QStringLiteral("filler"), name};
    expected.sort();  // in the folder's name order
    QCOMPARE(filesOf(folder), expected);
}

}  // namespace tarnwick::test

Q_DECLARE_METATYPE(tarnwick::test::Save)
