// One send request and its reply, through the sending logic with a window double
// and an HTTP stub on 127.0.0.1.

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "sending/BulkSend.h"
#include "sending/SendEventsDouble.h"
#include "sending/SendFormat.h"
#include "support/Doubles.h"
#include "support/StubHttpServer.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

using EventsDouble = SendEventsDouble;

// The account of the test, with a credit count as a caption shows it.
SendRequest requestWith(const QString &creditCaption) {
    SendRequest r;
    r.account = {QStringLiteral("ann@example.com"), QStringLiteral("p&ss word"),
                 QStringLiteral("ann@example.com")};
    r.credit = SendFormat::creditOf(creditCaption);
    return r;
}

}  // namespace

// Most tests here call SendBatch() directly, which sends one request without the questions and
// batching of start(). It works on the request given by setRequest(), so showCredit() has to come
// first.
class TestSendBatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noCreditShowsTheBoxAndSendsNothing_data();
    void noCreditShowsTheBoxAndSendsNothing();
    void creditIsTakenOffBeforeTheReply();
    void tooLittleCreditLogsTheCount();
    void requestCarriesTheCutTextEncoded_data();
    void requestCarriesTheCutTextEncoded();
    void replyIsLogged_data();
    void replyIsLogged();
    void failedTransferNamesBatchAndReason_data();
    void failedTransferNamesBatchAndReason();
    void aTrailingCommaCostsNoCredit();

private:
    // The account's credit count as a caption shows it: the front end shows the
    // caption and the send takes the count it begins with.
    void showCredit(const QString &caption, bool unicode = false) {
        w_->credit = caption;
        SendRequest request = requestWith(caption);
        request.unicode = unicode;
        sender_->setRequest(request);
    }
    // Sends one request with the stub answering reply, and waits for its completion.
    void sendAndWait(const QString &numbers, const QString &tag);

    std::unique_ptr<TestContext> t_;
    std::unique_ptr<StubHttpServer> stub_;
    std::unique_ptr<EventsDouble> w_;
    std::unique_ptr<BulkSend> sender_;
};

// The short timeout is set in the settings and on the transfer object itself. The failure test
// depends on it, as its expected line says "within 1 s".
void TestSendBatch::init() {
    t_ = std::make_unique<TestContext>();
    stub_ = std::make_unique<StubHttpServer>();
    QVERIFY(stub_->start());
    t_->context.settings.serviceRoot = stub_->root();
    w_ = std::make_unique<EventsDouble>();
    t_->context.settings.transferTimeoutMs = 1000;
    w_->send.setTimeoutMs(t_->context.settings.transferTimeoutMs);
    sender_ = std::make_unique<BulkSend>(t_->context, w_->send, *w_);
}

// The sender was built on the context and on the window double, so it is destroyed before both.
void TestSendBatch::cleanup() {
    sender_.reset();
    w_.reset();
    stub_.reset();
    t_.reset();
}

// Needs showCredit() before it, with enough credit for the numbers. A failed check in here returns
// from this helper alone, and the calling test goes on to its own checks.
void TestSendBatch::sendAndWait(const QString &numbers, const QString &tag) {
    // The spy is connected before the request starts, so its completion cannot be missed. The wait
    // of 5 seconds is longer than the transfer timeout of 1 second, so a request without a reply
    // completes within it too.
    QSignalSpy done(&w_->send, &AsyncRead::AsyncReadComplete);
    QCOMPARE(sender_->SendBatch(numbers, QStringLiteral("hi"), tag), BulkSend::BatchStart::Started);
    QVERIFY(done.wait(5000));
}

void TestSendBatch::noCreditShowsTheBoxAndSendsNothing_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("the label reads 0") << "0";
    QTest::newRow("the label is empty") << "";
    QTest::newRow("the label begins with a letter") << "n5";
}

// Without credit the user gets a notice and the log stays empty. The caption is compared with its
// old value because an unreadable one such as "n5" must not be rewritten as a count.
void TestSendBatch::noCreditShowsTheBoxAndSendsNothing() {
    QFETCH(QString, caption);
    showCredit(caption);
    QCOMPARE(sender_->SendBatch(QStringLiteral("1555"), QStringLiteral("hi"), QStringLiteral("smssend")),
             BulkSend::BatchStart::NoCredit);
    QCOMPARE(w_->notices, QStringList{QStringLiteral("No SMS send due to no SMS credits")});
    QCOMPARE(w_->credit, caption);
    QVERIFY(w_->log.isEmpty());
    QCOMPARE(w_->send.inFlight(), 0);
}

// The checks between SendBatch() and the wait look at the state while the request is still under
// way: three numbers off ten credits already leave 7 in the caption. The wait succeeds on a
// completion that comes after it begins, which proves that the reply was still to come.
void TestSendBatch::creditIsTakenOffBeforeTheReply() {
    stub_->handler = [](const QByteArray &) {
        return StubHttpServer::Reply{200, "Sent 3 SMS", false, false, 300};
    };
    showCredit(QStringLiteral("10"));
    QSignalSpy done(&w_->send, &AsyncRead::AsyncReadComplete);
    QCOMPARE(sender_->SendBatch(QStringLiteral("1,2,3"), QStringLiteral("hi"), QStringLiteral("smssend")),
             BulkSend::BatchStart::Started);
    QCOMPARE(w_->credit, QStringLiteral("7"));
    QCOMPARE(t_->state.BatchNumbers, QStringLiteral("1,2,3"));
    QCOMPARE(w_->send.PropName(), QStringLiteral("smssend0"));
    QVERIFY(done.wait(5000));
    QCOMPARE(t_->state.ReplyDone, kTrue);
}

// Some credit, but less than the numbers need, is handled apart from none at all: the shortfall
// goes to the log and no notice is shown. The request is refused as a whole, so the 2 credits stay
// and no part of it is sent.
void TestSendBatch::tooLittleCreditLogsTheCount() {
    showCredit(QStringLiteral("2"));
    QCOMPARE(sender_->SendBatch(QStringLiteral("1,2,3"), QStringLiteral("hi"), QStringLiteral("smssend")),
             BulkSend::BatchStart::NotEnoughCredit);
    QCOMPARE(w_->log, QStringLiteral("Credits is not enough to send 3 SMS\r\n"));
    QCOMPARE(w_->credit, QStringLiteral("2"));
    QCOMPARE(w_->send.inFlight(), 0);
    QVERIFY(w_->notices.isEmpty());
}

void TestSendBatch::requestCarriesTheCutTextEncoded_data() {
    QTest::addColumn<int>("unicode");
    QTest::addColumn<int>("kept");
    QTest::newRow("plain text keeps 155 characters") << 0 << 155;
    QTest::newRow("Unicode text keeps 65 characters") << 1 << 65;
}

// The text is cut by characters before it is encoded. Its opening takes 16 characters, so 139
// accented letters are left of a plain text and 49 of a Unicode one, although each letter takes
// several characters once encoded in the address.
void TestSendBatch::requestCarriesTheCutTextEncoded() {
    QFETCH(int, unicode);
    QFETCH(int, kept);
    showCredit(QStringLiteral("5"), unicode != 0);
    // The "&to=" inside the text must stay text and add no recipient.
    const QString text = QStringLiteral("Hi&to=999 #1 +2 ") + QString(200, QChar(u'\u00e9'));
    QSignalSpy done(&w_->send, &AsyncRead::AsyncReadComplete);
    QCOMPARE(sender_->SendBatch(QStringLiteral("+4412,1555"), text, QStringLiteral("smssend3")),
             BulkSend::BatchStart::Started);
    QVERIFY(done.wait(5000));
    QCOMPARE(stub_->targets.size(), 1);
    const QByteArray target = stub_->targets.first();
    QVERIFY(target.startsWith("/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email="));
    const QUrlQuery query(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    // Asks for all "to" items and expects a single one. If the '&' in the text were sent
    // unencoded, 999 would turn up here as a second.
    QCOMPARE(query.allQueryItemValues(QStringLiteral("to"), QUrl::FullyDecoded),
             QStringList{QStringLiteral("+4412,1555")});
    QCOMPARE(query.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), QStringLiteral("p&ss word"));
    QCOMPARE(query.queryItemValue(QStringLiteral("unicode")), QString::number(unicode));
    QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text.left(kept));
}

void TestSendBatch::replyIsLogged_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("log");
    // Blanks at both ends are trimmed, the line break inside the reply is dropped and <br> becomes
    // the line break of the log. The blanks on either side of <br> stay, hence the one before \r\n
    // and the one after it.
    QTest::newRow("a reply with line breaks and <br> becomes one entry")
        << QByteArray("  Sent 2 SMS\r\n <br> Credit left 8  ")
        << "03/07 09:05:04 Sent 2 SMS \r\n Credit left 8\r\n";
    QTest::newRow("an empty reply leaves the stamp and a blank") << QByteArray() << "03/07 09:05:04 \r\n";
    QTest::newRow("a credit refusal names the numbers first")
        << QByteArray("Sorry, your credit is not enough<br>Credit left 0")
        << "03/07 09:05:04 Credits is not enough to send [1555,1556]\r\n"
           "03/07 09:05:04 Sorry, your credit is not enough\r\nCredit left 0\r\n";
    // The match ignores case. Such a reply adds no line to the log, yet the request still has to
    // end with ReplyDone set.
    QTest::newRow("a reply naming an address is taken for a failure") << QByteArray("see HTTP://x") << "";
}

void TestSendBatch::replyIsLogged() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, log);
    // The reply is captured by value, because the stub keeps the handler until cleanup(), after
    // the locals of this function are gone.
    stub_->handler = [reply](const QByteArray &) { return StubHttpServer::Reply{200, reply}; };
    showCredit(QStringLiteral("10"));
    sendAndWait(QStringLiteral("1555,1556"), QStringLiteral("smssend"));
    QCOMPARE(w_->log, log);
    QCOMPARE(t_->state.ReplyDone, kTrue);
}

void TestSendBatch::failedTransferNamesBatchAndReason_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("fault");  // 0: HTTP 500, 1: dropped connection, 2: no reply
    QTest::addColumn<QString>("line");
    QTest::newRow("HTTP 500 on the single request")
        << "smssend" << 0 << "03/07 09:05:04 The send request failed: HTTP 500 X\r\n";
    QTest::newRow("a dropped connection on batch 2")
        << "smssend2" << 1 << "03/07 09:05:04 Batch 2 failed: the connection was closed without a reply\r\n";
    QTest::newRow("no reply in time on batch 7")
        << "smssend7" << 2 << "03/07 09:05:04 Batch 7 failed: no reply within 1 s\r\n";
}

// The tag decides how the line begins: a number at its end names the batch, as smssend2 gives
// "Batch 2", and plain smssend gives "The send request". ReplyDone must be set after a failure
// too, just as after a reply.
void TestSendBatch::failedTransferNamesBatchAndReason() {
    QFETCH(QString, tag);
    QFETCH(int, fault);
    QFETCH(QString, line);
    stub_->handler = [fault](const QByteArray &) {
        StubHttpServer::Reply reply;
        reply.status = fault == 0 ? 500 : 200;
        reply.drop = fault == 1;
        reply.hang = fault == 2;
        return reply;
    };
    showCredit(QStringLiteral("10"));
    sendAndWait(QStringLiteral("1555,1556"), tag);
    QCOMPARE(w_->log, line);
    QVERIFY(!w_->log.contains(QStringLiteral("p&ss")));
    QCOMPARE(t_->state.ReplyDone, kTrue);
}

void TestSendBatch::aTrailingCommaCostsNoCredit() {
    // Two numbers and a trailing comma, two credits: the empty item is no number, so
    // the request carries the two and costs two credits, not three.
    stub_->handler = [](const QByteArray &) { return StubHttpServer::Reply{200, "Sent 2 SMS"}; };
    // This test goes through start(), which takes the request as its argument, so the caption is
    // set by hand and showCredit() is not used.
    w_->credit = QStringLiteral("2");
    SendRequest request = requestWith(w_->credit);
    request.numbers = QStringLiteral("1555,1556,");
    request.text = QStringLiteral("Hello");
    sender_->start(request);
    QTRY_COMPARE(w_->results.size(), 1);
    QCOMPARE(w_->results.first().reason, SendResult::Reason::AllAccepted);
    QCOMPARE(w_->results.first().accepted, 2);
    QVERIFY(!w_->log.contains(QStringLiteral("Credits is not enough")));
    // The '&' right after 1556 shows that the empty item was dropped before encoding; otherwise
    // another %2C would stand there.
    QVERIFY2(stub_->targets.first().contains("&to=1555%2C1556&"), stub_->targets.first().constData());
}

QTEST_GUILESS_MAIN(TestSendBatch)
#include "tst_sendbatch.moc"
