/*
 * Answers the HTTP requests of an SMS client and a registration form from the account database,
 * with faults and delays mixed in as the options say. handleRequest() counts a request, draws its
 * fault and passes it, at once or after the delay, to carryOut(). Fixed pages are answered there;
 * database work goes to a pool of workers, and on to the hashers when a password must be derived.
 * The result returns to the gateway's thread through a queued call to finish(), which replies and
 * starts the next delayed request. Counters, faults and turns belong to that thread; the password
 * digests are shared under a lock.
 */
#include "Gateway.h"

#include "FormFields.h"
#include "Pages.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QMetaMethod>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace tarnwick::gateway {

namespace {

const QString kLogin = QStringLiteral("/meridel/php/sms_logon.php");
const QString kSend = QStringLiteral("/meridel/php/sendsmsenu.php");
const QString kCreditUpdate = QStringLiteral("/meridel/php/creditupdate.php");
const QString kCountry = QStringLiteral("/meridel/php/get_country2.php");
const QString kDeliveredLog = QStringLiteral("/meridel/php/login_e1.php");
const QString kLogout = QStringLiteral("/meridel/php/logout_e1.php");
const QString kRegister = QStringLiteral("/meridel/register.htm");
const QString kRegisterNew = QStringLiteral("/meridel/smsregister_new.htm");
const QString kRegisterSubmit = QStringLiteral("/meridel/php/smsregister.php");

const QByteArray kPlain = QByteArrayLiteral("text/plain; charset=utf-8");
const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");

constexpr int kMinimumFormPassword = 4;
constexpr int kLoggedValueLength = 60;
constexpr int kLoggedReplyLength = 100;

// Control characters (a NUL would end the line where C strings print it) as \xNN.
QString escapeControls(const QString &text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // The C0 range, DEL and the C1 range. All lie below 0x100, so two hex digits are enough:
        // an escape character comes out as \x1b.
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0)) {
            escaped += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Keeps a log line on one line and short.
QString oneLine(QString text, int limit) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]+"));
    text.truncate(4 * limit);  // a value may be megabytes long
    text.replace(blanks, QStringLiteral(" "));
    // Runs after the blanks are folded, so a tab or line break is a space by now and is not
    // written as \x09 or \x0a.
    text = escapeControls(text);
    text = text.trimmed();
    if (text.size() > limit) {
        text = text.left(limit) + QStringLiteral("...");
    }
    return text;
}

// A reply body as a log summary: line breaks as " / ", without tags.
QString tagFree(const QByteArray &body) {
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = QString::fromUtf8(body);
    // Line breaks are replaced before the tags go, or they would vanish with them and "Sent 2 SMS"
    // would run into "Credit left 3".
    text.replace(lineBreak, QStringLiteral(" / "));
    text.remove(tag);
    return oneLine(text, kLoggedReplyLength);
}

constexpr int kMaxRefusedDigests = 4096;

bool hasControlCharacter(const QString &text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return true;
        }
    }
    return false;
}

// Stops at the first comma that goes past the limit: for "a,b,c,d" and a limit of 2 it returns 3
// at the second comma. The result is therefore exact only up to stopAbove. Text without a comma
// counts as one item, even when it is empty.
int itemCount(const QString &to, int stopAbove) {
    int count = 1;
    for (const QChar c : to) {
        if (c == QLatin1Char(',') && ++count > stopAbove) {
            break;
        }
    }
    return count;
}

}  // namespace

namespace {

// The database connection of a worker thread, and the gateway it belongs to.
struct ThreadStore {
    const void *owner = nullptr;
    std::unique_ptr<AccountStore> store;
};

ThreadStore &threadStore() {
    thread_local ThreadStore store;
    return store;
}

// Closes the connection of every thread of the pool, each on its own thread: every
// thread takes one closing task and holds on to it until all have closed, so no
// thread can take two.
void closeThreadStores(QThreadPool &pool) {
    pool.waitForDone();
    const int threads = pool.maxThreadCount();
    QSemaphore closed;
    QSemaphore release;
    // One task per permitted thread. closed reaches the full count only when all of them run at
    // the same time, so nothing else may be started on the pool meanwhile.
    for (int i = 0; i < threads; ++i) {
        pool.start([&closed, &release] {
            threadStore() = ThreadStore();
            closed.release();
            release.acquire();
        });
    }
    closed.acquire(threads);
    release.release(threads);
    // The tasks refer to the two semaphores on this stack, so they must have returned before this
    // function does.
    pool.waitForDone();
}

}  // namespace

struct Gateway::Incoming {
    QString method;
    QString path;
    QByteArray rawQuery;
    QByteArray body;
    QUrlQuery query;  // as sent; made only for those who listen to the signals
    // Read from rawQuery (and the form body of a POST) by withFields(): on a worker
    // when the request goes to one, so a huge query does not hold up this thread.
    quint64 sequence = 0;  // arrival order
    bool hasFields = false;
    FormFields fields;
    QString loggedQuery;
};

// Returns the same object when the fields are there already, so a request that moves from a worker
// to a hasher is decoded once. Otherwise it fills a copy and leaves the shared object as it was,
// since other threads may hold it.
std::shared_ptr<const Gateway::Incoming> Gateway::withFields(const std::shared_ptr<const Incoming> &in) {
    if (in->hasFields) {
        return in;
    }
    auto read = std::make_shared<Incoming>(*in);
    // The registration form comes from a browser, where "+" stands for a blank; every
    // other request comes from the desktop client, which sends a plus sign as "%2B".
    // Each item is decoded on its own, so a malformed escape spoils only its own field.
    const bool fromForm = read->path == kRegisterSubmit;
    const FormFields::Plus plus = fromForm ? FormFields::Plus::Blank : FormFields::Plus::Literal;
    read->fields = FormFields::parse(read->rawQuery, plus);
    // Query items come before body items and value() takes the first match, so the query wins when
    // both name a field. An empty query leaves a leading "&", whose empty item parse() skips.
    if (fromForm && read->method == QLatin1String("POST")) {
        read->fields = FormFields::parse(read->rawQuery + '&' + read->body, FormFields::Plus::Blank);
    }
    QStringList logged;
    for (const auto &[key, value] : read->fields.items()) {
        logged.append(
            oneLine(key, kLoggedValueLength) + QLatin1Char('=') +
            (key == QLatin1String("pwd") ? QStringLiteral("***") : oneLine(value, kLoggedValueLength)));
    }
    read->loggedQuery = logged.join(QLatin1Char(' '));
    read->hasFields = true;
    return read;
}

// Built from brace lists in many places, which fill the members by position: a new member anywhere
// but at the end would shift those values.
struct Gateway::Reply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QString summary;  // for the log; empty: made from the body
    // True marks a request that still needs a hasher, not an answer; runOnWorker() tests it and
    // runs the request again.
    bool needsHashing = false;
    QList<std::pair<QByteArray, QByteArray>> headers;

    static Reply text(const QString &text) { return {200, kPlain, text.toUtf8(), {}, false, {}}; }
    static Reply html(QByteArray page, const QString &summary, int status = 200) {
        return {status, kHtml, std::move(page), summary, false, {}};
    }
};

// What a request's work is given on its worker thread.
class Gateway::Worker {
public:
    Worker(AccountStore &store, bool mayHash) : store(store), mayHash(mayHash) {}
    AccountStore &store;
    const bool mayHash;
};

Gateway::Gateway(const GatewayOptions &options, QObject *parent)
    : QObject(parent), options_(options), faults_(options.seed) {
    // Key for the digests in authenticate(): 32 bytes, filled as 8 words of 4. It is drawn anew
    // for each gateway, so a digest means nothing to another one.
    verifiedKey_.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(verifiedKey_.data()),
                                          verifiedKey_.size() / sizeof(quint32));
    // An early return here or below leaves workers_ unset, so isReady() stays false and error_
    // holds the reason.
    if (!validOptions()) {
        return;
    }
    databasePath_ = options_.databasePath;
    if (databasePath_.isEmpty() || databasePath_ == QLatin1String(":memory:")) {
        // The workers each need a connection of their own to the same database.
        privateFolder_ = std::make_unique<QTemporaryDir>();
        if (!privateFolder_->isValid()) {
            error_ = QStringLiteral("cannot make a folder for the private database: %1")
                         .arg(privateFolder_->errorString());
            return;
        }
        databasePath_ = privateFolder_->filePath(QStringLiteral("gateway.sqlite"));
    }
    // Opened before the pools exist, so the tables are there before a worker connects. This store
    // also serves the public account calls, which therefore belong on the gateway's own thread.
    store_ = std::make_unique<AccountStore>(databasePath_);
    if (!store_->isOpen()) {
        error_ = QStringLiteral("cannot open the database %1: %2").arg(databasePath_, store_->errorString());
        return;
    }
    // With 8 cores this gives 8 workers and 4 hashers; with 1 core, 4 workers and 1 hasher.
    const int cores = qMax(2, QThread::idealThreadCount());
    workers_ = std::make_unique<QThreadPool>();
    workers_->setMaxThreadCount(qMax(4, cores));
    workers_->setExpiryTimeout(-1);  // threads keep their database connections
    hashers_ = std::make_unique<QThreadPool>();
    hashers_->setMaxThreadCount(qMax(1, cores / 2));
    hashers_->setExpiryTimeout(-1);
}

Gateway::~Gateway() {
    // The connections go first, so no reply is written into a gateway half gone;
    // then the workers finish (quick work may hand over to the hashers) and their
    // threads end, closing their database connections.
    server_.reset();
    if (workers_) {
        // Workers first: one of them may still start a task on the hashers, while a hasher starts
        // none on the workers. Results still queued for this object are discarded with it.
        workers_->waitForDone();
        closeThreadStores(*workers_);
        closeThreadStores(*hashers_);
        workers_.reset();
        hashers_.reset();
    }
    store_.reset();
}

bool Gateway::validOptions() {
    const auto isRate = [](double rate) { return rate >= 0.0 && rate <= 1.0; };
    if (options_.delayMs < 0) {
        error_ = QStringLiteral("the delay cannot be negative");
    } else if (!isRate(options_.failRate) || !isRate(options_.dropRate) || !isRate(options_.garbageRate) ||
               !isRate(options_.dropAfterStoreRate)) {
        error_ = QStringLiteral("a fault rate must lie between 0 and 1");
    } else if (options_.failRate + options_.dropRate + options_.garbageRate + options_.dropAfterStoreRate >
               1.0 + 1e-9) {
        // The four rates split the range of a single draw from 0 to 1, so a sum above 1 would cut
        // the last ones short. The 1e-9 allows for rounding when the rates add up to 1.
        error_ = QStringLiteral("the fault rates together cannot exceed 1");
    } else if (options_.registrationCredits < 0) {
        error_ = QStringLiteral("the registration credits cannot be negative");
    } else if (options_.passwordIterations < 1) {
        error_ = QStringLiteral("the password iterations must be at least 1");
    } else if (hasControlCharacter(options_.country)) {
        error_ = QStringLiteral("the country must be one line, without control characters");
    }
    return error_.isEmpty();
}

bool Gateway::isReady() const {
    return store_ && store_->isOpen() && workers_;
}

quint16 Gateway::listen(const QHostAddress &address, quint16 port) {
    if (!isReady()) {
        return 0;
    }
    if (!server_) {
        server_ = std::make_unique<HttpServer>(
            [this](const HttpRequest &request, QPointer<HttpConnection> connection) {
                handleRequest(request, connection);
            });
    }
    const quint16 bound = server_->listen(address, port);
    if (bound == 0) {
        error_ = QStringLiteral("cannot listen on %1 port %2").arg(address.toString()).arg(port);
        return 0;
    }
    port_ = bound;
    return bound;
}

QString Gateway::accountProblem(const QString &email, const QString &password, int credits,
                                const QString &country) {
    // The login reply carries the e-mail and the country between "*" and "%" marks,
    // on one line, so neither may hold them.
    static const QRegularExpression badEmailChar(QStringLiteral("[\\s*%]"));
    if (!email.contains(QLatin1Char('@')) || email.contains(badEmailChar) || hasControlCharacter(email)) {
        return QStringLiteral("The e-mail address is not valid.");
    }
    if (password.isEmpty()) {
        return QStringLiteral("The password is empty.");
    }
    if (credits < 0) {
        return QStringLiteral("The credits cannot be negative.");
    }
    if (country.contains(QLatin1Char('*')) || country.contains(QLatin1Char('%'))) {
        return QStringLiteral("The country cannot contain \"*\" or \"%\".");
    }
    if (hasControlCharacter(country)) {
        return QStringLiteral("The country cannot contain a line break or another control character.");
    }
    return {};
}

bool Gateway::addAccount(const QString &email, const QString &password, int credits, const QString &country) {
    if (!isReady() || !accountProblem(email, password, credits, country).isEmpty()) {
        return false;
    }
    // Derives on the calling thread, which waits for it. The minimum length of the registration
    // form does not apply here.
    const PasswordHash hash = PasswordHash::derive(password, options_.passwordIterations);
    return store_->addAccount(email, hash, credits, country) == AccountStore::AddResult::Added;
}

bool Gateway::hasAccount(const QString &email) const {
    return isReady() && store_->account(email).has_value();
}

// -1 stands for an unknown account or a gateway that is not ready, as 0 is a real balance.
int Gateway::credits(const QString &email) const {
    const auto account = isReady() ? store_->account(email) : std::nullopt;
    return account ? account->credits : -1;
}

bool Gateway::setCredits(const QString &email, int credits) {
    const auto account = isReady() ? store_->account(email) : std::nullopt;
    return account && store_->setCredits(account->id, credits);
}

QString Gateway::accountCountry(const QString &email) const {
    const auto account = isReady() ? store_->account(email) : std::nullopt;
    return account ? account->country : QString();
}

QList<StoredMessage> Gateway::messages(const QString &email) const {
    const auto account = isReady() ? store_->account(email) : std::nullopt;
    return account ? store_->messages(account->id, AccountStore::Order::OldestFirst) : QList<StoredMessage>();
}

// Counts are taken in handleRequest() before the fault is chosen, so dropped and failed requests
// are included. The path is the decoded one, without the query.
int Gateway::requestCount(const QString &path) const {
    return path.isEmpty() ? totalRequests_ : requestCounts_.value(path);
}

AccountStore &Gateway::workerStore() {
    // Each worker thread has one connection, opened at its first request and closed
    // with the gateway.
    ThreadStore &mine = threadStore();
    if (!mine.store || mine.owner != this) {
        mine.store = std::make_unique<AccountStore>(databasePath_);
        mine.owner = this;
    }
    return *mine.store;
}

// Works in three steps: look up the account, compare a quick digest with the remembered ones, and
// run the slow derivation only if mayHash permits. On a worker, a password without a remembered
// digest ends in NeedsHashing. The lookup fills account, so it can hold a value even when the
// result is Refused.
Gateway::Auth Gateway::authenticate(AccountStore &store, const QString &email, const QString &password,
                                    bool mayHash, std::optional<Account> &account) {
    if (email.isEmpty() || password.isEmpty()) {
        return Auth::Refused;
    }
    account = store.account(email);
    if (!account) {
        return Auth::Refused;
    }
    // The stored key is part of the digest: a changed password cannot match an old entry.
    const QByteArray digest = QMessageAuthenticationCode::hash(
        QByteArray::number(account->id) + '\0' + account->password.key + password.toUtf8(), verifiedKey_,
        QCryptographicHash::Sha256);
    {
        const QMutexLocker lock(&verifiedLock_);
        // An account without an entry yields an empty array, which cannot equal a 32-byte digest.
        if (verified_.value(account->id) == digest) {
            return Auth::Accepted;
        }
        if (refused_.contains(digest)) {
            return Auth::Refused;
        }
    }
    if (!mayHash) {
        return Auth::NeedsHashing;
    }
    // Runs outside the lock, so other threads can check digests while this one derives. Two
    // threads may derive the same password at once; both then store the same result.
    const bool matches = account->password.matches(password);
    const QMutexLocker lock(&verifiedLock_);
    if (matches) {
        verified_.insert(account->id, digest);
        return Auth::Accepted;
    }
    // The set is emptied whole once it holds 4096 digests. That bounds its memory; a wrong
    // password seen before then costs one more derivation.
    if (refused_.size() >= kMaxRefusedDigests) {
        refused_.clear();
    }
    refused_.insert(digest);
    return Auth::Refused;
}

// Needs the fields read by withFields(), or the query part is missing. All four values go into one
// arg() call, so a "%1" inside a path or value is not taken for a place to fill.
QString Gateway::logHead(const Incoming &in) const {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")), escapeControls(in.method),
             escapeControls(in.path), in.loggedQuery)
        .trimmed();
}

void Gateway::handleRequest(const HttpRequest &request, QPointer<HttpConnection> connection) {
    auto in = std::make_shared<Incoming>();
    // Numbers have no gaps: delayed requests run in this order, and a number that did not finish
    // its turn would hold up all later ones.
    in->sequence = nextArrival_++;
    in->method = QString::fromLatin1(request.method);
    // Only the first "?" separates: "/a?b?c" has the path "/a" and the query "b?c". The query
    // stays raw until withFields(), where the meaning of "+" is known.
    const qsizetype mark = request.target.indexOf('?');
    const QByteArray rawPath = mark < 0 ? request.target : request.target.left(mark);
    in->rawQuery = mark < 0 ? QByteArray() : request.target.mid(mark + 1);
    in->body = request.body;
    in->path = QUrl::fromPercentEncoding(rawPath);
    if (isSignalConnected(QMetaMethod::fromSignal(&Gateway::requestReceived)) ||
        isSignalConnected(QMetaMethod::fromSignal(&Gateway::replySent))) {
        in->query = QUrlQuery(QString::fromUtf8(in->rawQuery));
    }

    ++totalRequests_;
    ++requestCounts_[in->path];
    emit requestReceived(in->path, in->query);

    // One draw per request, in arrival order, so a seed replays the same faults
    // whatever the workers do.
    const double draw = faults_.generateDouble();
    Fault fault = Fault::None;
    Reply garbageReply;
    // The rates lie end to end on the range of the draw. With failRate 0.1, dropRate 0.2 and
    // garbageRate 0.3, a draw of 0.05 fails, 0.25 drops and 0.5 gives garbage; 0.7 passes unless a
    // drop after store covers it.
    if (draw < options_.failRate) {
        fault = Fault::Fail;
    } else if (draw < options_.failRate + options_.dropRate) {
        fault = Fault::Drop;
    } else if (draw < options_.failRate + options_.dropRate + options_.garbageRate) {
        fault = Fault::Garbage;
        // Made now and not when the reply is due, because it draws from faults_ too: a later draw
        // would make the sequence depend on timing.
        garbageReply = garbage();
    } else if (draw < options_.failRate + options_.dropRate + options_.garbageRate +
                          options_.dropAfterStoreRate &&
               in->path == kSend) {
        fault = Fault::DropAfterStore;
    }

    if (options_.delayMs > 0) {
        // Timers with the same delay need not end in order of arrival, so startInTurn() orders
        // them by sequence. With this as context, a timer does not fire once the gateway is gone.
        QTimer::singleShot(options_.delayMs, this, [this, in, fault, garbageReply, connection] {
            startInTurn(in->sequence, [this, in, fault, garbageReply, connection] {
                carryOut(in, fault, garbageReply, connection);
            });
        });
    } else {
        carryOut(in, fault, garbageReply, connection);
    }
}

// Runs on the gateway's thread and leads each request to one finish() or, for a client that left,
// one turnDone(). A way out without either would stall the delayed requests behind it.
void Gateway::carryOut(const std::shared_ptr<const Incoming> &arrived, Fault fault, const Reply &garbageReply,
                       QPointer<HttpConnection> connection) {
    // serveAtOnce() looks only at the path and method of a request, so it can be asked before the
    // fields are read.
    const bool atOnce = serveAtOnce(*arrived).has_value();
    // A client that left while its request waited out the delay does not have it carried out.
    const bool wanted = connection && connection->isConnected() && !connection->leftAfterRequest();
    if (!atOnce && fault == Fault::None && wanted) {
        runOnWorker(arrived, fault, connection, arrived->path == kRegisterSubmit);
        return;
    }
    const std::shared_ptr<const Incoming> in = withFields(arrived);
    if (!wanted) {
        // The client gave up while the reply was delayed; the request is not carried out.
        emit logLine(logHead(*in) + QStringLiteral(" -> not served: the client closed the connection"));
        emit replySent(in->path, in->query, 0);
        turnDone();
        return;
    }
    switch (fault) {
        // Fail, Drop and Garbage end the request before a handler runs, so no message is stored
        // and no credit deducted.
        case Fault::Fail:
            finish(*in, fault,
                   {500,
                    kPlain,
                    QByteArrayLiteral("Internal Server Error"),
                    QStringLiteral("injected failure"),
                    false,
                    {}},
                   connection);
            return;
        case Fault::Drop:
            finish(*in, fault, {}, connection);
            return;
        case Fault::Garbage:
            finish(*in, fault, garbageReply, connection);
            return;
        case Fault::None:
        // Carried out like a request without a fault; answer() then closes the connection, so the
        // client gets no word that its send was stored.
        case Fault::DropAfterStore:
            break;
    }
    if (std::optional<Reply> reply = serveAtOnce(*in)) {
        finish(*in, fault, *reply, connection);
        return;
    }
    runOnWorker(in, fault, connection, in->path == kRegisterSubmit);
}

// mayHash chooses the pool. A registration starts on the hashers because it derives a key; other
// requests start on the workers and move only when their password has no remembered digest.
void Gateway::runOnWorker(const std::shared_ptr<const Incoming> &in, Fault fault,
                          QPointer<HttpConnection> connection, bool mayHash) {
    QThreadPool *pool = mayHash ? hashers_.get() : workers_.get();
    pool->start([this, arrived = in, fault, connection, mayHash] {
        const std::shared_ptr<const Incoming> in = withFields(arrived);
        Worker worker(workerStore(), mayHash);
        // May run twice for one request, but that cannot send twice: signIn() asks for a hasher
        // before a handler writes, and with mayHash true authenticate() does not ask again.
        const Reply reply = serve(*in, worker);
        if (reply.needsHashing) {
            // The password is not one verified before: its check waits for a hasher,
            // leaving this thread to the requests that need no hashing.
            runOnWorker(in, fault, connection, true);
            return;
        }
        // Brings the result back to the gateway's thread, where the connection and the turn state
        // are handled. The captures are copies, and the connection pointer turns null if its
        // object is deleted meanwhile.
        QMetaObject::invokeMethod(
            this, [this, in, fault, reply, connection] { finish(*in, fault, reply, connection); },
            Qt::QueuedConnection);
    });
}

void Gateway::startInTurn(quint64 sequence, const std::function<void()> &start) {
    if (options_.delayMs == 0) {
        start();
        return;
    }
    // While replies are delayed, the requests whose delay is over are carried out one
    // after the other in the order they came, so what one does (a send) is there for
    // the next (a credit update), and the replies leave in that order.
    held_.insert(sequence, start);
    // A start that finishes at once calls turnDone() from inside the loop below. With pumping_
    // set, that only advances nextTurn_ and the loop goes on, so quick requests in a row do not
    // nest their calls.
    if (pumping_) {
        return;
    }
    pumping_ = true;
    // With nextTurn_ at 4 and requests 5 and 6 held, nothing runs until 4 is inserted; then 4, 5
    // and 6 follow. A request handed to a worker leaves inTurn_ true, which ends the loop until
    // its turnDone().
    while (!inTurn_ && !held_.isEmpty() && held_.firstKey() == nextTurn_) {
        inTurn_ = true;
        held_.take(nextTurn_)();
    }
    pumping_ = false;
}

// Must be called once for each delayed request, whatever its outcome: a missing call stalls the
// queue, and a second one would let two requests overlap.
void Gateway::turnDone() {
    if (options_.delayMs == 0) {
        return;
    }
    inTurn_ = false;
    ++nextTurn_;
    if (!pumping_ && !held_.isEmpty()) {
        const quint64 next = held_.firstKey();
        // The entry is taken and put back only to enter the loop of startInTurn(). If its number
        // is not due yet, it stays held until the missing one arrives.
        startInTurn(next, held_.take(next));
    }
}

void Gateway::finish(const Incoming &in, Fault fault, const Reply &reply,
                     QPointer<HttpConnection> connection) {
    // The reply goes out before the next turn begins; otherwise a quick later request could answer
    // first.
    answer(in, fault, reply, connection);
    turnDone();
}

void Gateway::answer(const Incoming &in, Fault fault, const Reply &reply,
                     QPointer<HttpConnection> connection) {
    const QString head = logHead(in);
    // What a handler stored stays stored: a send whose client has left keeps its messages and its
    // deduction. Status 0 in replySent means that no reply was sent.
    if (!connection || !connection->isConnected()) {
        emit logLine(head + QStringLiteral(" -> the client closed the connection before the reply"));
        emit replySent(in.path, in.query, 0);
        return;
    }
    const QString summary = reply.summary.isEmpty() ? tagFree(reply.body) : reply.summary;
    if (fault == Fault::Drop || fault == Fault::DropAfterStore) {
        connection->drop();
        emit logLine(head + (fault == Fault::DropAfterStore
                                 ? QStringLiteral(" -> served (%1), then the connection closed without a "
                                                  "reply (injected drop after store)")
                                       .arg(summary)
                                 : QStringLiteral(" -> connection closed without a reply (injected drop)")));
        emit replySent(in.path, in.query, 0);
        return;
    }
    QList<std::pair<QByteArray, QByteArray>> headers = reply.headers;
    // Keeps caches from answering a later credit query with an old balance.
    headers.emplaceBack("Cache-Control", "no-store");
    connection->reply(reply.status, reply.contentType, reply.body, headers);
    emit logLine(head + QStringLiteral(" -> %1 %2").arg(reply.status).arg(summary));
    emit replySent(in.path, in.query, reply.status);
}

Gateway::Reply Gateway::garbage() {
    // Bytes 128..255 only, the first one at least 129: nothing a client could mistake
    // for a refusal, a credit count or a country.
    const int size = 8 + int(faults_.bounded(57));
    QByteArray bytes(size, '\0');
    bytes[0] = char(129 + faults_.bounded(127));
    for (int i = 1; i < size; ++i) {
        bytes[i] = char(128 + faults_.bounded(128));
    }
    return {200,   QByteArrayLiteral("text/plain"),
            bytes, QStringLiteral("%1 bytes of garbage (injected)").arg(size),
            false, {}};
}

// Answers what needs neither the database nor the fields; nullopt means that a worker must serve
// the request. carryOut() can call it twice for one request, so it must stay free of side effects.
std::optional<Gateway::Reply> Gateway::serveAtOnce(const Incoming &in) {
    if (in.path == kCountry) {
        return Reply::text(options_.country);
    }
    if (in.path == kLogout) {
        return Reply::html(pages::loggedOut(), QStringLiteral("log-out page"));
    }
    if (in.path == kRegister || in.path == kRegisterNew) {
        return Reply::html(
            pages::registration(in.path == kRegisterNew, options_.country, options_.registrationCredits),
            QStringLiteral("registration page"));
    }
    if (in.path == kRegisterSubmit && in.method != QLatin1String("POST")) {
        // An account is made only by sending the form, never by following a link.
        Reply reply = Reply::html(pages::registrationRefused(QStringLiteral(
                                      "Please fill in the registration form and send it with its button.")),
                                  QStringLiteral("registration refused: not a POST"), 405);
        reply.headers.emplaceBack("Allow", "POST");
        return reply;
    }
    if (in.path == QLatin1String("/") || in.path == QLatin1String("/meridel") ||
        in.path == QLatin1String("/meridel/")) {
        return Reply::html(pages::index(), QStringLiteral("index page"));
    }
    // A path listed here also needs a branch in serve(), whose last line takes whatever remains
    // for a registration.
    if (in.path != kLogin && in.path != kSend && in.path != kCreditUpdate && in.path != kDeliveredLog &&
        in.path != kRegisterSubmit) {
        return Reply::html(pages::notFound(in.path), QStringLiteral("not found"), 404);
    }
    return std::nullopt;
}

Gateway::Reply Gateway::serve(const Incoming &in, Worker &worker) {
    if (in.path == kLogin) {
        return login(in, worker);
    }
    if (in.path == kSend) {
        return send(in, worker);
    }
    if (in.path == kCreditUpdate) {
        return creditUpdate(in, worker);
    }
    if (in.path == kDeliveredLog) {
        return deliveredLog(in, worker);
    }
    return registerAccount(in, worker);
}

// nullopt means signed in, with account filled. Otherwise the handler must return the reply at
// once and unchanged: it is either the refusal the handler passed in or the needsHashing mark, and
// nothing may be stored before it.
std::optional<Gateway::Reply> Gateway::signIn(const Incoming &in, Worker &worker,
                                              std::optional<Account> &account, const Reply &refusal) {
    switch (authenticate(worker.store, in.fields.value(QStringLiteral("email")),
                         in.fields.value(QStringLiteral("pwd")), worker.mayHash, account)) {
        case Auth::NeedsHashing:
            return Reply{200, {}, {}, {}, true, {}};
        case Auth::Refused:
            return refusal;
        case Auth::Accepted:
            break;
    }
    return std::nullopt;
}

// For 25 credits and the country Norway the reply is "OK*25*..", the e-mail address, then
// "%..Norway%". The client skips the two dots after the "%".
Gateway::Reply Gateway::login(const Incoming &in, Worker &worker) {
    std::optional<Account> account;
    if (std::optional<Reply> ended =
            signIn(in, worker, account, Reply::text(QStringLiteral("-Invalid email or password")))) {
        return *ended;
    }
    // The client reads the credits between the first two "*" and the country from the
    // third character after the "%" up to the next "%".
    return Reply::text(QStringLiteral("OK*") + QString::number(account->credits) + QStringLiteral("*..") +
                       account->email + QStringLiteral("%..") + account->country + QStringLiteral("%"));
}

Gateway::Reply Gateway::send(const Incoming &in, Worker &worker) {
    // What the request lacks or overdoes is refused before the password costs anything.
    const QString program = in.fields.value(QStringLiteral("pgm"));
    const QString text = in.fields.value(QStringLiteral("text"));
    const QString to = in.fields.value(QStringLiteral("to"));
    if (program.trimmed().isEmpty()) {
        return Reply::text(QStringLiteral("-No program name given"));
    }
    if (text.isEmpty()) {
        return Reply::text(QStringLiteral("-No text given"));
    }
    if (to.trimmed().isEmpty()) {
        return Reply::text(QStringLiteral("-No phone number given"));
    }
    // One credit per number, and the numbers are counted as the client counts them:
    // the commas plus one, so an empty item costs a credit like any other.
    if (itemCount(to, kMaxNumbers) > kMaxNumbers) {
        return Reply::text(QStringLiteral("-Too many numbers: at most %1 in one request").arg(kMaxNumbers));
    }
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (text.size() > kMaxTextLength) {
        return Reply::text(
            QStringLiteral("-The text is too long: at most %1 characters").arg(kMaxTextLength));
    }
    std::optional<Account> account;
    if (std::optional<Reply> ended =
            signIn(in, worker, account, Reply::text(QStringLiteral("-Invalid email or password")))) {
        return *ended;
    }
    // split() keeps empty items, so the list is as long as itemCount() said: "12,,34" gives three
    // numbers, one of them empty, and costs three credits.
    QStringList numbers = to.split(QLatin1Char(','));
    for (QString &number : numbers) {
        number = number.trimmed();
    }
    const bool unicode = in.fields.value(QStringLiteral("unicode")).trimmed() == QLatin1String("1");
    const AccountStore::SendResult result =
        worker.store.send(account->id, numbers, text, unicode, program, QDateTime::currentDateTimeUtc());
    // Tested before sent, which is false in both cases: a database failure gives status 500, too
    // little credit an ordinary page.
    if (result.failed) {
        Reply reply = Reply::text(QStringLiteral("-Service error, nothing was sent"));
        reply.status = 500;
        return reply;
    }
    if (!result.sent) {
        return {200,
                kHtml,
                QStringLiteral("Sorry, your credit is not enough to send %1 SMS<br>Credit left %2")
                    .arg(numbers.size())
                    .arg(result.creditsLeft)
                    .toUtf8(),
                {},
                false,
                {}};
    }
    const QString done =
        options_.sendReply.isEmpty()
            ? QStringLiteral("Sent %1 SMS<br>Credit left %2").arg(numbers.size()).arg(result.creditsLeft)
            : options_.sendReply;
    return {200, kHtml, done.toUtf8(), {}, false, {}};
}

Gateway::Reply Gateway::creditUpdate(const Incoming &in, Worker &worker) {
    // The credit update carries no password; an unknown address simply has no credits.
    const auto account = worker.store.account(in.fields.value(QStringLiteral("email")));
    return Reply::text(QString::number(account ? account->credits : 0));
}

Gateway::Reply Gateway::deliveredLog(const Incoming &in, Worker &worker) {
    std::optional<Account> account;
    if (std::optional<Reply> ended =
            signIn(in, worker, account,
                   Reply::html(pages::loginRefused(), QStringLiteral("delivered log refused")))) {
        return *ended;
    }
    const auto list = worker.store.messages(account->id, AccountStore::Order::NewestFirst);
    return Reply::html(pages::deliveredLog(account->email, account->credits, list),
                       QStringLiteral("delivered log, %1 messages").arg(list.size()));
}

Gateway::Reply Gateway::registerAccount(const Incoming &in, Worker &worker) {
    // The e-mail address and the country lose the blanks around them; the password is kept exactly
    // as typed.
    const QString email = in.fields.value(QStringLiteral("email")).trimmed();
    const QString password = in.fields.value(QStringLiteral("pwd"));
    QString country = in.fields.value(QStringLiteral("country")).trimmed();
    if (country.isEmpty()) {
        country = options_.country;
    }
    QString problem = accountProblem(email, password, options_.registrationCredits, country);
    if (problem.isEmpty() && password.size() < kMinimumFormPassword) {
        problem = QStringLiteral("The password needs at least %1 characters.").arg(kMinimumFormPassword);
    }
    // Asked before the derivation to save its cost. Two forms with the same address can both pass
    // here; the database then refuses the second insert, and the Exists branch below gives the
    // same answer.
    if (problem.isEmpty() && worker.store.account(email)) {
        problem = QStringLiteral("An account with this e-mail address exists already.");
    }
    if (!problem.isEmpty()) {
        return Reply::html(pages::registrationRefused(problem),
                           QStringLiteral("registration refused: ") + problem);
    }
    const PasswordHash hash = PasswordHash::derive(password, options_.passwordIterations);
    switch (worker.store.addAccount(email, hash, options_.registrationCredits, country)) {
        case AccountStore::AddResult::Added:
            break;
        case AccountStore::AddResult::Exists: {
            const QString taken = QStringLiteral("An account with this e-mail address exists already.");
            return Reply::html(pages::registrationRefused(taken),
                               QStringLiteral("registration refused: ") + taken);
        }
        case AccountStore::AddResult::Failed:
            return Reply::html(
                pages::registrationRefused(QStringLiteral("The account could not be created.")),
                QStringLiteral("registration failed"), 500);
    }
    return Reply::html(pages::registrationDone(email, options_.registrationCredits),
                       QStringLiteral("registered ") + email);
}

}  // namespace tarnwick::gateway
