#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <utility>

class QTcpSocket;

namespace tarnwick::gateway {

// One HTTP request as it came: the request target is kept byte for byte, so each
// query item can be decoded on its own.
struct HttpRequest {
    QByteArray method;  // "GET", "POST", ...
    QByteArray target;  // "/path?query", undecoded
    QByteArray body;
};

// What the server puts up with from one client, and from all of them.
struct HttpLimits {
    qsizetype maxHead = 64 * 1024;        // request line and headers; longer: 431
    qsizetype maxBody = 1024 * 1024;      // longer: 413
    int headTimeoutMs = 10000;            // a request's head must come whole within this; else 408
    int idleTimeoutMs = 30000;            // a kept-alive connection without a request is closed
    int maxConnections = 512;             // more are answered 503 and closed at once
    qint64 maxUnsentReply = 1024 * 1024;  // beyond this, the client's next requests wait to be read
    int listenBacklog = 1024;
};

class HttpServer;

// One client connection. Its requests are answered one after the other: the next
// one is read only when the current one has its reply (or was dropped), and only
// while the replies the client has not taken yet stay under the limit.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    HttpConnection(QTcpSocket *socket, HttpServer *server);

    bool isConnected() const;
    // Writes the reply. Extra headers come after Content-Type.
    void reply(int status, const QByteArray &contentType, const QByteArray &body,
               const QList<std::pair<QByteArray, QByteArray>> &headers = {});
    // Closes the connection without a reply.
    void drop();

private:
    void readRequests();
    void refuse(int status);
    void waitForHead();
    const HttpLimits &limits() const;

    QTcpSocket *socket_;
    HttpServer *server_;
    QByteArray buffer_;
    qsizetype searched_ = 0;  // where the search for the end of the head goes on
    bool busy_ = false;
    bool keepAlive_ = true;
    QTimer deadline_;  // for the head of the next request, or for the idle keep-alive
};

// A small HTTP/1.1 server: keep-alive, Content-Length bodies, nothing else. The
// handler is called on the server's thread; it answers through the connection,
// now or later (the connection may be gone by then: hence the QPointer).
class HttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const HttpRequest &, QPointer<HttpConnection>)>;

    explicit HttpServer(Handler handler, QObject *parent = nullptr);
    ~HttpServer() override;

    // Set before listen().
    void setLimits(const HttpLimits &limits) { limits_ = limits; }
    const HttpLimits &limits() const { return limits_; }

    quint16 listen(const QHostAddress &address, quint16 port);

    int connectionCount() const { return connections_; }

signals:
    // A client left more than HttpLimits::maxUnsentReply of its replies untaken: its
    // next requests wait until it reads.
    void heldBack();

private:
    friend class HttpConnection;
    void accept();

    Handler handler_;
    QTcpServer server_;
    HttpLimits limits_;
    int connections_ = 0;
};

}  // namespace tarnwick::gateway
