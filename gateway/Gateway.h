#pragma once

#include "AccountStore.h"
#include "PasswordHash.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QUrlQuery>

#include <memory>

class QHttpServerRequest;
class QTcpSocket;

namespace tarnwick {

class GatewayHttpServer;

struct GatewayOptions {
    // The SQLite database file; created when missing. Empty (or ":memory:") keeps a
    // private in-memory database that lives as long as the Gateway.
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

    // PBKDF2 rounds for passwords stored from now on.
    int passwordIterations = PasswordHash::kDefaultIterations;
};

// A local stand-in for the SMS service: the service's HTTP endpoints under /meridel/,
// with accounts, credits and sent messages kept in SQLite.
//
// Everything runs on the thread the Gateway lives in, driven by its event loop; a
// delayed reply waits on a timer, so a client on the same thread keeps running. Use
// the Gateway from that thread only.
class Gateway : public QObject {
    Q_OBJECT

public:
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
    // value is not usable: the e-mail must hold "@" and no blank, "*" or "%", the
    // password must not be empty, credits must not be negative, the country must not
    // hold "*" or "%".
    bool addAccount(const QString &email, const QString &password, int credits, const QString &country);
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
    friend class GatewayHttpServer;
    struct Reply;
    struct Incoming;

    void handleRequest(const QHttpServerRequest &request, QTcpSocket *socket);
    Reply serve(const Incoming &in);
    Reply login(const Incoming &in);
    Reply send(const Incoming &in);
    Reply creditUpdate(const Incoming &in);
    Reply deliveredLog(const Incoming &in);
    Reply registerAccount(const Incoming &in);
    Reply garbage();

    std::optional<Account> authenticate(const QString &email, const QString &password);
    bool validOptions();

    GatewayOptions options_;
    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<GatewayHttpServer> server_;
    QRandomGenerator faults_;
    QString error_;
    quint16 port_ = 0;
    QHash<QString, int> requestCounts_;
    int totalRequests_ = 0;
    // Passwords that passed the slow check, kept as a keyed fast digest so a client
    // sending batch after batch is not slowed down by PBKDF2 each time.
    QHash<QString, QByteArray> verified_;
    QByteArray verifiedKey_;
};

}  // namespace tarnwick
