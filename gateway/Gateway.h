#pragma once

#include "AccountStore.h"
#include "HttpServer.h"
#include "PasswordHash.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace tarnwick::gateway {

struct GatewayOptions {
    // The SQLite database file; created when missing. Empty (or ":memory:") keeps a
    // private database in a temporary folder that lives as long as the Gateway.
    QString databasePath;
    // The answer of the country lookup.
    QString country = QStringLiteral("Kenya");
    // Credits of an account created through the registration form.
    int registrationCredits = 100;

    // Faults, all off by default. Every request first waits delayMs, then is answered
    // by one draw of the seeded generator: with probability failRate an HTTP 500, with
    // dropRate the connection is closed without a reply, with garbageRate a reply of
    // random bytes 128..255, with dropAfterStoreRate a send is carried out (the batch
    // stored, the credits taken) and then its connection closed without a reply (any
    // other request drawn so is served normally); otherwise it is served. Apart from
    // dropAfterStoreRate, a faulty request changes nothing.
    int delayMs = 0;
    double failRate = 0.0;
    double dropRate = 0.0;
    double garbageRate = 0.0;
    double dropAfterStoreRate = 0.0;
    quint32 seed = 1;

    // The reply to a send that was carried out; empty: "Sent <n> SMS<br>Credit left
    // <credits>". Another wording tries a client against a service that words its
    // success differently ("Messages queued").
    QString sendReply;

    // PBKDF2 rounds for passwords stored from now on.
    int passwordIterations = PasswordHash::kDefaultIterations;
};

// A local stand-in for the SMS service: the service's HTTP endpoints under /meridel/,
// with accounts, credits and sent messages kept in SQLite.
//
// Requests arrive, draw their faults and are answered on the thread the Gateway lives
// in, driven by its event loop; a delayed reply waits on a timer, so a client on the
// same thread keeps running. The work of a request (password checks, the database)
// runs on worker threads, each with its own database connection, so one slow or
// hostile client cannot hold the others up: password hashing has threads of its
// own. Use the Gateway's functions from its own thread only.
class Gateway : public QObject {
    Q_OBJECT

public:
    // A send may carry at most this many numbers and this many characters of text.
    static constexpr int kMaxNumbers = 1000;
    static constexpr int kMaxTextLength = 1000;

    explicit Gateway(const GatewayOptions &options = {}, QObject *parent = nullptr);
    ~Gateway() override;

    // False when the database cannot be opened or the options are out of range;
    // errorString() says why. A Gateway that is not ready does not listen.
    bool isReady() const;
    QString errorString() const { return error_; }
    const GatewayOptions &options() const { return options_; }

    // Starts serving; returns the bound port, or 0 on failure. Port 0 picks a free one.
    quint16 listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return port_; }

    // Creates an account. False when the address is taken (in any letter case) or a
    // value is not usable: the e-mail must hold "@" and no blank, control character,
    // "*" or "%", the password must not be empty, credits must not be negative, the
    // country must not hold a control character (a line break), "*" or "%".
    bool addAccount(const QString &email, const QString &password, int credits, const QString &country);
    // Why addAccount() would refuse these values; empty when it would not (apart
    // from an address that is taken).
    static QString accountProblem(const QString &email, const QString &password, int credits,
                                  const QString &country);
    bool hasAccount(const QString &email) const;
    // The account's credits, or -1 for an unknown account.
    int credits(const QString &email) const;
    bool setCredits(const QString &email, int credits);
    // The account's country, empty for an unknown account.
    QString accountCountry(const QString &email) const;
    // The messages the account sent, oldest first.
    QList<StoredMessage> messages(const QString &email) const;

    // Requests received so far for path (e.g. "/meridel/php/sendsmsenu.php"), or for
    // all paths when path is empty. Dropped and failed requests count too.
    int requestCount(const QString &path = QString()) const;

signals:
    // A request arrived (before any delay or fault). query holds the query string as
    // sent; read values with queryItemValue(key, QUrl::FullyDecoded).
    void requestReceived(const QString &path, const QUrlQuery &query);
    // The reply was written. status is the HTTP status; 0 means the connection was
    // closed without a reply (a drop, or the client left before a delayed reply).
    void replySent(const QString &path, const QUrlQuery &query, int status);
    // One line per request: time, method, path, query (password masked) and outcome.
    void logLine(const QString &line);

private:
    struct Reply;
    struct Incoming;
    enum class Fault { None, Fail, Drop, Garbage, DropAfterStore };
    enum class Auth { Accepted, Refused, NeedsHashing };
    class Worker;

    // The request with its query items read (a copy, unless they were read before).
    static std::shared_ptr<const Incoming> withFields(const std::shared_ptr<const Incoming> &in);
    void handleRequest(const HttpRequest &request, QPointer<HttpConnection> connection);
    void carryOut(const std::shared_ptr<const Incoming> &in, Fault fault, const Reply &garbage,
                  QPointer<HttpConnection> connection);
    void runOnWorker(const std::shared_ptr<const Incoming> &in, Fault fault,
                     QPointer<HttpConnection> connection, bool mayHash);
    void finish(const Incoming &in, Fault fault, const Reply &reply, QPointer<HttpConnection> connection);
    void answer(const Incoming &in, Fault fault, const Reply &reply, QPointer<HttpConnection> connection);
    // Runs start now; while replies are delayed, once every earlier request has been
    // answered. turnDone() says a request has been answered.
    void startInTurn(quint64 sequence, const std::function<void()> &start);
    void turnDone();
    QString logHead(const Incoming &in) const;

    // Served on this thread: no password, no database.
    std::optional<Reply> serveAtOnce(const Incoming &in);
    // Served on a worker.
    Reply serve(const Incoming &in, Worker &worker);
    Reply login(const Incoming &in, Worker &worker);
    Reply send(const Incoming &in, Worker &worker);
    Reply creditUpdate(const Incoming &in, Worker &worker);
    Reply deliveredLog(const Incoming &in, Worker &worker);
    Reply registerAccount(const Incoming &in, Worker &worker);
    Reply garbage();

    // Checks the password; without mayHash only against the passwords already
    // verified, answering NeedsHashing when the slow check would be needed.
    Auth authenticate(AccountStore &store, const QString &email, const QString &password, bool mayHash,
                      std::optional<Account> &account);
    // The account a request's email and pwd sign in to; when they do not, the reply
    // that ends the request: a trip to the hashing pool, or the refusal given.
    std::optional<Reply> signIn(const Incoming &in, Worker &worker, std::optional<Account> &account,
                                const Reply &refusal);
    AccountStore &workerStore();
    bool validOptions();

    GatewayOptions options_;
    QString databasePath_;
    std::unique_ptr<QTemporaryDir> privateFolder_;
    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<HttpServer> server_;
    // Quick work (the database, verified passwords), and password hashing.
    std::unique_ptr<QThreadPool> workers_;
    std::unique_ptr<QThreadPool> hashers_;
    QRandomGenerator faults_;
    QString error_;
    quint16 port_ = 0;
    quint64 nextArrival_ = 0;
    quint64 nextTurn_ = 0;
    bool inTurn_ = false;
    bool pumping_ = false;
    QMap<quint64, std::function<void()>> held_;
    QHash<QString, int> requestCounts_;
    int totalRequests_ = 0;
    // Passwords that passed or failed the slow check, kept as keyed fast digests so a
    // client sending batch after batch is not slowed down by PBKDF2 each time, and a
    // client repeating a wrong password does not cost a hashing each time.
    QMutex verifiedLock_;
    QHash<qint64, QByteArray> verified_;
    QSet<QByteArray> refused_;
    QByteArray verifiedKey_;
};

}  // namespace tarnwick::gateway
