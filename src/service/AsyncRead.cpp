#include "service/AsyncRead.h"
#include <QCoreApplication>

#include "core/Settings.h"
#include "core/TextFile.h"
#include "service/NetworkErrors.h"

#include <curl/curl.h>

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <mutex>

namespace tarnwick {

// libcurl drives the transfers. A request goes out once: where libcurl would send
// it again on its own (a reused connection that closed without a reply, which a
// server that carried the request out and then failed also leaves), the transfer
// stops before the second sending and fails. Connections are kept between
// transfers only for a short while, so a request seldom meets one the server is
// about to close.
struct AsyncRead::Transfer {
    CURL *easy = nullptr;
    curl_slist *headers = nullptr;
    QString tag;
    bool toFile = false;
    QByteArray body;
    qint64 cap = 0;
    bool tooLarge = false;
    int httpStatus = 0;
    QByteArray reasonPhrase;
    bool requestSent = false;
    bool repeatStopped = false;  // libcurl was about to send the request again
};

namespace {

// A kept connection idle for longer than this is not used again: servers close
// idle connections after a few seconds, and one closing as a request goes out
// fails that request.
constexpr long kLongestIdleReuseSeconds = 2;

}  // namespace

struct AsyncRead::Socket {
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;
};

struct CurlCallbacks {
    static size_t body(char *data, size_t size, size_t count, void *user) {
        auto *t = static_cast<AsyncRead::Transfer *>(user);
        const size_t n = size * count;
        if (t->body.size() + qint64(n) > t->cap) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->body.append(data, qsizetype(n));
        return n;
    }

    // Keeps the status line of the last response (an interim "100 Continue" comes first).
    static size_t header(char *data, size_t size, size_t count, void *user) {
        auto *t = static_cast<AsyncRead::Transfer *>(user);
        const size_t n = size * count;
        const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
        if (line.startsWith("HTTP/")) {
            const QList<QByteArray> parts = line.split(' ');
            t->httpStatus = parts.size() > 1 ? parts.at(1).toInt() : 0;
            t->reasonPhrase =
                parts.size() > 2 ? line.mid(line.indexOf(' ', line.indexOf(' ') + 1) + 1) : QByteArray();
        }
        return n;
    }

    // Called before each sending of the request; a second time only when libcurl
    // is about to repeat it.
    static int beforeRequest(void *user, char *, char *, int, int) {
        auto *t = static_cast<AsyncRead::Transfer *>(user);
        if (t->requestSent) {
            t->repeatStopped = true;
            return CURL_PREREQFUNC_ABORT;
        }
        t->requestSent = true;
        return CURL_PREREQFUNC_OK;
    }

    static int socket(CURL *, curl_socket_t s, int what, void *self, void *) {
        static_cast<AsyncRead *>(self)->watchSocket(s, what);
        return 0;
    }

    static int timer(CURLM *, long timeoutMs, void *self) {
        QTimer *t = static_cast<AsyncRead *>(self)->timer_;
        if (timeoutMs < 0) {
            t->stop();
        } else {
            t->start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
        }
        return 0;
    }

    // Why a transfer failed, without its address.
    static QString failureReason(CURLcode code, const AsyncRead::Transfer &t, int timeoutMs, qint64 cap) {
        if (t.tooLarge) {
            return QCoreApplication::translate("AsyncRead", "the reply was larger than %1 bytes").arg(cap);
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
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT:
                return QCoreApplication::translate("AsyncRead", "no reply within %1 s")
                    .arg((timeoutMs + 999) / 1000);
            default:
                return networkFailureText(int(code));
        }
    }
};

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

AsyncRead::AsyncRead(QObject *parent) : QObject(parent), timer_(new QTimer(this)) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlCallbacks::socket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlCallbacks::timer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
}

AsyncRead::~AsyncRead() {
    for (Transfer *t : std::as_const(transfers_)) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        delete t;
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
    qDeleteAll(sockets_);
}

void AsyncRead::start(const QString &url, const QString &tag, bool toFile) {
    QUrl address(url, QUrl::StrictMode);
    if (!address.isValid()) {
        address = QUrl(url);
    }
    auto *t = new Transfer;
    t->tag = tag;
    t->toFile = toFile;
    t->cap = maxReplyBytes_;
    t->easy = curl_easy_init();
    t->headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    CURL *e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, address.toEncoded().constData());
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
    if (curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &CurlCallbacks::beforeRequest) == CURLE_OK) {
        curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, kLongestIdleReuseSeconds);
    } else {
        // A libcurl that cannot say before it repeats a request gets no connection
        // to repeat it on: each transfer has one of its own.
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(qMax(1, timeoutMs_)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlCallbacks::body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlCallbacks::header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    transfers_.insert(e, t);
    curl_multi_add_handle(multi_, e);
}

void AsyncRead::applySettings(const Settings &settings) {
    timeoutMs_ = settings.transferTimeoutMs;
    maxReplyBytes_ = settings.maxReplyBytes;
    codePage_ = settings.replyCodePage;
}

void AsyncRead::setDataFromURL(const QString &url) {
    dataFromUrl_ = url;
    if (!url.isEmpty()) {
        start(url, propName_, false);  // the tag is fixed when the transfer starts
    }
}

void AsyncRead::setFileFromURL(const QString &url) {
    fileFromUrl_ = url;
    if (!url.isEmpty()) {
        start(url, QStringLiteral("FileFromURL"), true);
    }
}

void AsyncRead::watchSocket(int socket, int what) {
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
            QList<QSocketNotifier *> &spare = type == QSocketNotifier::Read ? spareReaders_ : spareWriters_;
            if (!spare.isEmpty()) {
                notifier = spare.takeLast();
                notifier->setSocket(socket);
            } else {
                notifier = new QSocketNotifier(socket, type, this);
                const int event = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
                connect(
                    notifier, &QSocketNotifier::activated, this,
                    [this, event](QSocketDescriptor descriptor) { drive(int(qintptr(descriptor)), event); });
            }
        }
        if (notifier && notifier->isEnabled() != on) {
            notifier->setEnabled(on);
        }
    };
    watch(s->read, QSocketNotifier::Read, (what & CURL_POLL_IN) != 0);
    watch(s->write, QSocketNotifier::Write, (what & CURL_POLL_OUT) != 0);
}

void AsyncRead::drive(int socket, int events) {
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    // Collect the finished transfers first: their owners may start new ones, or
    // end this object, from the completion handler.
    QList<QPair<Transfer *, CURLcode>> done;
    int left = 0;
    while (CURLMsg *msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE) {
            Transfer *t = transfers_.take(msg->easy_handle);
            if (t) {
                curl_multi_remove_handle(multi_, t->easy);
                done.append({t, msg->data.result});
            }
        }
    }
    QPointer<AsyncRead> alive(this);
    for (const auto &[t, code] : done) {
        if (alive) {
            finish(t, code);
        }
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        delete t;
    }
}

void AsyncRead::finish(Transfer *t, int curlCode) {
    const auto code = CURLcode(curlCode);
    AsyncProperty prop;
    prop.PropertyName = t->tag;
    prop.HttpStatus = t->httpStatus;
    const bool ok = code == CURLE_OK && !t->tooLarge && t->httpStatus < 300;
    prop.StatusCode = ok ? AsyncProperty::kComplete : 0;
    if (!ok) {
        prop.FailureReason = CurlCallbacks::failureReason(code, *t, timeoutMs_, t->cap);
    } else if (t->toFile) {
        // Keep the bytes in a temporary file, then copy it to its destination.
        QTemporaryFile temp;
        temp.setAutoRemove(true);
        if (temp.open() && temp.write(t->body) == t->body.size() && temp.flush()) {
            prop.Value = temp.fileName().toUtf8();
            if (!destFileName_.isEmpty()) {
                // Through the checked save: a failed copy keeps the old file.
                TextFile::writeBytes(destFileName_, t->body);
            }
        }
    } else {
        prop.Value = t->body;
        dataFromUrl_ = decode(t->body, codePage_);
    }
    emit AsyncReadComplete(prop);
}

QString AsyncRead::decode(const QByteArray &bytes, const QString &codePage) {
    QString text;
    text.reserve(bytes.size());
    QStringDecoder decoder(codePage.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto first = static_cast<unsigned char>(bytes.at(i));
        if (first <= 128) {
            text += QChar(first);
            continue;
        }
        if (i + 1 >= n) {
            break;  // a lead byte without its second byte
        }
        const char pair[2] = {bytes.at(i), bytes.at(i + 1)};
        ++i;
        if (!decoder.isValid()) {
            continue;
        }
        const QString ch = decoder.decode(QByteArrayView(pair, 2));
        if (ch.isEmpty() || ch.contains(QChar::ReplacementCharacter)) {
            continue;
        }
        text += ch;
    }
    return text;
}

}  // namespace tarnwick
