// The tarnwick-gateway program under a flood of connections from 127.0.0.1 (the
// only address there is here, the ordinary client's too): thousands of heads that
// stall and of connections that say nothing, more of them coming between the
// client's batches. The client logs in and sends 1000 numbers, the credits come out
// exact, and the gateway's descriptors stay bounded all along.

#include "GatewayClient.h"
#include "RawClients.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>

using namespace tarnwick::test;

namespace {

const QString kProgram = QStringLiteral(TARNWICK_GATEWAY_PROGRAM);
const QString kEmail = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("pass 1234");
constexpr int kDeadlineMs = 120000;
constexpr int kCredits = 1200;
constexpr int kNumbers = 1000;
constexpr int kBatch = 50;
// The gateway's limits (HttpLimits): its places, the share of one address, and what
// it holds besides its connections (database, worker threads, standard streams).
constexpr int kPlaces = 512;
constexpr int kAddressShare = 256;
constexpr int kOtherDescriptors = 64;

// A head that stalls, as a slowloris client sends it.
const QByteArray kStalledHead("GET /meridel/php/sms_logon.php?email=x HTTP/1.1\r\nHost: 127.0.0.1\r\nX-a: ");

QString numbers(int from, int count) {
    QStringList list;
    for (int i = from; i < from + count; ++i) {
        list.append(QStringLiteral("2547%1").arg(i, 8, 10, QLatin1Char('0')));
    }
    return list.join(QLatin1Char(','));
}

}  // namespace

class TestGatewayFlood : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aClientIsServedExactlyThroughAFlood();

private:
    int slow_ = 1000;    // heads that stall
    int silent_ = 5000;  // connections that say nothing
    int wave_ = 200;     // more of both between two batches
};

void TestGatewayFlood::initTestCase() {
    // The flood's sockets stay open on this side: thousands of descriptors.
    const qint64 limit = raiseDescriptorLimit();
    const qint64 room = limit - 256 - kPlaces;  // this process's own, and a margin
    const qint64 wanted = slow_ + silent_ + qint64(wave_) * (kNumbers / kBatch);
    if (room < wanted) {
        const double scale = double(qMax<qint64>(room, 0)) / double(wanted);
        slow_ = int(slow_ * scale);
        silent_ = int(silent_ * scale);
        wave_ = int(wave_ * scale);
        qInfo(
            "descriptor limit %lld: the flood scaled down to %d stalled heads, %d silent connections, "
            "%d more a batch",
            limit, slow_, silent_, wave_);
    }
    QVERIFY2(slow_ + silent_ > kAddressShare * 2, "too few descriptors for a flood");
}

void TestGatewayFlood::aClientIsServedExactlyThroughAFlood() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("gateway.sqlite"));
    QProcess add;
    add.start(kProgram, {"--db", db, "--add-account", kEmail, kPassword, QString::number(kCredits), "Kenya"});
    QVERIFY(add.waitForFinished(kDeadlineMs));
    QCOMPARE(add.exitCode(), 0);

    QProcess gateway;
    QByteArray output;
    connect(&gateway, &QProcess::readyReadStandardOutput, this,
            [&] { output += gateway.readAllStandardOutput(); });
    gateway.start(kProgram, {"--db", db, "--port", "0"});
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QTRY_VERIFY_WITH_TIMEOUT(listening.match(QString::fromUtf8(output)).hasMatch(), kDeadlineMs);
    const quint16 port = quint16(listening.match(QString::fromUtf8(output)).captured(1).toUInt());
    const qint64 pid = gateway.processId();
    const auto stop = qScopeGuard([&] {
        if (gateway.state() != QProcess::NotRunning) {
            gateway.kill();
            gateway.waitForFinished(kDeadlineMs);
        }
    });

    // The gateway's descriptors, looked at all along.
    int most = 0;
    const auto look = [&] { most = qMax(most, openDescriptors(pid)); };
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, look);
    sampler.start(5);

    RawClients flood(port);
    const auto settle = [&] {
        return QTest::qWaitFor(
            [&] {
                flood.poll();
                look();
                return flood.settled();
            },
            kDeadlineMs);
    };
    // In parts the system's queue takes at once.
    for (int opened = 0; opened < slow_ + silent_; opened += 500) {
        const int part = qMin(500, slow_ + silent_ - opened);
        const int slowPart = qBound(0, slow_ - opened, part);
        QVERIFY(flood.open(slowPart, kStalledHead));
        QVERIFY(flood.open(part - slowPart, QByteArray()));
        QVERIFY(settle());
    }
    // The flood holds all the address's places now.
    QVERIFY2(openDescriptors(pid) >= kAddressShare, qPrintable(QString::number(openDescriptors(pid))));

    GatewayClient client(port);
    const LoginReply login = readLogin(QString::fromUtf8(client.get(loginPath(kEmail, kPassword)).body));
    QVERIFY(!login.refused);
    QCOMPARE(login.credits, QString::number(kCredits));
    for (int sent = 0; sent < kNumbers; sent += kBatch) {
        // More of the flood comes while the batch is on its way.
        QVERIFY(flood.open(wave_ / 2, kStalledHead));
        QVERIFY(flood.open(wave_ - wave_ / 2, QByteArray()));
        const HttpReply reply =
            client.get(sendPath(kEmail, kPassword, numbers(sent, kBatch), QStringLiteral("Hello")));
        QCOMPARE(reply.status, 200);
        QCOMPARE(QString::fromUtf8(reply.body),
                 QStringLiteral("Sent %1 SMS<br>Credit left %2").arg(kBatch).arg(kCredits - sent - kBatch));
        QVERIFY(settle());
    }
    QCOMPARE(client.get(creditUpdatePath(kEmail)).body, QByteArray::number(kCredits - kNumbers));

    // A client that shuts its sending side after its request still gets the reply.
    QTcpSocket halfClosed;
    halfClosed.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(halfClosed.waitForConnected(kDeadlineMs));
    halfClosed.write("GET " + loginPath(kEmail, kPassword) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QVERIFY(halfClosed.flush());
    QCOMPARE(::shutdown(int(halfClosed.socketDescriptor()), SHUT_WR), 0);
    QByteArray bytes;
    QTRY_VERIFY_WITH_TIMEOUT(
        (bytes += halfClosed.readAll(), halfClosed.state() == QAbstractSocket::UnconnectedState),
        kDeadlineMs);
    bytes += halfClosed.readAll();
    QVERIFY2(bytes.startsWith("HTTP/1.1 200"), bytes.constData());
    QVERIFY2(bytes.contains("\r\n\r\nOK*" + QByteArray::number(kCredits - kNumbers) + "*"),
             bytes.constData());

    sampler.stop();
    look();
    qInfo(
        "flood: %d stalled heads and %d silent connections, %d more a batch; %d closed by the gateway; "
        "its descriptors at most %d",
        slow_, silent_, wave_, flood.closedCount(), most);
    // Every connection comes from one address: the gateway never held more than its share.
    QVERIFY2(most <= kAddressShare + kOtherDescriptors, qPrintable(QString::number(most)));

    gateway.terminate();
    QVERIFY(gateway.waitForFinished(kDeadlineMs));
}

QTEST_GUILESS_MAIN(TestGatewayFlood)
#include "tst_gatewayflood.moc"
