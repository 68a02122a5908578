#include "HttpServer.h"

#include <QTcpSocket>

namespace tarnwick::gateway {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

QByteArray plainReply(int status, bool keepAlive, const QByteArray &body) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) +
           (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + body;
}

// Where the head ends: the first empty line, its lines ended by CR LF or by a
// bare LF. Returns the index of the line break that ends the last header line
// (or -1) and sets the length of what ends the head.
qsizetype findHeadEnd(const QByteArray &buffer, qsizetype from, qsizetype &terminator) {
    for (qsizetype lf = buffer.indexOf('\n', from); lf >= 0; lf = buffer.indexOf('\n', lf + 1)) {
        if (lf + 1 < buffer.size() && buffer.at(lf + 1) == '\n') {
            terminator = 2;
            return lf;
        }
        if (lf + 2 < buffer.size() && buffer.at(lf + 1) == '\r' && buffer.at(lf + 2) == '\n') {
            terminator = 3;
            return lf;
        }
    }
    return -1;
}

// A Content-Length value: decimal digits only (no sign, no blanks inside), not
// absurdly long.
bool readLength(const QByteArray &value, qsizetype &length) {
    if (value.isEmpty() || value.size() > 15) {
        return false;
    }
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    length = value.toLongLong();
    return true;
}

}  // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, HttpServer *server)
    : QObject(server), socket_(socket), server_(server) {
    socket_->setParent(this);
    // Qt reads no more from the system than this ahead of us: a client that sends
    // faster than it is served is held back by TCP itself.
    socket_->setReadBufferSize(64 * 1024);
    ++server_->connections_;
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (busy_) {
            return;
        }
        if (buffer_.isEmpty() && socket_->bytesAvailable() == 0) {
            drop();  // idle
        } else {
            refuse(408);  // a head that does not come whole in time (slowloris)
        }
    });
    connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        if (!busy_ && socket_->bytesToWrite() <= limits().maxUnsentReply) {
            readRequests();
        }
    });
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(this, &QObject::destroyed, server_, [server = server_] { --server->connections_; });
    deadline_.start(limits().headTimeoutMs);
    readRequests();
}

const HttpLimits &HttpConnection::limits() const {
    return server_->limits_;
}

bool HttpConnection::isConnected() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::waitForHead() {
    deadline_.start(buffer_.isEmpty() ? limits().idleTimeoutMs : limits().headTimeoutMs);
}

void HttpConnection::readRequests() {
    if (busy_ || !isConnected()) {
        return;
    }
    // Back-pressure: a client that does not take its replies gets no more served.
    if (socket_->bytesToWrite() > limits().maxUnsentReply) {
        deadline_.stop();
        emit server_->heldBack();
        return;
    }
    const qsizetype room = limits().maxHead + limits().maxBody + 4 - buffer_.size();
    if (room > 0 && socket_->bytesAvailable() > 0) {
        const bool wasEmpty = buffer_.isEmpty();
        buffer_ += socket_->read(room);
        if (wasEmpty && !buffer_.isEmpty()) {
            deadline_.start(limits().headTimeoutMs);  // a request begins: its head has a deadline
        }
    }
    // A long request comes in many pieces: look for the end of its head only in
    // what is new.
    qsizetype terminator = 0;
    const qsizetype headEnd = findHeadEnd(buffer_, qMax<qsizetype>(0, searched_ - 2), terminator);
    if (headEnd < 0 || headEnd > limits().maxHead) {
        searched_ = buffer_.size();
        if (!deadline_.isActive() && !buffer_.isEmpty()) {
            deadline_.start(limits().headTimeoutMs);
        }
        if (buffer_.size() > limits().maxHead || headEnd > limits().maxHead) {
            refuse(431);
        }
        return;
    }
    const qsizetype bodyStart = headEnd + terminator;
    const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        refuse(400);
        return;
    }
    qsizetype length = 0;
    bool hasLength = false;
    QByteArray connection;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // One length, digits only: two lengths (even equal ones) or a signed one
            // are how requests get smuggled past a proxy.
            if (hasLength || !readLength(value, length)) {
                refuse(400);
                return;
            }
            hasLength = true;
        } else if (name == "transfer-encoding") {
            refuse(501);
            return;
        } else if (name == "connection") {
            connection = value.toLower();
        }
    }
    if (length > limits().maxBody) {
        refuse(413);
        return;
    }
    if (buffer_.size() < bodyStart + length) {
        return;  // the body is still on its way
    }
    deadline_.stop();
    HttpRequest request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    request.body = buffer_.mid(bodyStart, length);
    buffer_.remove(0, bodyStart + length);
    searched_ = 0;
    keepAlive_ = requestLine.at(2) == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    busy_ = true;
    server_->handler_(request, QPointer<HttpConnection>(this));
}

void HttpConnection::refuse(int status) {
    keepAlive_ = false;
    busy_ = true;
    reply(status, "text/plain; charset=utf-8", reasonPhrase(status));
}

void HttpConnection::reply(int status, const QByteArray &contentType, const QByteArray &body,
                           const QList<std::pair<QByteArray, QByteArray>> &headers) {
    if (!busy_) {
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    for (const auto &[name, value] : headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += keepAlive_ ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket_->write(head + body);
    busy_ = false;
    if (!keepAlive_) {
        deadline_.stop();
        socket_->disconnectFromHost();
        return;
    }
    waitForHead();
    // A request that came while this one was served waits in the buffer.
    QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
}

void HttpConnection::drop() {
    busy_ = false;
    keepAlive_ = false;
    deadline_.stop();
    socket_->disconnectFromHost();
}

HttpServer::HttpServer(Handler handler, QObject *parent) : QObject(parent), handler_(std::move(handler)) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

HttpServer::~HttpServer() {
    server_.close();
    // The connections go with this object, their sockets closed unanswered.
    const auto connections = findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly);
    for (HttpConnection *connection : connections) {
        QObject::disconnect(connection, &QObject::destroyed, this, nullptr);
        delete connection;
    }
}

quint16 HttpServer::listen(const QHostAddress &address, quint16 port) {
    if (!server_.isListening()) {
        // Many clients connecting at once wait in the system's queue, not refused.
        server_.setListenBacklogSize(limits_.listenBacklog);
        if (!server_.listen(address, port)) {
            return 0;
        }
    }
    return server_.serverPort();
}

void HttpServer::accept() {
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        if (connections_ >= limits_.maxConnections) {
            // Over the cap: a clean refusal the client can read, then closed.
            socket->write(plainReply(503, false, "too many connections; try again later"));
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
            continue;
        }
        new HttpConnection(socket, this);
    }
}

}  // namespace tarnwick::gateway
