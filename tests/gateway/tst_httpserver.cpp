// The emulator's HTTP server under abuse: heads that are malformed, too long or too
// slow, clients that never read, too many clients at once. Each gets a clean
// refusal or is closed, and nothing grows without a bound.

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

#include "GatewayClient.h"
#include "HttpServer.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

// A server that answers every request with its method and body, or with a body
// of the given size.
struct EchoServer {
    explicit EchoServer(HttpLimits limits = {}, qsizetype replySize = 0) {
        server = std::make_unique<HttpServer>(
            [this, replySize](const HttpRequest &request, QPointer<HttpConnection> connection) {
                ++handled;
                const QByteArray body =
                    replySize > 0 ? QByteArray(replySize, 'r') : request.method + ' ' + request.body;
                connection->reply(200, "text/plain", body);
            });
        server->setLimits(limits);
        port = server->listen(QHostAddress::LocalHost, 0);
    }
    std::unique_ptr<HttpServer> server;
    quint16 port = 0;
    int handled = 0;
};

std::unique_ptr<QTcpSocket> connectTo(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000)) {
        return nullptr;
    }
    return socket;
}

// True when the bytes hold a whole reply: its head and as much body as its
// Content-Length says.
bool isWholeReply(const QByteArray &bytes) {
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    const QByteArray head = bytes.left(headEnd + 2).toLower();
    const qsizetype field = head.indexOf("\r\ncontent-length: ");
    if (field < 0) {
        return false;
    }
    const qsizetype value = field + qsizetype(sizeof("\r\ncontent-length: ")) - 1;
    const qsizetype length = head.mid(value, head.indexOf("\r\n", value) - value).toLongLong();
    return bytes.size() >= headEnd + 4 + length;
}

// What came back: everything until the server closed the connection, or, when
// `untilClosed` is false, until a whole reply was in. Gives up after ten seconds.
struct Received {
    QByteArray bytes;
    bool closed = false;
    bool gaveUp = false;
};
Received receive(QTcpSocket &socket, bool untilClosed) {
    Received r;
    r.gaveUp = !QTest::qWaitFor(
        [&] {
            r.bytes += socket.readAll();
            if (socket.state() != QAbstractSocket::ConnectedState) {
                r.bytes += socket.readAll();
                r.closed = true;
            }
            return r.closed || (!untilClosed && isWholeReply(r.bytes));
        },
        10000);
    return r;
}

}  // namespace

class TestHttpServer : public QObject {
    Q_OBJECT

private slots:
    void headsAreReadStrictly_data();
    void headsAreReadStrictly();
    void aHeadThatDoesNotComeInTimeIsRefused();
    void anIdleConnectionIsClosed();
    void connectionsBeyondTheCapAreRefusedCleanly();
    void aClientThatDoesNotReadItsRepliesIsNotServedFurther();
    void logLinesShowControlBytesEscaped();
};

void TestHttpServer::headsAreReadStrictly_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("statusLine");
    QTest::addColumn<QByteArray>("body");  // empty: not looked at
    QTest::newRow("a plain request") << QByteArray("GET /x HTTP/1.1\r\nHost: a\r\n\r\n")
                                     << QByteArray("HTTP/1.1 200") << QByteArray("GET ");
    QTest::newRow("lines ended by a bare LF are answered")
        << QByteArray("GET /x HTTP/1.1\nHost: a\n\n") << QByteArray("HTTP/1.1 200") << QByteArray("GET ");
    QTest::newRow("a body after bare-LF lines") << QByteArray("POST /x HTTP/1.1\nContent-Length: 3\n\nabc")
                                                << QByteArray("HTTP/1.1 200") << QByteArray("POST abc");
    QTest::newRow("two equal Content-Length headers are refused")
        << QByteArray("POST /x HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc")
        << QByteArray("HTTP/1.1 400") << QByteArray();
    QTest::newRow("a signed Content-Length is refused")
        << QByteArray("POST /x HTTP/1.1\r\nContent-Length: +3\r\n\r\nabc") << QByteArray("HTTP/1.1 400")
        << QByteArray();
    QTest::newRow("a negative Content-Length is refused")
        << QByteArray("POST /x HTTP/1.1\r\nContent-Length: -1\r\n\r\n") << QByteArray("HTTP/1.1 400")
        << QByteArray();
    QTest::newRow("a Content-Length of two numbers is refused")
        << QByteArray("POST /x HTTP/1.1\r\nContent-Length: 3 3\r\n\r\nabc") << QByteArray("HTTP/1.1 400")
        << QByteArray();
    QTest::newRow("a head longer than 64 KiB is refused")
        << QByteArray("GET /") + QByteArray(70 * 1024, 'a') + " HTTP/1.1\r\n\r\n"
        << QByteArray("HTTP/1.1 431") << QByteArray();
    QTest::newRow("a chunked body is not taken")
        << QByteArray("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << QByteArray("HTTP/1.1 501")
        << QByteArray();
}

void TestHttpServer::headsAreReadStrictly() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, statusLine);
    QFETCH(QByteArray, body);
    EchoServer echo;
    QVERIFY(echo.port != 0);
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    socket->write(request);
    const Received r = receive(*socket, false);
    QVERIFY2(r.bytes.startsWith(statusLine), r.bytes.left(80).constData());
    if (!body.isEmpty()) {
        QVERIFY2(r.bytes.endsWith("\r\n\r\n" + body), r.bytes.constData());
    }
}

void TestHttpServer::aHeadThatDoesNotComeInTimeIsRefused() {
    HttpLimits limits;
    limits.headTimeoutMs = 300;
    EchoServer echo(limits);
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    socket->write("GET /x HTTP/1.1\r\nHost:");  // and nothing more, as a slowloris client
    const Received r = receive(*socket, true);
    QVERIFY(r.closed);
    QVERIFY2(r.bytes.startsWith("HTTP/1.1 408"), r.bytes.constData());
    QCOMPARE(echo.handled, 0);
}

void TestHttpServer::anIdleConnectionIsClosed() {
    HttpLimits limits;
    limits.idleTimeoutMs = 300;
    EchoServer echo(limits);
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    socket->write("GET /x HTTP/1.1\r\n\r\n");
    const Received r = receive(*socket, true);
    QVERIFY(r.closed);
    QVERIFY(r.bytes.startsWith("HTTP/1.1 200"));
    QCOMPARE(echo.handled, 1);
    QTRY_COMPARE(echo.server->connectionCount(), 0);
}

void TestHttpServer::connectionsBeyondTheCapAreRefusedCleanly() {
    HttpLimits limits;
    limits.maxConnections = 3;
    EchoServer echo(limits);
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(connectTo(echo.port));
        QVERIFY(held.back());
    }
    QTRY_COMPARE(echo.server->connectionCount(), 3);
    auto extra = connectTo(echo.port);
    QVERIFY(extra);
    const Received refused = receive(*extra, true);
    QVERIFY(refused.closed);
    QVERIFY2(refused.bytes.startsWith("HTTP/1.1 503"), refused.bytes.constData());

    // The held connections are still served, and a place that frees up is taken.
    held.front()->write("GET /x HTTP/1.1\r\n\r\n");
    QByteArray served;
    QTRY_VERIFY2((served += held.front()->readAll()).startsWith("HTTP/1.1 200"), served.constData());
    held.back()->abort();
    QTRY_COMPARE(echo.server->connectionCount(), 2);
    auto next = connectTo(echo.port);
    QVERIFY(next);
    next->write("GET /x HTTP/1.1\r\n\r\n");
    QByteArray nextServed;
    QTRY_VERIFY2((nextServed += next->readAll()).startsWith("HTTP/1.1 200"), nextServed.constData());
}

void TestHttpServer::aClientThatDoesNotReadItsRepliesIsNotServedFurther() {
    constexpr int kRequests = 400;
    constexpr qsizetype kReply = 256 * 1024;  // 100 MB in all
    EchoServer echo({}, kReply);
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    socket->setReadBufferSize(1);  // this client takes (almost) nothing
    QSignalSpy heldBack(echo.server.get(), &HttpServer::heldBack);
    QByteArray requests;
    for (int i = 0; i < kRequests; ++i) {
        requests += "GET /x HTTP/1.1\r\n\r\n";
    }
    socket->write(requests);
    QVERIFY(heldBack.wait(30000));
    // What the system's buffers hold, and 1 MiB more: never all of them.
    QVERIFY2(echo.handled < kRequests / 2, qPrintable(QString::number(echo.handled)));
    const int whileStalled = echo.handled;
    QVERIFY(whileStalled > 0);

    // Once the client reads, the rest is served.
    socket->setReadBufferSize(0);
    const auto allServed = [&] {
        socket->readAll();
        return echo.handled == kRequests;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allServed(), 30000);
}

void TestHttpServer::logLinesShowControlBytesEscaped() {
    const auto gateway = startGateway();
    QVERIFY(gateway);
    QSignalSpy lines(gateway.get(), &Gateway::logLine);
    const RawReply reply = rawGet(gateway->port(), "/a%00b%1Bc?x=1%002");
    QVERIFY(!reply.bytes.isEmpty());
    QTRY_VERIFY(!lines.isEmpty());
    const QString line = lines.last().at(0).toString();
    QVERIFY2(line.contains(QStringLiteral("/a\\x00b\\x1bc")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("x=1\\x002")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(" -> ")), qPrintable(line));  // the outcome survives the NUL
    for (const QChar c : line) {
        QVERIFY(c.unicode() >= 0x20);
    }
}

QTEST_GUILESS_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
