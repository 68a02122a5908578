/*
 * Runs AsyncRead against servers on this machine and checks what it reports for good, failed,
 * late, oversized and redirected replies. A transfer takes its tag from setPropName, starts in
 * setDataFromURL and ends in the AsyncReadComplete signal, which carries an AsyncProperty. After
 * that DataFromURL holds the decoded text, or the URL itself if the transfer failed. The tests
 * attach a spy or slot before starting the transfer and then run the event loop until the signal
 * comes. The wording of network errors is also checked directly through networkFailureText,
 * without a server.
 */
#include <curl/curl.h>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "service/AsyncRead.h"
#include "service/NetworkErrors.h"
#include "support/StubHttpServer.h"

using namespace tarnwick;
using tarnwick::test::StubHttpServer;

class TestAsyncRead : public QObject {
    Q_OBJECT

private slots:
    void decodesReplyBytes_data();
    void decodesReplyBytes();
    void failedTransferKeepsTheUrl_data();
    void failedTransferKeepsTheUrl();
    void tagIsFixedWhenTheTransferStarts();
    void twoTransfersInFlightEachCompleteWithTheirOwnTag();
    void emptyUrlStartsNothing();
    void deadlineAndSizeCapEndTheTransfer_data();
    void deadlineAndSizeCapEndTheTransfer();
    void droppedRequestIsNeverRepeated_data();
    void droppedRequestIsNeverRepeated();
    void failuresOfNameLookupAndTlsReadAsSentences_data();
    void failuresOfNameLookupAndTlsReadAsSentences();
    void aRedirectIsNeverFollowed_data();
    void aRedirectIsNeverFollowed();
};

void TestAsyncRead::decodesReplyBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain letters and a line break stay as they are")
        << QByteArray("\x41\x42\x0D\x0A", 4) << QStringLiteral("AB\r\n");
    // The lengths are given explicitly so that the array holds exactly the listed bytes. Byte 80
    // stands alone, while 81 in the next rows opens a pair.
    QTest::newRow("byte 128 is one character") << QByteArray("\x80", 1) << QString(QChar(0x80));
    QTest::newRow("bytes 81 81 form one two-byte character")
        << QByteArray("A\x81\x81", 3) << QStringLiteral("A") + QString(QChar(0x4E96));
    // The lead byte has no second byte to pair with, so it must neither appear in the text nor
    // make the decoder read past the end.
    QTest::newRow("a trailing lead byte is dropped") << QByteArray("AB\x81", 3) << QStringLiteral("AB");
    // The literal is split before B because a hex escape takes every hex digit that follows, and B
    // is one. The pair 81 7F is consumed as a whole, so decoding resumes at B.
    QTest::newRow("an unconvertible pair appends nothing and the walk goes on") << QByteArray(
                                                                                       "A\x81\x7F"
                                                                                       "B",
                                                                                       4)
                                                                                << QStringLiteral("AB");
    QTest::newRow("an empty reply is an empty text") << QByteArray() << QString();
}

void TestAsyncRead::decodesReplyBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    StubHttpServer server;
    QVERIFY(server.start());
    server.handler = [&](const QByteArray &) { return StubHttpServer::Reply{200, bytes}; };
    AsyncRead reader;
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    reader.setPropName(QStringLiteral("t"));
    reader.setDataFromURL(server.root() + QStringLiteral("/x"));
    QVERIFY(done.wait(5000));
    const auto prop = done.at(0).at(0).value<AsyncProperty>();
    QCOMPARE(prop.StatusCode, AsyncProperty::kComplete);
    QCOMPARE(prop.PropertyName, QStringLiteral("t"));
    // The property carries the raw bytes as received; only DataFromURL gives the decoded text.
    QCOMPARE(prop.Value, bytes);
    QCOMPARE(reader.DataFromURL(), text);
}

void TestAsyncRead::failedTransferKeepsTheUrl_data() {
    QTest::addColumn<int>(
        "mode");  // 0 refused port, 1 HTTP error, 2 dropped, 3 time-out, 4 TLS to plain HTTP
    QTest::addColumn<QString>("reason");
    QTest::newRow("connection refused") << 0 << "the service refused the connection";
    QTest::newRow("HTTP 500") << 1 << "HTTP 500";
    QTest::newRow("connection dropped without a reply") << 2 << "the connection was closed without a reply";
    QTest::newRow("no reply before the time-out") << 3 << "no reply within 1 s";
    QTest::newRow("a secure connection to a server that speaks plain HTTP")
        << 4 << "no secure connection could be made with the service";
}

void TestAsyncRead::failedTransferKeepsTheUrl() {
    QFETCH(int, mode);
    QFETCH(QString, reason);
    StubHttpServer server;
    QVERIFY(server.start());
    // Modes 1 to 3 are played by this server. For modes 0 and 4 the URL is pointed at another port
    // below, so this handler isn't asked.
    server.handler = [mode](const QByteArray &) {
        StubHttpServer::Reply r;
        r.status = mode == 1 ? 500 : 200;
        r.body = "server says no";
        r.drop = mode == 2;
        r.hang = mode == 3;
        return r;
    };
    QString url = server.root() + QStringLiteral("/fail?x=1");
    if (mode == 0) {
        // Listening on port 0 makes the system pick a free port. Closing the server again leaves a
        // port with no listener, which refuses the connection. The port is read before the close,
        // since a closed server reports 0.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url = QStringLiteral("http://127.0.0.1:%1/fail").arg(closed.serverPort());
        closed.close();
    }
    // A server that answers whatever comes in plain HTTP, a TLS greeting included.
    QTcpServer plain;
    if (mode == 4) {
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
            QTcpSocket *socket = plain.nextPendingConnection();
            // The first bytes to arrive are the client's TLS greeting. The answer is plain HTTP
            // rather than a TLS record, so the handshake can't succeed and the transfer fails
            // before any request is sent.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        url = QStringLiteral("https://127.0.0.1:%1/fail").arg(plain.serverPort());
    }
    AsyncRead reader;
    // Short, so that the hanging mode ends quickly. The reason gives whole seconds, so 300 ms
    // reads as "within 1 s" and not as 0 s.
    reader.setTimeoutMs(300);
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    reader.setPropName(QStringLiteral("tag"));
    reader.setDataFromURL(url);
    QVERIFY(done.wait(5000));
    const auto prop = done.at(0).at(0).value<AsyncProperty>();
    QVERIFY(prop.StatusCode != AsyncProperty::kComplete);
    QCOMPARE(prop.PropertyName, QStringLiteral("tag"));
    // On failure the URL stays in DataFromURL. For HTTP 500 this also shows that the body of an
    // error reply isn't passed off as data.
    QCOMPARE(reader.DataFromURL(), url);
    QVERIFY2(prop.FailureReason.startsWith(reason), qPrintable(prop.FailureReason));
    // The reason is a sentence for people and must not carry the host's address, even where
    // libcurl's own message would name it.
    QVERIFY(!prop.FailureReason.contains(QStringLiteral("127.0.0.1")));
}

void TestAsyncRead::aRedirectIsNeverFollowed_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("moved permanently") << 301;
    QTest::newRow("found") << 302;
    QTest::newRow("see other") << 303;
    QTest::newRow("temporary redirect") << 307;
    QTest::newRow("permanent redirect") << 308;
}

void TestAsyncRead::aRedirectIsNeverFollowed() {
    // The target is a second server on this machine: a followed redirect would
    // repeat the request there, the password in its query.
    QFETCH(int, status);
    StubHttpServer elsewhere;
    QVERIFY(elsewhere.start());
    StubHttpServer server;
    QVERIFY(server.start());
    // The target and the request share the same path and query, so a followed redirect would
    // arrive at the second server as a complete send.
    const QByteArray location = elsewhere.root().toLatin1() + "/meridel/php/sendsmsenu.php?pwd=secret";
    server.handler = [status, location](const QByteArray &) {
        StubHttpServer::Reply r;
        r.status = status;
        // The body reads like a successful send, so the failure has to come from the status alone,
        // not from the text.
        r.body = "Sent 50 SMS";
        return r;
    };
    // The stub sends these extra header lines as they stand, so the line needs its own CRLF.
    server.headers = "Location: " + location + "\r\n";
    AsyncRead reader;
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    reader.setPropName(QStringLiteral("smssend10"));
    const QString url = server.root() + QStringLiteral("/meridel/php/sendsmsenu.php?pwd=secret");
    reader.setDataFromURL(url);
    QVERIFY(done.wait(5000));
    const auto prop = done.at(0).at(0).value<AsyncProperty>();
    QVERIFY(prop.StatusCode != AsyncProperty::kComplete);
    // The redirect's own status must come through. Had the redirect been followed, the status
    // would be that of the second server's reply.
    QCOMPARE(prop.HttpStatus, status);
    QCOMPARE(reader.DataFromURL(), url);
    QVERIFY2(prop.FailureReason.contains(QStringLiteral("redirect")), qPrintable(prop.FailureReason));
    // Exactly one request reached the first server, so the redirect didn't cause a retry there
    // either.
    QCOMPARE(server.targets.size(), 1);
    // A followed redirect would have asked the other server before the completion.
    QCOMPARE(reader.inFlight(), 0);
    QVERIFY(elsewhere.targets.isEmpty());
}

void TestAsyncRead::tagIsFixedWhenTheTransferStarts() {
    StubHttpServer server;
    QVERIFY(server.start());
    AsyncRead reader;
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    reader.setPropName(QStringLiteral("first"));
    reader.setDataFromURL(server.root() + QStringLiteral("/a"));
    // The event loop hasn't run since the transfer started, so this change falls while it is in
    // flight. It applies to the next transfer, and PropName returns it at once.
    reader.setPropName(QStringLiteral("second"));
    QVERIFY(done.wait(5000));
    QCOMPARE(done.at(0).at(0).value<AsyncProperty>().PropertyName, QStringLiteral("first"));
    QCOMPARE(reader.PropName(), QStringLiteral("second"));
}

void TestAsyncRead::twoTransfersInFlightEachCompleteWithTheirOwnTag() {
    StubHttpServer server;
    QVERIFY(server.start());
    server.handler = [](const QByteArray &target) {
        StubHttpServer::Reply r;
        // Echoes the path without its slash, so that each reply shows which request it answers:
        // "/slow" gives "slow".
        r.body = target.mid(1);
        // The request sent first is held back 200 ms, so completions arrive in the reverse of the
        // starting order.
        r.delayMs = target.contains("slow") ? 200 : 0;
        return r;
    };
    AsyncRead reader;
    QStringList seen;
    connect(&reader, &AsyncRead::AsyncReadComplete, this, [&](const AsyncProperty &prop) {
        // DataFromURL is shared by all transfers of the reader, so it is read inside the slot,
        // while it still holds the text of the transfer just completed. Read after both were done,
        // it would give the last one twice.
        seen.append(prop.PropertyName + QLatin1Char('=') + reader.DataFromURL());
    });
    reader.setPropName(QStringLiteral("one"));
    reader.setDataFromURL(server.root() + QStringLiteral("/slow"));
    reader.setPropName(QStringLiteral("two"));
    reader.setDataFromURL(server.root() + QStringLiteral("/fast"));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 5000);
    QCOMPARE(seen, (QStringList{QStringLiteral("two=fast"), QStringLiteral("one=slow")}));
}

void TestAsyncRead::emptyUrlStartsNothing() {
    AsyncRead reader;
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    // Whether anything answers on this port doesn't matter. The test needs one transfer that is in
    // flight and completes, well or badly.
    reader.setDataFromURL(QStringLiteral("http://127.0.0.1:9/x"));
    // An empty URL clears DataFromURL at once but neither starts a transfer nor cancels the
    // running one, so inFlight stays at 1.
    reader.setDataFromURL(QString());
    QCOMPARE(reader.DataFromURL(), QString());
    QCOMPARE(reader.inFlight(), 1);
    QVERIFY(done.wait(5000));        // the first transfer still completes
    QCOMPARE(reader.inFlight(), 0);  // and no other is on its way to complete later
    QCOMPARE(done.size(), 1);
}

void TestAsyncRead::deadlineAndSizeCapEndTheTransfer_data() {
    QTest::addColumn<int>("trickleMs");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QString>("reason");  // empty: the transfer completes
    // 40 bytes at 100 ms each need about 4 s against a deadline of 1 s. A limit on silence alone
    // would not end this transfer, as a byte keeps arriving every 100 ms. The cap of 1024 isn't
    // reached, so the deadline is the only cause.
    QTest::newRow("a reply trickling in a byte at a time meets the whole-transfer deadline")
        << 100 << 40 << qint64(1024) << "no reply within 1 s";
    // 5 MiB against a cap of 1 MiB, which the message gives in bytes: 1024 * 1024 = 1048576.
    QTest::newRow("a reply over the cap fails however fast it comes")
        << 0 << 5 * 1024 * 1024 << qint64(1024 * 1024) << "the reply was larger than 1048576 bytes";
    // The cap is inclusive: 4096 bytes pass under a cap of 4096, and only a larger reply fails.
    QTest::newRow("a reply of exactly the cap completes") << 0 << 4096 << qint64(4096) << QString();
}

void TestAsyncRead::deadlineAndSizeCapEndTheTransfer() {
    QFETCH(int, trickleMs);
    QFETCH(int, bodyBytes);
    QFETCH(qint64, cap);
    QFETCH(QString, reason);
    StubHttpServer server;
    QVERIFY(server.start());
    server.handler = [&](const QByteArray &) {
        StubHttpServer::Reply r;
        r.body = QByteArray(bodyBytes, 'x');
        r.trickleMs = trickleMs;
        return r;
    };
    AsyncRead reader;
    reader.setTimeoutMs(1000);
    reader.setMaxReplyBytes(cap);
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    const QString url = server.root() + QStringLiteral("/big");
    reader.setDataFromURL(url);
    QVERIFY(done.wait(5000));
    const auto prop = done.at(0).at(0).value<AsyncProperty>();
    if (reason.isEmpty()) {
        QCOMPARE(prop.StatusCode, AsyncProperty::kComplete);
        QCOMPARE(prop.Value.size(), bodyBytes);
    } else {
        QVERIFY(prop.StatusCode != AsyncProperty::kComplete);
        QCOMPARE(prop.FailureReason, reason);
        QCOMPARE(reader.DataFromURL(), url);
        // Bytes that came before the cut-off are not handed over, so a caller can't mistake part
        // of a reply for the whole.
        QVERIFY(prop.Value.isEmpty());
    }
}

void TestAsyncRead::droppedRequestIsNeverRepeated_data() {
    QTest::addColumn<bool>("kept");
    // Holds, for each request in turn, the number of the connection it arrived on, counted from 1.
    QTest::addColumn<QList<int>>("connectionOf");
    QTest::newRow("a connection a request") << false << QList<int>{1, 2, 3};
    // libcurl opens a new connection (2) to send the request again, and it carries
    // nothing.
    QTest::newRow("the first dropped request on the connection kept from the one before")
        << true << QList<int>{1, 1, 3};
}

void TestAsyncRead::droppedRequestIsNeverRepeated() {
    // A request whose connection closes unanswered may have been carried out: it
    // must not reach the server a second time.
    QFETCH(bool, kept);
    StubHttpServer server;
    QVERIFY(server.start());
    server.handler = [kept](const QByteArray &target) {
        StubHttpServer::Reply r;
        r.keepAlive = kept;
        // Only the first request is answered. With keep-alive its connection is then reused for
        // the second, which is dropped there: the case in which libcurl would normally send a
        // request again by itself.
        r.drop = target != "/send?n=0";
        return r;
    };
    AsyncRead reader;
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    for (int i = 0; i < 3; ++i) {
        reader.setDataFromURL(server.root() + QStringLiteral("/send?n=%1").arg(i));
        // Each transfer ends before the next one starts, so a kept connection is idle and can be
        // reused. Run together, the requests would need connections of their own.
        QVERIFY(done.wait(5000));
        // The spy collects the signals of all three rounds, so the current one is the last.
        const auto prop = done.last().first().value<AsyncProperty>();
        QCOMPARE(prop.StatusCode == AsyncProperty::kComplete, i == 0);
        if (i > 0) {
            QCOMPARE(prop.FailureReason, QStringLiteral("the connection was closed without a reply"));
        }
    }
    // A repeat goes out before the transfer completes: with none in flight, none can come.
    QCOMPARE(reader.inFlight(), 0);
    // The list shows both order and count: a repeated request would appear twice.
    QCOMPARE(server.targets, (QList<QByteArray>{"/send?n=0", "/send?n=1", "/send?n=2"}));
    QCOMPARE(done.size(), 3);
    QTEST(server.connectionOf, "connectionOf");
}

void TestAsyncRead::failuresOfNameLookupAndTlsReadAsSentences_data() {
    QTest::addColumn<int>("code");
    // Each row holds only a telling fragment of the sentence, so the rest can be reworded without
    // breaking the test.
    QTest::addColumn<QString>("sentence");
    QTest::newRow("host not found") << int(CURLE_COULDNT_RESOLVE_HOST) << "host was not found";
    QTest::newRow("proxy not found") << int(CURLE_COULDNT_RESOLVE_PROXY) << "proxy's host was not found";
    QTest::newRow("TLS handshake") << int(CURLE_SSL_CONNECT_ERROR) << "no secure connection";
    QTest::newRow("certificate not verified")
        << int(CURLE_PEER_FAILED_VERIFICATION) << "certificate could not be verified";
    QTest::newRow("certificate of another issuer") << int(CURLE_SSL_ISSUER_ERROR) << "expected authority";
    QTest::newRow("pinned key") << int(CURLE_SSL_PINNEDPUBKEYNOTMATCH) << "expected key";
    QTest::newRow("revoked certificate") << int(CURLE_SSL_INVALIDCERTSTATUS) << "revoked";
    QTest::newRow("no common cipher") << int(CURLE_SSL_CIPHER) << "no encryption";
    QTest::newRow("trusted authorities unreadable") << int(CURLE_SSL_CACERT_BADFILE) << "trusted certificate";
    QTest::newRow("revocation list unreadable") << int(CURLE_SSL_CRL_BADFILE) << "revocation list";
    QTest::newRow("client certificate") << int(CURLE_SSL_CERTPROBLEM) << "client certificate";
    QTest::newRow("TLS engine") << int(CURLE_SSL_ENGINE_INITFAILED) << "could not be set up";
    QTest::newRow("TLS required, not offered") << int(CURLE_USE_SSL_FAILED) << "does not offer";
    QTest::newRow("TLS shut-down") << int(CURLE_SSL_SHUTDOWN_FAILED) << "not closed properly";
    // This code has no sentence of its own, so the fallback gives its number, 47, with libcurl's
    // description in the parentheses that open here.
    QTest::newRow("a code without a sentence names libcurl's words")
        << int(CURLE_TOO_MANY_REDIRECTS) << "network error 47 (";
}

void TestAsyncRead::failuresOfNameLookupAndTlsReadAsSentences() {
    QFETCH(int, code);
    QFETCH(QString, sentence);
    // The codes are passed in directly because most of these failures, such as a revoked
    // certificate, are hard to bring about with a local server.
    const QString text = networkFailureText(code);
    QVERIFY2(text.contains(sentence), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestAsyncRead)
#include "tst_asyncread.moc"
