#include "HttpServer.h"

#include <QTcpSocket>

namespace tarnwick {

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
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        default:
            return "Status";
    }
}

}  // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, HttpServer *server)
    : QObject(server), socket_(socket), server_(server) {
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    readRequests();
}

bool HttpConnection::isConnected() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::readRequests() {
    if (busy_ || !isConnected()) {
        return;
    }
    buffer_ += socket_->readAll();
    // A long request comes in many pieces: look for the end of its head only in
    // what is new.
    const qsizetype headEnd = buffer_.indexOf("\r\n\r\n", qMax<qsizetype>(0, searched_ - 3));
    if (headEnd < 0) {
        searched_ = buffer_.size();
        if (buffer_.size() > HttpServer::kMaxHead) {
            refuse(431);
        }
        return;
    }
    const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        refuse(400);
        return;
    }
    qsizetype length = 0;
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
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok || length < 0) {
                refuse(400);
                return;
            }
        } else if (name == "transfer-encoding") {
            refuse(501);
            return;
        } else if (name == "connection") {
            connection = value.toLower();
        }
    }
    if (length > HttpServer::kMaxBody) {
        refuse(413);
        return;
    }
    if (buffer_.size() < headEnd + 4 + length) {
        return;  // the body is still on its way
    }
    HttpRequest request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    request.body = buffer_.mid(headEnd + 4, length);
    buffer_.remove(0, headEnd + 4 + length);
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
        socket_->disconnectFromHost();
        return;
    }
    // A request that came while this one was served waits in the buffer.
    QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
}

void HttpConnection::drop() {
    busy_ = false;
    keepAlive_ = false;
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
        delete connection;
    }
}

quint16 HttpServer::listen(const QHostAddress &address, quint16 port) {
    if (!server_.isListening() && !server_.listen(address, port)) {
        return 0;
    }
    return server_.serverPort();
}

void HttpServer::accept() {
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        new HttpConnection(socket, this);
    }
}

}  // namespace tarnwick
