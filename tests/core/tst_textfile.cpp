// The one save path of the program's files and the sent log's append: a full disk
// or a crash never leaves a file empty, cut short or merged.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "core/AppState.h"
#include "core/DoNotSend.h"
#include "core/History.h"
#include "core/ProgramFolder.h"
#include "core/SavedState.h"
#include "core/TextFile.h"
#include "support/FileSizeLimit.h"
#include "support/SaveChecks.h"

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

using namespace tarnwick;
using tarnwick::test::FileSizeLimit;
using tarnwick::test::readWhole;
using tarnwick::test::Save;
using tarnwick::test::writeWhole;

namespace {

// Hidden files are listed too, so a temporary file left behind under a dot name also breaks the
// comparison.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The files of this room the program replaces, with the save that writes it; the
// stored login and the import fields are checked the same way by their rooms' tests.
Save historySave(const QString &name) {
    // The name is captured by copy because the returned save runs after historySave has ended.
    return [name](const QString &folder) {
        QStringList entries;
        for (int i = 0; i < 40; ++i) {
            // arg fills both %1 places with the same four digits: for i = 7 the entry is
            // 15550000007,15551110007.
            entries.append(QStringLiteral("1555000%1,1555111%1").arg(i, 4, 10, QLatin1Char('0')));
        }
        return History::save(QDir(folder).filePath(name), entries, int(entries.size()));
    };
}

// The target name is fixed here, so the row in addEveryFile has to give the same one: the checks
// get the name and the save separately.
Save infoSave() {
    return [](const QString &folder) {
        AppState state;
        state.SavedPhones = QString(300, QLatin1Char('1'));
        state.SavedCountryIndex = 166;
        state.SavedText = QStringLiteral("Hello there, a text of some length");
        return SavedState::save(QDir(folder).filePath(QStringLiteral("info.txt")), state);
    };
}

Save doNotSendSave() {
    return [](const QString &folder) {
        QStringList numbers;
        for (int i = 0; i < 40; ++i) {
            numbers.append(QString::number(254700000000LL + i));
        }
        return DoNotSend::save(QDir(folder).filePath(DoNotSend::kFileName), numbers);
    };
}

// The size-limit test and the full-disk test both take their rows from here, so a file added once
// is covered by both. The column names and types must match the QFETCH lines of those tests.
void addEveryFile() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Save>("save");
    QTest::newRow("the numbers history") << "hphone.ini" << historySave(QStringLiteral("hphone.ini"));
    QTest::newRow("the texts history") << "hsent.ini" << historySave(QStringLiteral("hsent.ini"));
    QTest::newRow("the saved state") << "info.txt" << infoSave();
    QTest::newRow("the do-not-send list") << "doNotSend.txt" << doNotSendSave();
}

const QByteArray kOld = "old\r\n";

// Builds an entry from a head line with the time and count, the message, all numbers on one line
// and the closing entryEnd(). bodyLines counts the numbers, which add 12 characters each and no
// line break, so 50 of them take 600. n sets only the seconds, which is enough to tell two entries
// apart.
QString sentLogEntry(int n, int bodyLines = 1) {
    QString body;
    for (int i = 0; i < bodyLines; ++i) {
        body += QStringLiteral("1555%1,").arg(i, 7, 10, QLatin1Char('0'));
    }
    return QStringLiteral("2026-03-07 09:05:%1 Mobile number counts : %2\r\nSMS text : Hello\r\n\r\n")
               .arg(n % 60, 2, 10, QLatin1Char('0'))
               .arg(bodyLines) +
           body + QStringLiteral("\r\n") + TextFile::entryEnd();
}

// What append puts after a torn entry: the marker on its own line, then the ordinary entry end, so
// a closed piece can be split off like a whole one.
QByteArray marker() {
    return TextFile::cutShortMarker().toUtf8() + "\r\n" + TextFile::entryEnd().toUtf8();
}

}  // namespace

// Each test works in folder_, which init() makes afresh inside the one temporary directory dir_. A
// slot ending in _data supplies the rows of the test it is named after.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void savesReplaceTheFileWhole();
    void aSaveThatCannotGrowKeepsTheOldFile_data();
    void aSaveThatCannotGrowKeepsTheOldFile();
    void aSaveOnAFullDiskKeepsTheOldFile_data();
    void aSaveOnAFullDiskKeepsTheOldFile();
    void aSaveIntoAMissingFolderFails();

    void appendClosesATornEntry_data();
    void appendClosesATornEntry();
    void appendThatCannotGrowLeavesTheLogAsItWas();
    void killsDuringAppendsNeverMergeEntries();

private:
    QTemporaryDir dir_;
    QString folder_;
};

void TestTextFile::init() {
    QVERIFY(dir_.isValid());
    // Function and row tag together give each row its own folder, such as
    // appendClosesATornEntry-an_entry_follows_a_whole_one. A test without rows has a null tag,
    // which becomes an empty ending.
    folder_ = dir_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-') +
                            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '_'));
    QDir(folder_).removeRecursively();
    QVERIFY(QDir().mkpath(folder_));
}

void TestTextFile::savesReplaceTheFileWhole() {
    const QString path = QDir(folder_).filePath(QStringLiteral("hphone.ini"));
    QVERIFY(writeWhole(path, kOld));
    const TextFile::Result result = TextFile::writeLines(path, {QStringLiteral("a"), QStringLiteral("é")});
    QVERIFY(result);
    QVERIFY(result.error.isEmpty());
    // Each line, the last one included, ends in CRLF, and é is stored as the two UTF-8 bytes C3 A9
    // with no byte order mark in front.
    QCOMPARE(readWhole(path), QByteArray("a\r\n\xc3\xa9\r\n"));
    QCOMPARE(filesIn(folder_), QStringList{QStringLiteral("hphone.ini")});
}

void TestTextFile::aSaveThatCannotGrowKeepsTheOldFile_data() {
    addEveryFile();
}

void TestTextFile::aSaveThatCannotGrowKeepsTheOldFile() {
    QFETCH(QString, name);
    QFETCH(Save, save);
    test::checkSaveThatCannotGrowKeepsTheOldFile(folder_, name, save);
}

void TestTextFile::aSaveOnAFullDiskKeepsTheOldFile_data() {
    addEveryFile();
}

void TestTextFile::aSaveOnAFullDiskKeepsTheOldFile() {
    QFETCH(QString, name);
    QFETCH(Save, save);
    // The disk has to stay in scope until the check is done. A machine where it cannot be set up
    // skips the row instead of failing it.
    const test::SmallDisk disk(folder_);
    if (!disk.failure().isEmpty()) {
        QSKIP(qPrintable(disk.failure()));
    }
    test::checkSaveOnAFullDiskKeepsTheOldFile(folder_, name, save);
}

void TestTextFile::aSaveIntoAMissingFolderFails() {
    // init() makes only folder_, so the subfolder does not exist and writeLines has to report that
    // rather than create it.
    const QString path = QDir(folder_).filePath(QStringLiteral("gone/info.txt"));
    const TextFile::Result result = TextFile::writeLines(path, {QStringLiteral("x")});
    QVERIFY(!result);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(TextFile::failureText(path, result).contains(QDir::toNativeSeparators(path)));
    QVERIFY(TextFile::failureText(path, result).contains(result.error));
}

// Each expected log is the old one unchanged plus what append adds, which depends on the tail.
// After a whole entry, or in an empty log, the new entry follows directly. After a torn one the
// marker comes first, with a CRLF before it unless the tail already ends in LF.
void TestTextFile::appendClosesATornEntry_data() {
    const QByteArray first = sentLogEntry(1).toUtf8();
    const QByteArray second = sentLogEntry(2).toUtf8();
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a first entry creates the log") << false << QByteArray() << second;
    QTest::newRow("an empty log takes the entry as it is") << true << QByteArray() << second;
    QTest::newRow("an entry follows a whole one") << true << first << first + second;
    // The head line is 44 characters long, so 40 bytes stop inside it.
    QTest::newRow("an entry cut in the middle of a line is closed on a line of its own")
        << true << first + first.left(40) << first + first.left(40) + "\r\n" + marker() + second;
    QTest::newRow("an entry cut at a line end is closed without an empty line")
        << true << first.left(first.indexOf("\r\n") + 2)
        << first.left(first.indexOf("\r\n") + 2) + marker() + second;
    // A lone CR does not count as a line end, so a full CRLF is added and the log holds CR CR LF
    // at that place.
    QTest::newRow("an entry cut between its CR and LF")
        << true << first.left(first.indexOf("\r\n") + 1)
        << first.left(first.indexOf("\r\n") + 1) + "\r\n" + marker() + second;
    QTest::newRow("an entry cut inside its closing hyphens")
        << true << first.chopped(20) << first.chopped(20) + "\r\n" + marker() + second;
    QTest::newRow("an entry cut before its last empty line")
        << true << first.chopped(2) << first.chopped(2) + marker() + second;
    QTest::newRow("a log ending in zero bytes after a power cut")
        << true << first + QByteArray(30, '\0') << first + QByteArray(30, '\0') + "\r\n" + marker() + second;
    // The x takes the line start away from the hyphens, so the tail is torn although it holds all
    // of them. It still ends at a line end, hence no extra CRLF.
    QTest::newRow("hyphens that do not start their line do not end an entry")
        << true << "x" + first.right(76) << "x" + first.right(76) + marker() + second;
    const QByteArray lfOnly = QByteArray(first).replace("\r\n", "\n");
    QTest::newRow("a log an editor saved with lone LFs counts as whole") << true << lfOnly << lfOnly + second;
}

void TestTextFile::appendClosesATornEntry() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = QDir(folder_).filePath(QStringLiteral("sentLog.txt"));
    if (exists) {
        QVERIFY(writeWhole(path, before));
    }

    // This has to be the same entry as second in the rows, or no expected log would match.
    QVERIFY(TextFile::append(path, sentLogEntry(2)));

    QCOMPARE(readWhole(path), after);
}

void TestTextFile::appendThatCannotGrowLeavesTheLogAsItWas() {
    const QString path = QDir(folder_).filePath(QStringLiteral("sentLog.txt"));
    const QByteArray whole = sentLogEntry(1).toUtf8();
    QVERIFY(writeWhole(path, whole));

    TextFile::Result result;
    {
        // The limit leaves 100 bytes of room for an entry whose numbers alone take 600, so a write
        // can begin but not finish. The inner scope ends the limit before the log is read and
        // compared.
        const FileSizeLimit limit(whole.size() + 100);
        QVERIFY(limit.ok());
        result = TextFile::append(path, sentLogEntry(2, 50));
    }

    QVERIFY(!result);
    QVERIFY2(result.error.contains(QStringLiteral("too large")), qPrintable(result.error));
    QCOMPARE(readWhole(path), whole);  // not a piece of the new entry
}

// A child process appends large entries and is killed at random moments; the next
// append must find every torn entry closed, never run into the entry after it.
void TestTextFile::killsDuringAppendsNeverMergeEntries() {
    const QString path = QDir(folder_).filePath(QStringLiteral("sentLog.txt"));
    const QString big = sentLogEntry(7, 20000);  // about 240 KB
    const QString small = sentLogEntry(8);
    // The fixed seed repeats the same waits in every run, 500 to 4499 microseconds, though where a
    // kill lands still depends on scheduling.
    QRandomGenerator random(20261216);
    int kills = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (;;) {
                // The child leaves this loop only through a failed append. _exit then ends it
                // without running the exit handlers it inherited from the parent.
                if (!TextFile::append(path, big)) {
                    ::_exit(3);
                }
            }
        }
        ::usleep(useconds_t(500 + random.bounded(4000)));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that no writer is left when the parent appends. A child
        // that ended through _exit(3) was not killed by a signal and fails the test.
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the writer stopped by itself");
        ++kills;
        QVERIFY(TextFile::append(path, small));
    }

    // Cut the log into pieces at every entry end: each piece is a whole entry, or a
    // torn one closed by the marker.
    const QByteArray log = readWhole(path);
    const QByteArray end = TextFile::entryEnd().toUtf8();
    const QByteArray closing = TextFile::cutShortMarker().toUtf8() + "\r\n" + end;
    int whole = 0;
    int torn = 0;
    qsizetype at = 0;
    while (at < log.size()) {
        // The search needs the complete end text. A torn entry with only some of its hyphens
        // therefore runs on to the end that follows the marker and stays one piece.
        const qsizetype stop = log.indexOf(end, at);
        QVERIFY2(stop >= 0, "the log does not end with a whole entry");
        const QByteArray piece = log.mid(at, stop + end.size() - at);
        at = stop + end.size();
        if (piece == big.toUtf8() || piece == small.toUtf8()) {
            ++whole;
            continue;
        }
        QVERIFY2(piece.endsWith(closing), piece.right(200).constData());
        QByteArray cut = piece.chopped(closing.size());
        // A CRLF here is either the entry's own or the one added before the marker. It is the
        // added one if the bytes including it no longer match the start of big: a cut after a CR
        // leaves CR CR LF, and dropping two bytes gives back the CR.
        if (cut.endsWith("\r\n") && !big.toUtf8().startsWith(cut)) {
            cut.chop(2);  // the line end put in before the marker
        }
        QVERIFY2(big.toUtf8().startsWith(cut), "a torn piece is not the start of an entry");
        ++torn;
    }
    QVERIFY(log.endsWith(small.toUtf8()));
    // The whole entries include the 30 small ones, so the torn count tells how many kills landed
    // inside a write.
    qInfo("%d kills: %d whole entries, %d torn entries closed", kills, whole, torn);
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
