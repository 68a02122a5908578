#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <utility>

class QTcpSocket;

namespace tarnwick {

// One HTTP request as it came: the request target is kept byte for byte, so each
// query item can be decoded on its own.
struct HttpRequest {
    QByteArray method;  // "GET", "POST", ...
    QByteArray target;  // "/path?query", undecoded
    QByteArray body;
};

class HttpServer;

// One client connection. Its requests are answered one after the other: the next
// one is read only when the current one has its reply (or was dropped).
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

    QTcpSocket *socket_;
    HttpServer *server_;
    QByteArray buffer_;
    qsizetype searched_ = 0;  // where the search for the end of the head goes on
    bool busy_ = false;
    bool keepAlive_ = true;
};

// A small HTTP/1.1 server: keep-alive, Content-Length bodies, nothing else. The
// handler is called on the server's thread; it answers through the connection,
// now or later (the connection may be gone by then: hence the QPointer).
class HttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const HttpRequest &, QPointer<HttpConnection>)>;

    // Requests with a longer head (request line and headers) or body are refused.
    static constexpr qsizetype kMaxHead = 16 * 1024 * 1024;
    static constexpr qsizetype kMaxBody = 1024 * 1024;

    explicit HttpServer(Handler handler, QObject *parent = nullptr);
    ~HttpServer() override;

    quint16 listen(const QHostAddress &address, quint16 port);

private:
    friend class HttpConnection;
    void accept();

    Handler handler_;
    QTcpServer server_;
};

}  // namespace tarnwick
