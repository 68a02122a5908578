#include "sending/SendJournal.h"

#include <signal.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/PrivateFiles.h"

namespace tarnwick {

namespace {

QAtomicInteger<quint64> connectionCounter;

// The numbers of a comma list as compared between runs: without blanks and line breaks.
QStringList numbersOf(const QString &list) {
    QStringList numbers;
    for (const QString &item : list.split(QLatin1Char(','))) {
        QString n = item;
        n.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (!n.isEmpty()) {
            numbers.append(n);
        }
    }
    return numbers;
}

// A null text would be stored as NULL.
QString textOf(const QString &s) {
    return s.isNull() ? QStringLiteral("") : s;
}

qint64 msOf(const QDateTime &t) {
    return t.toMSecsSinceEpoch();
}

}  // namespace

SendJournal::SendJournal(const QString &path)
    : path_(path),
      connection_(QStringLiteral("tarnwick-journal-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

SendJournal::~SendJournal() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

bool SendJournal::fail(const QString &what) {
    error_ = what;
    return false;
}

bool SendJournal::exec(const QString &sql) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(sql)) {
        return fail(q.lastError().text());
    }
    return true;
}

bool SendJournal::open() {
    if (open_) {
        return true;
    }
    PrivateFiles::prepareDatabase(path_);  // the runs hold every number and text
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // Another process (the command line, a second window) may be writing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        return fail(db.lastError().text());
    }
    // WAL: a batch outcome is one small commit; NORMAL keeps every commit through a
    // crash of the program (only a power cut can lose the newest ones).
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !exec(QStringLiteral("PRAGMA synchronous=NORMAL")) ||
        !exec(QStringLiteral("CREATE TABLE IF NOT EXISTS runs ("
                             " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                             " started INTEGER NOT NULL,"  // ms since the epoch, UTC
                             " email TEXT NOT NULL,"
                             " text TEXT NOT NULL,"
                             " unicode INTEGER NOT NULL,"
                             " country TEXT NOT NULL,"
                             " closed INTEGER NOT NULL DEFAULT 0,"
                             " pid INTEGER NOT NULL DEFAULT 0)")) ||
        !exec(QStringLiteral("CREATE TABLE IF NOT EXISTS batches ("
                             " run INTEGER NOT NULL REFERENCES runs(id),"
                             " batch INTEGER NOT NULL,"
                             " numbers TEXT NOT NULL,"
                             " count INTEGER NOT NULL,"
                             " state INTEGER NOT NULL,"
                             " PRIMARY KEY (run, batch))")) ||
        !exec(QStringLiteral("CREATE INDEX IF NOT EXISTS runs_by_text ON runs(text, started)"))) {
        db.close();
        return false;
    }
    open_ = true;
    return true;
}

std::optional<qint64> SendJournal::beginRun(const QDateTime &started, const QString &email,
                                            const QString &text, bool unicode, const QString &country,
                                            const QStringList &batches) {
    if (!open()) {
        return std::nullopt;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        fail(db.lastError().text());
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO runs (started, email, text, unicode, country, pid) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(msOf(started));
    q.addBindValue(textOf(email));
    q.addBindValue(textOf(text));
    q.addBindValue(unicode ? 1 : 0);
    q.addBindValue(textOf(country));
    q.addBindValue(QCoreApplication::applicationPid());
    if (!q.exec()) {
        fail(q.lastError().text());
        db.rollback();
        return std::nullopt;
    }
    const qint64 id = q.lastInsertId().toLongLong();
    QSqlQuery b(db);
    b.prepare(
        QStringLiteral("INSERT INTO batches (run, batch, numbers, count, state) VALUES (?, ?, ?, ?, 0)"));
    for (int i = 0; i < batches.size(); ++i) {
        b.bindValue(0, id);
        b.bindValue(1, i + 1);
        b.bindValue(2, textOf(batches.at(i)));
        b.bindValue(3, NumberList::CountNumbers(batches.at(i)));
        if (!b.exec()) {
            fail(b.lastError().text());
            db.rollback();
            return std::nullopt;
        }
    }
    if (!db.commit()) {
        fail(db.lastError().text());
        db.rollback();
        return std::nullopt;
    }
    return id;
}

bool SendJournal::setBatchState(qint64 run, int batch, State state) {
    if (!open_) {
        return fail(QStringLiteral("the send journal is not open"));
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("UPDATE batches SET state = ? WHERE run = ? AND batch = ?"));
    q.addBindValue(int(state));
    q.addBindValue(run);
    q.addBindValue(batch);
    if (!q.exec()) {
        return fail(q.lastError().text());
    }
    return q.numRowsAffected() == 1 || fail(QStringLiteral("no such batch in the send journal"));
}

bool SendJournal::closeRun(qint64 run) {
    if (!open_) {
        return fail(QStringLiteral("the send journal is not open"));
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("UPDATE runs SET closed = 1 WHERE id = ?"));
    q.addBindValue(run);
    return q.exec() || fail(q.lastError().text());
}

QList<SendJournal::Run> SendJournal::runs(bool unfinishedOnly) {
    QList<Run> result;
    if (!open()) {
        return result;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // Counts by state, one row a run.
    const QString sql = QStringLiteral(
                            "SELECT r.id, r.started, r.email, r.text, r.unicode, r.country, r.closed, r.pid,"
                            " COALESCE(SUM(b.count), 0),"
                            " COALESCE(SUM(CASE b.state WHEN 1 THEN b.count ELSE 0 END), 0),"
                            " COALESCE(SUM(CASE b.state WHEN 2 THEN b.count ELSE 0 END), 0),"
                            " COALESCE(SUM(CASE b.state WHEN 3 THEN b.count ELSE 0 END), 0),"
                            " COALESCE(SUM(CASE b.state WHEN 0 THEN b.count ELSE 0 END), 0)"
                            " FROM runs r LEFT JOIN batches b ON b.run = r.id %1"
                            " GROUP BY r.id ORDER BY r.id")
                            .arg(unfinishedOnly ? QStringLiteral("WHERE r.closed = 0") : QString());
    if (!q.exec(sql)) {
        fail(q.lastError().text());
        return result;
    }
    while (q.next()) {
        Run r;
        r.id = q.value(0).toLongLong();
        r.started = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong());
        r.email = q.value(2).toString();
        r.text = q.value(3).toString();
        r.unicode = q.value(4).toInt() != 0;
        r.country = q.value(5).toString();
        r.closed = q.value(6).toInt() != 0;
        r.ownerPid = q.value(7).toLongLong();
        r.total = q.value(8).toInt();
        r.accepted = q.value(9).toInt();
        r.refused = q.value(10).toInt();
        r.unknown = q.value(11).toInt();
        r.pending = q.value(12).toInt();
        result.append(r);
    }
    return result;
}

std::optional<SendJournal::Run> SendJournal::run(qint64 id) {
    for (const Run &r : runs()) {
        if (r.id == id) {
            return r;
        }
    }
    return std::nullopt;
}

QList<SendJournal::Batch> SendJournal::batches(qint64 run) {
    QList<Batch> result;
    if (!open()) {
        return result;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT batch, numbers, count, state FROM batches WHERE run = ? ORDER BY batch"));
    q.addBindValue(run);
    if (!q.exec()) {
        fail(q.lastError().text());
        return result;
    }
    while (q.next()) {
        result.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), State(q.value(3).toInt())});
    }
    return result;
}

QString SendJournal::unsentNumbers(qint64 run) {
    QStringList lists;
    for (const Batch &b : batches(run)) {
        if (b.state != State::Accepted) {
            lists.append(b.numbers);
        }
    }
    return lists.join(QLatin1Char(','));
}

SendJournal::Repeats SendJournal::acceptedSince(const QString &numbers, const QString &text,
                                                const QDateTime &since) {
    Repeats repeats;
    if (trimBlanks(numbers).isEmpty() || !open()) {
        return repeats;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT r.started, b.numbers FROM runs r JOIN batches b ON b.run = r.id"
                       " WHERE r.text = ? AND r.started >= ? AND b.state = 1"));
    q.addBindValue(text);
    q.addBindValue(msOf(since));
    if (!q.exec()) {
        fail(q.lastError().text());
        return repeats;
    }
    QHash<QString, qint64> lastSent;  // number -> latest start
    while (q.next()) {
        const qint64 started = q.value(0).toLongLong();
        for (const QString &n : numbersOf(q.value(1).toString())) {
            qint64 &at = lastSent[n];
            at = qMax(at, started);
        }
    }
    if (lastSent.isEmpty()) {
        return repeats;
    }
    qint64 latest = 0;
    QSet<QString> counted;
    for (const QString &key : numbersOf(numbers)) {
        const auto it = lastSent.constFind(key);
        if (it != lastSent.constEnd() && !counted.contains(key)) {
            counted.insert(key);
            ++repeats.count;
            latest = qMax(latest, it.value());
        }
    }
    if (repeats.count > 0) {
        repeats.latest = QDateTime::fromMSecsSinceEpoch(latest);
    }
    return repeats;
}

bool SendJournal::ownerIsRunning(const Run &run) {
    if (run.ownerPid <= 0 || run.ownerPid == QCoreApplication::applicationPid() ||
        ::kill(pid_t(run.ownerPid), 0) != 0) {
        return false;
    }
    // A process id is used again once its process ended: check that it is ours.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(run.ownerPid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("tarnwick");
}

SendJournal::State SendJournal::stateOf(BatchOutcome outcome) {
    switch (outcome) {
        case BatchOutcome::Accepted:
            return State::Accepted;
        case BatchOutcome::Refused:
            return State::Refused;
        case BatchOutcome::Unknown:
            break;
    }
    return State::Unknown;
}

}  // namespace tarnwick
