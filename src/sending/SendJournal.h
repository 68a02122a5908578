#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "sending/BatchOutcome.h"

namespace tarnwick {

// The truth about every send, kept on disk while it happens: each run (when, which
// account, the text) and each of its batches with its numbers and their state.
// A batch is written before it goes out and again when its outcome is known, so
// a crash, a kill or a closed window leaves a record of what may still be unsent.
// Several processes may share the file: SQLite serialises their writes.
class SendJournal {
public:
    enum class State { Pending = 0, Accepted = 1, Refused = 2, Unknown = 3 };

    struct Run {
        qint64 id = 0;
        QDateTime started;
        QString email;
        QString text;
        bool unicode = false;
        QString country;
        bool closed = false;
        qint64 ownerPid = 0;  // the process that sent it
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
    };

    // Numbers of a list that were accepted with the same text since a moment.
    struct Repeats {
        int count = 0;
        QDateTime latest;  // start of the latest run that got them
    };

    explicit SendJournal(const QString &path);
    ~SendJournal();
    SendJournal(const SendJournal &) = delete;
    SendJournal &operator=(const SendJournal &) = delete;

    // Opens (and creates) the journal; false when it cannot be used.
    bool open();
    bool isOpen() const { return open_; }
    const QString &path() const { return path_; }
    // Why the last operation failed, for the user; never a secret.
    const QString &lastError() const { return error_; }

    // Records a new run with all its batches pending; its id, or nullopt on failure.
    std::optional<qint64> beginRun(const QDateTime &started, const QString &email, const QString &text,
                                   bool unicode, const QString &country, const QStringList &batches);
    bool setBatchState(qint64 run, int batch, State state);
    // A closed run is not offered for resuming.
    bool closeRun(qint64 run);

    QList<Run> runs(bool unfinishedOnly = false);
    std::optional<Run> run(qint64 id);
    QList<Batch> batches(qint64 run);
    // The numbers of a run that were not accepted, in their order, comma-separated.
    QString unsentNumbers(qint64 run);
    // How many numbers of a comma list got this text, accepted, in runs started at
    // or after since. Blanks and line breaks inside the items do not matter.
    Repeats acceptedSince(const QString &numbers, const QString &text, const QDateTime &since);

    static State stateOf(BatchOutcome outcome);
    // True when the run belongs to another Tarnwick process that is still running.
    static bool ownerIsRunning(const Run &run);

private:
    bool exec(const QString &sql);
    bool fail(const QString &what);

    QString path_;
    QString connection_;
    QString error_;
    bool open_ = false;
};

}  // namespace tarnwick
