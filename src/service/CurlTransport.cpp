// The plugin that carries the transfers (tarnwick-transfers.so): libcurl, driven by
// the Qt event loop. The program opens it the first time a transfer starts.
#include <curl/curl.h>
#include <errno.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <mutex>

#include "service/NetworkErrors.h"
#include "service/Transport.h"

namespace tarnwick {

namespace {

// A kept connection idle for longer than this is not used again: servers close
// idle connections after a few seconds, and one closing as a request goes out
// fails that request.
constexpr long kLongestIdleReuseSeconds = 2;

struct Transfer {
    CURL *easy = nullptr;
    curl_slist *headers = nullptr;
    TransferRequest request;
    Transfers::Done done;
    QByteArray body;
    qint64 cap = 0;
    int timeoutMs = 0;
    bool tooLarge = false;
    int httpStatus = 0;
    QByteArray reasonPhrase;
    bool requestSent = false;
    bool repeatStopped = false;  // libcurl was about to send the request again
    // The connection was closed by the server before a byte of the request was
    // written: it can go out on a new connection with certainty that it never left.
    bool closedBeforeSending = false;
    bool secondTry = false;       // this is that new connection's transfer
    bool closeAnnounced = false;  // the reply said "Connection: close"
};

size_t onBody(char *data, size_t size, size_t count, void *user) {
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (t->body.size() + qint64(n) > t->cap) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, qsizetype(n));
    return n;
}

// Keeps the status line of the last response (an interim "100 Continue" comes first).
size_t onHeader(char *data, size_t size, size_t count, void *user) {
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (line.toLower().startsWith("connection:") && line.toLower().contains("close")) {
        t->closeAnnounced = true;
    }
    if (line.startsWith("HTTP/")) {
        t->closeAnnounced = false;  // a new response: its own headers count
        const QList<QByteArray> parts = line.split(' ');
        t->httpStatus = parts.size() > 1 ? parts.at(1).toInt() : 0;
        t->reasonPhrase =
            parts.size() > 2 ? line.mid(line.indexOf(' ', line.indexOf(' ') + 1) + 1) : QByteArray();
    }
    return n;
}

// Called before each sending of the request; a second time only when libcurl is
// about to repeat it.
int beforeRequest(void *user, char *, char *, int, int) {
    auto *t = static_cast<Transfer *>(user);
    if (t->requestSent) {
        t->repeatStopped = true;
        return CURL_PREREQFUNC_ABORT;
    }
    // A kept connection the server has closed meanwhile (its end of the stream or a
    // reset waits on it): nothing is written to it.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(t->easy, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD) {
        char byte = 0;
        const ssize_t peeked = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            t->closedBeforeSending = true;
            return CURL_PREREQFUNC_ABORT;
        }
    }
    t->requestSent = true;
    return CURL_PREREQFUNC_OK;
}

// Why a transfer failed, without its address.
QString failureReason(CURLcode code, const Transfer &t) {
    if (t.tooLarge) {
        return QCoreApplication::translate("AsyncRead", "the reply was larger than %1 bytes").arg(t.cap);
    }
    if (code == CURLE_OK && t.httpStatus >= 300 && t.httpStatus < 400) {
        return QCoreApplication::translate("AsyncRead", "HTTP %1, a redirect, which is not followed")
            .arg(t.httpStatus);
    }
    if (code == CURLE_OK && t.httpStatus >= 400) {
        return QStringLiteral("HTTP %1 %2")
            .arg(t.httpStatus)
            .arg(QString::fromLatin1(t.reasonPhrase).simplified().left(60))
            .trimmed();
    }
    if (t.repeatStopped) {
        return networkFailureText(int(CURLE_GOT_NOTHING));
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return QCoreApplication::translate("AsyncRead", "no reply within %1 s")
            .arg((t.timeoutMs + 999) / 1000);
    }
    return networkFailureText(int(code));
}

class CurlTransfers : public QObject, public Transfers {
public:
    CurlTransfers() : timer_(new QTimer(this)) {
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlTransfers::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlTransfers::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
    }

    ~CurlTransfers() override {
        for (Transfer *t : std::as_const(transfers_)) {
            curl_multi_remove_handle(multi_, t->easy);
            release(t);
        }
        for (Transfer *t : std::as_const(failing_)) {
            release(t);
        }
        curl_multi_cleanup(multi_);
        qDeleteAll(sockets_);
    }

    void start(const TransferRequest &request, Done done) override {
        launch(request, std::move(done), false);
    }

    int inFlight() const override { return int(transfers_.size()); }

private:
    void launch(const TransferRequest &request, Done done, bool secondTry) {
        auto *t = new Transfer;
        t->request = request;
        t->secondTry = secondTry;
        t->done = std::move(done);
        t->cap = request.maxReplyBytes;
        t->timeoutMs = qMax(1, request.timeoutMs);
        t->easy = multi_ ? curl_easy_init() : nullptr;
        if (!t->easy) {
            failLater(t);
            return;
        }
        t->headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
        CURL *e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.constData());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Tarnwick/1.0");
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is never followed: it would repeat the request (a send goes out
        // twice) and take the password in its query to whatever host it names.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_PROXY, "");  // no proxy from the environment
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, t);
        if (curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &beforeRequest) == CURLE_OK && !secondTry &&
            !connectionPerRequest_) {
            curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, kLongestIdleReuseSeconds);
        } else {
            // After a server closed a kept connection without saying so, each request
            // has a connection of its own: none is written to one closing meanwhile.
            // A libcurl that cannot say before it repeats a request gets no connection
            // to repeat it on: each transfer has one of its own.
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        }
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t->timeoutMs));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            failLater(t);
            return;
        }
        transfers_.insert(e, t);
    }

    // What a finished transfer tells of the server's kept connections.
    void learnFrom(const Transfer &t) {
        long connects = 0;
        curl_easy_getinfo(t.easy, CURLINFO_NUM_CONNECTS, &connects);
        // A new connection where the last reply promised to keep one open, within
        // the time one is used again: the server closed it without saying so.
        const bool keptOneDied = connects > 0 && lastKeptOpen_ && sinceLastReply_.isValid() &&
                                 sinceLastReply_.elapsed() < kLongestIdleReuseSeconds * 1000;
        if (t.repeatStopped || t.closedBeforeSending || keptOneDied) {
            connectionPerRequest_ = true;
        }
        if (t.httpStatus > 0) {
            lastKeptOpen_ = !t.closeAnnounced;
            sinceLastReply_.start();
        }
    }

    struct Socket {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int onSocket(CURL *, curl_socket_t s, int what, void *self, void *) {
        static_cast<CurlTransfers *>(self)->watchSocket(s, what);
        return 0;
    }

    static int onTimer(CURLM *, long timeoutMs, void *self) {
        QTimer *t = static_cast<CurlTransfers *>(self)->timer_;
        if (timeoutMs < 0) {
            t->stop();
        } else {
            t->start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
        }
        return 0;
    }

    // libcurl could not take the transfer: nothing went out, and it fails from the
    // event loop as any other, never by waiting.
    void failLater(Transfer *t) {
        failing_.append(t);
        QTimer::singleShot(0, this, [this, t] {
            failing_.removeOne(t);
            t->done({false, 0, {}, networkFailureText(int(CURLE_FAILED_INIT))});
            release(t);
        });
    }

    static void release(Transfer *t) {
        if (t->easy) {
            curl_easy_cleanup(t->easy);
        }
        curl_slist_free_all(t->headers);
        delete t;
    }

    void watchSocket(int socket, int what) {
        if (what == CURL_POLL_REMOVE) {
            if (Socket *s = sockets_.take(socket)) {
                if (s->read) {
                    s->read->setEnabled(false);
                    spareReaders_.append(s->read);
                }
                if (s->write) {
                    s->write->setEnabled(false);
                    spareWriters_.append(s->write);
                }
                delete s;
            }
            return;
        }
        Socket *&s = sockets_[socket];
        if (!s) {
            s = new Socket;
        }
        const auto watch = [this, socket](QSocketNotifier *&notifier, QSocketNotifier::Type type, bool on) {
            if (!notifier && on) {
                QList<QSocketNotifier *> &spare =
                    type == QSocketNotifier::Read ? spareReaders_ : spareWriters_;
                if (!spare.isEmpty()) {
                    notifier = spare.takeLast();
                    notifier->setSocket(socket);
                } else {
                    notifier = new QSocketNotifier(socket, type, this);
                    const int event = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
                    connect(notifier, &QSocketNotifier::activated, this,
                            [this, event](QSocketDescriptor descriptor) {
                                drive(int(qintptr(descriptor)), event);
                            });
                }
            }
            if (notifier && notifier->isEnabled() != on) {
                notifier->setEnabled(on);
            }
        };
        watch(s->read, QSocketNotifier::Read, (what & CURL_POLL_IN) != 0);
        watch(s->write, QSocketNotifier::Write, (what & CURL_POLL_OUT) != 0);
    }

    void drive(int socket, int events) {
        int running = 0;
        curl_multi_socket_action(multi_, socket, events, &running);
        // Collect the finished transfers first: their owners may start new ones, or
        // end this object, when told.
        QList<QPair<Transfer *, CURLcode>> finished;
        int left = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE) {
                if (Transfer *t = transfers_.take(msg->easy_handle)) {
                    curl_multi_remove_handle(multi_, t->easy);
                    finished.append({t, msg->data.result});
                }
            }
        }
        QPointer<CurlTransfers> alive(this);
        for (const auto &[t, code] : finished) {
            if (alive) {
                learnFrom(*t);
            }
            if (alive && t->closedBeforeSending && !t->secondTry) {
                // Not a byte of it left: it goes once more, on a new connection.
                launch(t->request, std::move(t->done), true);
                release(t);
                continue;
            }
            if (alive) {
                TransferResult result;
                result.httpStatus = t->httpStatus;
                result.complete = code == CURLE_OK && !t->tooLarge && t->httpStatus < 300;
                if (result.complete) {
                    result.body = std::move(t->body);
                } else {
                    result.failureReason = failureReason(code, *t);
                }
                t->done(result);
            }
            release(t);
        }
    }

    CURLM *multi_ = nullptr;
    QTimer *timer_ = nullptr;
    bool connectionPerRequest_ = false;  // the server closes kept connections unannounced
    bool lastKeptOpen_ = false;          // the last reply left its connection open
    QElapsedTimer sinceLastReply_;
    QHash<CURL *, Transfer *> transfers_;
    QHash<int, Socket *> sockets_;
    QList<Transfer *> failing_;  // transfers libcurl did not take, failing at the next turn
    // Notifiers of closed connections, disabled, for the next connections: making
    // and deleting two a request would wake the event loop up four more times.
    QList<QSocketNotifier *> spareReaders_;
    QList<QSocketNotifier *> spareWriters_;
};

}  // namespace

class CurlTransport : public QObject, public Transport {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickTransport_iid)
    Q_INTERFACES(tarnwick::Transport)

public:
    CurlTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    std::unique_ptr<Transfers> newTransfers() override { return std::make_unique<CurlTransfers>(); }
};

}  // namespace tarnwick

#include "CurlTransport.moc"
