/*
 * Records each send in an SQLite file, so that a send cut short can be found, resumed or reported
 * at a later start. A run and its numbers go in as pending batches in one transaction; a batch is
 * marked unknown when its sending is marked and later gets its outcome. The states of the batches
 * and the counts on the run's row change in the same transaction, so they agree. Outcomes the file
 * would not take wait in unrecorded_; they are laid over what is read and written before any newer
 * outcome. Writing methods need the journal open for writing, while a reader works on older kinds
 * by replacing missing columns with constants.
 */
#include "sending/SendJournal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/PrivateFiles.h"

namespace tarnwick {

namespace {

// Shared by the whole process, because Qt keeps its connection names in one process-wide table.
// Relaxed ordering is enough: the numbers only have to differ, they order nothing else.
QAtomicInteger<quint64> connectionCounter;

// A connection name used once: a failed open never leaves a name behind that the
// next attempt would collide with.
QString newConnectionName() {
    return QStringLiteral("tarnwick-journal-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

constexpr int kSchemaVersion = SendJournal::kCurrentVersion;
// The first kind with each batch's own text.
constexpr int kBatchTextsVersion = 3;
// The first kind that keeps what a batch's outcome rests on.
constexpr int kVerdictVersion = 4;
// A journal up to this size is checked at every open (a few milliseconds); a
// larger one only after an unclean end.
constexpr qint64 kCheckedAtEveryOpen = 8 * 1024 * 1024;
// The oldest kind a read-only journal can be read as it is.
constexpr int kReadableVersion = 2;

// The column of a run's count of numbers in a state.
QString countColumn(SendJournal::State state) {
    // Pending leaves the switch and shares the final return, so a number from the file that
    // matches no state also lands on n_pending. The result is put straight into SQL text, which
    // works because it is one of four fixed names and not input.
    switch (state) {
        case SendJournal::State::Accepted:
            return QStringLiteral("n_accepted");
        case SendJournal::State::Refused:
            return QStringLiteral("n_refused");
        case SendJournal::State::Unknown:
            return QStringLiteral("n_unknown");
        case SendJournal::State::Pending:
            break;
    }
    return QStringLiteral("n_pending");
}

// The in-memory twin of countColumn: it returns a reference, so overlay can move numbers from one
// count to another with -= and +=. The two functions must pair the same state with the same count.
int &countOf(SendJournal::Run &run, SendJournal::State state) {
    switch (state) {
        case SendJournal::State::Accepted:
            return run.accepted;
        case SendJournal::State::Refused:
            return run.refused;
        case SendJournal::State::Unknown:
            return run.unknown;
        case SendJournal::State::Pending:
            break;
    }
    return run.pending;
}

// A number as runs compare it: its digits only.
QString numberKey(const QString &item) {
    QString key;
    key.reserve(item.size());
    for (const QChar c : item) {
        // isDigit also accepts digits of other scripts, so the limit of 128 keeps ASCII ones
        // alone. "+1 (555) 01-02" and "15550102" both become "15550102" and compare as the same
        // number.
        if (c.isDigit() && c.unicode() < 128) {
            key.append(c);
        }
    }
    return key;
}

// Items without a digit give no key, so an empty item after a trailing comma is dropped.
// Duplicates stay in the list; acceptedSince removes them itself.
QStringList numberKeys(const QString &list) {
    QStringList keys;
    for (const QString &item : list.split(QLatin1Char(','))) {
        QString key = numberKey(item);
        if (!key.isEmpty()) {
            keys.append(std::move(key));
        }
    }
    return keys;
}

// A null text would be stored as NULL.
QString textOf(const QString &s) {
    // The text columns are declared NOT NULL, so a NULL would make the insert fail, and a NULL
    // compared with "=" in a query matches no row.
    return s.isNull() ? QStringLiteral("") : s;
}

qint64 msOf(const QDateTime &t) {
    return t.toMSecsSinceEpoch();
}

bool isTarnwickProcess(qint64 pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled. The own
    // process id answers false, so a run this process holds does not count as held by somebody
    // else. A process that this user may not signal also answers false.
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) != 0) {
        return false;
    }
    // A process id is used again once its process ended: check that it is ours.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    // The name is compared by its beginning, because the kernel cuts it to 15 characters and ends
    // it with a line break. When the process ends between the two checks, or there is no /proc,
    // the open fails and the answer is false.
    return comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("tarnwick");
}

// Local time to the second. QFile::rename does not overwrite, so a second file moved aside under
// the same name within one second is refused rather than replacing the first.
QString asideStamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// What identifies a journal's state: its id and the count of its writes; read
// from the file alone or with its -wal.
struct JournalMark {
    bool readable = false;
    QString id;
    qint64 writes = -1;  // -1: a journal of a kind that does not count them
    QString check;       // quick_check's first line
};

// Opens the journal for reading under a throwaway connection. With immutable=1 SQLite ignores the
// -wal, with mode=ro it reads through it, so two calls show the journal before and after the
// commits in the -wal. When the open fails, readable stays false and the other fields keep their
// defaults.
JournalMark readMark(const QString &path, bool withWal) {
    JournalMark mark;
    const QString name = newConnectionName();
    {
        // The inner block ends the life of the database handle and the query before removeDatabase
        // runs; Qt warns and leaves queries unusable when a connection is removed while handles to
        // it exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The path is percent-encoded because it becomes part of a URI: a "?" or "#" in a folder
        // name would otherwise end the path early. The slashes are left as they are.
        db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
                           (withWal ? QStringLiteral("?mode=ro") : QStringLiteral("?immutable=1")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            mark.readable = true;
            QSqlQuery q(db);
            // A journal of an older kind has no mark: its id reads empty.
            if (q.exec(QStringLiteral("SELECT key, value FROM meta WHERE key IN ('id', 'writes')"))) {
                while (q.next()) {
                    if (q.value(0).toString() == QLatin1String("id")) {
                        mark.id = q.value(1).toString();
                    } else {
                        mark.writes = q.value(1).toLongLong();
                    }
                }
            }
            q.finish();
            // The integrity check is run just for the combined view, since that is the one
            // checkLeftovers judges. quick_check gives the single row "ok" or one row a problem,
            // so its first row is enough.
            if (withWal && q.exec(QStringLiteral("PRAGMA quick_check")) && q.next()) {
                mark.check = q.value(0).toString();
            }
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return mark;
}

// The numbers a run left out as on the do-not-send list: never sent, never offered
// back. Its own table, so a journal of any version takes it.
const QString kCreateExcluded = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS excluded (run INTEGER NOT NULL REFERENCES runs(id), number TEXT NOT NULL)");
const QString kIndexExcluded = QStringLiteral("CREATE INDEX IF NOT EXISTS excluded_by_run ON excluded(run)");

// runFrom reads these columns by position, 0 to 13, and expects the personal flag at 14. A column
// added or moved here needs the same change there, and the queries must append kRunPersonal or
// kRunPersonalNone.
const QString kRunColumns = QStringLiteral(
    "id, started, email, text, unicode, country, closed, pid, logged,"
    " total, n_accepted, n_refused, n_unknown, n_pending");
// The run's and the batches' own texts, where the journal has them.
const QString kRunPersonal = QStringLiteral(", personal");
// Fills position 14 with a constant 0 for a journal older than batch texts, so runFrom needs no
// case of its own for it.
const QString kRunPersonalNone = QStringLiteral(", 0");

SendJournal::Run runFrom(const QSqlQuery &q) {
    SendJournal::Run r;
    r.id = q.value(0).toLongLong();
    r.started = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong());
    r.email = q.value(2).toString();
    r.text = q.value(3).toString();
    r.unicode = q.value(4).toInt() != 0;
    r.country = q.value(5).toString();
    r.closed = q.value(6).toInt() != 0;
    r.ownerPid = q.value(7).toLongLong();
    r.logged = SendJournal::LogState(q.value(8).toInt());
    r.total = q.value(9).toInt();
    r.accepted = q.value(10).toInt();
    r.refused = q.value(11).toInt();
    r.unknown = q.value(12).toInt();
    r.pending = q.value(13).toInt();
    r.personal = q.value(14).toInt() != 0;
    return r;
}

}  // namespace

// Touches no file: the journal is opened at the first call that needs it.
SendJournal::SendJournal(const QString &path) : path_(path), ownPid_(QCoreApplication::applicationPid()) {}

// Kept outcomes get one last try while the connection still stands. The lock is given up after the
// connection is closed, so that no other program finds itself alone with the journal while SQLite
// still has it open here.
SendJournal::~SendJournal() {
    if (open_ && !readOnly_) {
        flushPending();
    }
    closeConnection();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SendJournal::closeConnection() {
    // The prepared queries belong to the connection and have to go before it is removed. After
    // this, pointers handed out by prepared() are dead.
    prepared_.clear();
    if (!connection_.isEmpty()) {
        {
            // The false keeps Qt from opening the connection again just to look it up.
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
        connection_.clear();
    }
    open_ = false;
}

// Returns false in both branches, so that callers can store the reason and leave in one statement,
// as in "return q.exec() || fail(...)".
bool SendJournal::fail(const QString &what) {
    if (what.contains(QLatin1String("readonly database"), Qt::CaseInsensitive)) {
        // SQLite's words for a journal, or a folder, this user may not write.
        const QFileInfo file(path_);
        error_ =
            QCoreApplication::translate("SendJournal", "the folder %1 cannot be written (%2 is read-only)")
                .arg(file.absolutePath(), file.fileName());
    } else {
        error_ = what;
    }
    return false;
}

bool SendJournal::exec(const QString &sql) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(sql)) {
        return fail(q.lastError().text());
    }
    return true;
}

QStringList SendJournal::takeNotices() {
    // The swap empties the member, so each notice is handed out once.
    QStringList notices;
    notices.swap(notices_);
    return notices;
}

// Does nothing when the journal is already open for writing. One opened for reading is not turned
// into a writer, because it may have skipped the -wal or be of an older kind that was not
// migrated.
bool SendJournal::open() {
    if (open_ && readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is open for reading only"));
    }
    return openAs(false);
}

// A journal already open for writing serves a reader as well. The file must exist: a reader
// creates nothing, and a missing journal gets a message of its own instead of SQLite's.
bool SendJournal::openForReading() {
    if (open_) {
        return true;
    }
    if (!QFileInfo::exists(path_)) {
        return fail(
            QCoreApplication::translate("SendJournal", "there is no send journal yet (%1)").arg(path_));
    }
    return openAs(true);
}

// A "-wal" file beside the journal holds commits not yet moved into it. One left
// by a crash belongs to it; one from another database or an older copy (copied or
// restored beside it) would replace its pages with foreign or stale ones. Checked
// while no other program has the journal open: the journal with its "-wal" must
// pass SQLite's integrity check, carry the journal's id and a count of writes no
// lower than the journal's alone. A reader that cannot move such a file aside
// reads the journal without it.
bool SendJournal::checkLeftovers() {
    // Returns false in one case: a -wal that does not belong here could not be moved away. A
    // missing or empty -wal holds no commits and passes at once.
    const QString wal = path_ + QStringLiteral("-wal");
    const QFileInfo walInfo(wal);
    const QFileInfo dbInfo(path_);
    const auto moveAside = [this](const QString &file, const QString &why) {
        const QString aside = file + QStringLiteral(".aside-") + asideStamp();
        if (QFile::rename(file, aside)) {
            notices_.append(why + QCoreApplication::translate("SendJournal", ": it was moved aside to ") +
                            aside);
            return true;
        }
        notices_.append(why +
                        QCoreApplication::translate("SendJournal", ", and it could not be moved aside"));
        return false;
    };
    if (walInfo.exists() && walInfo.size() > 0) {
        // Every write of the journal also writes its mark (its id and a count of its
        // writes, kept by triggers), so a -wal with commits holds the mark of the
        // journal it was written for. Read through SQLite only: the file alone
        // (immutable, the -wal unread) and together with the -wal (read-only, which
        // folds nothing in).
        uncleanEnd_ = true;
        // Stays false when the journal itself is missing or empty, since a -wal with commits but
        // no database beside it cannot be matched to anything.
        bool belongs = false;
        if (dbInfo.exists() && dbInfo.size() > 0) {
            // Example: the journal alone counts 40 writes. Together with a -wal of its own it
            // counts 43, and the -wal belongs; with one from an older copy it counts 37, and that
            // file is moved aside. An empty id means that the main file has no mark yet, so the id
            // cannot be compared.
            const JournalMark alone = readMark(path_, false);
            const JournalMark together = readMark(path_, true);
            const bool sameJournal = alone.id.isEmpty() || alone.id == together.id;
            // A -wal of an older copy of this journal carries an earlier count.
            const bool notOlder = alone.writes < 0 || together.writes >= alone.writes;
            belongs = alone.readable && together.readable && together.check == QLatin1String("ok") &&
                      sameJournal && notOlder;
        }
        if (!belongs) {
            // The -shm is just an index into the -wal, and SQLite builds it anew. Left behind, it
            // would describe a file that is no longer there.
            QFile::remove(path_ + QStringLiteral("-shm"));
            // Set before the move is tried: openAs then sends a reader straight to the immutable
            // way of opening, whether or not the move worked.
            foreignWal_ = true;
            if (!moveAside(wal, QCoreApplication::translate("SendJournal",
                                                            "The file %1 does not belong to the send journal")
                                    .arg(wal))) {
                return fail(
                    QCoreApplication::translate(
                        "SendJournal", "a file that does not belong to the send journal is in the way: ") +
                    wal);
            }
            return true;
        }
    }
    return true;
}

// Runs in a fixed order: take the lock, check the leftovers, connect and set up, replace a damaged
// journal, then share the lock. Checks and moves need the exclusive lock, so it is turned into a
// shared one only at the end. open_ is set last, which makes a failed call repeatable.
bool SendJournal::openAs(bool readOnly) {
    if (open_) {
        return true;
    }
    readOnly_ = readOnly;
    const QByteArray lockPath = QFile::encodeName(path_ + QStringLiteral("-lock"));
    bool alone = false;
    // The descriptor outlives a failed attempt and is used again by the next one. O_CLOEXEC keeps
    // child processes from inheriting it, since an inherited descriptor would hold the lock after
    // this program has ended.
    if (lockFd_ < 0) {
        // A reader takes the lock file as it is (the folder may not be writable).
        lockFd_ = readOnly ? ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC)
                           : ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (lockFd_ >= 0) {
        // Held shared while the journal is open: who gets it exclusively is alone
        // with the journal, and only then are files beside it checked or moved.
        alone = ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
    } else if (readOnly) {
        alone = true;  // no program ever wrote it here: nobody has it open
    }
    // A writer gives up here, since SQLite would fold the foreign commits into the journal. A
    // reader goes on and reads the file without them.
    if (alone && !checkLeftovers() && !readOnly) {
        if (lockFd_ >= 0) {
            ::flock(lockFd_, LOCK_UN);
        }
        return false;
    }
    if (!readOnly) {
        PrivateFiles::prepareDatabase(path_);  // the runs hold every number and text
    }
    // Makes a connection under a fresh name and stores that name in connection_. A second call
    // needs closeConnection before it, otherwise the first name would stay registered with nobody
    // left to remove it.
    const auto connect = [this](bool immutable) {
        connection_ = newConnectionName();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        if (immutable) {
            // A folder that cannot be written: SQLite cannot make its shared-memory
            // file there, and nobody can change the journal meanwhile.
            db.setDatabaseName(QStringLiteral("file:") +
                               QString::fromLatin1(QUrl::toPercentEncoding(path_, "/")) +
                               QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        } else {
            db.setDatabaseName(path_);
            // Another process (the command line, a second window) may be writing.
            const QString wait = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_);
            db.setConnectOptions(readOnly_ ? QStringLiteral("QSQLITE_OPEN_READONLY;") + wait : wait);
        }
        if (!db.open()) {
            fail(db.lastError().text());
            db = QSqlDatabase();  // no handle may outlive the connection's name
            closeConnection();
            return false;
        }
        return true;
    };
    // Opened for writing: the journal is of this program's kind now.
    const auto written = [this] {
        version_ = kSchemaVersion;
        return true;
    };
    const auto setUp = [this, &alone, &written] {
        // A reader changes nothing in the file, so it cannot migrate and has to take the kind it
        // finds. Kind 1 is refused; kinds 2 and 3 are read with constants for what they lack; a
        // newer kind is let through, which is how such a journal can still be listed.
        if (readOnly_) {
            QSqlQuery q(QSqlDatabase::database(connection_, false));
            if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
                return fail(q.lastError().text());
            }
            if (q.value(0).toInt() < kReadableVersion) {
                return fail(QCoreApplication::translate(
                    "SendJournal", "the send journal is of an older kind; open it once for sending"));
            }
            version_ = q.value(0).toInt();
            return true;
        }
        // Example: a journal of 3 MB is checked at every open by a program that is alone with it,
        // one of 20 MB only when a -wal with content was found beside it.
        if (alone && (uncleanEnd_ || QFileInfo(path_).size() <= kCheckedAtEveryOpen)) {
            // Nobody else has it open: a damaged journal shows now, before a send
            // relies on it. A large one is checked only when the last program to use
            // it did not close it (it left a -wal): the check reads every page.
            QSqlQuery check(QSqlDatabase::database(connection_, false));
            if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()) {
                return fail(check.lastError().text());
            }
            if (check.value(0).toString() != QLatin1String("ok")) {
                return fail(QCoreApplication::translate("SendJournal", "corrupt: ") +
                            check.value(0).toString().left(200));
            }
        }
        // WAL: a batch outcome is one small commit; NORMAL keeps every commit through
        // a crash of the program (only a power cut can lose the newest ones).
        return exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
               exec(QStringLiteral("PRAGMA synchronous=NORMAL")) && migrate() && written();
    };
    // A reader that could not move a -wal of another journal aside reads the file
    // without it.
    bool ok = !(readOnly_ && foreignWal_) && connect(false) && setUp();
    // The second try for a reader, for instance when SQLite cannot create its -shm in a folder
    // that is write-protected. The first connection is closed before, because connect replaces
    // connection_.
    if (!ok && readOnly_ && QFileInfo::exists(path_)) {
        closeConnection();
        ok = connect(true) && setUp();
    }
    // The damage is recognised by the wording of the message, as "database disk image is
    // malformed" and "file is not a database" are SQLite's own texts. Other failures, such as a
    // busy or unwritable file, must not lead to the journal being replaced.
    const bool damaged = error_.contains(QLatin1String("malformed")) ||
                         error_.contains(QLatin1String("not a database")) ||
                         error_.contains(QLatin1String("corrupt"));
    // Being alone matters here: a program that has the file open would go on writing into the
    // renamed one, while new programs use its replacement.
    if (!ok && !readOnly_ && alone && damaged) {
        // A journal SQLite cannot read is kept for whoever wants to look at it, and a
        // new one takes its place.
        closeConnection();
        // What can still be read of its unfinished runs goes into the new journal.
        std::optional<QList<SalvagedRun>> salvaged = salvageUnfinished(path_);
        const QString aside = path_ + QStringLiteral(".damaged-") + asideStamp();
        if (QFile::rename(path_, aside)) {
            // The -wal follows its journal under the matching name, so the copy put aside keeps
            // its newest commits and the new journal does not start with a foreign -wal next to
            // it.
            QFile::rename(path_ + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
            QFile::remove(path_ + QStringLiteral("-shm"));
            // Saved for the notice, since opening the new journal can overwrite error_.
            const QString why = error_;
            ok = connect(false) && setUp();
            int runs = 0;
            int pending = 0;
            int unknown = 0;
            if (ok && salvaged) {
                // restore goes through beginRun and setLogState, which both ask for an open
                // journal. Without this, beginRun would call open() and start openAs a second time
                // from within itself.
                open_ = true;
                for (const SalvagedRun &r : *salvaged) {
                    if (!restore(r)) {
                        // One run that cannot be written discards the whole result, so the notice
                        // tells the user to look at the delivered log instead of naming a partial
                        // count.
                        salvaged.reset();
                        break;
                    }
                    ++runs;
                    for (const SalvagedRun::Batch &b : r.batches) {
                        // Numbers are separated by commas, so a list with two commas counts as 3.
                        // Refused numbers were not delivered and count with the pending ones;
                        // those of accepted batches appear in neither sum.
                        const int n = int(b.numbers.count(QLatin1Char(',')) + 1);
                        pending += b.state == State::Pending || b.state == State::Refused ? n : 0;
                        unknown += b.state == State::Unknown ? n : 0;
                    }
                }
                // Taken back until the common end of the method decides, so that a failure further
                // down does not leave the journal marked as open.
                open_ = false;
            }
            QString notice = QCoreApplication::translate("SendJournal",
                                                         "The send journal %1 failed its integrity check "
                                                         "(%2): it was moved aside to %3, and a new one was "
                                                         "started")
                                 .arg(path_, why, aside);
            // Three endings: nothing could be read or carried over, some runs were carried over,
            // or there was nothing unfinished, in which case the notice stays as it is.
            if (!salvaged) {
                notice += QCoreApplication::translate("SendJournal",
                                                      "; its unfinished sends could not be read, so look "
                                                      "at the delivered log before sending a list again");
            } else if (runs > 0) {
                notice +=
                    QCoreApplication::translate("SendJournal",
                                                "; %n unfinished send(s) were carried over (numbers not "
                                                "sent: %1; numbers that may have been delivered: %2)",
                                                nullptr, runs)
                        .arg(pending)
                        .arg(unknown);
            }
            notices_.append(notice);
        }
    }
    // Turns the exclusive lock into a shared one, or takes the shared one when this program was
    // not alone. Without LOCK_NB the call waits while another program is still checking or
    // replacing the journal.
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_SH);
    }
    if (!ok) {
        closeConnection();
        return false;
    }
    open_ = true;
    return true;
}

// All or nothing: nullopt means that the runs could not be read in full, an empty list that none
// was unfinished. openAs words its notice by that difference.
std::optional<QList<SendJournal::SalvagedRun>> SendJournal::salvageUnfinished(const QString &path) {
    // Read without the indexes, which may be what is damaged; any error ends it.
    std::optional<QList<SalvagedRun>> result;
    const QString name = newConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
                           QStringLiteral("?mode=ro"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        QList<SalvagedRun> runs;
        bool ok = db.open();
        QSqlQuery q(db);
        // A journal without the logged and sent columns fails this query and gives nullopt.
        ok = ok && q.exec(QStringLiteral("SELECT id, started, email, text, unicode, country, logged, sent"
                                         " FROM runs NOT INDEXED WHERE closed = 0 ORDER BY id"));
        while (ok && q.next()) {
            SalvagedRun r;
            r.id = q.value(0).toLongLong();
            r.started = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong());
            r.email = q.value(2).toString();
            r.text = q.value(3).toString();
            r.unicode = q.value(4).toBool();
            r.country = q.value(5).toString();
            r.logged = LogState(q.value(6).toInt());
            r.sent = q.value(7).toString();
            runs.append(r);
        }
        // next() returns false at the end of the rows and also on a read error. lastError tells
        // the two apart; without it a damaged page would pass for a short but complete list.
        ok = ok && !q.lastError().isValid();
        q.finish();
        for (SalvagedRun &r : runs) {
            QSqlQuery b(db);
            // A journal before batch texts has no such columns: read without them.
            const bool texts = b.exec(QStringLiteral("SELECT text, sent FROM batches LIMIT 0"));
            b.finish();
            b.prepare(QStringLiteral("SELECT batch, numbers, state, %1 FROM batches NOT INDEXED WHERE run = ?"
                                     " ORDER BY batch")
                          .arg(texts ? QStringLiteral("text, sent") : QStringLiteral("'', ''")));
            b.addBindValue(r.id);
            ok = ok && b.exec();
            while (ok && b.next()) {
                r.batches.append({b.value(1).toString(), State(b.value(2).toInt()), b.value(3).toString(),
                                  b.value(4).toString()});
            }
            ok = ok && !b.lastError().isValid();
        }
        if (ok) {
            result = runs;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// beginRun enters the run under a new id with each batch pending; the states that differ are set
// afterwards. The batches are numbered from 1 in list order, so what was left as batches 1 and 3
// becomes 1 and 2.
bool SendJournal::restore(const SalvagedRun &r) {
    QStringList numbers;
    QStringList texts;
    QStringList sent;
    bool personal = false;
    for (const SalvagedRun::Batch &b : r.batches) {
        numbers.append(b.numbers);
        texts.append(b.text);
        sent.append(b.sent);
        // One batch with a text of its own makes the run a personalised one. Otherwise beginRun
        // gets empty lists and records the single text of the run, as it did for the original.
        personal = personal || !b.text.isEmpty();
    }
    const std::optional<qint64> id =
        beginRun(r.started, r.email, r.text, r.unicode, r.country, numbers, r.sent,
                 personal ? texts : QStringList(), personal ? sent : QStringList());
    if (!id) {
        return false;
    }
    QList<std::pair<int, State>> states;
    for (int i = 0; i < r.batches.size(); ++i) {
        if (r.batches.at(i).state != State::Pending) {
            states.append({i + 1, r.batches.at(i).state});
        }
    }
    // An empty list of changes skips the transaction. The log state is carried over because
    // beginRun writes 0, which would forget how far the sent log of the old run had got.
    return (states.isEmpty() || writeStates(*id, states)) && setLogState(*id, r.logged);
}

// Brings the tables from any older kind to the current one in a single transaction. SQLite rolls
// back table changes and user_version too, so a crash midway leaves the old kind intact. That
// matters because ADD COLUMN has no "IF NOT EXISTS": a half-finished migration could not be
// repeated.
bool SendJournal::migrate() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        return fail(version.lastError().text());
    }
    const int from = version.value(0).toInt();
    version.finish();
    if (from > kSchemaVersion) {
        // A later version of the program may keep things this one does not know of:
        // it is read, never written.
        return fail(QCoreApplication::translate("SendJournal",
                                                "the send journal %1 is of a newer kind (version %2; this "
                                                "program writes version %3): it can be listed, not written")
                        .arg(path_)
                        .arg(from)
                        .arg(kSchemaVersion));
    }
    if (from >= kSchemaVersion) {
        // Both statements do nothing when the table and the index are there.
        return exec(kCreateExcluded) && exec(kIndexExcluded);
    }
    // BEGIN IMMEDIATE: of two processes opening a new journal at once, one sets it
    // up and the other finds it done.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return false;
    }
    // ROLLBACK can fail and overwrite error_, so the first reason is saved and put back.
    const auto rollback = [this] {
        const QString why = error_;
        exec(QStringLiteral("ROLLBACK"));
        return fail(why);
    };
    // The version is read once more under the write lock: another process may have migrated the
    // journal between the first read and BEGIN IMMEDIATE, and adding the columns again would fail.
    QSqlQuery again(db);
    if (!again.exec(QStringLiteral("PRAGMA user_version")) || !again.next()) {
        return rollback();
    }
    if (again.value(0).toInt() >= kSchemaVersion) {
        again.finish();
        return exec(QStringLiteral("COMMIT"));
    }
    again.finish();
    QSqlQuery columns(db);
    bool hadRuns = false;
    // table_info gives one row a column and none for a table that does not exist. It has to be
    // asked before the CREATE TABLE steps, after which the answer would be yes for a new journal
    // as well.
    if (columns.exec(QStringLiteral("PRAGMA table_info(runs)"))) {
        hadRuns = columns.next();
    }
    columns.finish();
    QStringList steps{
        QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS runs ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " started INTEGER NOT NULL,"  // ms since the epoch, UTC
                       " email TEXT NOT NULL,"
                       " text TEXT NOT NULL,"
                       " unicode INTEGER NOT NULL,"
                       " country TEXT NOT NULL,"
                       " closed INTEGER NOT NULL DEFAULT 0,"
                       " pid INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS batches ("
                       " run INTEGER NOT NULL REFERENCES runs(id),"
                       " batch INTEGER NOT NULL,"
                       " numbers TEXT NOT NULL,"
                       " count INTEGER NOT NULL,"
                       " state INTEGER NOT NULL,"
                       " PRIMARY KEY (run, batch))"),
        // The text as it went out, the counts by state, the sent log's state.
        QStringLiteral("ALTER TABLE runs ADD COLUMN sent TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN total INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN n_accepted INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN n_refused INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN n_unknown INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN n_pending INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN logged INTEGER NOT NULL DEFAULT 0"),
        kCreateExcluded,
        kIndexExcluded,
    };
    // Example: from kind 0 all steps run; from kind 2 the list is emptied and the batch texts and
    // the verdict are added; from kind 3 the verdict alone.
    if (from >= 2) {
        steps.clear();  // those are there already
    }
    // The texts of a personalised run: each batch's own text, as typed and as it went
    // out; empty in the runs before them, which had one text.
    if (from < kBatchTextsVersion) {
        steps << QStringLiteral("ALTER TABLE runs ADD COLUMN personal INTEGER NOT NULL DEFAULT 0")
              << QStringLiteral("ALTER TABLE batches ADD COLUMN text TEXT NOT NULL DEFAULT ''")
              << QStringLiteral("ALTER TABLE batches ADD COLUMN sent TEXT NOT NULL DEFAULT ''");
    }
    // What a batch's outcome rests on when not on the service's reply (the credit
    // count, the user), for the user; empty: the reply.
    steps << QStringLiteral("ALTER TABLE batches ADD COLUMN verdict TEXT NOT NULL DEFAULT ''");
    // Every write counts itself on the page that holds the journal's id, so each
    // transaction in a -wal carries the journal's mark (see checkLeftovers).
    steps << kCreateExcluded << kIndexExcluded
          << QStringLiteral("INSERT OR IGNORE INTO meta (key, value) VALUES ('writes', 0)");
    // Nine triggers, three tables by three kinds of change, named like count_runs_insert. They
    // fire once a row, so entering a run with 3 batches raises the count by 4. The count is
    // therefore good for comparing older with newer, not for counting transactions.
    for (const QString &table :
         {QStringLiteral("runs"), QStringLiteral("batches"), QStringLiteral("excluded")}) {
        for (const QString &change :
             {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")}) {
            steps << QStringLiteral(
                         "CREATE TRIGGER IF NOT EXISTS count_%1_%2 AFTER %3 ON %1 BEGIN"
                         " UPDATE meta SET value = value + 1 WHERE key = 'writes'; END")
                         .arg(table, change.toLower(), change);
        }
    }
    for (const QString &sql : steps) {
        if (!exec(sql)) {
            return rollback();
        }
    }
    // The states are stored as numbers: 0 pending, 1 accepted, 2 refused, 3 unknown. The same
    // subquery is filled in once for each, so a run with batches of 50 accepted and 20 pending
    // gets total 70, n_accepted 50 and n_pending 20.
    if (hadRuns && from < 2) {
        // Runs of an earlier journal: their counts from their batches. Whether their
        // sent-log entries were written is not known; taken as written, so none is
        // written twice.
        const QString count = QStringLiteral(
            "(SELECT COALESCE(SUM(CASE WHEN b.state = %1 THEN b.count ELSE 0 END), 0) FROM batches b"
            " WHERE b.run = runs.id)");
        if (!exec(QStringLiteral(
                      "UPDATE runs SET sent = text, logged = 2,"
                      " total = (SELECT COALESCE(SUM(b.count), 0) FROM batches b WHERE b.run = runs.id),"
                      " n_pending = %1, n_accepted = %2, n_refused = %3, n_unknown = %4")
                      .arg(count.arg(0), count.arg(1), count.arg(2), count.arg(3)))) {
            return rollback();
        }
    }
    QSqlQuery id(db);
    // OR IGNORE keeps an id that is already there. A new one would make a -wal written under the
    // old id look foreign to checkLeftovers.
    id.prepare(QStringLiteral("INSERT OR IGNORE INTO meta (key, value) VALUES ('id', ?)"));
    id.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!id.exec()) {
        fail(id.lastError().text());
        return rollback();
    }
    // The version is set as the last statement before COMMIT, so the number appears in the file
    // together with everything it promises.
    const QStringList finish{
        QStringLiteral("DROP INDEX IF EXISTS runs_by_text"),
        // What the repeat check reads, and what start-up and resume look for.
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_by_sent ON runs(sent, started)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_open ON runs(closed)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_by_start ON runs(started)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS batches_by_sent ON batches(sent) WHERE sent <> ''"),
        QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion),
    };
    for (const QString &sql : finish) {
        if (!exec(sql)) {
            return rollback();
        }
    }
    // A COMMIT that fails, for instance on a full disk, can leave the transaction open, and the
    // next BEGIN would then be refused.
    return exec(QStringLiteral("COMMIT")) || rollback();
}

// Removes finished runs begun before the given time. An unfinished run stays whatever its age,
// since its numbers may still have to be sent or reported.
bool SendJournal::prune(const QDateTime &before) {
    if (!open() || readOnly_) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        return fail(db.lastError().text());
    }
    // The rows that point to a run go before the run itself: both subqueries look the runs up, and
    // once those are deleted the batches could no longer be found.
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "DELETE FROM batches WHERE run IN (SELECT id FROM runs WHERE closed = 1 AND started < ?)"));
    q.addBindValue(msOf(before));
    QSqlQuery e(db);
    e.prepare(QStringLiteral(
        "DELETE FROM excluded WHERE run IN (SELECT id FROM runs WHERE closed = 1 AND started < ?)"));
    e.addBindValue(msOf(before));
    QSqlQuery r(db);
    r.prepare(QStringLiteral("DELETE FROM runs WHERE closed = 1 AND started < ?"));
    r.addBindValue(msOf(before));
    if (!q.exec() || !e.exec() || !r.exec()) {
        // The three deletes are chained with ||, so at most one of them has failed, and the first
        // query with a valid error is that one.
        fail((q.lastError().isValid()   ? q.lastError()
              : e.lastError().isValid() ? e.lastError()
                                        : r.lastError())
                 .text());
        db.rollback();
        return false;
    }
    return db.commit() || fail(db.lastError().text());
}

// Writes the run, its batches and the numbers left out in one transaction, so a run is never found
// with part of its list. The id is returned only after the commit; nullopt means that nothing was
// kept and error_ says why.
std::optional<qint64> SendJournal::beginRun(const QDateTime &started, const QString &email,
                                            const QString &text, bool unicode, const QString &country,
                                            const QStringList &batches, const QString &sentText,
                                            const QStringList &batchTexts, const QStringList &batchSentTexts,
                                            const QStringList &excluded) {
    if (!open()) {
        return std::nullopt;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        fail(db.lastError().text());
        return std::nullopt;
    }
    // Counted once and used twice: the same figures go into the rows of the batches and, summed
    // up, into the run. Later changes of state move exactly these counts, so different ways of
    // counting would make the sums drift.
    int total = 0;
    QList<int> counts;
    counts.reserve(batches.size());
    for (const QString &batch : batches) {
        counts.append(NumberList::CountNumbers(batch));
        total += counts.last();
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO runs (started, email, text, unicode, country, pid, sent, total, n_pending, logged,"
        " personal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"));
    q.addBindValue(msOf(started));
    q.addBindValue(textOf(email));
    q.addBindValue(textOf(text));
    q.addBindValue(unicode ? 1 : 0);
    q.addBindValue(textOf(country));
    q.addBindValue(ownPid_);
    // Without a separate sent text the typed one is stored, so the sent column, by which
    // acceptedSince searches, is filled either way.
    q.addBindValue(textOf(sentText.isEmpty() ? text : sentText));
    q.addBindValue(total);
    // Bound a second time for n_pending: at the start the whole run is pending, and the other
    // three counts begin at their default of 0.
    q.addBindValue(total);
    q.addBindValue(batchTexts.isEmpty() ? 0 : 1);
    if (!q.exec()) {
        fail(q.lastError().text());
        db.rollback();
        return std::nullopt;
    }
    // Read before the next insert, which would replace the value with the row of a batch.
    const qint64 id = q.lastInsertId().toLongLong();
    QSqlQuery b(db);
    b.prepare(
        QStringLiteral("INSERT INTO batches (run, batch, numbers, count, state, text, sent)"
                       " VALUES (?, ?, ?, ?, 0, ?, ?)"));
    // Batches are numbered from 1. value(i) returns an empty string past the end of a list, so a
    // run with one text stores '' for each batch, which the queries read as "the text of the run
    // applies".
    for (int i = 0; i < batches.size(); ++i) {
        b.bindValue(0, id);
        b.bindValue(1, i + 1);
        b.bindValue(2, textOf(batches.at(i)));
        b.bindValue(3, counts.at(i));
        b.bindValue(4, textOf(batchTexts.value(i)));
        b.bindValue(5, textOf(batchSentTexts.value(i)));
        if (!b.exec()) {
            fail(b.lastError().text());
            db.rollback();
            return std::nullopt;
        }
    }
    QSqlQuery x(db);
    x.prepare(QStringLiteral("INSERT INTO excluded (run, number) VALUES (?, ?)"));
    for (const QString &number : excluded) {
        x.bindValue(0, id);
        x.bindValue(1, textOf(number));
        if (!x.exec()) {
            fail(x.lastError().text());
            db.rollback();
            return std::nullopt;
        }
    }
    // Nothing is in the file until this succeeds. A refused commit leaves the transaction open, so
    // it is rolled back to let the next one begin.
    if (!db.commit()) {
        fail(db.lastError().text());
        db.rollback();
        return std::nullopt;
    }
    return id;
}

// Returns the statement for this SQL text, preparing it at first use. The queries are held by
// unique_ptr, so the pointers stay valid while others are added, until closeConnection clears the
// map. A failed prepare is not stored and is tried again next time. Callers call finish() after
// use, because an unfinished statement can hold a lock.
QSqlQuery *SendJournal::prepared(const QString &sql) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection_, false));
        if (!query->prepare(sql)) {
            fail(query->lastError().text());
            return nullptr;
        }
        it = prepared_.emplace(sql, std::move(query)).first;
    }
    return it->second.get();
}

// Sets the states of several batches of one run, all or none, and moves their numbers between the
// counts of the run. Example: a batch of 50 going from pending to unknown changes n_pending from
// 500 to 450 and n_unknown from 0 to 50, while total stays.
bool SendJournal::writeStates(qint64 run, const QList<std::pair<int, State>> &states) {
    // The transaction's own statements are prepared once too: a batch run writes
    // once a batch. IMMEDIATE takes the write lock at once (waiting for another
    // process's write), so the read below cannot go stale before the update.
    QSqlQuery *begin = prepared(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlQuery *commit = prepared(QStringLiteral("COMMIT"));
    QSqlQuery *old = prepared(QStringLiteral("SELECT state, count FROM batches WHERE run = ? AND batch = ?"));
    QSqlQuery *update = prepared(QStringLiteral("UPDATE batches SET state = ? WHERE run = ? AND batch = ?"));
    // Checked before anything is executed, so a statement that cannot be prepared leaves no
    // transaction open.
    if (!begin || !commit || !old || !update) {
        return false;
    }
    if (!begin->exec()) {
        fail(begin->lastError().text());
        begin->finish();
        return false;
    }
    begin->finish();
    // Undoes the transaction; error_ keeps why.
    const auto rollback = [this] {
        const QString why = error_;
        exec(QStringLiteral("ROLLBACK"));
        error_ = why;
    };
    // A null query means that prepared() failed and has set error_ already. Otherwise the order
    // counts: the error is read before finish() and ROLLBACK can replace it, and the statement is
    // finished so that it does not stand in the way of the rollback.
    const auto failed = [&](QSqlQuery *query) {
        if (query) {
            fail(query->lastError().text());
            query->finish();
        }
        rollback();
        return false;
    };
    for (const auto &[batch, state] : states) {
        old->bindValue(0, run);
        old->bindValue(1, batch);
        if (!old->exec()) {
            return failed(old);
        }
        // An unknown batch undoes the states set earlier in the list as well. Without the check
        // the UPDATE would change no row and still report success.
        if (!old->next()) {
            old->finish();
            rollback();
            return fail(QCoreApplication::translate("SendJournal", "no such batch in the send journal"));
        }
        const State was = State(old->value(0).toInt());
        const int count = old->value(1).toInt();
        old->finish();
        update->bindValue(0, int(state));
        update->bindValue(1, run);
        update->bindValue(2, batch);
        if (!update->exec()) {
            return failed(update);
        }
        update->finish();
        // Writing the same state again must not move the count. The old state is read inside the
        // transaction, so a batch that appears twice in the list is also counted correctly.
        if (was != state) {
            // Column names cannot be bound as values, so each pair of old and new state has its
            // own statement text. There are at most 12 such pairs, and prepared() keeps each one.
            QSqlQuery *totals =
                prepared(QStringLiteral("UPDATE runs SET %1 = %1 - ?, %2 = %2 + ? WHERE id = ?")
                             .arg(countColumn(was), countColumn(state)));
            if (!totals) {
                return failed(nullptr);
            }
            totals->bindValue(0, count);
            totals->bindValue(1, count);
            totals->bindValue(2, run);
            if (!totals->exec()) {
                return failed(totals);
            }
            totals->finish();
        }
    }
    if (!commit->exec()) {
        return failed(commit);
    }
    commit->finish();
    return true;
}

// Writes the kept outcomes one by one, each in its own transaction, and stops at the first that
// fails. Those already written are off the list, so a later call goes on from there. With nothing
// kept it reports success even if the journal is closed.
bool SendJournal::flushPending() {
    if (unrecorded_.isEmpty()) {
        return true;
    }
    if (!open_ || readOnly_) {
        return false;
    }
    for (auto it = unrecorded_.begin(); it != unrecorded_.end();) {
        if (!writeStates(it.key().first, {{it.key().second, it->state}})) {
            return false;
        }
        it = unrecorded_.erase(it);
    }
    return true;
}

bool SendJournal::setBatchState(qint64 run, int batch, State state) {
    // Kept outcomes go first: an older one for the same batch, written afterwards, would overwrite
    // the new one. If they still cannot be written, the new outcome joins them in memory, and
    // false tells the caller that the file does not have it yet.
    if (open_ && !readOnly_ && flushPending() && writeStates(run, {{batch, state}})) {
        return true;
    }
    keep(run, batch, state);
    return false;
}

// Marks a batch as unknown and, in the same commit, records the outcome of an earlier one. If the
// program dies during the request, the file says that the batch may have been delivered, not that
// it is unsent. Example: batch 4 accepted and batch 5 next gives one commit with 4 accepted and 5
// unknown.
SendJournal::Marked SendJournal::markSending(qint64 run, int batch,
                                             std::optional<std::pair<int, State>> outcome) {
    QList<std::pair<int, State>> states;
    if (outcome) {
        states.append(*outcome);
    }
    states.append({batch, State::Unknown});
    if (open_ && !readOnly_ && flushPending() && writeStates(run, states)) {
        return {true, false};
    }
    // After a failure the earlier outcome is kept in memory, since it is a fact about a request
    // already made. The mark of the new batch is not kept; the first value of the result tells the
    // caller that it was not written.
    if (outcome) {
        keep(run, outcome->first, outcome->second);
    } else if (!open_ || readOnly_) {
        fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    return {false, outcome.has_value()};
}

void SendJournal::keep(qint64 run, int batch, State state) {
    if (!open_ || readOnly_) {
        fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    // Kept in memory; the file keeps what it had (read it if it can be read).
    const auto key = qMakePair(run, batch);
    auto it = unrecorded_.find(key);
    if (it == unrecorded_.end()) {
        // What the file holds is read once, when the batch is first kept. A later outcome for it
        // replaces the state alone, so overlay still knows under which count the file has these
        // numbers.
        Unrecorded kept;
        if (open_) {
            QSqlQuery old(QSqlDatabase::database(connection_, false));
            old.prepare(QStringLiteral("SELECT state, count FROM batches WHERE run = ? AND batch = ?"));
            old.addBindValue(run);
            old.addBindValue(batch);
            if (old.exec() && old.next()) {
                kept.onDisk = State(old.value(0).toInt());
                kept.count = old.value(1).toInt();
            }
        }
        it = unrecorded_.insert(key, kept);
    }
    it->state = state;
}

// Moves the numbers of kept outcomes in a run that was just read. Example: the file has a batch of
// 50 as unknown and memory has it as accepted, so unknown falls by 50 and accepted rises by 50.
// The file is not changed.
void SendJournal::overlay(Run &run) const {
    for (auto it = unrecorded_.cbegin(); it != unrecorded_.cend(); ++it) {
        if (it.key().first == run.id && it->state != it->onDisk) {
            countOf(run, it->onDisk) -= it->count;
            countOf(run, it->state) += it->count;
        }
    }
}

// Refuses while an outcome of this run is still only in memory: a closed run is no longer listed
// as unfinished and prune may delete it, so a wrong state would stay unnoticed. Kept outcomes of
// other runs do not block it.
bool SendJournal::closeRun(qint64 run) {
    if (!open_ || readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    // The result is not needed: the loop looks at what is left, and error_ then holds the reason
    // the write failed.
    flushPending();
    for (auto it = unrecorded_.cbegin(); it != unrecorded_.cend(); ++it) {
        if (it.key().first == run) {
            return fail(QCoreApplication::translate("SendJournal",
                                                    "the outcomes of this send could not be written yet: ") +
                        error_);
        }
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("UPDATE runs SET closed = 1 WHERE id = ?"));
    q.addBindValue(run);
    return q.exec() || fail(q.lastError().text());
}

bool SendJournal::setLogState(qint64 run, LogState state) {
    if (!open_ || readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    // An UPDATE that finds no row is no error in SQLite, so an id that is not in the journal
    // returns true and changes nothing.
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("UPDATE runs SET logged = ? WHERE id = ?"));
    q.addBindValue(int(state));
    q.addBindValue(run);
    return q.exec() || fail(q.lastError().text());
}

bool SendJournal::setVerdict(qint64 run, int batch, const QString &verdict) {
    if (!open_ || readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    // The verdict column is there for certain: a journal open for writing has been through
    // migrate.
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("UPDATE batches SET verdict = ? WHERE run = ? AND batch = ?"));
    q.addBindValue(verdict);
    q.addBindValue(run);
    q.addBindValue(batch);
    return q.exec() || fail(q.lastError().text());
}

namespace {

// The keys of an account's credit book in the meta table.
QString expectedKey(const QString &email) {
    // Blanks around the address and its letter case do not matter, so the same account typed in
    // two ways shares one entry. The prefix keeps these keys apart from 'id' and 'writes' in the
    // same table.
    return QStringLiteral("credit-expected:") + email.trimmed().toLower();
}

QString sharedKey(const QString &email) {
    return QStringLiteral("credit-shared:") + email.trimmed().toLower();
}

}  // namespace

// Works on a journal open for reading too. A missing entry leaves its field at the default, and so
// does a failure, which can be told apart by error_ alone.
SendJournal::CreditBook SendJournal::creditBook(const QString &email) {
    CreditBook book;
    if (!open_ && !open()) {
        return book;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT key, value FROM meta WHERE key IN (?, ?)"));
    q.addBindValue(expectedKey(email));
    q.addBindValue(sharedKey(email));
    if (!q.exec()) {
        fail(q.lastError().text());
        return book;
    }
    while (q.next()) {
        if (q.value(0).toString() == sharedKey(email)) {
            book.shared = q.value(1).toString();
            continue;
        }
        // The value is stored as text. One that is not a whole number leaves expected unset
        // instead of turning into 0, which would be read as a real credit count.
        bool ok = false;
        const qint64 expected = q.value(1).toString().toLongLong(&ok);
        if (ok) {
            book.expected = expected;
        }
    }
    return book;
}

bool SendJournal::setCreditExpected(const QString &email, std::optional<qint64> expected) {
    if (!open_ || readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (expected) {
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
        q.addBindValue(expectedKey(email));
        q.addBindValue(QString::number(*expected));
    } else {
        // No value means no row, so creditBook finds nothing and leaves expected unset.
        q.prepare(QStringLiteral("DELETE FROM meta WHERE key = ?"));
        q.addBindValue(expectedKey(email));
    }
    return q.exec() || fail(q.lastError().text());
}

bool SendJournal::setCreditShared(const QString &email, const QString &why) {
    if (!open_ || readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // The reason doubles as the flag: an empty one deletes the entry, so an account marked as
    // shared has a non-empty text.
    if (!why.isEmpty()) {
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
        q.addBindValue(sharedKey(email));
        q.addBindValue(why);
    } else {
        q.prepare(QStringLiteral("DELETE FROM meta WHERE key = ?"));
        q.addBindValue(sharedKey(email));
    }
    return q.exec() || fail(q.lastError().text());
}

// Takes the batches in the given states out of a run and lowers its counts to match. Example: a
// run of 200 with 50 pending, handed over for Pending, keeps a total of 150 and n_pending 0. The
// rows are deleted, so their numbers must be read before the call.
bool SendJournal::handOver(qint64 run, const QList<State> &states) {
    if (!open_ || readOnly_) {
        return fail(QCoreApplication::translate("SendJournal", "the send journal is not open for writing"));
    }
    // Outcomes held in memory go to the file first, because the statements below choose the
    // batches by the state in the file.
    flushPending();
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const auto failed = [this](const QSqlQuery &q) {
        fail(q.lastError().text());
        const QString why = error_;
        exec(QStringLiteral("ROLLBACK"));
        error_ = why;
        return false;
    };
    for (const State state : states) {
        // Summed before the delete, as the rows are gone afterwards. COALESCE turns the NULL that
        // SUM gives over no rows into 0, so a state without batches changes nothing.
        QSqlQuery count(db);
        count.prepare(
            QStringLiteral("SELECT COALESCE(SUM(count), 0) FROM batches WHERE run = ? AND state = ?"));
        count.addBindValue(run);
        count.addBindValue(int(state));
        if (!count.exec() || !count.next()) {
            return failed(count);
        }
        const qint64 numbers = count.value(0).toLongLong();
        count.finish();
        QSqlQuery drop(db);
        drop.prepare(QStringLiteral("DELETE FROM batches WHERE run = ? AND state = ?"));
        drop.addBindValue(run);
        drop.addBindValue(int(state));
        QSqlQuery totals(db);
        totals.prepare(QStringLiteral("UPDATE runs SET total = total - ?, %1 = %1 - ? WHERE id = ?")
                           .arg(countColumn(state)));
        totals.addBindValue(numbers);
        totals.addBindValue(numbers);
        totals.addBindValue(run);
        if (!drop.exec()) {
            return failed(drop);
        }
        if (!totals.exec()) {
            return failed(totals);
        }
    }
    if (!exec(QStringLiteral("COMMIT"))) {
        const QString why = error_;
        exec(QStringLiteral("ROLLBACK"));
        return fail(why);
    }
    return true;
}

// Makes this process the owner of an unfinished run, so that two programs do not send the same
// list. Reading the owner and replacing it happen under one write lock. Without a claim, error
// says why, and holderPid is set when another running process has it.
SendJournal::Claim SendJournal::claimRun(qint64 run) {
    Claim claim;
    if (!open() || readOnly_) {
        claim.error = error_;
        return claim;
    }
    // IMMEDIATE takes the write lock before reading: a second claimer waits for the
    // first to commit, then reads its process id.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        claim.error = error_;
        return claim;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT closed, pid FROM runs WHERE id = ?"));
    q.addBindValue(run);
    if (!q.exec() || !q.next()) {
        claim.error =
            q.lastError().isValid()
                ? q.lastError().text()
                : QCoreApplication::translate("SendJournal", "there is no send %1 in the journal").arg(run);
        q.finish();
        exec(QStringLiteral("ROLLBACK"));
        return claim;
    }
    const bool closed = q.value(0).toInt() != 0;
    const qint64 pid = q.value(1).toLongLong();
    q.finish();
    // A run of this process may be claimed again, and one whose owner has ended is free to take.
    // ownerCheck_ replaces the look at the system's processes when it is set.
    const bool held = pid != ownPid_ && (ownerCheck_ ? ownerCheck_(pid) : isTarnwickProcess(pid));
    if (closed || held) {
        exec(QStringLiteral("ROLLBACK"));
        claim.holderPid = held ? pid : 0;
        claim.error =
            closed ? QCoreApplication::translate("SendJournal", "send %1 is finished already").arg(run)
                   : QCoreApplication::translate(
                         "SendJournal", "send %1 is being sent by another Tarnwick program (process %2)")
                         .arg(run)
                         .arg(pid);
        return claim;
    }
    QSqlQuery take(db);
    take.prepare(QStringLiteral("UPDATE runs SET pid = ? WHERE id = ?"));
    take.addBindValue(ownPid_);
    take.addBindValue(run);
    if (!take.exec() || !exec(QStringLiteral("COMMIT"))) {
        // Either half of the condition above can have failed: the query has its own error, while a
        // failed COMMIT left its reason in error_. It is copied before ROLLBACK can replace it.
        claim.error = take.lastError().isValid() ? take.lastError().text() : error_;
        exec(QStringLiteral("ROLLBACK"));
        return claim;
    }
    claim.taken = true;
    return claim;
}

// Lists the runs in the order they were begun, with kept outcomes already counted in. An empty
// list can also mean that reading failed; error_ then has the reason.
QList<SendJournal::Run> SendJournal::runs(bool unfinishedOnly) {
    QList<Run> result;
    if (!open_ && !open()) {
        return result;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM runs %2 ORDER BY id")
                    .arg(kRunColumns + (version_ >= kBatchTextsVersion ? kRunPersonal : kRunPersonalNone),
                         unfinishedOnly ? QStringLiteral("WHERE closed = 0") : QString()))) {
        fail(q.lastError().text());
        return result;
    }
    while (q.next()) {
        Run r = runFrom(q);
        overlay(r);
        result.append(r);
    }
    return result;
}

std::optional<SendJournal::Run> SendJournal::run(qint64 id) {
    if (!open_ && !open()) {
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM runs WHERE id = ?")
                  .arg(kRunColumns + (version_ >= kBatchTextsVersion ? kRunPersonal : kRunPersonalNone)));
    q.addBindValue(id);
    if (!q.exec()) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    // No such run is not treated as an error: nullopt comes back and error_ is left as it was.
    if (!q.next()) {
        return std::nullopt;
    }
    Run r = runFrom(q);
    overlay(r);
    return r;
}

QList<SendJournal::Batch> SendJournal::batches(qint64 run) {
    QList<Batch> result;
    if (!open_ && !open()) {
        return result;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // For an older journal the missing columns are replaced by the constant '', so the positions
    // read below stay the same for each kind.
    q.prepare(QStringLiteral(
                  "SELECT batch, numbers, count, state, %1, %2 FROM batches WHERE run = ? ORDER BY batch")
                  .arg(version_ >= kBatchTextsVersion ? QStringLiteral("text") : QStringLiteral("''"),
                       version_ >= kVerdictVersion ? QStringLiteral("verdict") : QStringLiteral("''")));
    q.addBindValue(run);
    if (!q.exec()) {
        fail(q.lastError().text());
        return result;
    }
    while (q.next()) {
        Batch b{q.value(0).toInt(),        q.value(1).toString(), q.value(2).toInt(),
                State(q.value(3).toInt()), q.value(4).toString(), q.value(5).toString()};
        // A kept outcome is newer than the file and wins, so numbersIn and unsentNumbers see the
        // same state as the counts of the run.
        const auto kept = unrecorded_.constFind(qMakePair(run, b.index));
        if (kept != unrecorded_.cend()) {
            b.state = kept->state;
        }
        result.append(b);
    }
    return result;
}

QString SendJournal::numbersIn(qint64 run, const QList<State> &states) {
    QStringList lists;
    for (const Batch &b : batches(run)) {
        if (states.contains(b.state)) {
            lists.append(b.numbers);
        }
    }
    return lists.join(QLatin1Char(','));
}

QString SendJournal::unsentNumbers(qint64 run) {
    // Unknown counts as unsent here, so the list can contain numbers that did get the message.
    // Only batches known to be accepted are left out.
    return numbersIn(run, {State::Pending, State::Refused, State::Unknown});
}

QStringList SendJournal::excludedNumbers(qint64 run) {
    QStringList numbers;
    if (!open_ && !open()) {
        return numbers;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // The table has no order column of its own; rowid gives the order in which beginRun entered
    // the numbers.
    q.prepare(QStringLiteral("SELECT number FROM excluded WHERE run = ? ORDER BY rowid"));
    q.addBindValue(run);
    if (!q.exec()) {
        return numbers;  // a journal read as it is may not have the table yet: none left out
    }
    while (q.next()) {
        numbers.append(q.value(0).toString());
    }
    return numbers;
}

int SendJournal::excludedCount(qint64 run) {
    if (!open_ && !open()) {
        return 0;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM excluded WHERE run = ?"));
    q.addBindValue(run);
    // A journal read as it is may not have the table yet: none left out.
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// Tells how many of the given numbers already got this text since a given time, split into
// accepted and unknown. The text must be the one that goes out, as the sent columns are compared,
// and it must match exactly. Numbers are compared by their digits, so their spelling does not
// matter.
SendJournal::Repeats SendJournal::acceptedSince(const QString &numbers, const QString &sentText,
                                                const QDateTime &since) {
    Repeats repeats;
    if (trimBlanks(numbers).isEmpty() || (!open_ && !open())) {
        return repeats;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(
        version_ >= kBatchTextsVersion
            // A batch with a text of its own got that text, the others the run's.
            ? QStringLiteral("SELECT r.started, b.numbers, b.state, r.id, b.batch FROM runs r"
                             " JOIN batches b ON b.run = r.id"
                             " WHERE r.sent = ? AND b.sent = '' AND r.started >= ? AND b.state IN (1, 3)"
                             " UNION ALL"
                             " SELECT r.started, b.numbers, b.state, r.id, b.batch FROM batches b"
                             " JOIN runs r ON r.id = b.run"
                             " WHERE b.sent = ? AND r.started >= ? AND b.state IN (1, 3)")
            : QStringLiteral("SELECT r.started, b.numbers, b.state, r.id, b.batch FROM runs r"
                             " JOIN batches b ON b.run = r.id"
                             " WHERE r.sent = ? AND r.started >= ? AND b.state IN (1, 3)"));
    q.addBindValue(textOf(sentText));
    q.addBindValue(msOf(since));
    // The query with UNION ALL has two halves with their own placeholders, so text and time are
    // bound a second time in the same order. The older form has one half, and extra values would
    // not match its placeholders.
    if (version_ >= kBatchTextsVersion) {
        q.addBindValue(textOf(sentText));
        q.addBindValue(msOf(since));
    }
    if (!q.exec()) {
        fail(q.lastError().text());
        return repeats;
    }
    struct Seen {
        qint64 at = 0;
        bool accepted = false;
    };
    QHash<QString, Seen> seen;  // number -> latest start, and whether any run got it for sure
    while (q.next()) {
        const qint64 started = q.value(0).toLongLong();
        State state = State(q.value(2).toInt());
        // The query chose by the state in the file. An outcome in memory can differ, for example
        // unknown there and refused by now, and such a batch is dropped by the test that follows.
        const auto kept = unrecorded_.constFind(qMakePair(q.value(3).toLongLong(), q.value(4).toInt()));
        if (kept != unrecorded_.cend()) {
            state = kept->state;
        }
        if (state != State::Accepted && state != State::Unknown) {
            continue;
        }
        for (const QString &n : numberKeys(q.value(1).toString())) {
            // Example: a number in an unknown batch on Monday and an accepted one on Tuesday ends
            // with Tuesday's time and accepted set. One certain delivery outweighs any number of
            // unknown ones, in whatever order the rows come.
            Seen &s = seen[n];
            s.at = qMax(s.at, started);
            s.accepted = s.accepted || state == State::Accepted;
        }
    }
    if (seen.isEmpty()) {
        return repeats;
    }
    qint64 latest = 0;
    QSet<QString> counted;
    // Goes by the list asked about, not by the history. With "111,111,222" and deliveries to 111
    // alone, count becomes 1, because counted lets a repeated number through once.
    for (const QString &key : numberKeys(numbers)) {
        const auto it = seen.constFind(key);
        if (it != seen.constEnd() && !counted.contains(key)) {
            counted.insert(key);
            ++(it->accepted ? repeats.count : repeats.unknown);
            latest = qMax(latest, it->at);
        }
    }
    // Left unset when no number matched; converting 0 would give a real date in 1970.
    if (latest > 0) {
        repeats.latest = QDateTime::fromMSecsSinceEpoch(latest);
    }
    return repeats;
}

bool SendJournal::ownerIsRunning(const Run &run) {
    // False for a run of this process too, as isTarnwickProcess leaves out the own process id.
    return isTarnwickProcess(run.ownerPid);
}

SendJournal::State SendJournal::stateOf(BatchOutcome outcome) {
    switch (outcome) {
        case BatchOutcome::Accepted:
            return State::Accepted;
        case BatchOutcome::Refused:
            return State::Refused;
        case BatchOutcome::Unknown:
            // Unknown shares the final return, so a value outside the three cases is also taken as
            // possibly delivered rather than as refused.
            break;
    }
    return State::Unknown;
}

}  // namespace tarnwick
