// The send journal on its own: one owner per run under concurrent claims, counts
// kept with every outcome, old runs pruned, outcomes the file cannot take kept in
// memory, and files beside it that are not its own never adopted.

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "sending/SendJournal.h"

using namespace tarnwick;

namespace {

// Fixed rather than the current time, so tests can place runs at exact distances from it: one
// second later for the repeat check, 400, 365 and 10 days earlier for pruning.
const QDateTime kStart(QDate(2026, 3, 7), QTime(9, 5, 4));

// Builds the batches in the form beginRun takes: one comma-joined string a batch, with no spaces.
// The list counts from 0 while the journal counts batches from 1, so batch 2 of a run is
// batchesOf(n).at(1) in the comparisons below.
QStringList batchesOf(int batches, int size = 50) {
    QStringList list;
    for (int b = 0; b < batches; ++b) {
        QStringList numbers;
        for (int i = 0; i < size; ++i) {
            // The running number b * size + i is padded to eight digits, which keeps numbers
            // distinct across batches. With 50 a batch, batch index 1 starts at 254700000050,
            // right after 254700000049 ends index 0.
            numbers.append(QStringLiteral("2547%1").arg(b * size + i, 8, 10, QLatin1Char('0')));
        }
        list.append(numbers.join(QLatin1Char(',')));
    }
    return list;
}

// A plain SQLite connection of the test's own, for holding locks and making files.
struct RawDb {
    // Qt keeps connections in one table for the whole process, by name. The object's own address
    // in the name keeps two RawDb that live at the same time from replacing each other's
    // connection.
    explicit RawDb(const QString &path) : name(QStringLiteral("raw-%1").arg(quintptr(this))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawDb() {
        // Passing false fetches the connection without opening it again. The handle is a temporary
        // that is gone by the end of this statement, as removeDatabase needs: Qt warns and leaves
        // queries invalid when a connection is removed while a handle to it remains.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // The query ends with the call but the connection stays, so a BEGIN IMMEDIATE sent through
    // here keeps its lock until a ROLLBACK is sent or the object is destroyed. False means that
    // SQLite refused the statement.
    bool exec(const QString &sql) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        return q.exec(sql);
    }
    // The last column of every row, one row a line.
    QString plan(const QString &sql) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        QStringList rows;
        if (q.exec(sql)) {
            while (q.next()) {
                // EXPLAIN QUERY PLAN puts its readable detail, with the name of any index used, in
                // the last column. A statement that fails leaves the result empty, so a search for
                // an index name in it fails too.
                rows.append(q.value(q.record().count() - 1).toString());
            }
        }
        return rows.join(QLatin1Char('\n'));
    }
    QString value(const QString &sql) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    }
    QString name;
};

// Kept outside the test class because a Qt message handler is a plain function pointer and has no
// object to store into. The test that installs the handler clears the list first.
QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        warnings.append(message);
    }
}

}  // namespace

// Qt Test calls each private slot as a test of its own, except that a slot ending in _data fills
// the rows for the test it is named after. Each test works in its own temporary folder, so no
// journal file passes from one to the next.
class TestSendJournal : public QObject {
    Q_OBJECT

private slots:
    void oneOfTwoConcurrentClaimsWins();
    void aClaimRespectsALiveOwnerAndAFinishedRun();
    void countsFollowEveryOutcome();
    void theRepeatCheckReadsThroughItsIndex();
    void repeatsCompareDigitsAndCountMaybes();
    void closedRunsOlderThanTheCutAreDropped();
    void anOutcomeTheFileCannotTakeIsKeptAndWrittenLater();
    void theNextBatchsMarkTakesTheOutcomeAlongOrNothingOfItsOwnIsKept();
    void aWalOfAnotherDatabaseIsMovedAside();
    void itsOwnWalLeftByACrashIsKept();
    void aWalIsAdoptedOnlyWhenItBelongs_data();
    void aWalIsAdoptedOnlyWhenItBelongs();
    void aDamagedJournalIsMovedAsideAndANewOneStarted();
    void aDamagedJournalsUnfinishedRunsComeAlong();
    void readingChangesNothing();
    void failuresLeaveNoQtWarnings();
    void anEarlierJournalGetsItsCounts();
    void aSecondConnectionKeepsTheFirstOnesLocks();
    void aNewerJournalIsListedNotWritten();
};

// Two threads stand in for two processes, each with its own journal object, since a Qt SQL
// connection may be used only in the thread that made it. Ten rounds give the claims several
// chances to overlap.
void TestSendJournal::oneOfTwoConcurrentClaimsWins() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    qint64 id = 0;
    {
        SendJournal j(path);
        j.setOwnPid(1);  // a process that has ended
        id = *j.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("Hi"), false, QString(),
                         batchesOf(3));
    }
    // Each round has to start from an ownerless run. The winner of a round leaves its pid in the
    // run, and both claimers count as alive to each other, so without the reset the other one
    // would be turned away before any race began.
    for (int round = 0; round < 10; ++round) {
        {
            // Left unfinished by a process that ended: free to take.
            RawDb raw(path);
            QVERIFY(raw.exec(QStringLiteral("UPDATE runs SET pid = 1, closed = 0")));
        }
        std::atomic<int> ready{0};
        SendJournal::Claim claims[2];
        const qint64 pids[2] = {1001, 1002};
        QList<QThread *> threads;
        for (int i = 0; i < 2; ++i) {
            threads.append(QThread::create([&, i] {
                SendJournal j(path);
                // Both threads share one real process id, so each is given a pretended one.
                // Otherwise the second claimer would look like the run's own owner and be let in.
                j.setOwnPid(pids[i]);
                // Both claimers are alive for each other.
                j.setOwnerCheck([&](qint64 pid) { return pid == 1001 || pid == 1002; });
                const bool opened = j.open();
                // Counted before the result of open is looked at: a thread that could not open
                // must still be counted, or the other would wait in its loop for a second arrival
                // that does not come.
                ++ready;
                if (!opened) {
                    claims[i].error = QStringLiteral("could not open: ") + j.lastError();
                    return;
                }
                // Opening a file takes far longer than claiming a run. Waiting until both are open
                // brings the two claims close together, which is the moment under test.
                while (ready < 2) {
                    QThread::yieldCurrentThread();
                }
                // Each thread writes to its own element, and the main thread reads them after both
                // waits have returned, so the array needs no lock.
                claims[i] = j.claimRun(id);
            }));
            threads.last()->start();
        }
        for (QThread *t : threads) {
            QVERIFY(t->wait(20000));
            delete t;
        }
        // A sum of 1 rules out both failures at once: 2 would mean two owners of one run, 0 that
        // each gave way to the other. If claims[0] won, the loser is 1 and must name 1001, the pid
        // at 1 - loser, as the holder.
        QCOMPARE(int(claims[0].taken) + int(claims[1].taken), 1);
        const int loser = claims[0].taken ? 1 : 0;
        QCOMPARE(claims[loser].holderPid, pids[1 - loser]);
        QVERIFY2(claims[loser].error.contains(QString::number(pids[1 - loser])),
                 qPrintable(claims[loser].error));
    }
}

// One journal object plays several processes by changing its own pid between calls. The owner
// check reports just pid 8 as alive, so 7 counts as ended for everybody but itself, and a run held
// by 8 is refused to 10.
void TestSendJournal::aClaimRespectsALiveOwnerAndAFinishedRun() {
    QTemporaryDir dir;
    SendJournal j(dir.filePath(QStringLiteral("j.sqlite")));
    j.setOwnPid(7);
    j.setOwnerCheck([](qint64 pid) { return pid == 8; });
    const qint64 mine = *j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(1));
    QVERIFY(j.claimRun(mine).taken);  // its own run
    j.setOwnPid(9);
    QVERIFY(j.claimRun(mine).taken);  // process 7 has ended
    j.setOwnPid(8);
    const qint64 held = *j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(1));
    j.setOwnPid(10);
    const SendJournal::Claim busy = j.claimRun(held);
    QVERIFY(!busy.taken);
    QCOMPARE(busy.holderPid, 8);
    QVERIFY(j.closeRun(mine));
    const SendJournal::Claim finished = j.claimRun(mine);
    QVERIFY(!finished.taken);
    // A holder of 0 tells a run that is refused because it is finished from one that a live
    // process holds. A caller can so tell "nothing left to do" from "somebody else is at it".
    QCOMPARE(finished.holderPid, 0);
    QVERIFY(!j.claimRun(999).taken);
}

// Three batches of 50 and one of 2 give a total of 152. The odd size of the last batch shows in
// the counts whenever its numbers are added to the wrong column or added twice.
void TestSendJournal::countsFollowEveryOutcome() {
    QTemporaryDir dir;
    SendJournal j(dir.filePath(QStringLiteral("j.sqlite")));
    QStringList batches = batchesOf(3);
    batches.append(QStringLiteral("254700000001,254700000002"));
    const qint64 id = *j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batches);
    struct Step {
        int batch;
        SendJournal::State state;
        int accepted, refused, unknown, pending;
    };
    using S = SendJournal::State;
    // Each step lists the counts expected after it. A change of state moves a batch's numbers out
    // of the old column into the new one: batch 2 going from Refused to Accepted turns 50 and 50
    // into 100 and 0. Marking batch 4 Unknown a second time must leave its 2 as they are, and
    // batch 3 goes from Pending straight to Accepted.
    const QList<Step> steps{
        {1, S::Unknown, 0, 0, 50, 102},  {1, S::Accepted, 50, 0, 0, 102}, {2, S::Unknown, 50, 0, 50, 52},
        {2, S::Refused, 50, 50, 0, 52},  {4, S::Unknown, 50, 50, 2, 50},  {4, S::Unknown, 50, 50, 2, 50},
        {2, S::Accepted, 100, 0, 2, 50}, {3, S::Accepted, 150, 0, 2, 0},
    };
    for (const Step &s : steps) {
        QVERIFY(j.setBatchState(id, s.batch, s.state));
        const SendJournal::Run r = *j.run(id);
        QCOMPARE(r.total, 152);
        QCOMPARE(r.accepted, s.accepted);
        QCOMPARE(r.refused, s.refused);
        QCOMPARE(r.unknown, s.unknown);
        QCOMPARE(r.pending, s.pending);
    }
    // Batch 4 is list entry 3 and ended as Unknown. Its numbers still count as unsent, because a
    // reply that was not understood or did not come is no proof of delivery.
    QCOMPARE(j.unsentNumbers(id), batches.at(3));
    // The run has four batches, so batch 9 matches no row. The call has to report that rather than
    // pass an outcome off as recorded.
    QVERIFY(!j.setBatchState(id, 9, S::Accepted));
}

// A repeat check that scanned the whole table would give the right answers, only slower with every
// run kept, so no test of results would notice a lost index. This one asks SQLite for its plan
// instead. The journal is opened and closed first so that its tables and indexes exist.
void TestSendJournal::theRepeatCheckReadsThroughItsIndex() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.sqlite"));
    {
        SendJournal j(path);
        QVERIFY(j.open());
    }
    RawDb raw(path);
    const QString plan = raw.plan(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT r.started, b.numbers, b.state, r.id, b.batch FROM runs r"
        " JOIN batches b ON b.run = r.id WHERE r.sent = 'x' AND r.started >= 0 AND b.state IN (1, 3)"));
    QVERIFY2(plan.contains(QStringLiteral("runs_by_sent")), qPrintable(plan));
    const QString open = raw.plan(QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM runs WHERE closed = 0"));
    QVERIFY2(open.contains(QStringLiteral("runs_open")), qPrintable(open));
}

void TestSendJournal::repeatsCompareDigitsAndCountMaybes() {
    QTemporaryDir dir;
    SendJournal j(dir.filePath(QStringLiteral("j.sqlite")));
    // The run is begun with one text as written and another, the last argument, as it went out.
    // The two differ so that the checks below can tell which of them is compared.
    const qint64 id =
        *j.beginRun(kStart, QString(), QStringLiteral("Hello there"), false, QString(),
                    {QStringLiteral("254711000001,254711000002"), QStringLiteral("254711000003")},
                    QStringLiteral("Hello"));
    QVERIFY(j.setBatchState(id, 1, SendJournal::State::Accepted));
    QVERIFY(j.setBatchState(id, 2, SendJournal::State::Unknown));
    // Spaces, the plus sign and the line break must not hide a match. Of the three numbers asked
    // about, 254711000001 was accepted, 254711000003 is in the Unknown batch, and 254711000009 was
    // not in the run. That gives one certain repeat and one possible one; 254711000002 was
    // accepted but is not asked about.
    const SendJournal::Repeats r = j.acceptedSince(
        QStringLiteral("+254 711 000001,\r\n254711000003,254711000009"), QStringLiteral("Hello"), kStart);
    QCOMPARE(r.count, 1);
    QCOMPARE(r.unknown, 1);
    QCOMPARE(r.latest, kStart);
    // The text compares as it went out; a later start sees nothing.
    QCOMPARE(j.acceptedSince(QStringLiteral("254711000001"), QStringLiteral("Hello there"), kStart).count, 0);
    // The start of the period is inclusive: a run started at kStart is found from kStart, as
    // above, and no longer from one second later.
    QCOMPARE(
        j.acceptedSince(QStringLiteral("254711000001"), QStringLiteral("Hello"), kStart.addSecs(1)).count, 0);
}

// The cut lies 365 days back. The closed run of 400 days ago falls before it and goes, the open
// one of the same age stays because its numbers may still be wanted, and the closed one of 10 days
// ago is too recent.
void TestSendJournal::closedRunsOlderThanTheCutAreDropped() {
    QTemporaryDir dir;
    SendJournal j(dir.filePath(QStringLiteral("j.sqlite")));
    // Each run left one number out as on the do-not-send list.
    const qint64 oldClosed =
        *j.beginRun(kStart.addDays(-400), QString(), QStringLiteral("a"), false, QString(), batchesOf(2),
                    QString(), {}, {}, {QStringLiteral("254799999991")});
    const qint64 oldOpen =
        *j.beginRun(kStart.addDays(-400), QString(), QStringLiteral("b"), false, QString(), batchesOf(2));
    const qint64 recent = *j.beginRun(kStart.addDays(-10), QString(), QStringLiteral("c"), false, QString(),
                                      batchesOf(2), QString(), {}, {}, {QStringLiteral("254799999993")});
    QVERIFY(j.closeRun(oldClosed));
    QVERIFY(j.closeRun(recent));
    QVERIFY(j.prune(kStart.addDays(-365)));
    QList<qint64> left;
    for (const SendJournal::Run &r : j.runs()) {
        left.append(r.id);
    }
    QCOMPARE(left, (QList<qint64>{oldOpen, recent}));  // an unfinished run stays, however old
    // Pruning has to clear the rows that hang on a run as well as the run itself. Batches and
    // left-out numbers that outlived it would take up room with nothing to lead to them.
    QVERIFY(j.batches(oldClosed).isEmpty());
    QCOMPARE(j.batches(oldOpen).size(), 2);
    QVERIFY(j.excludedNumbers(oldClosed).isEmpty());
    QCOMPARE(j.excludedNumbers(recent), QStringList{QStringLiteral("254799999993")});
    // Left out is neither sent nor unsent: the run's counts and its unsent numbers do not hold it.
    QCOMPARE(j.run(recent)->total, 2 * 50);
    QVERIFY(!j.unsentNumbers(recent).contains(QStringLiteral("254799999993")));
}

void TestSendJournal::anOutcomeTheFileCannotTakeIsKeptAndWrittenLater() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.sqlite"));
    SendJournal j(path);
    // A short wait lets the writes below fail soon after they meet the lock, instead of each
    // holding up the test for a longer timeout.
    j.setBusyTimeoutMs(50);
    const qint64 id = *j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(2));
    QVERIFY(j.setBatchState(id, 1, SendJournal::State::Unknown));
    {
        // Another process holds the write lock while the reply comes in.
        RawDb other(path);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
        // write. In WAL mode others can still read meanwhile, so the journal can be asked for its
        // counts while it cannot write.
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        // False here means not on disk, not lost: the outcome stays in memory and is laid over
        // what the file says in every answer checked below. The file itself still has batch 1 as
        // Unknown.
        QVERIFY(!j.setBatchState(id, 1, SendJournal::State::Accepted));
        QVERIFY(j.hasUnrecorded());
        QVERIFY(!j.lastError().isEmpty());
        // This journal reports what the service said, not what the file still holds.
        const SendJournal::Run r = *j.run(id);
        QCOMPARE(r.accepted, 50);
        QCOMPARE(r.unknown, 0);
        QCOMPARE(r.pending, 50);
        QCOMPARE(j.runs(true).first().accepted, 50);
        QCOMPARE(j.unsentNumbers(id), batchesOf(2).at(1));
        QCOMPARE(j.acceptedSince(batchesOf(1).first(), QStringLiteral("t"), kStart).count, 50);
        // A run whose outcomes are not on disk is not closed.
        QVERIFY(!j.closeRun(id));
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    // The next write takes the kept outcome with it.
    QVERIFY(j.setBatchState(id, 2, SendJournal::State::Refused));
    QVERIFY(!j.hasUnrecorded());
    // A second journal object has none of the first one's memory, so what it reports must have
    // come from the file. It shows both outcomes: the 50 kept from before and the 50 just refused.
    SendJournal fresh(path);
    const SendJournal::Run r = *fresh.run(id);
    QCOMPARE(r.accepted, 50);
    QCOMPARE(r.refused, 50);
    QCOMPARE(fresh.batches(id).first().state, SendJournal::State::Accepted);
    QVERIFY(j.closeRun(id));
}

// Marking a batch makes it Unknown before it goes out, so that a crash during the send leaves it
// as possibly delivered. The outcome of the batch before can travel in the same call, and the test
// checks both halves when the file takes the write and when it does not.
void TestSendJournal::theNextBatchsMarkTakesTheOutcomeAlongOrNothingOfItsOwnIsKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.sqlite"));
    SendJournal j(path);
    j.setBusyTimeoutMs(50);
    const qint64 id = *j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(3));
    QVERIFY(j.markSending(id, 1).marked);
    const SendJournal::Marked second = j.markSending(id, 2, std::pair{1, SendJournal::State::Accepted});
    QVERIFY(second.marked);
    // outcomeKept tells that the outcome had to wait in memory. Here the file took it together
    // with the mark, so there is nothing to keep.
    QVERIFY(!second.outcomeKept);
    {
        SendJournal other(path);
        const QList<SendJournal::Batch> batches = other.batches(id);
        QCOMPARE(batches.at(0).state, SendJournal::State::Accepted);
        QCOMPARE(batches.at(1).state, SendJournal::State::Unknown);
        QCOMPARE(batches.at(2).state, SendJournal::State::Pending);
        QCOMPARE(other.run(id)->accepted, 50);
        QCOMPARE(other.run(id)->unknown, 50);
    }
    {
        // Another process holds the write lock when the third batch is due: the
        // second batch's outcome waits in memory, the third batch does not go out
        // and is not taken for one that may have been delivered.
        RawDb other(path);
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        const SendJournal::Marked third = j.markSending(id, 3, std::pair{2, SendJournal::State::Accepted});
        QVERIFY(!third.marked);
        QVERIFY(third.outcomeKept);
        QVERIFY(!j.lastError().isEmpty());
        const SendJournal::Run r = *j.run(id);
        // Batches 1 and 2 make 100 accepted, the second one from memory. Batch 3 stays among the
        // pending: had its failed mark been kept too, its 50 numbers would show as unknown
        // although nothing was sent to them.
        QCOMPARE(r.accepted, 100);
        QCOMPARE(r.unknown, 0);
        QCOMPARE(r.pending, 50);
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    // No further batch follows to carry the kept outcome along, so it is written by itself once
    // the lock is gone.
    QVERIFY(j.flushPending());
    SendJournal fresh(path);
    const QList<SendJournal::Batch> batches = fresh.batches(id);
    QCOMPARE(batches.at(1).state, SendJournal::State::Accepted);
    QCOMPARE(batches.at(2).state, SendJournal::State::Pending);
    QCOMPARE(fresh.unsentNumbers(id), batchesOf(3).at(2));
}

void TestSendJournal::aWalOfAnotherDatabaseIsMovedAside() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    qint64 id = 0;
    {
        SendJournal j(path);
        id = *j.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("mine"), false, QString(),
                         batchesOf(2));
    }
    // SQLite folds the "-wal" into the file and deletes it when the last connection closes. The
    // test relies on that, because QFile::copy does not overwrite and the foreign "-wal" must land
    // on a free name.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    {
        // Another database with commits still in its "-wal", copied beside ours.
        const QString other = dir.filePath(QStringLiteral("other.sqlite"));
        RawDb raw(other);
        QVERIFY(raw.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        // The table has the same name as one of the journal's own, so finding a table called runs
        // is not enough to tell the two databases apart.
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE runs (x)")));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO runs VALUES (randomblob(3000))")));
        }
        // Copied while raw is still open. Closing it would fold the 20 rows, about 60,000 bytes,
        // into other.sqlite and take the "-wal" away.
        QVERIFY(QFile::copy(other + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    }
    SendJournal j(path);
    QVERIFY(j.open());
    const QStringList notices = j.takeNotices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(QStringLiteral("does not belong to the send journal")),
             qPrintable(notices.first()));
    QCOMPARE(j.runs().size(), 1);
    QCOMPARE(j.runs().first().id, id);
    QCOMPARE(j.runs().first().text, QStringLiteral("mine"));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("sendJournal.sqlite-wal.aside-*")});
    QCOMPARE(aside.size(), 1);
}

void TestSendJournal::itsOwnWalLeftByACrashIsKept() {
    QTemporaryDir dir;
    QTemporaryDir crashed;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    const QString copy = crashed.filePath(QStringLiteral("sendJournal.sqlite"));
    {
        SendJournal j(path);
        QVERIFY(j.open());
        j.beginRun(kStart, QString(), QStringLiteral("first"), false, QString(), batchesOf(1));
        // What a kill leaves: the file and its "-wal" as they are while the journal is open.
        const qint64 id =
            *j.beginRun(kStart, QString(), QStringLiteral("second"), false, QString(), batchesOf(1));
        QVERIFY(j.setBatchState(id, 1, SendJournal::State::Accepted));
        // Without this check the test could pass with nothing to recover: if the commits were
        // already in the main file, the copy would show both runs whether its "-wal" was used or
        // not.
        QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
        QVERIFY(QFile::copy(path, copy));
        // The "-shm" file is left out on purpose of the copy: it is just an index into the "-wal",
        // and SQLite builds it anew when it opens the pair.
        QVERIFY(QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
    }
    SendJournal j(copy);
    QVERIFY(j.open());
    QCOMPARE(j.takeNotices(), QStringList());
    const QList<SendJournal::Run> runs = j.runs();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.last().accepted, 50);
}

namespace {

// What a kill leaves of an open journal: the file and its "-wal", copied to
// folder (made alike there).
void copyAsKilled(const QString &path, const QString &folder) {
    const QString to = folder + QStringLiteral("/sendJournal.sqlite");
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-wal"));
    QVERIFY(QFile::copy(path, to));
    QVERIFY(QFile::copy(path + QStringLiteral("-wal"), to + QStringLiteral("-wal")));
}

}  // namespace

void TestSendJournal::aWalIsAdoptedOnlyWhenItBelongs_data() {
    QTest::addColumn<QString>("wal");  // whose -wal ends up beside the journal
    QTest::addColumn<bool>("reading");
    QTest::addColumn<QStringList>("texts");  // the runs the journal shows then
    QTest::addColumn<bool>("movedAside");
    // Every case runs for both ways of opening, six rows in all, since a journal that is merely
    // listed meets the same leftover files as one that is about to send.
    for (const bool reading : {false, true}) {
        const QByteArray how = reading ? " (listing)" : " (sending)";
        QTest::newRow("another journal's -wal is moved aside" + how)
            << "another" << reading << QStringList{QStringLiteral("mine")} << true;
        QTest::newRow("an older copy's -wal is moved aside" + how)
            << "older" << reading << QStringList{QStringLiteral("mine"), QStringLiteral("later")} << true;
        QTest::newRow("its own -wal cut short keeps the commits it holds whole" + how)
            << "truncated" << reading << QStringList{QStringLiteral("mine")} << false;
    }
}

void TestSendJournal::aWalIsAdoptedOnlyWhenItBelongs() {
    QFETCH(QString, wal);
    QFETCH(bool, reading);
    QFETCH(QStringList, texts);
    QFETCH(bool, movedAside);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    const QString elsewherePath = elsewhere.filePath(QStringLiteral("sendJournal.sqlite"));
    if (wal == QLatin1String("another")) {
        {
            SendJournal mine(path);
            QVERIFY(mine.beginRun(kStart, QString(), QStringLiteral("mine"), false, QString(), batchesOf(2)));
        }
        // Another folder's journal, killed while it sent.
        SendJournal other(elsewherePath);
        // This journal stays open until its "-wal" has been copied. Its run "theirs" must not show
        // up later: both journals have the same tables, so only a check that the "-wal" goes with
        // this very file can keep it out.
        QVERIFY(other.open());
        const qint64 id =
            *other.beginRun(kStart, QString(), QStringLiteral("theirs"), false, QString(), batchesOf(2));
        QVERIFY(other.setBatchState(id, 1, SendJournal::State::Accepted));
        QVERIFY(QFile::copy(elsewherePath + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    } else if (wal == QLatin1String("older")) {
        {
            SendJournal mine(path);
            QVERIFY(mine.open());
            QVERIFY(mine.beginRun(kStart, QString(), QStringLiteral("mine"), false, QString(), batchesOf(2)));
            copyAsKilled(path, elsewhere.path());  // a backup taken while it was open
            // Written after the backup, so the main file ends up newer than the copied "-wal".
            // Replaying that older "-wal" would put back pages from before this run, and "later"
            // would disappear or the file be damaged.
            QVERIFY(
                mine.beginRun(kStart, QString(), QStringLiteral("later"), false, QString(), batchesOf(2)));
        }
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        QVERIFY(QFile::copy(elsewherePath + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    } else {
        {
            SendJournal mine(path);
            QVERIFY(mine.open());
            const qint64 id =
                *mine.beginRun(kStart, QString(), QStringLiteral("mine"), false, QString(), batchesOf(2));
            QVERIFY(mine.setBatchState(id, 1, SendJournal::State::Accepted));
            copyAsKilled(path, elsewhere.path());
        }
        // Closing the journal has just folded everything into the file at path. It is replaced by
        // the copy taken while open, so that what the "-wal" holds is really needed.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(elsewherePath, path));
        QFile cut(elsewherePath + QStringLiteral("-wal"));
        QVERIFY(cut.open(QIODevice::ReadOnly));
        const QByteArray bytes = cut.readAll();
        QFile walFile(path + QStringLiteral("-wal"));
        QVERIFY(walFile.open(QIODevice::WriteOnly));
        // Losing 100 bytes leaves the last frame incomplete, and SQLite stops replaying at the
        // last commit that is whole. The run was committed before its batch was marked, so "mine"
        // survives while the end of the "-wal" does not. The file is closed at the end of this
        // block, which puts the bytes on disk before the journal opens.
        walFile.write(bytes.left(bytes.size() - 100));  // the last commit torn
    }

    SendJournal j(path);
    QVERIFY2(reading ? j.openForReading() : j.open(), qPrintable(j.lastError()));
    QStringList shown;
    for (const SendJournal::Run &r : j.runs()) {
        shown.append(r.text);
    }
    QCOMPARE(shown, texts);
    const QStringList notices = j.takeNotices();
    QCOMPARE(notices.size(), movedAside ? 1 : 0);
    if (movedAside) {
        QVERIFY2(notices.first().contains(QStringLiteral("does not belong to the send journal")),
                 qPrintable(notices.first()));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("sendJournal.sqlite-wal.aside-*")}).size(), 1);
    }
}

void TestSendJournal::aDamagedJournalIsMovedAsideAndANewOneStarted() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two pages' worth of one letter, without the header every SQLite file begins with, so
        // there is nothing in it to carry over and the new journal starts empty.
        f.write(QByteArray(8192, 'x'));
    }
    SendJournal j(path);
    QVERIFY2(j.open(), qPrintable(j.lastError()));
    const QStringList notices = j.takeNotices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(QStringLiteral("failed its integrity check")),
             qPrintable(notices.first()));
    QVERIFY(j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(1)));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("sendJournal.sqlite.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The damaged file is kept byte for byte. Whoever wants to rescue something from it later
    // needs it as it was found.
    QCOMPARE(kept.readAll(), QByteArray(8192, 'x'));
}

void TestSendJournal::aDamagedJournalsUnfinishedRunsComeAlong() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    int rootPage = 0;
    {
        SendJournal j(path);
        QVERIFY(j.open());
        // The finished runs must stay behind in the damaged file; the single run expected at the
        // end shows that just the unfinished one was carried over. Its four batches end in four
        // different states: accepted, unknown, refused and pending.
        for (int i = 0; i < 30; ++i) {
            const qint64 done =
                *j.beginRun(kStart, QString(), QStringLiteral("done"), false, QString(), batchesOf(2));
            QVERIFY(j.closeRun(done));
        }
        const qint64 open = *j.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("unfinished"), false,
                                        QString(), batchesOf(4));
        QVERIFY(j.setBatchState(open, 1, SendJournal::State::Accepted));
        QVERIFY(j.setBatchState(open, 2, SendJournal::State::Unknown));
        QVERIFY(j.setBatchState(open, 3, SendJournal::State::Refused));
    }
    {
        RawDb raw(path);
        QSqlQuery q(QSqlDatabase::database(raw.name, false));
        // SQLite's own table of contents tells on which page the index begins. The journal was
        // closed before, so that page is in the main file and not waiting in a "-wal".
        QVERIFY(q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'runs_by_start'")));
        QVERIFY(q.next());
        rootPage = q.value(0).toInt();
    }
    {
        // An index page torn: the runs themselves can still be read.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page 5 of 4096 bytes begins at byte 16384. The 64 bytes
        // written there cover the start of the page, where its header lies, and leave the pages of
        // the tables alone.
        QVERIFY(f.seek(qint64(rootPage - 1) * 4096));
        f.write(QByteArray(64, '\xee'));
    }
    SendJournal j(path);
    QVERIFY2(j.open(), qPrintable(j.lastError()));
    const QStringList notices = j.takeNotices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(
        notices.first().contains(QStringLiteral("1 unfinished send was carried over (numbers not sent: 100; "
                                                "numbers that may have been delivered: 50)")),
        qPrintable(notices.first()));
    const QList<SendJournal::Run> runs = j.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().text, QStringLiteral("unfinished"));
    QCOMPARE(runs.first().email, QStringLiteral("a@b.c"));
    QCOMPARE(runs.first().accepted, 50);
    QCOMPARE(runs.first().unknown, 50);
    // notSent takes in everything that was not accepted: 50 refused, 50 pending and the 50
    // unknown. That is why it gives 150 where the notice says 100.
    QCOMPARE(runs.first().notSent(), 150);
    QCOMPARE(j.numbersIn(runs.first().id, {SendJournal::State::Unknown}), batchesOf(4).at(1));
    // The closing digit in the pattern counts the moved journal itself and passes over companions
    // whose names end in letters, such as a "-wal" moved along with it.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("sendJournal.sqlite.damaged-*[0-9]")}).size(), 1);
}

void TestSendJournal::readingChangesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    {
        SendJournal missing(path);
        QVERIFY(!missing.openForReading());
        // SQLite creates a missing file when it is opened in the usual way. Listing the runs must
        // not leave an empty journal behind.
        QVERIFY(!QFile::exists(path));
    }
    {
        SendJournal j(path);
        j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(2));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        SendJournal reader(path);
        QVERIFY(reader.openForReading());
        QVERIFY(reader.isReadOnly());
        QCOMPARE(reader.runs().size(), 1);
        QVERIFY(!reader.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(1)));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared, not just its runs, so a changed header or an upgraded table
    // would be noticed as well. The refused beginRun above is part of what must leave no trace.
    QCOMPARE(file.readAll(), before);
}

void TestSendJournal::failuresLeaveNoQtWarnings() {
    QTemporaryDir dir;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        SendJournal j(dir.filePath(QStringLiteral("no/such/folder/j.sqlite")));
        // The folder does not exist, so each call fails. Going round three times matters because
        // Qt warns when a connection name is added twice or removed while in use, which a failed
        // attempt that was not tidied up would bring out on the next one.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!j.open());
            QVERIFY(!j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(1)));
            QVERIFY(!j.closeRun(1));
        }
        QVERIFY(!j.lastError().isEmpty());
        SendJournal a(dir.filePath(QStringLiteral("j.sqlite")));
        // Two journals on one file in one process need connection names of their own, or Qt would
        // warn of the duplicate and drop the first connection.
        SendJournal b(dir.filePath(QStringLiteral("j.sqlite")));
        QVERIFY(a.open());
        QVERIFY(b.open());
    }
    // Put back after the block has ended, so that warnings given while the journals are destroyed
    // are collected too.
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// The tables are made by hand in an earlier shape, without the run's counts or the text as it went
// out. Opening the file has to add what is missing and work the counts out from the batches.
void TestSendJournal::anEarlierJournalGetsItsCounts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.sqlite"));
    {
        RawDb raw(path);
        QVERIFY(
            raw.exec(QStringLiteral("CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, started "
                                    "INTEGER NOT NULL, email TEXT NOT "
                                    "NULL, text TEXT NOT NULL, unicode INTEGER NOT NULL, country TEXT NOT "
                                    "NULL, closed INTEGER NOT NULL "
                                    "DEFAULT 0, pid INTEGER NOT NULL DEFAULT 0)")));
        QVERIFY(raw.exec(QStringLiteral(
            "CREATE TABLE batches (run INTEGER NOT NULL REFERENCES runs(id), batch INTEGER NOT NULL, numbers "
            "TEXT NOT NULL, count INTEGER NOT NULL, state INTEGER NOT NULL, PRIMARY KEY (run, batch))")));
        QVERIFY(
            raw.exec(QStringLiteral("INSERT INTO runs (started, email, text, unicode, country) VALUES (0, "
                                    "'a', 'Hello', 0, 'Kenya +254')")));
        // The counts 50, 50 and 20 add up to the total of 120. States 1 and 3 are the accepted and
        // the unknown batch, and state 0 is the pending one, which has 20 so that it stands out.
        QVERIFY(
            raw.exec(QStringLiteral("INSERT INTO batches VALUES (1, 1, 'x', 50, 1), (1, 2, 'y', 50, 3), "
                                    "(1, 3, 'z', 20, 0)")));
    }
    SendJournal j(path);
    const SendJournal::Run r = *j.run(1);
    QCOMPARE(r.total, 120);
    QCOMPARE(r.accepted, 50);
    QCOMPARE(r.unknown, 50);
    QCOMPARE(r.pending, 20);
    QCOMPARE(r.logged, SendJournal::LogState::Written);
    QCOMPARE(j.acceptedSince(QStringLiteral("x"), QStringLiteral("Hello"), QDateTime::fromMSecsSinceEpoch(0))
                 .count,
             0);
}

// Two journals of one file in one process, and another process reading it: every
// run either of them wrote is seen by the other process, and is there after all have
// closed. Opening and closing the file outside SQLite would drop this process's locks
// on it; the other process, thinking itself the last, would fold the -wal in and
// delete it, and it would see nothing committed afterwards.
void TestSendJournal::aSecondConnectionKeepsTheFirstOnesLocks() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    // The runs another process counts, or -1 when it cannot.
    const auto otherProcessCounts = [&] {
        QProcess reader;
        reader.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); "
                            "print(c.execute('SELECT count(*) FROM runs').fetchone()[0]); c.close()"),
             path});
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
            // Minus one matches no count, so a missing interpreter, a timeout or an SQL error
            // fails the comparison instead of passing for an empty journal.
            return -1;
        }
        return reader.readAllStandardOutput().trimmed().toInt();
    };
    {
        SendJournal first(path);
        QVERIFY(first.open());
        QVERIFY(first.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("one"), false, QString(),
                               batchesOf(1)));
        SendJournal second(path);
        QVERIFY(second.open());
        // The other process closes its connection here while both journals are open. If this
        // process had lost its locks when second was opened, that close would remove the "-wal"
        // both are still writing to.
        QCOMPARE(otherProcessCounts(), 1);
        QVERIFY(first.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("two"), false, QString(),
                               batchesOf(1)));
        // Written after the other process has come and gone, once through each journal. The next
        // count must be 3; runs written to a deleted "-wal" would be missing from it.
        QVERIFY(second.beginRun(kStart, QStringLiteral("a@b.c"), QStringLiteral("three"), false, QString(),
                                batchesOf(1)));
        QCOMPARE(otherProcessCounts(), 3);
    }
    QCOMPARE(otherProcessCounts(), 3);
}

// A journal a later version of the program wrote may keep what this one does not
// know of: this one lists it and writes nothing into it, saying which version it is.
void TestSendJournal::aNewerJournalIsListedNotWritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sendJournal.sqlite"));
    {
        SendJournal j(path);
        QVERIFY(j.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(2)));
    }
    {
        RawDb raw(path);
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 9")));
        // The extra column makes the file differ in shape as well as in its version number, so
        // listing has to manage with a column it does not know.
        QVERIFY(raw.exec(QStringLiteral("ALTER TABLE runs ADD COLUMN later TEXT")));
    }
    SendJournal writer(path);
    QVERIFY(!writer.open());
    QVERIFY2(writer.lastError().contains(QStringLiteral("version 9")), qPrintable(writer.lastError()));
    QVERIFY(!writer.beginRun(kStart, QString(), QStringLiteral("t"), false, QString(), batchesOf(1)));
    SendJournal reader(path);
    QVERIFY(reader.openForReading());
    QCOMPARE(reader.runs().size(), 1);
}

// Makes a main with a QCoreApplication and no window system, which Qt needs to find its SQL
// drivers. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestSendJournal)
#include "tst_sendjournal.moc"
