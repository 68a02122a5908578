/*
 * Keeps accounts, sends and messages in an SQLite file, through a connection that each store opens
 * under its own name. The constructor opens it, sets the journal mode and creates the tables;
 * open_ turns true only when all of that worked, and the calls on accounts and messages give an
 * empty or failed result without it. Queries fetch the connection again by name, so a store must
 * stay on the thread that built it. A send is one transaction: deduct, insert the batch, insert
 * its messages, commit. A failure on the way rolls all of it back.
 */
#include "AccountStore.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/PrivateFiles.h"

namespace tarnwick::gateway {

namespace {

// Qt lists connections by name for the whole process, and adding a name again replaces the earlier
// connection. The atomic counter keeps the names apart for stores made on different threads:
// tarnwick-gateway-1, then tarnwick-gateway-2.
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("tarnwick-gateway-%1").arg(++counter);
}

// UTC text with milliseconds and a closing Z, so timeFromText() reads back the same instant in
// whatever time zone the machine runs.
QString timeText(const QDateTime &when) {
    return when.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime timeFromText(const QString &text) {
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    return when.toUTC();
}

// IF NOT EXISTS lets every store run this list on a file that is already set up; it also means
// that a column changed here does not alter an existing table. NOCASE makes UNIQUE ignore the case
// of ASCII letters in an address. The index serves messages(), which filters by account and sorts
// by id.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts ("
    " id INTEGER PRIMARY KEY,"
    " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " pwd_salt BLOB NOT NULL,"
    " pwd_key BLOB NOT NULL,"
    " pwd_iterations INTEGER NOT NULL,"
    " credits INTEGER NOT NULL CHECK (credits >= 0),"
    " country TEXT NOT NULL,"
    " created TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS batches ("
    " id INTEGER PRIMARY KEY,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id),"
    " program TEXT NOT NULL,"
    " numbers INTEGER NOT NULL,"
    " sent_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS messages ("
    " id INTEGER PRIMARY KEY,"
    " batch_id INTEGER NOT NULL REFERENCES batches(id),"
    " account_id INTEGER NOT NULL REFERENCES accounts(id),"
    " number TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " unicode INTEGER NOT NULL,"
    " sent_at TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS messages_by_account ON messages (account_id, id)",
};

}  // namespace

AccountStore::AccountStore(const QString &databasePath) : connection_(nextConnectionName()) {
    if (!databasePath.isEmpty()) {
        // It holds password hashes and every message: its owner's alone.
        PrivateFiles::prepareDatabase(databasePath);
    }
    // addDatabase() only registers the connection. The name and the options take effect in open(),
    // so they must be set before it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(databasePath.isEmpty() ? QStringLiteral(":memory:") : databasePath);
    // Another process may hold the file for a moment (a second gateway, the account
    // command); wait for it rather than fail.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        error_ = db.lastError().text();
        return;
    }
    // Write-ahead logging: readers never wait for a writer, and the workers of one
    // gateway (and other processes on the same file) write one after the other.
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        return;
    }
    for (const char *statement : kSchema) {
        if (!exec(QString::fromLatin1(statement))) {
            return;
        }
    }
    open_ = true;
}

AccountStore::~AccountStore() {
    {
        // The inner block ends the life of this handle before removeDatabase(), which expects the
        // connection to be out of use. Passing false keeps database() from opening a connection
        // that is closed.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool AccountStore::exec(const QString &statement) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    if (!query.exec(statement)) {
        error_ = query.lastError().text();
        return false;
    }
    return true;
}

AccountStore::AddResult AccountStore::addAccount(const QString &email, const PasswordHash &password,
                                                 int credits, const QString &country) {
    if (!open_) {
        return AddResult::Failed;
    }
    // This lookup only gives the usual answer early. The UNIQUE column decides, since two stores
    // can both pass here with the same address.
    if (account(email)) {
        return AddResult::Exists;
    }
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral(
        "INSERT INTO accounts (email, pwd_salt, pwd_key, pwd_iterations, credits, country, created)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(email);
    query.addBindValue(password.salt);
    query.addBindValue(password.key);
    query.addBindValue(password.iterations);
    query.addBindValue(credits);
    query.addBindValue(country);
    query.addBindValue(timeText(QDateTime::currentDateTimeUtc()));
    if (!query.exec()) {
        error_ = query.lastError().text();
        // Another store on the same file may have added it in between.
        return account(email) ? AddResult::Exists : AddResult::Failed;
    }
    return AddResult::Added;
}

std::optional<Account> AccountStore::account(const QString &email) const {
    if (!open_) {
        return std::nullopt;
    }
    QSqlQuery query(QSqlDatabase::database(connection_));
    // The comparison takes the NOCASE collation of the email column, so an address typed in
    // capitals finds the row stored in small letters. A failed query returns nullopt just as an
    // unknown address does.
    query.prepare(
        QStringLiteral("SELECT id, email, pwd_salt, pwd_key, pwd_iterations, credits, country FROM accounts "
                       "WHERE email = ?"));
    query.addBindValue(email);
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    Account account;
    account.id = query.value(0).toLongLong();
    account.email = query.value(1).toString();
    account.password.salt = query.value(2).toByteArray();
    account.password.key = query.value(3).toByteArray();
    account.password.iterations = query.value(4).toInt();
    account.credits = query.value(5).toInt();
    account.country = query.value(6).toString();
    return account;
}

bool AccountStore::setCredits(qint64 accountId, int credits) {
    if (!open_ || credits < 0) {
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("UPDATE accounts SET credits = ? WHERE id = ?"));
    query.addBindValue(credits);
    query.addBindValue(accountId);
    // SQLite counts the rows that the WHERE matched, so setting a balance to the value it already
    // has still returns true; an unknown id gives 0 rows and false.
    return query.exec() && query.numRowsAffected() == 1;
}

// Gives 0 for an unknown account or a failed read too, so it serves to report a balance, not to
// decide whether a send is allowed.
int AccountStore::readCredits(qint64 accountId) const {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("SELECT credits FROM accounts WHERE id = ?"));
    query.addBindValue(accountId);
    if (!query.exec() || !query.next()) {
        return 0;
    }
    return query.value(0).toInt();
}

AccountStore::SendResult AccountStore::send(qint64 accountId, const QStringList &numbers, const QString &text,
                                            bool unicode, const QString &program, const QDateTime &when) {
    SendResult result;
    if (!open_) {
        result.failed = true;
        return result;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_);
    const int count = int(numbers.size());
    const QString stamp = timeText(when);

    // IMMEDIATE: the write lock is taken (or waited for) at the start, so a
    // transaction never has to give up half-way because another writer came first.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        result.failed = true;
        result.creditsLeft = readCredits(accountId);
        return result;
    }
    // Every failure between BEGIN and COMMIT leaves through here; a plain return would keep the
    // transaction open and the write lock held. The balance is read after the rollback, so it does
    // not show this send's deduction.
    auto giveUp = [&](bool failed) {
        exec(QStringLiteral("ROLLBACK"));
        result.sent = false;
        result.failed = failed;
        result.creditsLeft = readCredits(accountId);
        return result;
    };

    // The balance check and the deduction are one statement: whoever else writes the
    // same account, the balance can neither go below 0 nor miss a deduction.
    QSqlQuery deduct(db);
    // With 5 credits, a send to 3 numbers leaves 2. A second one finds 2 >= 3 false, changes no
    // row and leaves the balance alone.
    deduct.prepare(QStringLiteral("UPDATE accounts SET credits = credits - ? WHERE id = ? AND credits >= ?"));
    deduct.addBindValue(count);
    deduct.addBindValue(accountId);
    deduct.addBindValue(count);
    if (!deduct.exec()) {
        error_ = deduct.lastError().text();
        return giveUp(true);
    }
    // No row changed: too few credits, or no account with this id. Either counts as a refusal, not
    // as a database failure.
    if (deduct.numRowsAffected() != 1) {
        return giveUp(false);
    }

    QSqlQuery batch(db);
    batch.prepare(
        QStringLiteral("INSERT INTO batches (account_id, program, numbers, sent_at) VALUES (?, ?, ?, ?)"));
    batch.addBindValue(accountId);
    batch.addBindValue(program);
    batch.addBindValue(count);
    batch.addBindValue(stamp);
    if (!batch.exec()) {
        error_ = batch.lastError().text();
        return giveUp(true);
    }
    // Read before the message inserts, because SQLite remembers only the latest row id of a
    // connection.
    const qint64 batchId = batch.lastInsertId().toLongLong();

    QSqlQuery message(db);
    message.prepare(
        QStringLiteral("INSERT INTO messages (batch_id, account_id, number, body, unicode, sent_at) VALUES "
                       "(?, ?, ?, ?, ?, ?)"));
    // Prepared once, bound anew for each number; a repeated number gets a row of its own. If the
    // third of five inserts fails, the rollback removes the first two along with the batch and the
    // deduction.
    for (const QString &number : numbers) {
        message.bindValue(0, batchId);
        message.bindValue(1, accountId);
        message.bindValue(2, number);
        message.bindValue(3, text);
        message.bindValue(4, unicode ? 1 : 0);
        message.bindValue(5, stamp);
        if (!message.exec()) {
            error_ = message.lastError().text();
            return giveUp(true);
        }
    }
    // A COMMIT that fails can leave the transaction open, hence the rollback in giveUp().
    if (!exec(QStringLiteral("COMMIT"))) {
        return giveUp(true);
    }
    result.sent = true;
    result.batchId = batchId;
    // Read after the commit, so a send from another store may already be part of this figure.
    result.creditsLeft = readCredits(accountId);
    return result;
}

QList<StoredMessage> AccountStore::messages(qint64 accountId, Order order) const {
    QList<StoredMessage> list;
    if (!open_) {
        return list;
    }
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("SELECT id, number, body, unicode, batch_id, sent_at FROM messages"
                                 " WHERE account_id = ? ORDER BY id ") +
                  (order == Order::OldestFirst ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    query.addBindValue(accountId);
    // An empty list stands for a failed query as well as for an account without messages.
    if (!query.exec()) {
        return list;
    }
    while (query.next()) {
        StoredMessage m;
        m.id = query.value(0).toLongLong();
        m.number = query.value(1).toString();
        m.text = query.value(2).toString();
        m.unicode = query.value(3).toInt() != 0;
        m.batchId = query.value(4).toLongLong();
        m.time = timeFromText(query.value(5).toString());
        list.append(m);
    }
    return list;
}

}  // namespace tarnwick::gateway
