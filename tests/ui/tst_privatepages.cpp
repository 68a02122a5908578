// The browser hand-off pages hold a password: they live in a folder only their
// owner can enter, and a page a crashed run left behind goes at the next start.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/PrivatePage.h"

using namespace tarnwick;

namespace {

int modeOf(const QString &path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Gives the file a modification time ageSeconds in the past. The flush has to come first, since
// data written after setFileTime() would move the time back to now.
void writeAged(const QString &path, int ageSeconds) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pwd=secret");
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
}

}  // namespace

class TestPrivatePages : public QObject {
    Q_OBJECT

private slots:
    // Saves both variables, then points TMPDIR at the test's folder and removes XDG_RUNTIME_DIR,
    // so that the pages go to the fallback place and not into the user's real folders.
    void init() {
        runtime_ = qgetenv("XDG_RUNTIME_DIR");
        tmp_ = qgetenv("TMPDIR");
        QVERIFY(temp_.isValid());
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void cleanup() {
        qputenv("XDG_RUNTIME_DIR", runtime_);
        qputenv("TMPDIR", tmp_);
    }

    void withoutARuntimeFolderThePagesGoIntoAPrivateFolderOfOurs();
    void pagesOlderThanTheirLifetimeAreRemovedAtStart();

private:
    // Shared by both tests, as it lives as long as the test object.
    QTemporaryDir temp_;
    QByteArray runtime_;
    QByteArray tmp_;
};

void TestPrivatePages::withoutARuntimeFolderThePagesGoIntoAPrivateFolderOfOurs() {
    const QString folder = PrivatePages::folder();
    // The effective user id in the name keeps users of one temporary folder apart.
    QCOMPARE(folder, temp_.path() + QStringLiteral("/tarnwick-%1").arg(::geteuid()));
    QCOMPARE(modeOf(folder), 0700);

    // An older folder of ours that others could enter is closed first.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    PrivatePages pages;
    const QString url = pages.write(QStringLiteral("http://127.0.0.1:1/login?pwd=secret"));
    QVERIFY(!url.isEmpty());
    // write() returns a file URL, which has to become a path before its rights can be read.
    const QString page = QUrl(url).toLocalFile();
    QCOMPARE(QFileInfo(page).absolutePath(), folder);
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(page), 0600);
}

void TestPrivatePages::pagesOlderThanTheirLifetimeAreRemovedAtStart() {
    const QDir folder(PrivatePages::folder());
    const QString old = folder.filePath(QStringLiteral("tarnwick-page-AbC123.html"));
    const QString fresh = folder.filePath(QStringLiteral("tarnwick-page-XyZ789.html"));
    const QString other = folder.filePath(QStringLiteral("notes.html"));
    writeAged(old, 3600);
    writeAged(fresh, 10);
    writeAged(other, 3600);

    // The limit is in milliseconds: at 120 seconds the page of 3600 seconds goes and the one of 10
    // seconds stays. notes.html is just as old but stays, because its name is not that of a page.
    PrivatePages::removeExpired(120000);
    QVERIFY(!QFile::exists(old));
    QVERIFY(QFile::exists(fresh));
    QVERIFY(QFile::exists(other));
}

QTEST_GUILESS_MAIN(TestPrivatePages)
#include "tst_privatepages.moc"
