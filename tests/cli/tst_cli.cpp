// The command line end to end: the real tarnwick-cli program, started with
// QProcess on a program folder of its own, against the gateway emulator running in
// this process on 127.0.0.1. The same sends made through the window give the files
// the command line must leave.

#include <signal.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Gateway.h"
#include "core/CountryList.h"
#include "import/PhoneImport.h"
#include "platform/WorkbookReaders.h"
#include "sending/SendJournal.h"
#include "service/UserProfile.h"
#include "support/SendRig.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// An account on the emulator and a program folder whose tarnwick.ini points at it.
struct CliRig {
    explicit CliRig(GatewayOptions options = {}, int credits = 500) {
        options.passwordIterations = 1;
        gateway = std::make_unique<Gateway>(options);
        gateway->addAccount(kEmail, kPassword, credits, QStringLiteral("Kenya"));
        port = gateway->listen();
        writeFile(QStringLiteral("tarnwick.ini"),
                  QStringLiteral("[General]\nServiceRoot=http://127.0.0.1:%1\nTransferTimeoutMs=5000\n")
                      .arg(port)
                      .toUtf8());
        QObject::connect(gateway.get(), &Gateway::requestReceived, gateway.get(),
                         [this](const QString &path, const QUrlQuery &) { requests.append(path); });
    }

    QString file(const QString &name) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString &name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the program; the event loop keeps running (the emulator lives on it).
    std::unique_ptr<QProcess> start(const QStringList &args, const QByteArray &input = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QStringLiteral(TARNWICK_CLI));
        process->setArguments(args + QStringList{QStringLiteral("--folder"), dir.path()});
        process->start();
        process->waitForStarted();
        process->write(input);
        process->closeWriteChannel();
        return process;
    }
    static Result finish(QProcess &process) {
        const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
        Result r;
        r.code = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }
    Result run(const QStringList &args, const QByteArray &input = {}) {
        const auto process = start(args, input);
        return finish(*process);
    }
    Result login() {
        return run(
            {QStringLiteral("login"), QStringLiteral("--email"), kEmail, QStringLiteral("--password-stdin")},
            kPassword.toUtf8() + "\n");
    }
    int sends() const { return int(requests.count(kSendPath)); }

    QTemporaryDir dir;
    std::unique_ptr<Gateway> gateway;
    quint16 port = 0;
    QStringList requests;
};

QString numbersFile(const QStringList &numbers) {
    // One a line, as a CRM export gives them.
    return numbers.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The sent log with the time stamps left out.
QString withoutStamps(const QByteArray &log) {
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "),
                                          QRegularExpression::MultilineOption);
    return QString::fromUtf8(log).replace(stamp, QString());
}

QHash<QString, int> storedTimes(const Gateway &gateway) {
    QHash<QString, int> stored;
    for (const StoredMessage &m : gateway.messages(kEmail)) {
        ++stored[m.number];
    }
    return stored;
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void loginIsSharedWithTheWindowAndCreditReadsIt();
    void refusedLoginNamesNoSecret();
    void aSendFromAFileLeavesWhatTheWindowsSendLeaves();
    void dryRunSendsNothing();
    void withoutATerminalAndWithoutYesNothingIsSent();
    void aRepeatWithinADayNeedsAllowRepeat();
    void ctrlCKeepsTheUnsentNumbersForResume();
    void aRunStoppedOnTheCommandLineIsOfferedByTheWindow();
    void importPrintsTheWindowsImportAsJson();
    void dedupeRemovesTheRepeats();
    void exitCodes_data();
    void exitCodes();
    void everyCommandHasHelp();
};

void TestCli::loginIsSharedWithTheWindowAndCreditReadsIt() {
    CliRig rig;
    const Result login = rig.login();
    QCOMPARE(login.code, 0);
    QVERIFY(!login.out.contains(kPassword) && !login.err.contains(kPassword));
    // The profile as the window reads it, owner only.
    const QFileInfo info(rig.file(UserProfile::fileName()));
    QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
             QFileDevice::Permissions());
    struct Boxes : ProfileBoxes {
        QString e, p;
        QString email() const override { return e; }
        void setEmail(const QString &t) override { e = t; }
        QString password() const override { return p; }
        void setPassword(const QString &t) override { p = t; }
    } boxes;
    UserProfile::ReadWriteUserProfile(0, boxes, rig.file(UserProfile::fileName()), Settings().profileKey);
    QCOMPARE(boxes.e, kEmail);
    QCOMPARE(boxes.p, kPassword);

    const Result credit = rig.run({QStringLiteral("credit")});
    QCOMPARE(credit.code, 0);
    QCOMPARE(credit.out.trimmed(), QStringLiteral("500"));
    QCOMPARE(rig.sends(), 0);
}

void TestCli::refusedLoginNamesNoSecret() {
    CliRig rig;
    const Result r = rig.run(
        {QStringLiteral("login"), QStringLiteral("--email"), kEmail, QStringLiteral("--password-stdin")},
        "wrong-secret\n");
    QCOMPARE(r.code, 2);
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);  // one line
    QVERIFY(r.err.contains(QStringLiteral("refused")));
    QVERIFY(!r.err.contains(QStringLiteral("wrong-secret")));
    QVERIFY(!r.err.contains(QStringLiteral("127.0.0.1")));
    QVERIFY(!QFile::exists(rig.file(UserProfile::fileName())));
}

void TestCli::aSendFromAFileLeavesWhatTheWindowsSendLeaves() {
    const QStringList numbers = numbersFrom(0, 120);
    CliRig rig;
    QCOMPARE(rig.login().code, 0);
    rig.writeFile(QStringLiteral("list.txt"), numbersFile(numbers).toUtf8());
    const Result r =
        rig.run({QStringLiteral("send"), QStringLiteral("--to-file"), rig.file(QStringLiteral("list.txt")),
                 QStringLiteral("--text"), QStringLiteral("Hello"), QStringLiteral("--country"),
                 QStringLiteral("USA +1"), QStringLiteral("--yes")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Sent: 120 of 120 phone numbers accepted")), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("Credit left: 380")));

    // The same send from the window.
    Rig window;
    window.form->Country_Code->setCurrentIndex(CountryList::kDefaultIndex);  // "USA +1"
    window.send(numbers.join(QLatin1Char(',')), QStringLiteral("Hello"));
    QVERIFY(window.settle(3));

    QCOMPARE(rig.sends(), 3);
    QCOMPARE(rig.gateway->credits(kEmail), window.gateway->credits(kEmail));
    QList<StoredMessage> fromCli = rig.gateway->messages(kEmail);
    QList<StoredMessage> fromWindow = window.gateway->messages(kEmail);
    QCOMPARE(fromCli.size(), 120);
    QCOMPARE(fromCli.size(), fromWindow.size());
    for (int i = 0; i < fromCli.size(); ++i) {
        QCOMPARE(fromCli.at(i).number, fromWindow.at(i).number);
        QCOMPARE(fromCli.at(i).text, fromWindow.at(i).text);
    }
    QCOMPARE(withoutStamps(rig.readFile(QStringLiteral("sentLog.txt"))),
             withoutStamps(window.t.readFile(QStringLiteral("sentLog.txt"))));
    // The journal: one finished run, all accepted.
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    const QList<SendJournal::Run> runs = journal.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().accepted, 120);
    QVERIFY(runs.first().closed);
    // The histories and the saved state the window reads at its next start.
    window.form->Form_Unload();
    QCOMPARE(rig.readFile(QStringLiteral("hphone.ini")), window.t.readFile(QStringLiteral("hphone.ini")));
    QCOMPARE(rig.readFile(QStringLiteral("hsent.ini")), window.t.readFile(QStringLiteral("hsent.ini")));
    const QByteArray info = rig.readFile(QStringLiteral("info.txt"));
    QVERIFY(info.contains(numbers.last().toUtf8() + "#\r\n"));
    QVERIFY(info.contains("\r\nHello\r\n0\r\n"));
}

void TestCli::dryRunSendsNothing() {
    CliRig rig;
    const Result r = rig.run({QStringLiteral("send"), QStringLiteral("--to"), numberList(120),
                              QStringLiteral("--text"), QStringLiteral("Hello"), QStringLiteral("--code"),
                              QStringLiteral("1"), QStringLiteral("--dry-run")});
    QCOMPARE(r.code, 0);
    QVERIFY(
        r.out.contains(QStringLiteral("Batch 1 (50 numbers): ") + numbersFrom(0, 50).join(QLatin1Char(','))));
    QVERIFY(r.out.contains(QStringLiteral("Batch 3 (20 numbers): ") +
                           numbersFrom(100, 20).join(QLatin1Char(','))));
    QVERIFY(!r.out.contains(QStringLiteral("Batch 4")));
    QCOMPARE(rig.requests, QStringList());
    QVERIFY(!QFile::exists(rig.file(QStringLiteral("sentLog.txt"))));
}

void TestCli::withoutATerminalAndWithoutYesNothingIsSent() {
    CliRig rig;
    QCOMPARE(rig.login().code, 0);
    rig.requests.clear();
    const Result r =
        rig.run({QStringLiteral("send"), QStringLiteral("--to"), numberList(3), QStringLiteral("--text"),
                 QStringLiteral("Hello"), QStringLiteral("--code"), QStringLiteral("1")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("--yes")));
    QCOMPARE(rig.requests, QStringList());
    QVERIFY(!QFile::exists(rig.file(QStringLiteral("sendJournal.sqlite"))));
}

void TestCli::aRepeatWithinADayNeedsAllowRepeat() {
    CliRig rig;
    QCOMPARE(rig.login().code, 0);
    const QStringList send = {QStringLiteral("send"),   QStringLiteral("--to"),  numberList(5),
                              QStringLiteral("--text"), QStringLiteral("Hello"), QStringLiteral("--code"),
                              QStringLiteral("1"),      QStringLiteral("--yes")};
    QCOMPARE(rig.run(send).code, 0);
    QCOMPARE(rig.sends(), 1);
    const Result again = rig.run(send);
    QCOMPARE(again.code, 1);
    QVERIFY(again.err.contains(QStringLiteral("--allow-repeat")));
    QCOMPARE(rig.sends(), 1);
    QCOMPARE(rig.run(send + QStringList{QStringLiteral("--allow-repeat")}).code, 0);
    QCOMPARE(rig.sends(), 2);
}

void TestCli::ctrlCKeepsTheUnsentNumbersForResume() {
    GatewayOptions options;
    options.delayMs = 150;
    CliRig rig(options, 2000);
    QCOMPARE(rig.login().code, 0);
    const QStringList all = numbersFrom(0, 500);  // 10 batches
    rig.writeFile(QStringLiteral("list.txt"), numbersFile(all).toUtf8());
    const QStringList send = {
        QStringLiteral("send"),   QStringLiteral("--to-file"), rig.file(QStringLiteral("list.txt")),
        QStringLiteral("--text"), QStringLiteral("Hello"),     QStringLiteral("--code"),
        QStringLiteral("1"),      QStringLiteral("--yes")};
    const auto process = rig.start(send);
    QVERIFY(QTest::qWaitFor([&] { return rig.sends() >= 3; }, 30000));
    ::kill(pid_t(process->processId()), SIGINT);
    const Result stopped = CliRig::finish(*process);
    QCOMPARE(stopped.code, 3);
    QVERIFY(stopped.err.contains(QStringLiteral("send --resume")));
    const int sentBeforeStop = rig.sends();
    QVERIFY(sentBeforeStop < 10);

    // What the service stored is in the sent log; the rest waits in the journal.
    QHash<QString, int> stored = storedTimes(*rig.gateway);
    {
        SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
        QVERIFY(journal.open());
        const QList<SendJournal::Run> open = journal.runs(true);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().accepted, stored.size());
        QCOMPARE(open.first().notSent(), 500 - stored.size());
        const QStringList unsentList = journal.unsentNumbers(open.first().id).split(QLatin1Char(','));
        const QSet<QString> unsent(unsentList.begin(), unsentList.end());
        for (const QString &n : all) {
            QVERIFY2(stored.contains(n) != unsent.contains(n), qPrintable(n));
        }
    }
    const Result listed = rig.run({QStringLiteral("journal"), QStringLiteral("--unfinished")});
    QCOMPARE(listed.code, 0);
    QVERIFY(listed.out.contains(QStringLiteral("unfinished")));

    // --resume sends the rest, and every number reaches the service once.
    const Result resumed =
        rig.run({QStringLiteral("send"), QStringLiteral("--resume"), QStringLiteral("--yes")});
    QCOMPARE(resumed.code, 0);
    stored = storedTimes(*rig.gateway);
    QCOMPARE(stored.size(), 500);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QCOMPARE(it.value(), 1);
    }
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    QCOMPARE(journal.runs(true).size(), 0);
}

void TestCli::aRunStoppedOnTheCommandLineIsOfferedByTheWindow() {
    GatewayOptions options;
    options.delayMs = 300;
    CliRig rig(options, 2000);
    QCOMPARE(rig.login().code, 0);
    const auto process = rig.start({QStringLiteral("send"), QStringLiteral("--to"), numberList(200),
                                    QStringLiteral("--text"), QStringLiteral("Hello"),
                                    QStringLiteral("--code"), QStringLiteral("1"), QStringLiteral("--yes")});
    QVERIFY(QTest::qWaitFor([&] { return rig.sends() >= 1; }, 30000));
    ::kill(pid_t(process->processId()), SIGINT);
    QCOMPARE(CliRig::finish(*process).code, 3);
    const int stored = int(rig.gateway->messages(kEmail).size());
    QVERIFY(stored < 200);

    // The window's next start on the same folder offers the rest back.
    TestContext t;
    t.context.folder = ProgramFolder(rig.dir.path());
    t.context.settings.serviceRoot = QStringLiteral("http://127.0.0.1:%1").arg(rig.port);
    t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    Form1 form(t.context);
    form.Form_Load();
    QTRY_VERIFY_WITH_TIMEOUT(!t.messageBoxes.shown.isEmpty() &&
                                 t.messageBoxes.shown.last().buttons == MessageBoxRequest::Buttons::YesNo,
                             10000);
    QVERIFY2(t.messageBoxes.shown.last().text.contains(
                 QStringLiteral("did not finish: %1 of 200 numbers were not sent").arg(200 - stored)),
             qPrintable(t.messageBoxes.shown.last().text));
    QCOMPARE(form.txtMobil->text(), numbersFrom(stored, 200 - stored).join(QLatin1Char(',')));
    QCOMPARE(form.txtMsg->text(), QStringLiteral("Hello"));
    form.Form_Unload();
}

void TestCli::importPrintsTheWindowsImportAsJson() {
    CliRig rig;
    const Result r = rig.run({QStringLiteral("import"), QStringLiteral(TARNWICK_SAMPLE),
                              QStringLiteral("--sheet"), QStringLiteral("Sheet1"), QStringLiteral("--column"),
                              QStringLiteral("B"), QStringLiteral("--rows"), QStringLiteral("2:9"),
                              QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The window's import of the same cells.
    const auto reader = makeWorkbookReader();
    QString result;
    const ImportOutcome expected =
        importNumbers(reader.get(),
                      {QStringLiteral(TARNWICK_SAMPLE), QStringLiteral("Sheet1"), QStringLiteral("B"),
                       QStringLiteral("2"), QStringLiteral("9")},
                      result);
    QCOMPARE(int(expected.result), int(ImportOutcome::Result::Done));
    QStringList numbers;
    for (const QJsonValue &v : o.value(QStringLiteral("numbers")).toArray()) {
        numbers.append(v.toString());
    }
    QVERIFY(!numbers.isEmpty());
    QString expectedList = expected.nonRepeat;
    expectedList.replace(QStringLiteral("\r\n"), QString());
    QCOMPARE(numbers.join(QLatin1Char(',')), expectedList);
    QCOMPARE(o.value(QStringLiteral("count")).toInt(), int(expected.count.value_or(-1)));
    QCOMPARE(o.value(QStringLiteral("repeatCount")).toInt(), int(expected.duplicateCount));
    QCOMPARE(o.value(QStringLiteral("repeats")).toArray().size(), int(expected.duplicateCount));
}

void TestCli::dedupeRemovesTheRepeats() {
    CliRig rig;
    const Result r = rig.run({QStringLiteral("dedupe"), QStringLiteral("-")},
                             "254700000001\n254700000002\r\n254700000001\n");
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("254700000002\n254700000001\n"));
    QVERIFY(r.err.contains(QStringLiteral("1 duplicate phones removed: 254700000001")));
}

void TestCli::exitCodes_data() {
    QTest::addColumn<double>("dropAfterStoreRate");
    QTest::addColumn<int>("credits");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    const QStringList send = {QStringLiteral("send"),   QStringLiteral("--to"), numberList(60),
                              QStringLiteral("--text"), QStringLiteral("Hi"),   QStringLiteral("--code"),
                              QStringLiteral("1"),      QStringLiteral("--yes")};
    QTest::newRow("every number accepted") << 0.0 << 500 << true << send << 0;
    QTest::newRow("an unknown command is a usage error")
        << 0.0 << 500 << true << QStringList{QStringLiteral("fly")} << 1;
    QTest::newRow("a send without a text is a usage error") << 0.0 << 500 << true << send.mid(0, 3) << 1;
    QTest::newRow("a send before any login is a usage error") << 0.0 << 500 << false << send << 1;
    QTest::newRow("an unknown country is a usage error")
        << 0.0 << 500 << true
        << QStringList{send.mid(0, 5) + QStringList{QStringLiteral("--country"), QStringLiteral("Atlantis"),
                                                    QStringLiteral("--yes")}}
        << 1;
    QTest::newRow("fewer credits than numbers is refused") << 0.0 << 20 << true << send << 2;
    QTest::newRow("every batch left unanswered stays in the journal") << 1.0 << 500 << true << send << 3;
    QTest::newRow("a missing workbook is an import error")
        << 0.0 << 500 << false
        << QStringList{QStringLiteral("import"),   QStringLiteral("/nonexistent/book.xlsx"),
                       QStringLiteral("--sheet"),  QStringLiteral("Sheet1"),
                       QStringLiteral("--column"), QStringLiteral("B"),
                       QStringLiteral("--rows"),   QStringLiteral("2:9")}
        << 4;
}

void TestCli::exitCodes() {
    QFETCH(double, dropAfterStoreRate);
    QFETCH(int, credits);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    GatewayOptions options;
    options.dropAfterStoreRate = dropAfterStoreRate;  // sends only; the login is served
    CliRig rig(options, credits);
    if (loggedIn) {
        QCOMPARE(rig.login().code, 0);
    }
    const Result r = rig.run(args);
    QCOMPARE(r.code, code);
    if (code != 0) {
        QCOMPARE(r.err.count(QLatin1Char('\n')) >= 1, true);
        QVERIFY(!r.err.contains(kPassword));
    }
}

void TestCli::everyCommandHasHelp() {
    CliRig rig;
    for (const QString &command :
         {QStringLiteral("login"), QStringLiteral("credit"), QStringLiteral("send"), QStringLiteral("import"),
          QStringLiteral("dedupe"), QStringLiteral("journal")}) {
        const Result r = rig.run({command, QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("NAME\n    tarnwick-cli ") + command), qPrintable(command));
        QVERIFY(r.out.contains(QStringLiteral("EXIT STATUS")));
    }
    const Result version = rig.run({QStringLiteral("--version")});
    QCOMPARE(version.code, 0);
    QVERIFY(version.out.startsWith(QStringLiteral("tarnwick-cli 1.")));
    QVERIFY(rig.requests.isEmpty());
}

QTEST_MAIN(TestCli)
#include "tst_cli.moc"
