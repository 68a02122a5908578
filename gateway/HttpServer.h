#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <list>
#include <map>
#include <utility>
#include <vector>

class QSocketNotifier;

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
    qsizetype maxHead = 64 * 1024;    // request line and headers; longer: 431
    qsizetype maxBody = 1024 * 1024;  // longer: 413
    // A request (head and body) must come whole within this, counted from the
    // connection's start or from the first byte after a reply; else 408.
    int headTimeoutMs = 10000;
    int idleTimeoutMs = 30000;  // a kept-alive connection without a request is closed; so is one
                                // whose client takes none of its reply for this long
    int lingerMs = 2000;        // after the last reply, how long the client's end of the talk is awaited
    // Connections held at once, in all and from one address (an IPv6 client's /64).
    // A newcomer beyond either makes the longest-waiting connection without a whole
    // request close; when every one is busy with a request, it is answered 503 and
    // closed (beyond the address's share) or left waiting in the system's queue
    // (beyond the total).
    int maxConnections = 512;
    int maxConnectionsPerAddress = 256;
    qint64 maxUnsentReply = 1024 * 1024;  // beyond this, the client's next requests wait to be read
    int listenBacklog = 1024;
};

class HttpServer;

// One client connection on a socket of its own. Its requests are answered one after
// the other: the next one is parsed only when the current one has its reply (or was
// dropped), and only while the replies the client has not taken yet stay under the
// limit. A client that shuts down its sending side still gets the replies to the
// requests it sent whole.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    ~HttpConnection() override;

    // True until the connection is closed, reset by the client or broken: replies can
    // still go out.
    bool isConnected() const { return fd_ >= 0; }
    // True when the client ended its sending side after its current request was
    // taken: if that request waited, the client most likely gave up on it (a client
    // that has given up closes its connection, and the server sees only the end of
    // sending). One that ended it together with the request (a half-close) has not.
    bool leftAfterRequest() const { return inputClosed_ && !inputClosedWithRequest_; }
    // Writes the reply. Extra headers come after Content-Type.
    void reply(int status, const QByteArray &contentType, const QByteArray &body,
               const QList<std::pair<QByteArray, QByteArray>> &headers = {});
    // Closes the connection without a reply.
    void drop();

private:
    friend class HttpServer;
    // What the connection waits for, which says which deadline runs.
    enum class Wait { Nothing, Head, Idle, Taking, Closing };

    HttpConnection(int fd, std::pair<quint64, quint64> address, HttpServer *server);
    const HttpLimits &limits() const;

    void onReadable();
    void readAvailable();
    void readRequests();
    void refuse(int status);
    void flush();
    void beginClosing();
    void discardInput();
    void closeNow();
    void evict();
    void timedOut();
    void update();
    qint64 unsent() const { return out_.size() - sent_; }
    bool heldBack() const;
    // Which queue of connections that may be asked to make way this one is in; -1
    // while it is busy with a request or its reply.
    int evictionTier() const;

    int fd_;
    std::pair<quint64, quint64> address_;
    HttpServer *server_;
    QSocketNotifier *readNotifier_;
    QSocketNotifier *writeNotifier_ = nullptr;
    QByteArray buffer_;       // received, not yet taken as requests
    qsizetype searched_ = 0;  // where the search for the end of the head goes on
    QByteArray out_;          // replies on their way; out_[0, sent_) has gone out
    qsizetype sent_ = 0;
    bool busy_ = false;                    // a request is with the handler
    bool served_ = false;                  // a request was taken before
    bool keepAlive_ = true;                // the client wants the connection kept
    bool inputClosed_ = false;             // the client sends no more
    bool inputClosedWithRequest_ = false;  // ... and did so by the time its request was taken
    bool closeAfterFlush_ = false;         // the last reply is out: then the connection ends
    bool closing_ = false;                 // our side is shut; waiting for the client's end
    qsizetype discarded_ = 0;              // read and thrown away while closing
    quint64 requests_ = 0;                 // taken so far
    Wait wait_ = Wait::Nothing;
    QTimer deadline_;
    int tier_ = -1;
    std::list<HttpConnection *>::iterator place_;
};

// A small HTTP/1.1 server: keep-alive, Content-Length bodies, nothing else. The
// handler is called on the server's thread; it answers through the connection,
// now or later (the connection may be gone by then: hence the QPointer).
//
// Its descriptors stay bounded: one for listening, one per connection held (at most
// HttpLimits::maxConnections) and, for a moment, one for a newcomer that is refused.
class HttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const HttpRequest &, QPointer<HttpConnection>)>;

    explicit HttpServer(Handler handler, QObject *parent = nullptr);
    ~HttpServer() override;

    // Set before listen().
    void setLimits(const HttpLimits &limits) { limits_ = limits; }
    const HttpLimits &limits() const { return limits_; }

    // Listens on the address (any address of both families for QHostAddress::Any);
    // returns the port, 0 when it cannot.
    quint16 listen(const QHostAddress &address, quint16 port);

    int connectionCount() const { return connections_; }

signals:
    // A client left more than HttpLimits::maxUnsentReply of its replies untaken: its
    // next requests wait until it reads.
    void heldBack();

private:
    friend class HttpConnection;
    using Address = std::pair<quint64, quint64>;
    // The connections of one address that may be asked to make way, by tier (closing,
    // never served, served before), each queue oldest first.
    struct Group {
        int connections = 0;
        std::list<HttpConnection *> tiers[3];
    };

    void acceptReady();
    void admit(int fd, Address address);
    bool makeRoom(const Address *address);
    HttpConnection *victim(const Address *address);
    void setTier(HttpConnection *connection, int tier);
    void forget(HttpConnection *connection);
    void bury(HttpConnection *connection);
    void pauseAccepting(int retryMs);
    void resumeAccepting();
    static void refuseAtOnce(int fd);

    Handler handler_;
    HttpLimits limits_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    bool paused_ = false;
    QSocketNotifier *listenNotifier_ = nullptr;
    QTimer acceptRetry_;
    std::map<Address, Group> groups_;
    std::vector<HttpConnection *> graveyard_;  // closed, to be deleted
    int connections_ = 0;
    int evictable_ = 0;
};

}  // namespace tarnwick::gateway
