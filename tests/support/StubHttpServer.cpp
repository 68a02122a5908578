/*
 * Answers local HTTP requests with whatever Reply the test's handler returns, good or deliberately
 * broken. Each accepted socket gets a number and a buffer; once a request head is complete, its
 * target and connection number are recorded and the reply goes out at once, after a delay or byte
 * by byte. Everything runs on signals and timers, so the test must keep the event loop going, and
 * start() must come before port() or root().
 */
#include "support/StubHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace tarnwick::test {

StubHttpServer::StubHttpServer(QObject *parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &StubHttpServer::onConnection);
}

bool StubHttpServer::start() {
    // Port 0 lets the system pick a free port.
    return server_.listen(QHostAddress::LocalHost, 0);
}

quint16 StubHttpServer::port() const {
    return server_.serverPort();
}

QString StubHttpServer::root() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void StubHttpServer::onConnection() {
    // Takes every waiting connection, as several may be pending when the signal is handled.
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        const int number = ++connections;
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, number] {
            *buffer += socket->readAll();
            // A head may arrive in pieces; the bytes stay in the buffer until the blank line that
            // ends it.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            const QByteArray requestLine = buffer->left(buffer->indexOf("\r\n"));
            // Drops anything after the head too, so this suits requests without a body, sent one
            // at a time.
            buffer->clear();
            const QList<QByteArray> parts = requestLine.split(' ');
            // "GET /a?b=1 HTTP/1.1" gives "/a?b=1"; a line without a space gives an empty target.
            const QByteArray target = parts.size() > 1 ? parts.at(1) : QByteArray();
            // Recorded before the reply is chosen, so requests that hang or are dropped count as
            // well.
            targets.append(target);
            connectionOf.append(number);
            const Reply reply = handler ? handler(target) : Reply{};
            if (reply.hang) {
                return;
            }
            // The client may disconnect during the delay and the socket be deleted; the guard is
            // then null and the answer is skipped.
            QPointer<QTcpSocket> guard(socket);
            // Copies headers now, so a change made during the delay does not affect this reply.
            auto answer = [guard, reply, extra = headers] {
                if (!guard) {
                    return;
                }
                if (reply.drop) {
                    guard->abort();
                    return;
                }
                QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
                out += "Content-Type: text/plain\r\nConnection: ";
                // With closeAfter the header says keep-alive but the connection is closed below,
                // so a client that tries to reuse it finds it gone.
                const bool promised = reply.keepAlive || reply.closeAfter;
                out += (promised ? "keep-alive\r\n" : "close\r\n") + extra;
                out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
                out += reply.body;
                if (reply.trickleMs <= 0) {
                    guard->write(out);
                    if (!reply.keepAlive || reply.closeAfter) {
                        guard->disconnectFromHost();
                    }
                    return;
                }
                // A child of the socket, so it ends with the connection. A trickled reply closes
                // the connection at its end even when keepAlive is set.
                auto *timer = new QTimer(guard);
                auto sent = std::make_shared<qsizetype>(0);
                QObject::connect(timer, &QTimer::timeout, guard, [guard, timer, out, sent] {
                    // The status line and headers trickle too: 100 bytes at 10 ms take about a
                    // second.
                    guard->write(out.mid((*sent)++, 1));
                    if (*sent >= out.size()) {
                        timer->stop();
                        guard->disconnectFromHost();
                    }
                });
                timer->start(reply.trickleMs);
            };
            if (reply.delayMs > 0) {
                QTimer::singleShot(reply.delayMs, this, answer);
            } else {
                answer();
            }
        });
    }
}

}  // namespace tarnwick::test
