#include "Gateway.h"

#include "FormFields.h"
#include "Pages.h"

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace tarnwick {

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

QString methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return QStringLiteral("GET");
        case QHttpServerRequest::Method::Post:
            return QStringLiteral("POST");
        case QHttpServerRequest::Method::Head:
            return QStringLiteral("HEAD");
        case QHttpServerRequest::Method::Put:
            return QStringLiteral("PUT");
        case QHttpServerRequest::Method::Delete:
            return QStringLiteral("DELETE");
        default:
            return QStringLiteral("OTHER");
    }
}

// Keeps a log line on one line and short.
QString oneLine(QString text, int limit) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.replace(blanks, QStringLiteral(" "));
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
    text.replace(lineBreak, QStringLiteral(" / "));
    text.remove(tag);
    return oneLine(text, kLoggedReplyLength);
}

// Why an account cannot be created with these values; empty when it can. The login
// reply carries the e-mail and the country between "*" and "%" marks, so neither may
// hold them.
QString accountProblem(const QString &email, const QString &password, int credits, const QString &country) {
    static const QRegularExpression badEmailChar(QStringLiteral("[\\s*%]"));
    if (!email.contains(QLatin1Char('@')) || email.contains(badEmailChar)) {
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
    return {};
}

}  // namespace

// QHttpServer's router does not hand the socket to a view; this server does, so a
// reply can be delayed, dropped or replaced by raw bytes.
class GatewayHttpServer : public QAbstractHttpServer {
public:
    explicit GatewayHttpServer(Gateway *gateway) : gateway_(gateway) {}

    static QHttpServerResponder responder(const QHttpServerRequest &request, QTcpSocket *socket) {
        return makeResponder(request, socket);
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override {
        gateway_->handleRequest(request, socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    Gateway *gateway_;
};

struct Gateway::Incoming {
    QString method;
    QString path;
    QUrlQuery query;    // as sent
    FormFields fields;  // decoded query items, and the form body of a POST
    QString loggedQuery;
};

struct Gateway::Reply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QString summary;  // for the log; empty: made from the body
    bool drop = false;

    static Reply text(const QString &text) { return {200, kPlain, text.toUtf8(), {}, false}; }
    static Reply html(QByteArray page, const QString &summary, int status = 200) {
        return {status, kHtml, std::move(page), summary, false};
    }
};

Gateway::Gateway(const GatewayOptions &options, QObject *parent)
    : QObject(parent), options_(options), faults_(options.seed) {
    verifiedKey_.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(verifiedKey_.data()),
                                          verifiedKey_.size() / sizeof(quint32));
    if (!validOptions()) {
        return;
    }
    store_ = std::make_unique<AccountStore>(options_.databasePath);
    if (!store_->isOpen()) {
        error_ =
            QStringLiteral("cannot open the database %1: %2")
                .arg(options_.databasePath.isEmpty() ? QStringLiteral(":memory:") : options_.databasePath,
                     store_->errorString());
    }
}

Gateway::~Gateway() {
    // The server's sockets go first, so no reply is written into a gateway half gone.
    server_.reset();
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
        error_ = QStringLiteral("the fault rates together cannot exceed 1");
    } else if (options_.registrationCredits < 0) {
        error_ = QStringLiteral("the registration credits cannot be negative");
    } else if (options_.passwordIterations < 1) {
        error_ = QStringLiteral("the password iterations must be at least 1");
    } else if (options_.country.contains(QLatin1Char('\n'))) {
        error_ = QStringLiteral("the country must be one line");
    }
    return error_.isEmpty();
}

bool Gateway::isReady() const {
    return store_ && store_->isOpen();
}

quint16 Gateway::listen(const QHostAddress &address, quint16 port) {
    if (!isReady()) {
        return 0;
    }
    if (!server_) {
        server_ = std::make_unique<GatewayHttpServer>(this);
    }
    const quint16 bound = server_->listen(address, port);
    if (bound == 0) {
        error_ = QStringLiteral("cannot listen on %1 port %2").arg(address.toString()).arg(port);
        return 0;
    }
    port_ = bound;
    return bound;
}

bool Gateway::addAccount(const QString &email, const QString &password, int credits, const QString &country) {
    if (!isReady() || !accountProblem(email, password, credits, country).isEmpty()) {
        return false;
    }
    const PasswordHash hash = PasswordHash::derive(password, options_.passwordIterations);
    return store_->addAccount(email, hash, credits, country) == AccountStore::AddResult::Added;
}

bool Gateway::hasAccount(const QString &email) const {
    return isReady() && store_->account(email).has_value();
}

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

int Gateway::requestCount(const QString &path) const {
    return path.isEmpty() ? totalRequests_ : requestCounts_.value(path);
}

std::optional<Account> Gateway::authenticate(const QString &email, const QString &password) {
    if (email.isEmpty() || password.isEmpty()) {
        return std::nullopt;
    }
    auto account = store_->account(email);
    if (!account) {
        return std::nullopt;
    }
    // The stored key is part of the digest: a changed password cannot match an old entry.
    const QByteArray digest = QMessageAuthenticationCode::hash(account->password.key + password.toUtf8(),
                                                               verifiedKey_, QCryptographicHash::Sha256);
    const QString cacheKey = QString::number(account->id);
    if (verified_.value(cacheKey) == digest) {
        return account;
    }
    if (!account->password.matches(password)) {
        return std::nullopt;
    }
    verified_.insert(cacheKey, digest);
    return account;
}

void Gateway::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    Incoming in;
    in.method = methodName(request.method());
    const QUrl url = request.url();
    in.path = url.path(QUrl::FullyDecoded);
    const QString rawQuery = url.query(QUrl::FullyEncoded);
    in.query = QUrlQuery(rawQuery);

    // The registration form comes from a browser, where "+" stands for a blank; every
    // other request comes from the desktop client, which sends a plus sign as "%2B".
    const bool fromForm = in.path == kRegisterSubmit;
    const FormFields::Plus plus = fromForm ? FormFields::Plus::Blank : FormFields::Plus::Literal;
    in.fields = FormFields::parse(rawQuery.toUtf8(), plus);
    if (fromForm && request.method() == QHttpServerRequest::Method::Post) {
        in.fields = FormFields::parse(rawQuery.toUtf8() + '&' + request.body(), FormFields::Plus::Blank);
    }
    QStringList logged;
    for (const auto &[key, value] : in.fields.items()) {
        logged.append(
            key + QLatin1Char('=') +
            (key == QLatin1String("pwd") ? QStringLiteral("***") : oneLine(value, kLoggedValueLength)));
    }
    in.loggedQuery = logged.join(QLatin1Char(' '));

    ++totalRequests_;
    ++requestCounts_[in.path];
    emit requestReceived(in.path, in.query);

    // One draw per request, in arrival order, so a seed replays the same faults.
    enum class Fault { None, Fail, Drop, Garbage, DropAfterStore };
    const double draw = faults_.generateDouble();
    Fault fault = Fault::None;
    if (draw < options_.failRate) {
        fault = Fault::Fail;
    } else if (draw < options_.failRate + options_.dropRate) {
        fault = Fault::Drop;
    } else if (draw < options_.failRate + options_.dropRate + options_.garbageRate) {
        fault = Fault::Garbage;
    } else if (draw < options_.failRate + options_.dropRate + options_.garbageRate +
                          options_.dropAfterStoreRate &&
               in.path == kSend) {
        fault = Fault::DropAfterStore;
    }

    auto responder = std::make_shared<QHttpServerResponder>(GatewayHttpServer::responder(request, socket));
    QPointer<QTcpSocket> connection(socket);
    auto finish = [this, in, fault, responder, connection]() {
        const QString head = QStringLiteral("%1 %2 %3 %4")
                                 .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")),
                                      in.method, in.path, in.loggedQuery)
                                 .trimmed();
        if (!connection || connection->state() != QAbstractSocket::ConnectedState) {
            // The client gave up while the reply was delayed; the request is not carried out.
            emit logLine(head + QStringLiteral(" -> not served: the client closed the connection"));
            emit replySent(in.path, in.query, 0);
            return;
        }
        Reply reply;
        switch (fault) {
            case Fault::Fail:
                reply = {500, kPlain, QByteArrayLiteral("Internal Server Error"),
                         QStringLiteral("injected failure"), false};
                break;
            case Fault::Drop:
                reply.drop = true;
                break;
            case Fault::Garbage:
                reply = garbage();
                break;
            case Fault::None:
                reply = serve(in);
                break;
            case Fault::DropAfterStore:
                reply = serve(in);
                reply.summary = tagFree(reply.body);
                reply.drop = true;
                break;
        }
        if (reply.drop) {
            connection->disconnectFromHost();
            emit logLine(head +
                         (fault == Fault::DropAfterStore
                              ? QStringLiteral(" -> served (%1), then the connection closed without a "
                                               "reply (injected drop after store)")
                                    .arg(reply.summary)
                              : QStringLiteral(" -> connection closed without a reply (injected drop)")));
            emit replySent(in.path, in.query, 0);
            return;
        }
        responder->write(reply.body, {{"Content-Type", reply.contentType}, {"Cache-Control", "no-store"}},
                         static_cast<QHttpServerResponder::StatusCode>(reply.status));
        const QString summary = reply.summary.isEmpty() ? tagFree(reply.body) : reply.summary;
        emit logLine(head + QStringLiteral(" -> %1 %2").arg(reply.status).arg(summary));
        emit replySent(in.path, in.query, reply.status);
    };

    if (options_.delayMs > 0) {
        QTimer::singleShot(options_.delayMs, this, finish);
    } else {
        finish();
    }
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
    return {200, QByteArrayLiteral("text/plain"), bytes,
            QStringLiteral("%1 bytes of garbage (injected)").arg(size), false};
}

Gateway::Reply Gateway::serve(const Incoming &in) {
    if (in.path == kLogin) {
        return login(in);
    }
    if (in.path == kSend) {
        return send(in);
    }
    if (in.path == kCreditUpdate) {
        return creditUpdate(in);
    }
    if (in.path == kCountry) {
        return Reply::text(options_.country);
    }
    if (in.path == kDeliveredLog) {
        return deliveredLog(in);
    }
    if (in.path == kLogout) {
        return Reply::html(pages::loggedOut(), QStringLiteral("log-out page"));
    }
    if (in.path == kRegister || in.path == kRegisterNew) {
        return Reply::html(
            pages::registration(in.path == kRegisterNew, options_.country, options_.registrationCredits),
            QStringLiteral("registration page"));
    }
    if (in.path == kRegisterSubmit) {
        return registerAccount(in);
    }
    if (in.path == QLatin1String("/") || in.path == QLatin1String("/meridel") ||
        in.path == QLatin1String("/meridel/")) {
        return Reply::html(pages::index(), QStringLiteral("index page"));
    }
    return Reply::html(pages::notFound(in.path), QStringLiteral("not found"), 404);
}

Gateway::Reply Gateway::login(const Incoming &in) {
    const auto account =
        authenticate(in.fields.value(QStringLiteral("email")), in.fields.value(QStringLiteral("pwd")));
    if (!account) {
        return Reply::text(QStringLiteral("-Invalid email or password"));
    }
    // The client reads the credits between the first two "*" and the country from the
    // third character after the "%" up to the next "%".
    return Reply::text(QStringLiteral("OK*") + QString::number(account->credits) + QStringLiteral("*..") +
                       account->email + QStringLiteral("%..") + account->country + QStringLiteral("%"));
}

Gateway::Reply Gateway::send(const Incoming &in) {
    const auto account =
        authenticate(in.fields.value(QStringLiteral("email")), in.fields.value(QStringLiteral("pwd")));
    if (!account) {
        return Reply::text(QStringLiteral("-Invalid email or password"));
    }
    const QString to = in.fields.value(QStringLiteral("to"));
    if (to.trimmed().isEmpty()) {
        return Reply::text(QStringLiteral("-No phone number given"));
    }
    // One credit per number, and the numbers are counted as the client counts them:
    // the commas plus one, so an empty item costs a credit like any other.
    QStringList numbers = to.split(QLatin1Char(','));
    for (QString &number : numbers) {
        number = number.trimmed();
    }
    const bool unicode = in.fields.value(QStringLiteral("unicode")).trimmed() == QLatin1String("1");
    const QString program = in.fields.value(QStringLiteral("pgm"));
    const AccountStore::SendResult result =
        store_->send(account->id, numbers, in.fields.value(QStringLiteral("text")), unicode, program,
                     QDateTime::currentDateTimeUtc());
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
                false};
    }
    return {
        200,
        kHtml,
        QStringLiteral("Sent %1 SMS<br>Credit left %2").arg(numbers.size()).arg(result.creditsLeft).toUtf8(),
        {},
        false};
}

Gateway::Reply Gateway::creditUpdate(const Incoming &in) {
    // The credit update carries no password; an unknown address simply has no credits.
    const auto account = store_->account(in.fields.value(QStringLiteral("email")));
    return Reply::text(QString::number(account ? account->credits : 0));
}

Gateway::Reply Gateway::deliveredLog(const Incoming &in) {
    const auto account =
        authenticate(in.fields.value(QStringLiteral("email")), in.fields.value(QStringLiteral("pwd")));
    if (!account) {
        return Reply::html(pages::loginRefused(), QStringLiteral("delivered log refused"));
    }
    const auto list = store_->messages(account->id, AccountStore::Order::NewestFirst);
    return Reply::html(pages::deliveredLog(account->email, account->credits, list),
                       QStringLiteral("delivered log, %1 messages").arg(list.size()));
}

Gateway::Reply Gateway::registerAccount(const Incoming &in) {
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
    if (problem.isEmpty() && store_->account(email)) {
        problem = QStringLiteral("An account with this e-mail address exists already.");
    }
    if (!problem.isEmpty()) {
        return Reply::html(pages::registrationRefused(problem),
                           QStringLiteral("registration refused: ") + problem);
    }
    if (!addAccount(email, password, options_.registrationCredits, country)) {
        return Reply::html(pages::registrationRefused(QStringLiteral("The account could not be created.")),
                           QStringLiteral("registration failed"), 500);
    }
    return Reply::html(pages::registrationDone(email, options_.registrationCredits),
                       QStringLiteral("registered ") + email);
}

}  // namespace tarnwick
