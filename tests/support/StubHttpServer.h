#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

namespace tarnwick::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests that need exact reply bytes,
// HTTP errors, dropped connections or replies that never come.
class StubHttpServer : public QObject {
    Q_OBJECT

public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool drop = false;        // close the connection without a reply
        bool hang = false;        // never answer
        int delayMs = 0;          // answer after this long
        int trickleMs = 0;        // send the reply one byte every this many ms
        bool keepAlive = false;   // keep the connection open for the next request
        bool closeAfter = false;  // promise keep-alive, then close right after the reply
    };
    using Handler = std::function<Reply(const QByteArray &target)>;

    explicit StubHttpServer(QObject *parent = nullptr);
    // Listens on 127.0.0.1 at a free port.
    bool start();
    quint16 port() const;
    QString root() const;  // "http://127.0.0.1:<port>"

    Handler handler;            // default: 200 with an empty body
    QList<QByteArray> targets;  // request targets (path and query) in arrival order
    QByteArray headers;         // more header lines of every reply, each ended by CR LF
    int connections = 0;        // connections accepted
    QList<int> connectionOf;    // for each request in arrival order, the connection (1, 2, ...) it came on

private:
    void onConnection();
    QTcpServer server_;
};

}  // namespace tarnwick::test
