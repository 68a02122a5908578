// The program's files hold the account's e-mail, its texts and its numbers: each
// file the programs write is its owner's alone, and so is the data folder, even
// under the usual umask 022 that would give everyone else read rights.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <functional>
#include <memory>

#include "AccountStore.h"
#include "core/AppState.h"
#include "core/DoNotSend.h"
#include "core/History.h"
#include "core/PrivateFiles.h"
#include "core/SavedState.h"
#include "core/TextFile.h"
#include "sending/SendJournal.h"

using namespace tarnwick;
using namespace tarnwick::gateway;

namespace {

// Writes files in the folder; what it returns stays open while they are looked at
// (a database's write-ahead files go when it closes).
using Write = std::function<std::shared_ptr<void>(const QDir &folder)>;

// The rights of a file or folder: the permission bits of its mode.
int modeOf(const QString &path) {
    // A path that cannot be examined gives -1, which equals none of the expected modes, so a
    // missing file fails the comparison instead of passing unnoticed.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return -1;
    }
    // The mask drops the file type and keeps the rights: a regular file's 0100600 becomes 0600.
    return int(info.st_mode & 07777);
}

// QVERIFY returns from a void function; these helpers return a value.
#define CHECK(x) QTest::qVerify(static_cast<bool>(x), #x, "", __FILE__, __LINE__)

// Sets up a file that others can read. The mode is set with chmod after the file is closed,
// because the umask does not touch chmod, while it would cut the mode given at creation.
void writeWithRights(const QString &path, mode_t mode) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("older copy\r\n");
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

}  // namespace

// Lets the function type be stored in a column of the test data and fetched again.
Q_DECLARE_METATYPE(Write)

class TestPrivateFiles : public QObject {
    Q_OBJECT

private slots:
    // The umask belongs to the whole process. With 022 a file asked for with 0666 comes out as
    // 0644, so a 0600 seen later is the program's doing. cleanup() puts the old mask back whatever
    // the test did to it.
    void init() { oldMask_ = ::umask(022); }
    void cleanup() { ::umask(oldMask_); }

    void everyFileWrittenIsTheOwnersAlone_data();
    void everyFileWrittenIsTheOwnersAlone();
    void theDataFolderIsTheOwnersAlone();

private:
    mode_t oldMask_ = 0;
};

// A row pairs a writer with the names of the files to look at afterwards. Writers return nullptr
// when nothing has to stay open, or the object that keeps its database open.
void TestPrivateFiles::everyFileWrittenIsTheOwnersAlone_data() {
    QTest::addColumn<Write>("write");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("a history, new") << Write([](const QDir &d) {
        History::Store store(d.filePath(History::kNumbersFile), History::kNumbersSample);
        QStringList entries = store.load();
        CHECK(store.save(entries, int(entries.size())));
        return nullptr;
    }) << QStringList{History::kNumbersFile};
    // The mode given when a file is opened counts only if the file is created. A save that merely
    // reopened this copy would leave it at 0644.
    QTest::newRow("a history whose older copy everyone could read") << Write([](const QDir &d) {
        writeWithRights(d.filePath(History::kTextsFile), 0644);
        CHECK(History::save(d.filePath(History::kTextsFile), {QStringLiteral("hello")}, 1));
        return nullptr;
    }) << QStringList{History::kTextsFile};
    QTest::newRow("the saved state") << Write([](const QDir &d) {
        AppState state;
        CHECK(SavedState::save(d.filePath(QStringLiteral("info.txt")), state));
        return nullptr;
    }) << QStringList{QStringLiteral("info.txt")};
    QTest::newRow("the do-not-send list an older copy left readable") << Write([](const QDir &d) {
        writeWithRights(d.filePath(DoNotSend::kFileName), 0644);
        CHECK(DoNotSend::save(d.filePath(DoNotSend::kFileName), {QStringLiteral("254712345678")}));
        return nullptr;
    }) << QStringList{DoNotSend::kFileName};
    QTest::newRow("the sent log, new") << Write([](const QDir &d) {
        CHECK(TextFile::append(d.filePath(QStringLiteral("sentLog.txt")), TextFile::entryEnd()));
        return nullptr;
    }) << QStringList{QStringLiteral("sentLog.txt")};
    // An append can keep the existing file, so unlike the row above this one passes only if the
    // 0644 is actively replaced.
    QTest::newRow("the sent log an older version left readable") << Write([](const QDir &d) {
        writeWithRights(d.filePath(QStringLiteral("sentLog.txt")), 0644);
        CHECK(TextFile::append(d.filePath(QStringLiteral("sentLog.txt")), TextFile::entryEnd()));
        return nullptr;
    }) << QStringList{QStringLiteral("sentLog.txt")};
    QTest::newRow("the send journal and its write-ahead files")
        << Write([](const QDir &d) {
               // Held by a shared pointer because it has to outlive this function: SQLite removes
               // the -wal and -shm files when the last connection closes. The conversion to
               // shared_ptr<void> keeps the right destructor.
               auto journal = std::make_shared<SendJournal>(d.filePath(QStringLiteral("sendJournal.sqlite")));
               CHECK(journal->open());
               CHECK(journal->beginRun(QDateTime::currentDateTimeUtc(), QStringLiteral("ann@example.com"),
                                       QStringLiteral("hello"), false, QStringLiteral("USA +1"),
                                       {QStringLiteral("15550000001")}));
               // Makes sure the write-ahead file is really there, so that its rights can be looked
               // at.
               CHECK(QFile::exists(d.filePath(QStringLiteral("sendJournal.sqlite-wal"))));
               return journal;
           })
        << QStringList{QStringLiteral("sendJournal.sqlite"), QStringLiteral("sendJournal.sqlite-wal"),
                       QStringLiteral("sendJournal.sqlite-shm")};
    QTest::newRow("the send journal an older version left readable") << Write([](const QDir &d) {
        {
            // The inner block creates the database and closes it again, so that the chmod below
            // works on a finished file. Opening it a second time must then tighten the rights.
            SendJournal journal(d.filePath(QStringLiteral("sendJournal.sqlite")));
            CHECK(journal.open());
        }
        ::chmod(QFile::encodeName(d.filePath(QStringLiteral("sendJournal.sqlite"))).constData(), 0644);
        SendJournal journal(d.filePath(QStringLiteral("sendJournal.sqlite")));
        CHECK(journal.open());
        // The journal closes on return, so this row lists the database alone and not its
        // write-ahead files.
        return nullptr;
    }) << QStringList{QStringLiteral("sendJournal.sqlite")};
    QTest::newRow("the emulator's database of accounts and password hashes")
        << Write([](const QDir &d) {
               // Returned and kept open for the same reason as the journal: its two side files are
               // checked too.
               auto store = std::make_shared<AccountStore>(d.filePath(QStringLiteral("gateway.sqlite")));
               CHECK(store->isOpen());
               CHECK(QFile::exists(d.filePath(QStringLiteral("gateway.sqlite-wal"))));
               return store;
           })
        << QStringList{QStringLiteral("gateway.sqlite"), QStringLiteral("gateway.sqlite-wal"),
                       QStringLiteral("gateway.sqlite-shm")};
}

void TestPrivateFiles::everyFileWrittenIsTheOwnersAlone() {
    QFETCH(Write, write);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    // Keeps the writer's database open during the loop. It is declared after dir, so it is
    // destroyed first and the database closes before its folder is removed.
    const std::shared_ptr<void> open = write(QDir(dir.path()));
    for (const QString &name : files) {
        // The name is part of both strings so that a failure says which file is wrong, for example
        // "info.txt 644" against "info.txt 600". The mode is printed in octal.
        QCOMPARE(QStringLiteral("%1 %2").arg(name).arg(modeOf(dir.filePath(name)), 0, 8),
                 QStringLiteral("%1 600").arg(name));
    }
}

void TestPrivateFiles::theDataFolderIsTheOwnersAlone() {
    QTemporaryDir dir;
    // The folder share does not exist yet either, so makeFolder() has to create the parent as
    // well.
    const QString fresh = dir.filePath(QStringLiteral("share/tarnwick"));
    QVERIFY(PrivateFiles::makeFolder(fresh));
    QCOMPARE(modeOf(fresh), 0700);
    // A folder an older version created with the umask's rights is closed too.
    const QString older = dir.filePath(QStringLiteral("older"));
    QVERIFY(QDir().mkpath(older));
    // Confirms the starting point: 0777 less the umask 022 is 0755. Without it the check after
    // makeFolder() could pass on a folder that was closed from the start.
    QCOMPARE(modeOf(older), 0755);
    QVERIFY(PrivateFiles::makeFolder(older));
    QCOMPARE(modeOf(older), 0700);

    // From restrictNewFiles() on, whatever else gets created is private too.
    PrivateFiles::restrictNewFiles();
    // A plain QFile that asks for no special rights. Under the mask set in init() it would have
    // come out as 0644.
    QFile other(dir.filePath(QStringLiteral("other.lock")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QCOMPARE(modeOf(other.fileName()), 0600);
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
