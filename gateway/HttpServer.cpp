#include "HttpServer.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarnwick::gateway {

namespace {

// Connections taken from the system's queue at one turn of the event loop: those
// taken get their first bytes read before many more come after them.
constexpr int kAcceptBatch = 64;
// How long accepting rests when the process is out of descriptors.
constexpr int kAcceptRetryMs = 100;
// While a request is with the handler (or its client is held back), this much of
// what comes next is read ahead, so a client that closes or resets is noticed.
constexpr qsizetype kReadAhead = 64 * 1024;
// One read from a socket.
constexpr size_t kReadChunk = 16 * 1024;

const QByteArray kBusyText = QByteArrayLiteral("too many connections; try again later");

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

// Which clients share the per-address cap: an IPv4 address (also when it comes
// mapped into IPv6), or the /64 network of an IPv6 one, since one client there
// commonly holds a whole /64.
std::pair<quint64, quint64> addressKey(const sockaddr_storage &peer) {
    if (peer.ss_family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, &peer, sizeof in);
        return {0, (quint64(1) << 32) | ntohl(in.sin_addr.s_addr)};
    }
    if (peer.ss_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &peer, sizeof in6);
        const unsigned char *b = in6.sin6_addr.s6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr)) {
            const quint32 v4 = quint32(b[12]) << 24 | quint32(b[13]) << 16 | quint32(b[14]) << 8 | b[15];
            return {0, (quint64(1) << 32) | v4};
        }
        quint64 network = 0;
        for (int i = 0; i < 8; ++i) {
            network = network << 8 | b[i];
        }
        return {network, 0};
    }
    return {0, 0};
}

}  // namespace

HttpConnection::HttpConnection(int fd, std::pair<quint64, quint64> address, HttpServer *server)
    : QObject(server),
      fd_(fd),
      address_(address),
      server_(server),
      readNotifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
    ++server_->connections_;
    ++server_->groups_[address_].connections;
    connect(readNotifier_, &QSocketNotifier::activated, this, &HttpConnection::onReadable);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &HttpConnection::timedOut);
    update();
    // A request often comes with its connection: read it now, so the connection is
    // busy with it (and kept) before the next newcomers are let in.
    readRequests();
}

HttpConnection::~HttpConnection() {
    if (fd_ >= 0) {
        readNotifier_->setEnabled(false);
        if (writeNotifier_) {
            writeNotifier_->setEnabled(false);
        }
        server_->forget(this);
        ::close(fd_);
    }
}

const HttpLimits &HttpConnection::limits() const {
    return server_->limits_;
}

bool HttpConnection::heldBack() const {
    return unsent() > limits().maxUnsentReply;
}

int HttpConnection::evictionTier() const {
    if (fd_ < 0) {
        return -1;
    }
    if (closing_) {
        return 0;
    }
    if (busy_ || unsent() > 0) {
        return -1;
    }
    return served_ ? 2 : 1;
}

void HttpConnection::update() {
    if (fd_ < 0) {
        return;
    }
    server_->setTier(this, evictionTier());
    Wait wait = Wait::Idle;
    if (closing_) {
        wait = Wait::Closing;
    } else if (busy_) {
        wait = Wait::Nothing;
    } else if (unsent() > 0) {
        wait = Wait::Taking;
    } else if (!served_ || !buffer_.isEmpty()) {
        wait = Wait::Head;  // a new connection's first request, or one that has begun
    }
    if (wait != wait_) {
        wait_ = wait;
        switch (wait) {
            case Wait::Nothing:
                deadline_.stop();
                break;
            case Wait::Head:
                deadline_.start(limits().headTimeoutMs);
                break;
            case Wait::Idle:
            case Wait::Taking:
                deadline_.start(limits().idleTimeoutMs);
                break;
            case Wait::Closing:
                deadline_.start(limits().lingerMs);
                break;
        }
    }
    const qsizetype readLimit = busy_ || heldBack() ? kReadAhead : limits().maxHead + limits().maxBody + 4;
    readNotifier_->setEnabled(!inputClosed_ && (closing_ || buffer_.size() < readLimit));
    if (unsent() > 0 && !writeNotifier_) {
        // Most replies go out whole at once; a notifier only for those that do not.
        writeNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
        connect(writeNotifier_, &QSocketNotifier::activated, this, [this] {
            flush();
            // Replies were taken: requests held back may be read now.
            if (isConnected() && !busy_ && !closing_ && !heldBack()) {
                readRequests();
            }
        });
    }
    if (writeNotifier_) {
        writeNotifier_->setEnabled(unsent() > 0);
    }
}

void HttpConnection::timedOut() {
    switch (wait_) {
        case Wait::Head:
            if (buffer_.isEmpty()) {
                closeNow();  // connected, and said nothing
            } else {
                refuse(408);  // a head that does not come whole in time (slowloris)
            }
            break;
        case Wait::Idle:     // kept alive, and no request came
        case Wait::Taking:   // the client takes nothing of its replies
        case Wait::Closing:  // the client does not close its end
            closeNow();
            break;
        case Wait::Nothing:
            break;
    }
}

void HttpConnection::onReadable() {
    if (closing_) {
        discardInput();
    } else {
        readRequests();
    }
}

void HttpConnection::readAvailable() {
    // Qt's own sockets cannot be used here: they take the client's end of sending for
    // the end of the connection, and close it before the reply.
    const qsizetype limit = busy_ || heldBack() ? kReadAhead : limits().maxHead + limits().maxBody + 4;
    char chunk[kReadChunk];
    while (fd_ >= 0 && !inputClosed_ && buffer_.size() < limit) {
        const size_t room = size_t(qMin<qsizetype>(qsizetype(sizeof chunk), limit - buffer_.size()));
        const ssize_t n = ::recv(fd_, chunk, room, 0);
        if (n > 0) {
            buffer_.append(chunk, qsizetype(n));
            continue;
        }
        if (n == 0) {
            inputClosed_ = true;  // the client sends no more; it may still read
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            closeNow();  // reset by the client, or broken
        }
        break;
    }
}

void HttpConnection::readRequests() {
    if (fd_ < 0 || closing_) {
        return;
    }
    readAvailable();
    if (fd_ < 0) {
        return;
    }
    if (busy_) {
        update();
        return;
    }
    // Back-pressure: a client that does not take its replies gets no more served.
    if (heldBack()) {
        update();
        emit server_->heldBack();
        return;
    }
    // Nothing more comes: what is not a whole request now never will be.
    const auto endOfInput = [this] {
        closeAfterFlush_ = true;
        if (unsent() == 0) {
            closeNow();
        } else {
            update();
        }
    };
    // A long request comes in many pieces: look for the end of its head only in
    // what is new.
    qsizetype terminator = 0;
    const qsizetype headEnd = findHeadEnd(buffer_, qMax<qsizetype>(0, searched_ - 2), terminator);
    if (headEnd < 0 || headEnd > limits().maxHead) {
        searched_ = buffer_.size();
        if (buffer_.size() > limits().maxHead || headEnd > limits().maxHead) {
            refuse(431);
        } else if (inputClosed_) {
            endOfInput();
        } else {
            update();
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
        if (inputClosed_) {
            endOfInput();
        } else {
            update();  // the body is still on its way
        }
        return;
    }
    HttpRequest request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    request.body = buffer_.mid(bodyStart, length);
    buffer_.remove(0, bodyStart + length);
    if (buffer_.isEmpty()) {
        buffer_.clear();  // gives the memory back while the connection waits
    }
    searched_ = 0;
    keepAlive_ = requestLine.at(2) == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    busy_ = true;
    served_ = true;
    inputClosedWithRequest_ = inputClosed_;
    ++requests_;
    update();
    server_->handler_(request, QPointer<HttpConnection>(this));
}

void HttpConnection::refuse(int status) {
    keepAlive_ = false;
    busy_ = true;
    reply(status, "text/plain; charset=utf-8", reasonPhrase(status));
}

void HttpConnection::reply(int status, const QByteArray &contentType, const QByteArray &body,
                           const QList<std::pair<QByteArray, QByteArray>> &headers) {
    if (!busy_ || fd_ < 0) {
        return;
    }
    // The last reply: the client wants no more, or sends no more (a request that came
    // whole before its end of sending is still answered).
    const bool last = !keepAlive_ || (inputClosed_ && buffer_.isEmpty());
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    for (const auto &[name, value] : headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += last ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out_ += head;
    out_ += body;
    busy_ = false;
    closeAfterFlush_ = closeAfterFlush_ || last;
    flush();
    if (fd_ < 0 || closing_ || closeAfterFlush_) {
        return;
    }
    // A request that came while this one was served waits in the buffer.
    QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
}

void HttpConnection::flush() {
    if (fd_ < 0) {
        return;
    }
    bool progressed = false;
    while (sent_ < out_.size()) {
        const ssize_t n = ::send(fd_, out_.constData() + sent_, size_t(out_.size() - sent_), MSG_NOSIGNAL);
        if (n > 0) {
            sent_ += n;
            progressed = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            closeNow();  // the client is gone
            return;
        }
    }
    if (sent_ == out_.size()) {
        out_.clear();
        sent_ = 0;
    } else if (sent_ >= kReadAhead) {
        out_.remove(0, sent_);
        sent_ = 0;
    }
    if (unsent() == 0 && closeAfterFlush_ && !busy_) {
        beginClosing();
        return;
    }
    if (progressed && wait_ == Wait::Taking) {
        deadline_.start(limits().idleTimeoutMs);  // the client takes its replies: it has its time again
    }
    update();
}

void HttpConnection::drop() {
    if (fd_ < 0) {
        return;
    }
    busy_ = false;
    keepAlive_ = false;
    closeAfterFlush_ = true;
    if (unsent() == 0) {
        beginClosing();
    } else {
        update();
    }
}

void HttpConnection::beginClosing() {
    if (fd_ < 0 || closing_) {
        return;
    }
    if (inputClosed_) {
        closeNow();
        return;
    }
    // Our end first, then wait (briefly) for the client's: closing with its bytes
    // unread would reset the connection, and a reset can destroy the reply before
    // the client has read it.
    ::shutdown(fd_, SHUT_WR);
    closing_ = true;
    buffer_.clear();
    searched_ = 0;
    update();
    discardInput();
}

void HttpConnection::discardInput() {
    char scrap[kReadChunk];
    while (fd_ >= 0) {
        const ssize_t n = ::recv(fd_, scrap, sizeof scrap, 0);
        if (n > 0) {
            discarded_ += n;
            if (discarded_ > limits().maxHead + limits().maxBody) {
                closeNow();  // it keeps sending: no more waiting
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            closeNow();
        }
        return;
    }
}

void HttpConnection::closeNow() {
    if (fd_ < 0) {
        return;
    }
    deadline_.stop();
    readNotifier_->setEnabled(false);
    if (writeNotifier_) {
        writeNotifier_->setEnabled(false);
    }
    server_->forget(this);
    ::close(fd_);
    fd_ = -1;
    busy_ = false;
    out_.clear();
    buffer_.clear();
    server_->bury(this);
}

void HttpConnection::evict() {
    if (fd_ < 0) {
        return;
    }
    if (!closing_ && !buffer_.isEmpty()) {
        // Part of a request had come: say why it goes unanswered, if the client's
        // buffer takes it at once.
        const QByteArray refusal = plainReply(503, false, kBusyText);
        (void)::send(fd_, refusal.constData(), size_t(refusal.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    closeNow();
}

HttpServer::HttpServer(Handler handler, QObject *parent) : QObject(parent), handler_(std::move(handler)) {
    acceptRetry_.setSingleShot(true);
    connect(&acceptRetry_, &QTimer::timeout, this, &HttpServer::resumeAccepting);
}

HttpServer::~HttpServer() {
    graveyard_.clear();  // they are among the children
    if (listenFd_ >= 0) {
        listenNotifier_->setEnabled(false);
        ::close(listenFd_);
        listenFd_ = -1;
    }
    // The connections go with this object, their sockets closed unanswered.
    const auto connections = findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly);
    for (HttpConnection *connection : connections) {
        delete connection;
    }
}

quint16 HttpServer::listen(const QHostAddress &address, quint16 port) {
    if (listenFd_ >= 0) {
        return port_;
    }
    sockaddr_storage where{};
    socklen_t length = 0;
    const QAbstractSocket::NetworkLayerProtocol protocol = address.protocol();
    if (protocol == QAbstractSocket::IPv4Protocol) {
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        in.sin_addr.s_addr = htonl(address.toIPv4Address());
        std::memcpy(&where, &in, sizeof in);
        length = sizeof in;
    } else if (protocol == QAbstractSocket::IPv6Protocol || protocol == QAbstractSocket::AnyIPProtocol) {
        sockaddr_in6 in6{};
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(port);
        if (protocol == QAbstractSocket::IPv6Protocol) {
            const Q_IPV6ADDR bytes = address.toIPv6Address();
            std::memcpy(&in6.sin6_addr, &bytes, sizeof bytes);
            const QString scope = address.scopeId();
            bool numeric = false;
            in6.sin6_scope_id = scope.toUInt(&numeric);
            if (!scope.isEmpty() && !numeric) {
                in6.sin6_scope_id = ::if_nametoindex(scope.toLocal8Bit().constData());
            }
        } else {
            in6.sin6_addr = in6addr_any;
        }
        std::memcpy(&where, &in6, sizeof in6);
        length = sizeof in6;
    } else {
        return 0;
    }
    const int fd = ::socket(where.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return 0;
    }
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (where.ss_family == AF_INET6) {
        // QHostAddress::Any takes both families on one socket; an IPv6 address only its own.
        const int v6only = protocol == QAbstractSocket::IPv6Protocol ? 1 : 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof v6only);
    }
    // Many clients connecting at once wait in the system's queue, not refused.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&where), length) != 0 ||
        ::listen(fd, limits_.listenBacklog) != 0) {
        ::close(fd);
        return 0;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &boundLength) != 0) {
        ::close(fd);
        return 0;
    }
    port_ = bound.ss_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in &>(bound).sin_port)
                                       : ntohs(reinterpret_cast<const sockaddr_in6 &>(bound).sin6_port);
    listenFd_ = fd;
    listenNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &HttpServer::acceptReady);
    return port_;
}

void HttpServer::acceptReady() {
    for (int i = 0; i < kAcceptBatch; ++i) {
        if (connections_ >= limits_.maxConnections && evictable_ == 0) {
            // Every place is busy with a request: newcomers wait in the system's
            // queue (not holding a descriptor here) until one frees up.
            pauseAccepting(0);
            return;
        }
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(listenFd_, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            admit(fd, addressKey(peer));
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        }
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            pauseAccepting(kAcceptRetryMs);  // until a connection closes, or a while
            return;
        }
        // Anything else concerns that one connection (reset while queued, ...): the next.
    }
}

void HttpServer::admit(int fd, Address address) {
    if (groups_[address].connections >= limits_.maxConnectionsPerAddress && !makeRoom(&address)) {
        refuseAtOnce(fd);
    } else if (connections_ >= limits_.maxConnections && !makeRoom(nullptr)) {
        refuseAtOnce(fd);
    } else {
        new HttpConnection(fd, address, this);
        return;
    }
    const auto group = groups_.find(address);
    if (group != groups_.end() && group->second.connections == 0) {
        groups_.erase(group);
    }
}

bool HttpServer::makeRoom(const Address *address) {
    for (;;) {
        if (address) {
            const auto group = groups_.find(*address);
            if (group == groups_.end() || group->second.connections < limits_.maxConnectionsPerAddress) {
                return true;
            }
        } else if (connections_ < limits_.maxConnections) {
            return true;
        }
        HttpConnection *connection = victim(address);
        if (!connection) {
            return false;
        }
        // What its client sent meanwhile first: a whole request that waited in the
        // system is taken, and the connection is kept (it has been served, or is
        // busy). The loop then looks again.
        const quint64 taken = connection->requests_;
        connection->onReadable();
        if (connection->requests_ == taken && connection->evictionTier() >= 0) {
            connection->evict();
        }
    }
}

HttpConnection *HttpServer::victim(const Address *address) {
    if (address) {
        const auto group = groups_.find(*address);
        if (group != groups_.end()) {
            for (const auto &tier : group->second.tiers) {
                if (!tier.empty()) {
                    return tier.front();
                }
            }
        }
        return nullptr;
    }
    // Across addresses: the lowest tier first; in it, the address that holds the most
    // connections; of those, the one waiting longest.
    HttpConnection *best = nullptr;
    int bestTier = 3;
    int bestCount = 0;
    for (const auto &[key, group] : groups_) {
        for (int tier = 0; tier < 3 && tier <= bestTier; ++tier) {
            if (!group.tiers[tier].empty()) {
                if (tier < bestTier || group.connections > bestCount) {
                    best = group.tiers[tier].front();
                    bestTier = tier;
                    bestCount = group.connections;
                }
                break;
            }
        }
    }
    return best;
}

void HttpServer::setTier(HttpConnection *connection, int tier) {
    if (connection->tier_ == tier) {
        return;
    }
    Group &group = groups_[connection->address_];
    if (connection->tier_ >= 0) {
        group.tiers[connection->tier_].erase(connection->place_);
        --evictable_;
    }
    connection->tier_ = tier;
    if (tier >= 0) {
        // At the back: the first to go is the one that has waited longest.
        connection->place_ = group.tiers[tier].insert(group.tiers[tier].end(), connection);
        ++evictable_;
        if (paused_) {
            resumeAccepting();
        }
    }
}

void HttpServer::forget(HttpConnection *connection) {
    setTier(connection, -1);
    const auto group = groups_.find(connection->address_);
    if (group != groups_.end() && --group->second.connections <= 0) {
        groups_.erase(group);
    }
    --connections_;
    if (paused_) {
        resumeAccepting();
    }
}

void HttpServer::bury(HttpConnection *connection) {
    // Deleted together at the next turn of the event loop (the connection may be in
    // one of its own handlers now): one posted event for a whole flood closed at once.
    graveyard_.push_back(connection);
    if (graveyard_.size() == 1) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const std::vector<HttpConnection *> dead = std::move(graveyard_);
                graveyard_.clear();
                for (HttpConnection *connection : dead) {
                    delete connection;
                }
            },
            Qt::QueuedConnection);
    }
}

void HttpServer::pauseAccepting(int retryMs) {
    paused_ = true;
    listenNotifier_->setEnabled(false);
    if (retryMs > 0) {
        acceptRetry_.start(retryMs);
    }
}

void HttpServer::resumeAccepting() {
    if (!paused_ || listenFd_ < 0) {
        return;
    }
    paused_ = false;
    acceptRetry_.stop();
    listenNotifier_->setEnabled(true);
}

void HttpServer::refuseAtOnce(int fd) {
    // A clean refusal the client can read, then closed: what it sent first is read
    // (a little of it), so the close is less likely to be a reset that eats the reply.
    static const QByteArray refusal = plainReply(503, false, kBusyText);
    (void)::send(fd, refusal.constData(), size_t(refusal.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(fd, SHUT_WR);
    char scrap[kReadChunk];
    for (int i = 0; i < 4 && ::recv(fd, scrap, sizeof scrap, MSG_DONTWAIT) > 0; ++i) {
    }
    ::close(fd);
}

}  // namespace tarnwick::gateway
