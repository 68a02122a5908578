/*
 * Builds percent-encoded request paths for the gateway's endpoints, starts gateways for tests and
 * talks HTTP to them on 127.0.0.1. GatewayClient turns such a path into a request; its blocking
 * calls pass the started reply to collect(), which waits through waitForAll() and copies out the
 * result, while rawGet() goes over a bare socket instead. The waits run the event loop, so a
 * gateway living on the same thread can answer meanwhile.
 */
#include "GatewayClient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace tarnwick::test {

using namespace tarnwick::gateway;

namespace {

constexpr int kDeadlineMs = 30000;

QNetworkRequest requestFor(quint16 port, const QByteArray &pathAndQuery) {
    // The path must start with "/" and be encoded already: strict mode does not repair a malformed
    // one, it yields an invalid URL.
    const QUrl url =
        QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port) + pathAndQuery, QUrl::StrictMode);
    return QNetworkRequest(url);
}

}  // namespace

LoginReply readLogin(const QString &reply) {
    LoginReply read;
    if (reply.startsWith(QLatin1Char('-'))) {
        read.refused = true;
        return read;
    }
    const qsizetype first = reply.indexOf(QLatin1Char('*'));
    const qsizetype second = first < 0 ? -1 : reply.indexOf(QLatin1Char('*'), first + 1);
    // Without a second "*" nothing is filled in, so a reply that is neither refused nor well
    // formed leaves credits empty.
    if (second < 0) {
        return read;
    }
    read.credits = reply.mid(first + 1, second - first - 1);
    // In "OK*100*ab%20Kenya%" the second "*" is at 6, so the search starts at 9 and finds "%"
    // there. The country starts at 12 and the closing "%" is at 17: 17 - 9 - 3 = 5 characters,
    // "Kenya".
    const qsizetype percent = reply.indexOf(QLatin1Char('%'), second + 3);
    const qsizetype close = percent < 0 ? -1 : reply.indexOf(QLatin1Char('%'), percent + 3);
    if (close >= 0) {
        read.country = reply.mid(percent + 3, close - percent - 3);
    }
    return read;
}

QByteArray encoded(const QString &value) {
    return QUrl::toPercentEncoding(value);
}

QByteArray loginPath(const QString &email, const QString &password) {
    return "/meridel/php/sms_logon.php?email=" + encoded(email) + "&pwd=" + encoded(password) +
           "&now=" + encoded(QStringLiteral("12/16/2024 2:05:09 PM"));
}

QByteArray sendPath(const QString &email, const QString &password, const QString &to, const QString &text,
                    bool unicode) {
    // The flag alone depends on unicode; the text goes out as percent-encoded UTF-8 either way,
    // and the commas between numbers become "%2C".
    return "/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email=" + encoded(email) +
           "&pwd=" + encoded(password) + "&to=" + encoded(to) + "&unicode=" + (unicode ? "1" : "0") +
           "&text=" + encoded(text);
}

QByteArray creditUpdatePath(const QString &email) {
    return "/meridel/php/creditupdate.php?email=" + encoded(email) +
           "&send=0&now=" + encoded(QStringLiteral("12/16/2024 2:05:09 PM"));
}

QByteArray deliveredLogPath(const QString &email, const QString &password) {
    return "/meridel/php/login_e1.php?email=" + encoded(email) + "&pwd=" + encoded(password) +
           "&now=14:05:09";
}

GatewayOptions testOptions() {
    GatewayOptions options;
    options.passwordIterations = 1000;
    return options;
}

std::unique_ptr<Gateway> startGateway(const GatewayOptions &options) {
    auto gateway = std::make_unique<Gateway>(options);
    // Port 0 lets the system choose a free port, so suites can run side by side; a result of 0
    // from listen() means failure.
    if (!gateway->isReady() || gateway->listen(QHostAddress::LocalHost, 0) == 0) {
        qWarning("gateway did not start: %s", qPrintable(gateway->errorString()));
        return nullptr;
    }
    return gateway;
}

GatewayClient::GatewayClient(quint16 port) : port_(port) {
    nam_.setProxy(QNetworkProxy::NoProxy);
}

QNetworkReply *GatewayClient::startGet(const QByteArray &pathAndQuery) {
    return nam_.get(requestFor(port_, pathAndQuery));
}

QNetworkReply *GatewayClient::startPost(const QByteArray &path, const QByteArray &formBody) {
    QNetworkRequest request = requestFor(port_, path);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return nam_.post(request, formBody);
}

HttpReply GatewayClient::get(const QByteArray &pathAndQuery) {
    return collect(startGet(pathAndQuery));
}

HttpReply GatewayClient::post(const QByteArray &path, const QByteArray &formBody) {
    return collect(startPost(path, formBody));
}

RawReply rawGet(quint16 port, const QByteArray &pathAndQuery) {
    RawReply result;
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { result.bytes += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { closed = true; });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, kDeadlineMs)) {
        return result;
    }
    socket.write("GET " + pathAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                 "\r\nConnection: close\r\n\r\n");
    // "Connection: close" asks for the end of the connection after the reply, and that end is what
    // this wait looks for.
    result.closedByGateway = QTest::qWaitFor([&] { return closed; }, kDeadlineMs);
    result.bytes += socket.readAll();
    return result;
}

bool waitForAll(const QList<QNetworkReply *> &replies) {
    QEventLoop loop;
    int pending = 0;
    for (QNetworkReply *reply : replies) {
        if (!reply->isFinished()) {
            ++pending;
            // The loop is the connection's context, so a reply finishing after the deadline no
            // longer reaches these local variables.
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&pending, &loop] {
                if (--pending == 0) {
                    loop.quit();
                }
            });
        }
    }
    if (pending > 0) {
        QTimer::singleShot(kDeadlineMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pending == 0;
}

HttpReply collect(QNetworkReply *reply) {
    HttpReply result;
    if (!waitForAll({reply})) {
        reply->abort();
        // Set by hand, because an aborted reply would report a cancelled operation rather than a
        // timeout.
        result.error = QNetworkReply::TimeoutError;
    } else {
        result.error = reply->error();
    }
    // A missing status attribute converts to 0, which marks that no HTTP reply came.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

}  // namespace tarnwick::test
