// The tarnwick-gateway program: its account command, its demo account, its log, and
// the command lines it refuses. It always runs on port 0 of 127.0.0.1 here.

#include "GatewayClient.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnwick::test;

namespace {

// Runs the real program as a child process and judges it by its exit code, its output and its HTTP
// replies. init() gives each test function, and each data row, a new temporary directory, so db_
// names a database file that does not exist yet. Command lines that end by themselves go through
// runToEnd(), which blocks until the child is gone. The serving case keeps its own QProcess, reads
// the port from the "listening on" line and only then makes a client.
const QString kProgram = QStringLiteral(TARNWICK_GATEWAY_PROGRAM);
constexpr int kDeadlineMs = 30000;

struct Finished {
    // Stays -1 for a run that timed out or crashed, so it matches none of the codes 0, 1 and 2
    // that the tests compare with.
    int exitCode = -1;
    QByteArray output;
};

Finished runToEnd(const QStringList &arguments) {
    QProcess process;
    // With both streams merged, a refusal message is found whichever of them the program writes it
    // to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kProgram, arguments);
    if (!process.waitForFinished(kDeadlineMs)) {
        // The killed child is waited for, so no QProcess is destroyed while its child still runs.
        // Its output is dropped: a time-out returns -1 and no bytes.
        process.kill();
        process.waitForFinished();
        return {};
    }
    // QProcess::exitCode() means something only after a normal exit, so a crash is turned into -1
    // here.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

}  // namespace

class TestGatewayProgram : public QObject {
    Q_OBJECT

private slots:
    void init();
    void addedAccountAndDemoAccountAreServed();
    void refusesUnusableCommandLines_data();
    void refusesUnusableCommandLines();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString db_;
};

void TestGatewayProgram::init() {
    // The assignment also destroys the directory of the row before, with the database in it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    db_ = dir_->filePath(QStringLiteral("gateway.sqlite"));
}

void TestGatewayProgram::addedAccountAndDemoAccountAreServed() {
    const QStringList add{"--db", db_, "--add-account", "kim@example.com", "Kim pass+1", "42", "Ghana"};
    const Finished added = runToEnd(add);
    QCOMPARE(added.exitCode, 0);
    // The same arguments against the same file: a taken address ends with 1, while an unusable
    // command line ends with 2.
    QCOMPARE(runToEnd(add).exitCode, 1);  // the address is taken now

    QProcess server;
    QByteArray output;
    // Everything printed since the start is kept, since the counts further down cover the whole
    // output and not just the latest piece.
    connect(&server, &QProcess::readyReadStandardOutput, this,
            [&] { output += server.readAllStandardOutput(); });
    // Uganda differs from the countries of both accounts, so the replies show that --country
    // changes the country lookup and leaves the demo account's Kenya alone.
    server.start(kProgram, {"--db", db_, "--port", "0", "--demo", "--country", "Uganda"});
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    // Port 0 lets the system choose, so the real port is known from this line only. The match is
    // tried on all the output so far because the line may arrive in pieces.
    QTRY_VERIFY_WITH_TIMEOUT(listening.match(QString::fromUtf8(output)).hasMatch(), kDeadlineMs);
    QVERIFY(output.contains("demo@example.com"));
    QVERIFY(output.contains("demo1234"));
    const quint16 port = quint16(listening.match(QString::fromUtf8(output)).captured(1).toUInt());

    GatewayClient client(port);
    const LoginReply kim = readLogin(QString::fromUtf8(
        client.get(loginPath(QStringLiteral("kim@example.com"), QStringLiteral("Kim pass+1"))).body));
    QVERIFY(!kim.refused);
    QCOMPARE(kim.credits, QStringLiteral("42"));
    QCOMPARE(kim.country, QStringLiteral("Ghana"));
    const LoginReply demo = readLogin(QString::fromUtf8(
        client.get(loginPath(QStringLiteral("demo@example.com"), QStringLiteral("demo1234"))).body));
    QCOMPARE(demo.credits, QStringLiteral("500"));
    QCOMPARE(demo.country, QStringLiteral("Kenya"));
    QCOMPARE(client.get("/meridel/php/get_country2.php?now=x").body, QByteArray("Uganda"));

    // One log line per request, the password masked.
    QTRY_COMPARE_WITH_TIMEOUT(output.count("GET /meridel/php/"), 3, kDeadlineMs);
    // Of the three requests, the two logins carry a password and the country lookup has none.
    QCOMPARE(output.count("pwd=***"), 2);
    QVERIFY(!output.contains("Kim pass+1"));
    QCOMPARE(output.count("demo1234"), 1);  // only in the start-up note

    server.terminate();
    QVERIFY(server.waitForFinished(kDeadlineMs));
}

void TestGatewayProgram::refusesUnusableCommandLines_data() {
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("a fail rate above 1") << QStringList{"--fail-rate", "2"};
    QTest::newRow("a drop rate that is not a number") << QStringList{"--drop-rate", "often"};
    // Each 0.6 is a valid rate alone; it is the sum of 1.2 that is refused.
    QTest::newRow("rates adding up to more than 1")
        << QStringList{"--fail-rate", "0.6", "--garbage-rate", "0.6"};
    QTest::newRow("a port out of range") << QStringList{"--port", "70000"};
    QTest::newRow("a listen address that is no address") << QStringList{"--listen", "not-an-address"};
    QTest::newRow("an account with three of its four values")
        << QStringList{"--add-account", "kim@example.com", "pw", "5"};
    QTest::newRow("an account whose credits are no number")
        << QStringList{"--add-account", "kim@example.com", "pw", "many", "Ghana"};
    QTest::newRow("an account without @")
        << QStringList{"--add-account", "kim.example.com", "pw", "5", "Ghana"};
    QTest::newRow("an account whose country holds a line break")
        << QStringList{"--add-account", "kim@example.com", "pw", "5", "Ghana\nOK*999*"};
    QTest::newRow("a drop-after-store rate above 1") << QStringList{"--drop-after-store-rate", "1.5"};
    QTest::newRow("arguments without --add-account") << QStringList{"kim@example.com"};
}

void TestGatewayProgram::refusesUnusableCommandLines() {
    QFETCH(QStringList, arguments);

    // Port 0, so a command line that were wrongly accepted could not take a real port.
    const Finished run = runToEnd(QStringList{"--db", db_, "--port", "0"} + arguments);
    // A run that hung or crashed gives -1 and fails here too, so only an orderly refusal passes.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.contains("tarnwick-gateway: "), run.output.constData());
}

QTEST_GUILESS_MAIN(TestGatewayProgram)
#include "tst_gatewayprogram.moc"
