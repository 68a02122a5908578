#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "sending/BatchOutcome.h"

class QSqlQuery;

namespace tarnwick {

// The truth about every send, kept on disk while it happens: each run (when, which
// account, the text) and each of its batches with its numbers and their state.
// A batch is written before it goes out and again when its outcome is known, so
// a crash, a kill or a closed window leaves a record of what may still be unsent.
// Several processes may share the file: SQLite serialises their writes.
//
// Every run keeps its counts by state, updated with each batch, so reading a run
// costs the same with an empty journal and after a year of use. An outcome the
// file cannot take (disk full, the file locked too long) stays in memory, is
// written with the next write that succeeds, and every read of this journal
// object sees it meanwhile.
class SendJournal {
public:
    enum class State { Pending = 0, Accepted = 1, Refused = 2, Unknown = 3 };
    // Where the sent-log entry of a run stands.
    enum class LogState { NotYet = 0, Writing = 1, Written = 2 };

    struct Run {
        qint64 id = 0;
        QDateTime started;
        QString email;
        QString text;
        bool unicode = false;
        QString country;
        bool closed = false;
        qint64 ownerPid = 0;  // the process that sends it (or took it over)
        LogState logged = LogState::NotYet;
        bool personal = false;  // each batch carries its own text; text is the template
        // Numbers by state.
        int total = 0;
        int accepted = 0;
        int refused = 0;
        int unknown = 0;
        int pending = 0;
        int notSent() const { return total - accepted; }
    };

    struct Batch {
        int index = 0;    // 1, 2, ...
        QString numbers;  // comma-separated, as it went out
        int count = 0;    // numbers in it
        State state = State::Pending;
        QString text;  // the text of a personalised run's batch; empty: the run's text
        // What the state rests on when not on the service's reply ("confirmed by the
        // credit count", a hint, the user's word); empty: the reply.
        QString verdict;
    };

    // Numbers of a list that got (or may have got) the same text since a moment.
    struct Repeats {
        int count = 0;     // numbers accepted
        int unknown = 0;   // further numbers whose batch may have been delivered
        QDateTime latest;  // start of the latest run that got (or may have got) them
    };

    // Taking an unfinished run over for sending it again.
    struct Claim {
        bool taken = false;
        qint64 holderPid = 0;  // when not taken: the process that holds the run, 0 if none
        QString error;         // why not, for the user
    };

    // The kind of journal this program writes.
    static constexpr int kCurrentVersion = 4;

    // What the program knows of an account's credit count between runs.
    struct CreditBook {
        std::optional<qint64> expected;  // the count as the last read and this program's own sends leave it
        QString shared;                  // why others are taken to use the account; empty: nobody is known to
    };

    explicit SendJournal(const QString &path);
    ~SendJournal();
    SendJournal(const SendJournal &) = delete;
    SendJournal &operator=(const SendJournal &) = delete;

    // Opens (and creates) the journal for sending; false when it cannot be used.
    // A "-wal" file left beside it that does not belong to it, or a journal that
    // fails its integrity check, is moved aside (see notices()), never adopted.
    bool open();
    // Opens an existing journal for reading only: nothing is created or changed, and
    // a journal in a folder that cannot be written is read as it is.
    bool openForReading();
    bool isOpen() const { return open_; }
    bool isReadOnly() const { return readOnly_; }
    const QString &path() const { return path_; }
    // Why the last operation failed, for the user; never a secret.
    const QString &lastError() const { return error_; }
    // What opening found and did (a file moved aside), for the user; taken once.
    QStringList takeNotices();

    // Closed runs started before this moment leave the journal.
    bool prune(const QDateTime &before);

    // Records a new run with all its batches pending; its id, or nullopt on failure.
    // sentText is the text as it goes out (cut and trimmed), which the repeat check
    // compares; empty: the text. A personalised run gives each batch its text
    // (batchTexts) and the text as it goes out (batchSentTexts); text is then the
    // template. excluded: the numbers of the list left out as on the do-not-send
    // list; they are in no batch, so nothing ever offers them back.
    std::optional<qint64> beginRun(const QDateTime &started, const QString &email, const QString &text,
                                   bool unicode, const QString &country, const QStringList &batches,
                                   const QString &sentText = QString(), const QStringList &batchTexts = {},
                                   const QStringList &batchSentTexts = {},
                                   const QStringList &excluded = QStringList());
    // False when the file did not take it; the state is kept in memory then and
    // written with the next write that succeeds.
    bool setBatchState(qint64 run, int batch, State state);
    // Marks a batch as possibly delivered before its request goes out, together with
    // the outcome of the batch before it (batch number and state) when there is one:
    // one write a batch. When the file does not take it, the outcome is kept in
    // memory as setBatchState keeps it, and the mark is not kept at all: the batch
    // must not go out then.
    struct Marked {
        bool marked = false;
        bool outcomeKept = false;  // the outcome waits in memory
    };
    Marked markSending(qint64 run, int batch, std::optional<std::pair<int, State>> outcome = std::nullopt);
    // Writes what is kept in memory; true when nothing is left there.
    bool flushPending();
    bool hasUnrecorded() const { return !unrecorded_.isEmpty(); }
    // A closed run is not offered for resuming. A run with outcomes not yet on disk
    // is not closed.
    bool closeRun(qint64 run);
    bool setLogState(qint64 run, LogState state);
    // Records what a batch's state rests on (see Batch::verdict).
    bool setVerdict(qint64 run, int batch, const QString &verdict);
    // An account's credit book; expected is nullopt, shared empty when nothing is known.
    CreditBook creditBook(const QString &email);
    bool setCreditExpected(const QString &email, std::optional<qint64> expected);
    // An empty why clears the note.
    bool setCreditShared(const QString &email, const QString &why);
    // The batches of these states went out again in a later run: they leave this
    // run in one transaction, which keeps the rest (numbers that may have been
    // delivered) open for the user to decide on.
    bool handOver(qint64 run, const QList<State> &states);
    // Takes an unfinished run for this process in one transaction: of several
    // processes claiming the same run at once, one gets it; the others learn who
    // holds it.
    Claim claimRun(qint64 run);

    QList<Run> runs(bool unfinishedOnly = false);
    std::optional<Run> run(qint64 id);
    QList<Batch> batches(qint64 run);
    // The numbers of a run in batches of these states, in their order, comma-separated.
    QString numbersIn(qint64 run, const QList<State> &states);
    // The numbers of a run that were not accepted, in their order, comma-separated.
    QString unsentNumbers(qint64 run);
    // The numbers a run left out as on the do-not-send list, in their order.
    QStringList excludedNumbers(qint64 run);
    // How many numbers a run left out as on the do-not-send list.
    int excludedCount(qint64 run);
    // How many numbers of a comma list got this text (as it went out), or may have
    // got it, in runs started at or after since. Numbers compare by their digits, so
    // "+254 712", "254712" and a line break inside an item do not matter.
    Repeats acceptedSince(const QString &numbers, const QString &sentText, const QDateTime &since);

    static State stateOf(BatchOutcome outcome);
    // True when the run belongs to another Tarnwick process that is still running.
    static bool ownerIsRunning(const Run &run);
    // Tells whether a process id is a running Tarnwick program other than this
    // one; the default looks at the system's process list.
    void setOwnerCheck(std::function<bool(qint64)> check) { ownerCheck_ = std::move(check); }
    // This journal's process id as written into the runs it sends or claims.
    void setOwnPid(qint64 pid) { ownPid_ = pid; }
    // How long a write waits for another process's write to end (default 10 s);
    // set before opening.
    void setBusyTimeoutMs(int ms) { busyTimeoutMs_ = ms; }

private:
    // An unfinished run read from a damaged journal, to be carried into a new one.
    struct SalvagedRun {
        qint64 id = 0;
        QDateTime started;
        QString email, text, country;
        QString sent;  // the text as it went out, which the repeat check compares
        bool unicode = false;
        LogState logged = LogState::NotYet;
        struct Batch {
            QString numbers;
            State state = State::Pending;
            QString text, sent;
        };
        QList<Batch> batches;
    };
    // nullopt when the runs could not be read whole.
    static std::optional<QList<SalvagedRun>> salvageUnfinished(const QString &path);
    bool restore(const SalvagedRun &run);

    bool openAs(bool readOnly);
    bool checkLeftovers();
    bool exec(const QString &sql);
    bool fail(const QString &what);
    bool migrate();
    // Writes the states of some batches of a run in one transaction.
    bool writeStates(qint64 run, const QList<std::pair<int, State>> &states);
    // Keeps a state the file did not take in memory.
    void keep(qint64 run, int batch, State state);
    void closeConnection();
    void overlay(Run &run) const;
    // The statement of that SQL on the open connection, prepared once: a run writes
    // the same few statements for every batch. nullptr when it cannot be prepared
    // (error_ says why).
    QSqlQuery *prepared(const QString &sql);

    QString path_;
    QString connection_;
    QString error_;
    QStringList notices_;
    bool open_ = false;
    bool readOnly_ = false;
    int version_ = kCurrentVersion;  // lower: a journal of an older kind read as it is
    int lockFd_ = -1;
    bool foreignWal_ = false;  // a -wal of another journal (or an older copy) was found beside it
    bool uncleanEnd_ = false;  // a -wal was left beside the journal: its last user did not close it
    int busyTimeoutMs_ = 10000;
    qint64 ownPid_ = 0;
    std::function<bool(qint64)> ownerCheck_;
    // Outcomes the file has not taken yet: (run, batch) -> state, with the state
    // the file still holds for correcting the run's counts on reading.
    struct Unrecorded {
        State state = State::Pending;
        State onDisk = State::Pending;
        int count = 0;
    };
    QHash<QPair<qint64, int>, Unrecorded> unrecorded_;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;  // by their SQL, on connection_
};

}  // namespace tarnwick
