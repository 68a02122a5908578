#pragma once

#include "Gateway.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

#include <memory>

namespace tarnwick::test {

using namespace tarnwick::gateway;

struct HttpReply {
    int status = 0;  // 0: no HTTP reply came
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
};

// The login reply read the way the desktop client reads it.
struct LoginReply {
    bool refused = false;
    QString credits;  // between the first two "*"
    QString country;  // from the third character after the "%" to the next "%"
};
LoginReply readLogin(const QString &reply);

// Query values are percent-encoded like the client does: a blank is "%20", "+" is "%2B".
QByteArray encoded(const QString &value);
QByteArray loginPath(const QString &email, const QString &password);
QByteArray sendPath(const QString &email, const QString &password, const QString &to, const QString &text,
                    bool unicode = false);
QByteArray creditUpdatePath(const QString &email);
QByteArray deliveredLogPath(const QString &email, const QString &password);

// Cheap password hashing keeps the suites quick; the stored form is the same.
GatewayOptions testOptions();
// A gateway with a private in-memory database, listening on 127.0.0.1; null (and a
// failed check) when it cannot start.
std::unique_ptr<Gateway> startGateway(const GatewayOptions &options = testOptions());

// Talks HTTP to one gateway on 127.0.0.1, without any proxy.
class GatewayClient {
public:
    explicit GatewayClient(quint16 port);

    QNetworkReply *startGet(const QByteArray &pathAndQuery);
    QNetworkReply *startPost(const QByteArray &path, const QByteArray &formBody);
    HttpReply get(const QByteArray &pathAndQuery);
    HttpReply post(const QByteArray &path, const QByteArray &formBody);

private:
    quint16 port_;
    QNetworkAccessManager nam_;
};

// One GET written on a plain socket, without the retries of Qt's HTTP client: what
// came back before the gateway closed the connection (or the deadline passed).
struct RawReply {
    bool closedByGateway = false;
    QByteArray bytes;
};
RawReply rawGet(quint16 port, const QByteArray &pathAndQuery);

// Waits (with a generous deadline against hangs) until every reply has finished.
bool waitForAll(const QList<QNetworkReply *> &replies);
// Waits for the reply and takes what it brought; the reply is deleted later.
HttpReply collect(QNetworkReply *reply);

}  // namespace tarnwick::test
