#pragma once

#include "PasswordHash.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarnwick::gateway {

// One SMS the gateway accepted: one number of one send.
struct StoredMessage {
    qint64 id = 0;   // grows with every stored message
    QString number;  // one item of the to= list, without blanks and line breaks around it
    QString text;    // the text, decoded
    bool unicode = false;
    qint64 batchId = 0;  // the send that carried it; all numbers of one send share it
    QDateTime time;      // when the send was accepted, UTC
};

struct Account {
    qint64 id = 0;
    QString email;
    PasswordHash password;
    int credits = 0;
    QString country;
};

// The gateway's accounts and messages in one SQLite database.
//
// A store belongs to the thread that created it: its connection is used from there
// only. Several stores (in one process or several, on several threads) may share a
// database file, which is kept in write-ahead-log mode; a send checks and deducts
// credits in a single statement inside its transaction, so no deduction is lost or
// counted twice.
class AccountStore {
public:
    enum class AddResult { Added, Exists, Failed };

    struct SendResult {
        bool sent = false;    // false: not enough credit (or a database failure, see failed)
        bool failed = false;  // the database failed; nothing was stored
        int creditsLeft = 0;
        qint64 batchId = 0;
    };

    // databasePath: an SQLite file (created when missing), or ":memory:" (or empty)
    // for a private database that lives as long as the store.
    explicit AccountStore(const QString &databasePath);
    ~AccountStore();
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    bool isOpen() const { return open_; }
    QString errorString() const { return error_; }

    AddResult addAccount(const QString &email, const PasswordHash &password, int credits,
                         const QString &country);
    // Looks the e-mail address up without regard to letter case.
    std::optional<Account> account(const QString &email) const;
    bool setCredits(qint64 accountId, int credits);

    // Stores one message per number and deducts one credit per number, all or nothing.
    SendResult send(qint64 accountId, const QStringList &numbers, const QString &text, bool unicode,
                    const QString &program, const QDateTime &when);

    enum class Order { OldestFirst, NewestFirst };
    QList<StoredMessage> messages(qint64 accountId, Order order) const;

private:
    bool exec(const QString &statement);
    int readCredits(qint64 accountId) const;

    QString connection_;
    bool open_ = false;
    QString error_;
};

}  // namespace tarnwick::gateway
