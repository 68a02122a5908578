// The gateway's fault switches and delayed replies, over real HTTP on 127.0.0.1.

#include "Gateway.h"
#include "GatewayClient.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

const QString kEmail = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("pass1234");
// Long enough that the test's next step surely comes before the held-back reply.
constexpr int kDelayMs = 3000;  // ample for a second request to arrive meanwhile, even under sanitizers

// Null if either the start or the account fails, so a test needs a single check. The account
// starts with 100 credits, the figure from which the tests' expected balances are counted.
std::unique_ptr<Gateway> gatewayWithAccount(const GatewayOptions &options) {
    auto gateway = startGateway(options);
    if (gateway && !gateway->addAccount(kEmail, kPassword, 100, QStringLiteral("Kenya"))) {
        gateway.reset();
    }
    return gateway;
}

// Logs in strictly one after another, each reply awaited before the next request, so position i in
// the list belongs to the gateway's request i. A request left unanswered would show as 0.
QList<int> loginStatuses(Gateway &gateway, int count) {
    GatewayClient client(gateway.port());
    QList<int> statuses;
    for (int i = 0; i < count; ++i) {
        statuses.append(client.get(loginPath(kEmail, kPassword)).status);
    }
    return statuses;
}

}  // namespace

// Each test starts its own gateway with its own database, so credits, messages and request counts
// begin afresh. The gateway lives on the test's thread: it takes in requests and releases delayed
// replies only while a wait runs the event loop. Signal spies are therefore attached before the
// first request goes out.
class TestGatewayFaults : public QObject {
    Q_OBJECT

private slots:
    void faultSwitches_data();
    void faultSwitches();
    void dropAfterStoreStoresTheBatchOnceAndLeavesTheClientUnanswered();
    void dropAfterStoreServesOtherRequests();
    void anotherWordingAnswersOnlyASendCarriedOut();
    void theSameSeedRepeatsTheFaults();
    void ratesShareTheRequests();
    void delayedReplyLeavesTheEventLoopRunning();
    void aClientLeavingBeforeADelayedReply_data();
    void aClientLeavingBeforeADelayedReply();
    void gatewayClosedBeforeADelayedReply();
    void unusableOptions_data();
    void unusableOptions();
};

void TestGatewayFaults::faultSwitches_data() {
    QTest::addColumn<double>("failRate");
    QTest::addColumn<double>("dropRate");
    QTest::addColumn<double>("garbageRate");
    // The status the client sees, 0 if no HTTP reply came; the next column is the status the
    // gateway reports in the third argument of replySent.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("replySentStatus");

    QTest::newRow("all rates 0 serve the request") << 0.0 << 0.0 << 0.0 << 200 << 200;
    QTest::newRow("fail rate 1 answers HTTP 500") << 1.0 << 0.0 << 0.0 << 500 << 500;
    QTest::newRow("drop rate 1 closes the connection unanswered") << 0.0 << 1.0 << 0.0 << 0 << 0;
    QTest::newRow("garbage rate 1 answers bytes above 127") << 0.0 << 0.0 << 1.0 << 200 << 200;
}

// The batch is carried out in full and only the answer is lost, the case in which a client cannot
// tell whether its messages went out. Credits, messages and log must show the send, while the
// socket sees nothing but the close.
void TestGatewayFaults::dropAfterStoreStoresTheBatchOnceAndLeavesTheClientUnanswered() {
    GatewayOptions options = testOptions();
    options.dropAfterStoreRate = 1.0;
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    QSignalSpy sent(gateway.get(), &Gateway::replySent);
    QStringList log;
    connect(gateway.get(), &Gateway::logLine, this, [&log](const QString &line) { log.append(line); });

    // A plain socket: Qt's HTTP client would quietly send the request again.
    const RawReply reply =
        rawGet(gateway->port(), sendPath(kEmail, kPassword, QStringLiteral("1,2,3"), QStringLiteral("Hi")));

    QVERIFY(reply.closedByGateway);
    QVERIFY2(reply.bytes.isEmpty(), reply.bytes.constData());
    // A single request proves that the three messages and the credits taken come from one send and
    // not from a repeat.
    QCOMPARE(gateway->requestCount(QStringLiteral("/meridel/php/sendsmsenu.php")), 1);
    QCOMPARE(sent.size(), 1);
    // The gateway still emits replySent for a dropped answer, with status 0.
    QCOMPARE(sent.first().at(2).toInt(), 0);
    // Three recipients cost three credits: 100 - 3 = 97.
    QCOMPARE(gateway->credits(kEmail), 97);
    const QList<StoredMessage> messages = gateway->messages(kEmail);
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.first().batchId, messages.last().batchId);
    QCOMPARE(messages.last().text, QStringLiteral("Hi"));
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains(QStringLiteral("Sent 3 SMS")), qPrintable(log.first()));
    QVERIFY2(log.first().contains(QStringLiteral("drop after store")), qPrintable(log.first()));
}

// Even at rate 1 the switch touches sends alone: a login and a credit query are answered, and the
// balance stays at 100.
void TestGatewayFaults::dropAfterStoreServesOtherRequests() {
    GatewayOptions options = testOptions();
    options.dropAfterStoreRate = 1.0;
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    GatewayClient client(gateway->port());

    QVERIFY(client.get(loginPath(kEmail, kPassword)).body.startsWith("OK*100*"));
    QCOMPARE(client.get(creditUpdatePath(kEmail)).body, QByteArray("100"));
}

void TestGatewayFaults::anotherWordingAnswersOnlyASendCarriedOut() {
    GatewayOptions options = testOptions();
    options.sendReply = QStringLiteral("Messages queued");
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    // Enough for one batch of three but not for two: the first send leaves 5 - 3 = 2, so the same
    // send again must be refused for lack of credit.
    gateway->setCredits(kEmail, 5);
    GatewayClient client(gateway->port());
    // Carried out: the other wording, credits taken, messages stored.
    QCOMPARE(client.get(sendPath(kEmail, kPassword, QStringLiteral("1,2,3"), QStringLiteral("Hi"))).body,
             QByteArray("Messages queued"));
    QCOMPARE(gateway->credits(kEmail), 2);
    QCOMPARE(gateway->messages(kEmail).size(), 3);
    // Refusals and the other endpoints keep their own replies.
    QVERIFY(client.get(sendPath(kEmail, kPassword, QStringLiteral("1,2,3"), QStringLiteral("Hi")))
                .body.contains("credit is not enough"));
    QVERIFY(client.get(sendPath(kEmail, QStringLiteral("wrong"), QStringLiteral("1"), QStringLiteral("Hi")))
                .body.startsWith("-"));
    // Still 2, so neither the refused send nor the wrong password took any credits.
    QCOMPARE(client.get(creditUpdatePath(kEmail)).body, QByteArray("2"));
    QVERIFY(client.get(loginPath(kEmail, kPassword)).body.startsWith("OK*2*"));
}

void TestGatewayFaults::faultSwitches() {
    QFETCH(double, failRate);
    QFETCH(double, dropRate);
    QFETCH(double, garbageRate);
    QFETCH(int, status);
    QFETCH(int, replySentStatus);
    GatewayOptions options = testOptions();
    options.failRate = failRate;
    options.dropRate = dropRate;
    options.garbageRate = garbageRate;
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    QSignalSpy sent(gateway.get(), &Gateway::replySent);
    GatewayClient client(gateway->port());

    const HttpReply reply =
        client.get(sendPath(kEmail, kPassword, QStringLiteral("1,2"), QStringLiteral("x")));

    QCOMPARE(reply.status, status);
    // At least one and not exactly one, since Qt's HTTP client may repeat a request whose
    // connection was dropped; the last signal is the one compared below.
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last().at(2).toInt(), replySentStatus);
    const bool served = failRate == 0.0 && dropRate == 0.0 && garbageRate == 0.0;
    // The send has two recipients, so a served request leaves 100 - 2 = 98 credits and two
    // messages.
    QCOMPARE(gateway->credits(kEmail), served ? 98 : 100);  // a faulty request changes nothing
    QCOMPARE(gateway->messages(kEmail).size(), served ? 2 : 0);
    if (dropRate > 0) {
        QCOMPARE(reply.error, QNetworkReply::RemoteHostClosedError);
        QVERIFY(reply.body.isEmpty());
    }
    if (garbageRate > 0) {
        QVERIFY(!reply.body.isEmpty());
        bool above128 = false;
        for (const char byte : reply.body) {
            // The cast matters where char is signed: a byte of 200 would otherwise compare as -56.
            QVERIFY(quint8(byte) >= 128);
            above128 = above128 || quint8(byte) >= 129;
        }
        // At least one byte must lie above 128, so a body made up of nothing but the value 128
        // fails.
        QVERIFY(above128);
    }
}

// Two gateways with equal options and one with another seed get the same 24 logins. The first two
// must agree request by request, and the third must differ somewhere.
void TestGatewayFaults::theSameSeedRepeatsTheFaults() {
    GatewayOptions options = testOptions();
    options.failRate = 0.5;
    options.seed = 7;
    const auto first = gatewayWithAccount(options);
    const auto second = gatewayWithAccount(options);
    options.seed = 8;
    const auto other = gatewayWithAccount(options);
    QVERIFY(first && second && other);

    const QList<int> statuses = loginStatuses(*first, 24);
    QCOMPARE(loginStatuses(*second, 24), statuses);
    // Both outcomes have to occur, or the comparisons would say little: a list of 24 equal
    // statuses could match whatever the seed.
    QVERIFY(statuses.contains(200));
    QVERIFY(statuses.contains(500));
    QVERIFY(loginStatuses(*other, 24) != statuses);
}

void TestGatewayFaults::ratesShareTheRequests() {
    // Failures and garbage split the requests between them; nothing is served.
    GatewayOptions options = testOptions();
    // The rates add up to 1.0, the highest sum the gateway accepts, which leaves no share for
    // normal service.
    options.failRate = 0.5;
    options.garbageRate = 0.5;
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    GatewayClient client(gateway->port());

    int failed = 0;
    int garbage = 0;
    for (int i = 0; i < 40; ++i) {
        const HttpReply reply = client.get(loginPath(kEmail, kPassword));
        if (reply.status == 500) {
            // Garbage also comes with status 200, so the body decides. A served login ("OK") or a
            // refusal ("-") falls into neither count and makes the sum below miss 40.
            ++failed;
        } else if (reply.status == 200 && !reply.body.startsWith("OK") && !reply.body.startsWith('-')) {
            ++garbage;
        }
    }
    QCOMPARE(failed + garbage, 40);
    QVERIFY(failed > 0);
    QVERIFY(garbage > 0);
}

// Records arrivals and departures in one list to show that holding back a reply does not block the
// gateway. If it did, the first "sent" would come before the second "received".
void TestGatewayFaults::delayedReplyLeavesTheEventLoopRunning() {
    GatewayOptions options = testOptions();
    options.delayMs = kDelayMs;
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    QStringList events;
    connect(gateway.get(), &Gateway::requestReceived, this,
            [&events](const QString &path) { events.append(QStringLiteral("received ") + path); });
    connect(gateway.get(), &Gateway::replySent, this,
            [&events](const QString &path) { events.append(QStringLiteral("sent ") + path); });

    // Two clients on this thread: the second request is taken in while the first
    // reply is still being held back.
    GatewayClient first(gateway->port());
    GatewayClient second(gateway->port());
    QNetworkReply *login = first.startGet(loginPath(kEmail, kPassword));
    // The second request starts only after the first has arrived; over two separate connections
    // the order would otherwise be open.
    QTRY_COMPARE(events.size(), 1);
    QNetworkReply *country = second.startGet("/meridel/php/get_country2.php?now=x");
    QVERIFY(waitForAll({login, country}));

    // Delayed replies leave in the order their requests came.
    QCOMPARE(events,
             (QStringList{"received /meridel/php/sms_logon.php", "received /meridel/php/get_country2.php",
                          "sent /meridel/php/sms_logon.php", "sent /meridel/php/get_country2.php"}));
    QVERIFY(login->readAll().startsWith("OK*100*"));
    QCOMPARE(country->readAll(), QByteArray("Kenya"));
    // These replies came from startGet() and did not pass through collect(), so the test deletes
    // them itself.
    delete login;
    delete country;
}

void TestGatewayFaults::aClientLeavingBeforeADelayedReply_data() {
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<int>("credits");
    // An empty reply stands for a request that is not answered; the test then expects status 0
    // from replySent instead of 200.
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("a connection reset after the request was taken changes nothing")
        << "reset" << 100 << QByteArray();
    QTest::newRow("a connection closed after the request was taken changes nothing")
        << "close" << 100 << QByteArray();
    QTest::newRow("a request whose client shut its sending side with it is served and answered")
        << "half-close" << 99 << QByteArray("Sent 1 SMS<br>Credit left 99");
}

// A send is held back for kDelayMs and the client leaves in the meantime. A reset or a full close
// must cancel the send with nothing charged or stored, whereas a half-closed client can still read
// and must get its answer.
void TestGatewayFaults::aClientLeavingBeforeADelayedReply() {
    QFETCH(QString, leaving);
    QFETCH(int, credits);
    QFETCH(QByteArray, reply);
    GatewayOptions options = testOptions();
    options.delayMs = kDelayMs;
    const auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    QSignalSpy received(gateway.get(), &Gateway::requestReceived);
    QSignalSpy sent(gateway.get(), &Gateway::replySent);

    // A plain socket: Qt's HTTP client would quietly send the request again.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, gateway->port());
    // This succeeds before the gateway has had a turn, because the system completes the handshake
    // for a listening socket by itself.
    QVERIFY(socket.waitForConnected(5000));
    QByteArray bytes;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { bytes += socket.readAll(); });
    socket.write("GET " + sendPath(kEmail, kPassword, QStringLiteral("1"), QStringLiteral("x")) +
                 " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // Hands the request to the system now. The shutdown below works on the bare descriptor and
    // would cut off bytes still waiting in Qt's buffer.
    QVERIFY(socket.flush());
    const int fd = int(socket.socketDescriptor());
    if (leaving == QLatin1String("half-close")) {
        // Before the gateway (on this thread) reads anything: the end comes with the request.
        QCOMPARE(::shutdown(fd, SHUT_WR), 0);
    }
    // Leaving earlier would test a request that never arrived; from here on the gateway has taken
    // it and is holding the reply back.
    QTRY_COMPARE(received.size(), 1);
    if (leaving == QLatin1String("reset")) {
        const linger reset{1, 0};  // closing then resets the connection
        QCOMPARE(::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
        socket.abort();
    } else if (leaving == QLatin1String("close")) {
        socket.abort();
    }

    // The signal comes even when nobody is left to answer. QTRY_COMPARE gives up after five
    // seconds by default, so kDelayMs has to stay well below that.
    QTRY_COMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(2).toInt(), reply.isEmpty() ? 0 : 200);
    QCOMPARE(gateway->credits(kEmail), credits);
    // One credit pays for one message, so the credits missing from 100 equal the messages stored:
    // 1 for the half-close, 0 for the others.
    QCOMPARE(gateway->messages(kEmail).size(), 100 - credits);
    if (!reply.isEmpty()) {
        // The gateway closes its side after answering the half-closed client; waiting for that
        // makes sure the whole reply is in.
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        bytes += socket.readAll();
        QVERIFY2(bytes.startsWith("HTTP/1.1 200"), bytes.constData());
        // The blank line ending the headers is part of the comparison, so the body must be exactly
        // the expected text with nothing before or after it.
        QVERIFY2(bytes.endsWith("\r\n\r\n" + reply), bytes.constData());
    }
}

void TestGatewayFaults::gatewayClosedBeforeADelayedReply() {
    GatewayOptions options = testOptions();
    options.delayMs = kDelayMs;
    auto gateway = gatewayWithAccount(options);
    QVERIFY(gateway);
    QSignalSpy received(gateway.get(), &Gateway::requestReceived);
    GatewayClient client(gateway->port());

    QNetworkReply *reply = client.startGet(loginPath(kEmail, kPassword));
    QTRY_COMPARE(received.size(), 1);
    // Destroys the gateway while it still owes the reply. The wait above makes sure the request is
    // inside, so this covers the held-back reply and not a failed connect.
    gateway.reset();

    const HttpReply result = collect(reply);
    // No HTTP reply may arrive, neither an early login answer nor an error page.
    QCOMPARE(result.status, 0);
    QVERIFY(result.error != QNetworkReply::NoError);
}

void TestGatewayFaults::unusableOptions_data() {
    QTest::addColumn<double>("failRate");
    QTest::addColumn<double>("dropRate");
    QTest::addColumn<double>("dropAfterStoreRate");
    QTest::addColumn<int>("delayMs");

    QTest::newRow("a rate above 1") << 1.5 << 0.0 << 0.0 << 0;
    QTest::newRow("a negative rate") << 0.0 << -0.1 << 0.0 << 0;
    QTest::newRow("a negative drop-after-store rate") << 0.0 << 0.0 << -0.1 << 0;
    // Each rate is valid alone, but 0.6 + 0.6 = 1.2 exceeds the whole. The row after next to this
    // one reaches the same sum through the drop-after-store rate, which shows that it counts too.
    QTest::newRow("rates adding up to more than 1") << 0.6 << 0.6 << 0.0 << 0;
    QTest::newRow("a drop-after-store rate pushing the sum above 1") << 0.6 << 0.0 << 0.6 << 0;
    QTest::newRow("a negative delay") << 0.0 << 0.0 << 0.0 << -1;
}

void TestGatewayFaults::unusableOptions() {
    QFETCH(double, failRate);
    QFETCH(double, dropRate);
    QFETCH(double, dropAfterStoreRate);
    QFETCH(int, delayMs);
    GatewayOptions options = testOptions();
    options.failRate = failRate;
    options.dropRate = dropRate;
    options.dropAfterStoreRate = dropAfterStoreRate;
    options.delayMs = delayMs;

    // Built directly, because startGateway() returns null for a gateway that is not ready and its
    // error text could not be checked.
    Gateway gateway(options);
    QVERIFY(!gateway.isReady());
    QVERIFY(!gateway.errorString().isEmpty());
    // A gateway that is not ready must also refuse to listen, which it reports as port 0.
    QCOMPARE(gateway.listen(QHostAddress::LocalHost, 0), quint16(0));
}

// Runs the tests under a QCoreApplication, which supplies the event loop the sockets and timers
// need without requiring a display.
QTEST_GUILESS_MAIN(TestGatewayFaults)
#include "tst_gatewayfaults.moc"
