// A send the program stopped during (killed, crashed) gets its sent-log entry at
// the next start, built from the send journal; the torn-entry marker is written
// only when the journal says the program itself was writing.

#include <QFile>
#include <QTest>

#include "core/TextFile.h"
#include "sending/BulkSend.h"
#include "sending/SendEventsDouble.h"
#include "sending/SendJournal.h"
#include "sending/SentLogRecovery.h"
#include "support/Doubles.h"
#include "support/FileBytes.h"

using namespace tarnwick;
using tarnwick::test::readWhole;
using tarnwick::test::writeWhole;
using namespace tarnwick::test;

namespace {

// The two times are 55 minutes apart so the checks can tell them apart: the recovered entry is
// stamped with the clock at recovery, 10:00:00, and names the run by its own start, 09:05:04.
const QDateTime kStart(QDate(2026, 3, 7), QTime(9, 5, 4));
const QDateTime kNow(QDate(2026, 3, 7), QTime(10, 0, 0));

// Builds a batch as comma-joined consecutive numbers, each 2547 followed by the index padded to
// eight digits: numbers(50, 50) runs from 254700000050 to 254700000099. Ranges that don't overlap
// therefore give batches that share no number.
QString numbers(int first, int count) {
    QStringList list;
    for (int i = first; i < first + count; ++i) {
        list.append(QStringLiteral("2547%1").arg(i, 8, 10, QLatin1Char('0')));
    }
    return list.join(QLatin1Char(','));
}

// A program starting in the folder: its engine, with the clock at kNow.
struct Start {
    // The engine takes references into front, so front has to be declared first: members are built
    // in declaration order, whatever the initializer list says.
    explicit Start(TestContext &t) : engine(t.context, front.send, front) { t.clock.current = kNow; }
    SendEventsDouble front;
    BulkSend engine;
};

}  // namespace

// Each test writes a journal by hand, as a stopped program would have left it, then builds an
// engine over the same folder and compares the log file and the journal after recovery.
class TestSentLogRecovery : public QObject {
    Q_OBJECT

private slots:
    void aKilledRunGetsItsEntryOnce_data();
    void aKilledRunGetsItsEntryOnce();
    void nothingForRunsThatWroteTheirEntryOrAcceptedNothing();
};

void TestSentLogRecovery::aKilledRunGetsItsEntryOnce_data() {
    QTest::addColumn<int>("logState");
    QTest::addColumn<QByteArray>("logBefore");
    QTest::addColumn<bool>("marker");
    // A complete earlier entry, closed by its dashed rule and a blank line. The rows vary what
    // follows it.
    const QByteArray whole = "2026-03-06 08:00:00 Mobile number counts : 1\r\nSMS text : x\r\n\r\n1\r\n" +
                             QByteArray(72, '-') + "\r\n\r\n";
    QTest::newRow("no sent log yet") << int(SendJournal::LogState::NotYet) << QByteArray() << false;
    QTest::newRow("a whole log") << int(SendJournal::LogState::NotYet) << whole << false;
    // This log doesn't end in a line break either, yet no marker is due: the journal state
    // decides, not the look of the log's tail.
    QTest::newRow("a log the user edited at its end")
        << int(SendJournal::LogState::NotYet) << whole + "my own note" << false;
    QTest::newRow("the program stopped while writing this run's entry")
        << int(SendJournal::LogState::Writing) << whole + "2026-03-07 09:05:04 Mobile number co" << true;
}

void TestSentLogRecovery::aKilledRunGetsItsEntryOnce() {
    QFETCH(int, logState);
    QFETCH(QByteArray, logBefore);
    QFETCH(bool, marker);
    TestContext t;
    const QString log = t.file(QStringLiteral("sentLog.txt"));
    if (!logBefore.isEmpty()) {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(logBefore);
    }
    qint64 id = 0;
    {
        // The inner scope ends this journal before the engine opens one on the same file.
        SendJournal journal(BulkSend::journalFile(t.context.folder));
        journal.setOwnPid(1);  // a process that has ended
        id = *journal.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("Hello"), false,
                               QStringLiteral("Kenya +254"),
                               {numbers(0, 50), numbers(50, 50), numbers(100, 20)});
        // Batch 1 is accepted, batch 2 unknown and batch 3 stays as beginRun left it. So 50
        // numbers are logged as sent and 50 + 20 = 70 as not sent.
        QVERIFY(journal.setBatchState(id, 1, SendJournal::State::Accepted));
        QVERIFY(journal.setBatchState(id, 2, SendJournal::State::Unknown));
        QVERIFY(journal.setLogState(id, SendJournal::LogState(logState)));
    }

    Start start(t);
    const SentLogRecovery done = start.engine.recoverSentLog();
    QCOMPARE(done.entries, 1);
    QCOMPARE(done.numbers, 50);
    QVERIFY(done.errors.isEmpty());
    const QByteArray after = readWhole(log);
    // Recovery only appends: what the log held before, a torn entry or a user's note included,
    // must still be there byte for byte.
    QVERIFY(after.startsWith(logBefore));
    const QByteArray added = after.mid(logBefore.size());
    QCOMPARE(added.contains(TextFile::cutShortMarker().toUtf8()), marker);
    QVERIFY2(added.contains("2026-03-07 10:00:00 Mobile number counts : 50\r\nSMS text : Hello\r\n\r\n" +
                            numbers(0, 50).toUtf8() + "\r\nNot sent : 70 phone numbers"),
             added.constData());
    QVERIFY(
        added.contains("Completed after the program stopped: these numbers were accepted in the send of "
                       "2026-03-07 09:05:04"));
    // If the old content doesn't end in a line break, the addition has to supply one first, or the
    // new entry would run on from the user's note or the torn line.
    if (!logBefore.isEmpty()) {
        QVERIFY2(added.startsWith("\r\n") || logBefore.endsWith('\n'), added.constData());
    }
    // The run stays open for its unsent numbers; its entry is written once.
    const SendJournal::Run run = *start.engine.journal().run(id);
    QVERIFY(!run.closed);
    QCOMPARE(run.logged, SendJournal::LogState::Written);
    // The Written state, not the run being closed, is what prevents a second entry, since this run
    // is still open.
    QCOMPARE(start.engine.recoverSentLog().entries, 0);
    QCOMPARE(Start(t).engine.recoverSentLog().entries, 0);  // nor at the next start
    QCOMPARE(readWhole(log), after);
}

void TestSentLogRecovery::nothingForRunsThatWroteTheirEntryOrAcceptedNothing() {
    TestContext t;
    const QString log = t.file(QStringLiteral("sentLog.txt"));
    {
        SendJournal journal(BulkSend::journalFile(t.context.folder));
        journal.setOwnPid(1);
        const qint64 written =
            *journal.beginRun(kStart, QString(), QStringLiteral("a"), false, QString(), {numbers(0, 50)});
        QVERIFY(journal.setBatchState(written, 1, SendJournal::State::Accepted));
        QVERIFY(journal.setLogState(written, SendJournal::LogState::Written));
        // Here the only batch is unknown, so there is no accepted number to log.
        const qint64 none =
            *journal.beginRun(kStart, QString(), QStringLiteral("b"), false, QString(), {numbers(0, 50)});
        QVERIFY(journal.setBatchState(none, 1, SendJournal::State::Unknown));
    }
    // With nothing to record, recovery must not even create an empty log.
    QCOMPARE(Start(t).engine.recoverSentLog().entries, 0);
    QVERIFY(!QFile::exists(log));
    // A run accepted whole and not logged: written, then closed.
    qint64 all = 0;
    {
        SendJournal journal(BulkSend::journalFile(t.context.folder));
        journal.setOwnPid(1);
        all = *journal.beginRun(kStart, QString(), QStringLiteral("c"), false, QString(), {numbers(0, 10)});
        QVERIFY(journal.setBatchState(all, 1, SendJournal::State::Accepted));
    }
    Start start(t);
    QCOMPARE(start.engine.recoverSentLog().entries, 1);
    // All 10 numbers were accepted, so nothing is left to send and the run closes, unlike the
    // partly accepted run of the first test.
    QVERIFY(start.engine.journal().run(all)->closed);
}

QTEST_GUILESS_MAIN(TestSentLogRecovery)
#include "tst_sentlogrecovery.moc"
