// The emulator's HTTP server under abuse: heads that are malformed, too long or too
// slow, clients that never read, too many clients at once. Each gets a clean
// refusal or is closed, and nothing grows without a bound.

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>

#include <memory>

#include "GatewayClient.h"
#include "HttpServer.h"
#include "RawClients.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

// Drives an HttpServer over loopback sockets, with the handler in EchoServer answering and
// connectTo and receive playing the client. Qt Test runs a test once for each row of its "_data"
// function, and each of the table-driven tests builds a new EchoServer per row, so no counts or
// connections carry over. The tests wait by polling conditions while events are processed, which
// is what lets both ends of a connection move forward. The limits under test go in through
// HttpLimits, and the outcome is read from the bytes received, the handler's count and the
// server's connection count. The last test goes through a whole gateway instead, to look at its
// log.
const QByteArray kRequest("GET /x HTTP/1.1\r\n\r\n");
const QByteArray kHold("GET /hold HTTP/1.1\r\n\r\n");
const QByteArray kPartial("GET /x HTTP/1.1\r\nHost: a");  // and no end of the head
// Well above the 8 places that each flood row leaves, so every row overflows its limit, with 200 -
// 8 = 192 connections left over.
constexpr int kFlood = 200;

// A server that answers every request with its method and body, or with a body
// of the given size; a request for /hold waits for its answer until release().
struct EchoServer {
    // The handler captures `this`, so an EchoServer must stay where it was built; moving it would
    // leave the server calling into the old object. The limits are set before listen(), so that
    // even the first connection comes under them.
    explicit EchoServer(HttpLimits limits = {}, qsizetype replySize = 0) {
        server = std::make_unique<HttpServer>(
            [this, replySize](const HttpRequest &request, QPointer<HttpConnection> connection) {
                // Counted before the check for /hold, so a held request counts as handled although
                // it has no answer yet. The flood test's final count relies on this.
                ++handled;
                if (request.target == "/hold" && holding) {
                    // Kept as a QPointer, which turns null if the connection is deleted while its
                    // request waits; release() skips such entries.
                    held.append(connection);
                    return;
                }
                // A GET without a body gives "GET ", with the space at the end, and a POST of
                // "abc" gives "POST abc". The tables expect exactly these texts.
                const QByteArray body =
                    replySize > 0 ? QByteArray(replySize, 'r') : request.method + ' ' + request.body;
                connection->reply(200, "text/plain", body);
            });
        server->setLimits(limits);
        // Port 0 lets the system pick a free port, so that runs side by side don't collide. Tests
        // take a result of 0 as a failure to listen.
        port = server->listen(QHostAddress::LocalHost, 0);
    }
    // Answers the requests held so far, and those to come.
    void release() {
        // Cleared before the loop, so that a /hold request reaching the handler while the replies
        // go out takes the ordinary path and is not appended to the list being walked.
        holding = false;
        for (const QPointer<HttpConnection> &connection : std::as_const(held)) {
            if (connection) {
                connection->reply(200, "text/plain", "released");
            }
        }
        held.clear();
    }
    std::unique_ptr<HttpServer> server;
    quint16 port = 0;
    int handled = 0;
    bool holding = true;
    QList<QPointer<HttpConnection>> held;
};

// Sets the two connection limits only; the deadlines and the rest keep the defaults of HttpLimits.
HttpLimits connectionLimits(int total, int perAddress) {
    HttpLimits limits;
    limits.maxConnections = total;
    limits.maxConnectionsPerAddress = perAddress;
    return limits;
}

// Returns null after five seconds without a connection, which callers must check. The system
// completes the handshake for a listening socket by itself, so a connected client may not have
// been accepted by the server yet. Tests that depend on that wait for connectionCount().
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
    // A reply without a Content-Length never counts as whole, so a caller waiting for one goes on
    // until the connection closes or time runs out.
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    // Two bytes past headEnd keep the line end of the last header, so the search for the end of
    // the value finds one even there. Lower case makes the match independent of how the header
    // name is written.
    const QByteArray head = bytes.left(headEnd + 2).toLower();
    const qsizetype field = head.indexOf("\r\ncontent-length: ");
    if (field < 0) {
        return false;
    }
    // sizeof counts the terminating NUL, hence the minus one: 19 - 1 = 18 characters from the
    // start of the match to the value.
    const qsizetype value = field + qsizetype(sizeof("\r\ncontent-length: ")) - 1;
    const qsizetype length = head.mid(value, head.indexOf("\r\n", value) - value).toLongLong();
    // For "HTTP/1.1 200 OK", "Content-Length: 4" and the body "GET ", the head ends at 34, so the
    // reply is whole at 34 + 4 + 4 = 42 bytes. More bytes may follow, as when several replies
    // arrive together.
    return bytes.size() >= headEnd + 4 + length;
}

// What came back: everything until the server closed the connection, or, when
// `untilClosed` is false, until a whole reply was in. Gives up after ten seconds.
struct Received {
    QByteArray bytes;
    bool closed = false;
    bool gaveUp = false;
};
// Polls through qWaitFor, which processes events between checks, so the server can work while the
// client waits. With `untilClosed` set, a connection that stays open uses up the full ten seconds
// and comes back with `closed` false. The bytes read by then are returned in either case.
Received receive(QTcpSocket &socket, bool untilClosed) {
    Received r;
    r.gaveUp = !QTest::qWaitFor(
        [&] {
            r.bytes += socket.readAll();
            if (socket.state() != QAbstractSocket::ConnectedState) {
                // A disconnected socket still gives out what it had buffered, so the rest is
                // collected before the result counts as closed.
                r.bytes += socket.readAll();
                r.closed = true;
            }
            return r.closed || (!untilClosed && isWholeReply(r.bytes));
        },
        10000);
    return r;
}

// The bodies of the whole replies in the bytes, in order.
QByteArrayList replyBodies(QByteArray bytes) {
    QByteArrayList bodies;
    while (isWholeReply(bytes)) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
        const QByteArray head = bytes.left(headEnd + 2).toLower();
        // isWholeReply() has just found this header, so the search can't fail here; 18 is the
        // length of the text searched for.
        const qsizetype value = head.indexOf("\r\ncontent-length: ") + 18;
        const qsizetype length = head.mid(value, head.indexOf("\r\n", value) - value).toLongLong();
        bodies.append(bytes.mid(headEnd + 4, length));
        bytes.remove(0, headEnd + 4 + length);
    }
    return bodies;
}

}  // namespace

// Qt Test calls the private slots by name, and a slot ending in "_data" fills the table for the
// test it is named after. Renaming one of a pair means renaming the other.
class TestHttpServer : public QObject {
    Q_OBJECT

private slots:
    void headsAreReadStrictly_data();
    void headsAreReadStrictly();
    void waitingConnectionsAreClosedAtTheirDeadline_data();
    void waitingConnectionsAreClosedAtTheirDeadline();
    void aNewcomerBeyondTheAddressShareTakesAWaitingPlace_data();
    void aNewcomerBeyondTheAddressShareTakesAWaitingPlace();
    void descriptorsStayBoundedUnderAFlood_data();
    void descriptorsStayBoundedUnderAFlood();
    void aClientThatShutsItsSendingSideGetsItsReplies_data();
    void aClientThatShutsItsSendingSideGetsItsReplies();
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
    // The two values agree, so this row shows that the repetition itself is refused and not just a
    // contradiction.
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
    // The path alone takes 70 * 1024 = 71680 bytes, over the 65536 of 64 KiB, and the head is
    // properly ended, so its length is the only thing wrong with it.
    QTest::newRow("a head longer than 64 KiB is refused")
        << QByteArray("GET /") + QByteArray(70 * 1024, 'a') + " HTTP/1.1\r\n\r\n"
        << QByteArray("HTTP/1.1 431") << QByteArray();
    QTest::newRow("a chunked body is not taken")
        << QByteArray("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << QByteArray("HTTP/1.1 501")
        << QByteArray();
}

// Waits for one whole reply and not for the close, so the same code serves answers that leave the
// connection open and refusals that end it.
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
        // Including the blank line in the comparison pins the body down exactly: a byte too many
        // before or after it would fail.
        QVERIFY2(r.bytes.endsWith("\r\n\r\n" + body), r.bytes.constData());
    }
}

// Each row shortens one deadline to 300 ms and leaves the other at 60 seconds. That is beyond the
// ten seconds receive() waits, so a close seen in time can't have come from the long one.
void TestHttpServer::waitingConnectionsAreClosedAtTheirDeadline_data() {
    QTest::addColumn<int>("headTimeoutMs");
    QTest::addColumn<int>("idleTimeoutMs");
    QTest::addColumn<QByteArray>("sends");
    QTest::addColumn<bool>("trickles");  // then a byte of the head every few milliseconds
    QTest::addColumn<QByteArray>("gets");
    QTest::addColumn<int>("handled");

    QTest::newRow("a head that stops coming is refused with 408")
        << 300 << 60000 << kPartial << false << QByteArray("HTTP/1.1 408") << 0;
    QTest::newRow("a head trickled a byte at a time is refused with 408 all the same")
        << 300 << 60000 << kPartial << true << QByteArray("HTTP/1.1 408") << 0;
    QTest::newRow("a connection that says nothing is closed at the head deadline")
        << 300 << 60000 << QByteArray() << false << QByteArray() << 0;
    QTest::newRow("a kept-alive connection without a next request is closed")
        << 60000 << 300 << kRequest << false << QByteArray("HTTP/1.1 200") << 1;
}

void TestHttpServer::waitingConnectionsAreClosedAtTheirDeadline() {
    QFETCH(int, headTimeoutMs);
    QFETCH(int, idleTimeoutMs);
    QFETCH(QByteArray, sends);
    QFETCH(bool, trickles);
    QFETCH(QByteArray, gets);
    QFETCH(int, handled);
    HttpLimits limits;
    limits.headTimeoutMs = headTimeoutMs;
    limits.idleTimeoutMs = idleTimeoutMs;
    EchoServer echo(limits);
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    socket->write(sends);
    QTimer trickle;
    if (trickles) {
        // kPartial stops inside the Host value, so each "a" lengthens that value and the head
        // never ends. At one byte every 20 ms, a deadline that started again with every byte would
        // never run out.
        connect(&trickle, &QTimer::timeout, socket.get(), [&] { socket->write("a"); });
        trickle.start(20);
    }
    const Received r = receive(*socket, true);
    QVERIFY(r.closed);
    if (gets.isEmpty()) {
        QVERIFY2(r.bytes.isEmpty(), r.bytes.constData());
    } else {
        QVERIFY2(r.bytes.startsWith(gets), r.bytes.constData());
    }
    QCOMPARE(echo.handled, handled);
    // The client can see the close before the server has dropped the connection from its count, so
    // the count is polled.
    QTRY_COMPARE(echo.server->connectionCount(), 0);
}

void TestHttpServer::aNewcomerBeyondTheAddressShareTakesAWaitingPlace_data() {
    // Three connections from 127.0.0.1 fill the address's share; then steps, each
    // one of them (by index) sending something, and a newcomer with a whole request.
    QTest::addColumn<QList<int>>("senders");
    QTest::addColumn<QByteArrayList>("sends");
    QTest::addColumn<bool>("lastStepUnread");  // the newcomer comes before the server reads it
    QTest::addColumn<int>("evicted");          // the one closed to make way; -1: none
    QTest::addColumn<QByteArray>("evictedGets");
    QTest::addColumn<QByteArray>("newcomerGets");

    const QByteArray ok("HTTP/1.1 200");
    const QByteArray busy("HTTP/1.1 503");
    // No connection has sent anything, so the order of arrival decides, and index 0 came first.
    QTest::newRow("the connection silent longest makes way, closed without a word")
        << QList<int>{} << QByteArrayList{} << false << 0 << QByteArray() << ok;
    QTest::newRow("a head that stalls makes way, told 503")
        << QList<int>{0} << QByteArrayList{kPartial} << false << 0 << busy << ok;
    QTest::newRow("a connection never served goes before a kept-alive one")
        << QList<int>{0} << QByteArrayList{kRequest} << false << 1 << QByteArray() << ok;
    // The last answers went out in the order 1, 2, 0, because connection 0 was served a second
    // time. So 1 goes, although 0 is the oldest.
    QTest::newRow("of kept-alive connections, the one served longest ago goes")
        << QList<int>{0, 1, 2, 0} << QByteArrayList{kRequest, kRequest, kRequest, kRequest} << false << 1
        << QByteArray() << ok;
    // Connection 0 has been silent longest as far as the server has read, yet its request is
    // already waiting to be read. The place is therefore taken from 1, the next in line.
    QTest::newRow("a whole request that came unread keeps its connection")
        << QList<int>{0} << QByteArrayList{kRequest} << true << 1 << QByteArray() << ok;
    QTest::newRow("connections busy with a request stay; a waiting one behind them goes")
        << QList<int>{0, 1} << QByteArrayList{kHold, kHold} << false << 2 << QByteArray() << ok;
    QTest::newRow("when every connection is busy, the newcomer is told 503")
        << QList<int>{0, 1, 2} << QByteArrayList{kHold, kHold, kHold} << false << -1 << QByteArray() << busy;
}

// Fills the address's share, plays the steps of the row, then brings in the newcomer and checks
// its answer, the fate of the evicted connection and that the others live on.
void TestHttpServer::aNewcomerBeyondTheAddressShareTakesAWaitingPlace() {
    QFETCH(QList<int>, senders);
    QFETCH(QByteArrayList, sends);
    QFETCH(bool, lastStepUnread);
    QFETCH(int, evicted);
    QFETCH(QByteArray, evictedGets);
    QFETCH(QByteArray, newcomerGets);
    // The total of 16 is far above the four connections used, so only the share of 3 per address
    // can come into play.
    EchoServer echo(connectionLimits(16, 3));
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(connectTo(echo.port));
        QVERIFY(held.back());
        QTRY_COMPARE(echo.server->connectionCount(), i + 1);  // accepted in this order
    }
    for (qsizetype step = 0; step < senders.size(); ++step) {
        QTcpSocket &socket = *held.at(size_t(senders.at(step)));
        const QByteArray &bytes = sends.at(step);
        socket.write(bytes);
        // Hands the bytes to the system at once, without running the event loop. flush() returns
        // false when it had nothing to write, so an empty buffer is accepted too.
        QVERIFY(socket.flush() || socket.bytesToWrite() == 0);
        // Leaves before the waits below, which would process events and let the server read the
        // request.
        if (lastStepUnread && step == senders.size() - 1) {
            break;
        }
        // Each step waits for its effect before the next begins, a reply for kRequest and an entry
        // in echo.held for kHold, so the server meets the steps in the order of the table.
        if (bytes == kRequest) {
            const Received r = receive(socket, false);
            QVERIFY2(r.bytes.startsWith("HTTP/1.1 200"), r.bytes.constData());
        } else if (bytes == kHold) {
            const qsizetype before = echo.held.size();
            QTRY_COMPARE(echo.held.size(), before + 1);
        } else {
            QTRY_COMPARE(socket.bytesToWrite(), qint64(0));
        }
    }

    QTcpSocket newcomer;
    newcomer.connectToHost(QHostAddress::LocalHost, echo.port);
    QVERIFY(newcomer.waitForConnected(5000));
    newcomer.write(kRequest);
    QVERIFY(newcomer.flush());
    const Received answer = receive(newcomer, false);
    QVERIFY2(answer.bytes.startsWith(newcomerGets), answer.bytes.constData());

    if (evicted >= 0) {
        // Replies from earlier steps were already read there, so these bytes are only what came
        // since, up to the close.
        const Received r = receive(*held.at(size_t(evicted)), true);
        QVERIFY(r.closed);
        if (evictedGets.isEmpty()) {
            QVERIFY2(!r.bytes.contains("HTTP/1.1 5"), r.bytes.constData());
        } else {
            QVERIFY2(r.bytes.contains(evictedGets), r.bytes.constData());
        }
    }
    // The others are still there, and the busy ones get their answers.
    echo.release();
    for (int i = 0; i < 3; ++i) {
        if (i == evicted) {
            continue;
        }
        QVERIFY2(held.at(size_t(i))->state() == QAbstractSocket::ConnectedState,
                 qPrintable(QString::number(i)));
        for (qsizetype step = 0; step < senders.size(); ++step) {
            if (senders.at(step) == i && sends.at(step) == kHold) {
                QByteArray released;
                // The reply may arrive in pieces, so each retry adds to what was read before
                // instead of looking at the latest piece alone.
                QTRY_VERIFY((released += held.at(size_t(i))->readAll()).contains("released"));
            }
        }
    }
}

void TestHttpServer::descriptorsStayBoundedUnderAFlood_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<QByteArray>("sends");
    QTest::addColumn<int>("kept");    // connections the server holds once the flood has settled
    QTest::addColumn<int>("closed");  // flood connections it closed by then
    QTest::addColumn<QByteArray>("closedGet");

    QTest::newRow("silent connections beyond the address's share take each other's places")
        << 64 << 8 << QByteArray() << 8 << kFlood - 8 << QByteArray();
    QTest::newRow("stalled heads beyond the address's share likewise, each told 503")
        << 64 << 8 << kPartial << 8 << kFlood - 8 << QByteArray("HTTP/1.1 503");
    QTest::newRow("busy connections fill the address's share: the rest are refused at once")
        << 64 << 8 << kHold << 8 << kFlood - 8 << QByteArray("HTTP/1.1 503");
    // Here the total of 8 is the lower limit. The other 192 clients are connected by the system
    // but not accepted, so none of them counts as closed.
    QTest::newRow("busy connections fill every place: the rest wait unaccepted")
        << 8 << 64 << kHold << 8 << 0 << QByteArray();
}

void TestHttpServer::descriptorsStayBoundedUnderAFlood() {
    QFETCH(int, total);
    QFETCH(int, perAddress);
    QFETCH(QByteArray, sends);
    QFETCH(int, kept);
    QFETCH(int, closed);
    QFETCH(QByteArray, closedGet);
    EchoServer echo(connectionLimits(total, perAddress));
    QVERIFY(echo.port != 0);
    // The lower limit is the one that binds: min(64, 8) and min(8, 64) both give 8.
    const int places = qMin(total, perAddress);
    RawClients flood(echo.port);
    // Counted once the server listens and before the flood opens, so that later differences hold
    // only the flood's sockets and the connections the server accepted.
    const int before = openDescriptors();
    QVERIFY(flood.open(kFlood, sends));

    // The server's own descriptors beyond those it had before: never more than a
    // connection per place, and one newcomer being refused.
    int most = 0;
    const auto settled = [&] {
        flood.poll();
        // Both ends live in this process, so the clients' descriptors are taken off. With 20 open
        // before, 200 clients and 8 accepted connections, 228 - 20 - 200 leaves 8. Sampling at
        // every poll catches peaks that have passed by the time things settle.
        most = qMax(most, openDescriptors() - before - flood.size());
        return flood.settled() && flood.closedCount() == closed && echo.server->connectionCount() == kept;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
    QVERIFY2(most <= places + 1, qPrintable(QString::number(most)));
    for (int i = 0; i < flood.size(); ++i) {
        if (flood.isClosed(i)) {
            // An empty `closedGet` matches any bytes, so the row of silent connections makes no
            // demand here.
            QVERIFY2(flood.received(i).startsWith(closedGet), flood.received(i).constData());
        }
    }

    // Once the busy ones are answered, every request of the flood that is still
    // connected gets its answer.
    if (sends == kHold) {
        echo.release();
        const auto answered = [&] {
            flood.poll();
            most = qMax(most, openDescriptors() - before - flood.size());
            for (int i = 0; i < flood.size(); ++i) {
                if (!flood.isClosed(i) && !flood.received(i).contains("released")) {
                    return false;
                }
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 30000);
        QVERIFY2(most <= places + 1, qPrintable(QString::number(most)));
        // Connections refused with 503 never reached the handler, which leaves 8 requests. Where
        // nothing was closed, the waiting clients are served as well: 8 + 192 = 200.
        QCOMPARE(echo.handled, kept + (closed == 0 ? kFlood - kept : 0));
    }
}

void TestHttpServer::aClientThatShutsItsSendingSideGetsItsReplies_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("answeredAfterTheShut");
    QTest::addColumn<QByteArrayList>("bodies");  // of the replies, in order; none: closed unanswered

    QTest::newRow("a request, then the sending side shut") << kRequest << false << QByteArrayList{"GET "};
    QTest::newRow("two requests at once, then shut")
        << kRequest + "POST /x HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc" << false
        << QByteArrayList{"GET ", "POST abc"};
    QTest::newRow("a request answered only after the shut") << kHold << true << QByteArrayList{"released"};
    QTest::newRow("an HTTP/1.0 request, then shut")
        << QByteArray("GET /x HTTP/1.0\r\n\r\n") << false << QByteArrayList{"GET "};
    QTest::newRow("part of a head, then shut: closed unanswered") << kPartial << false << QByteArrayList{};
}

// Shuts only the client's sending side and reads on until the server closes, then compares the
// bodies with the expected list, so a missing, extra or reordered reply fails.
void TestHttpServer::aClientThatShutsItsSendingSideGetsItsReplies() {
    QFETCH(QByteArray, request);
    QFETCH(bool, answeredAfterTheShut);
    QFETCH(QByteArrayList, bodies);
    EchoServer echo;
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    socket->write(request);
    // shutdown() below acts on the descriptor behind QTcpSocket's back, so bytes still in the
    // socket's own buffer could no longer be sent after it.
    QVERIFY(socket->flush());
    if (answeredAfterTheShut) {
        // The request must have reached the handler before the shut, or release() would find
        // nothing to answer.
        QTRY_COMPARE(echo.held.size(), 1);
    }
    // SHUT_WR tells the server that no more will come but leaves the receiving direction open,
    // which the replies need.
    QCOMPARE(::shutdown(int(socket->socketDescriptor()), SHUT_WR), 0);
    if (answeredAfterTheShut) {
        QCoreApplication::processEvents();  // the server takes in the shut first
        echo.release();
    }
    const Received r = receive(*socket, true);
    QVERIFY(r.closed);
    QCOMPARE(replyBodies(r.bytes), bodies);
    if (!bodies.isEmpty()) {
        QVERIFY2(r.bytes.contains("Connection: close\r\n"), r.bytes.constData());
    }
    QTRY_COMPARE(echo.server->connectionCount(), 0);
}

// Sends 400 requests in one go and takes almost none of the replies, so the server's output backs
// up until it signals heldBack. The handler's count then shows how far it went, and reading again
// must bring it to the full 400.
void TestHttpServer::aClientThatDoesNotReadItsRepliesIsNotServedFurther() {
    constexpr int kRequests = 400;
    constexpr qsizetype kReply = 256 * 1024;  // 100 MB in all
    EchoServer echo({}, kReply);
    auto socket = connectTo(echo.port);
    QVERIFY(socket);
    // With its own buffer full, QTcpSocket stops reading from the system, whose buffers then fill
    // up and hold back the server's writes.
    socket->setReadBufferSize(1);  // this client takes (almost) nothing
    // Set up before the requests are written, so the signal can't go by unseen.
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

// Sends percent-encoded control bytes in both the path and the query, and expects each to appear
// in the log as a backslash, an x and two hex digits.
void TestHttpServer::logLinesShowControlBytesEscaped() {
    const auto gateway = startGateway();
    QVERIFY(gateway);
    QSignalSpy lines(gateway.get(), &Gateway::logLine);
    const RawReply reply = rawGet(gateway->port(), "/a%00b%1Bc?x=1%002");
    QVERIFY(!reply.bytes.isEmpty());
    // The line may be logged after the reply has arrived, so it is waited for.
    QTRY_VERIFY(!lines.isEmpty());
    const QString line = lines.last().at(0).toString();
    QVERIFY2(line.contains(QStringLiteral("/a\\x00b\\x1bc")), qPrintable(line));
    // The final 2 is an ordinary character: "%002" is the encoded byte 00 followed by "2", and the
    // log shows "\x00" and then "2".
    QVERIFY2(line.contains(QStringLiteral("x=1\\x002")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(" -> ")), qPrintable(line));  // the outcome survives the NUL
    for (const QChar c : line) {
        QVERIFY(c.unicode() >= 0x20);
    }
}

// Runs the tests under a QCoreApplication, which gives sockets and timers their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
