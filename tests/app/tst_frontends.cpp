// The window and the command line on one program folder: the real tarnwick-cli
// program (support/CliRig.h) and the main window (ui/SendRig.h), each against a
// gateway emulator running in this process on 127.0.0.1. Both front ends must leave
// the same files, and each must take up what the other left.

#include <signal.h>

#include <QComboBox>
#include <QTest>

#include "core/CountryList.h"
#include "sending/SendJournal.h"
#include "support/CliRig.h"
#include "support/Doubles.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/SendRig.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

// Each test builds its own rigs, so no files or gateway state pass from one to the other.
class TestFrontEnds : public QObject {
    Q_OBJECT

private slots:
    void aSendFromAFileLeavesWhatTheWindowsSendLeaves();
    void aRunStoppedOnTheCommandLineIsOfferedByTheWindow();
};

// Sends the same 120 numbers and text once from the command line and once from the window, each in
// its own folder against its own gateway, then compares what the gateways stored and what the
// folders hold.
void TestFrontEnds::aSendFromAFileLeavesWhatTheWindowsSendLeaves() {
    const QStringList numbers = numbersFrom(0, 120);
    CliRig rig;
    // The send below relies on this login in the same folder.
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
    // Picks the country the command line was given by name, so that both sides send with the same
    // code.
    ctl<QComboBox>(window.form, "Country_Code")->setCurrentIndex(CountryList::kDefaultIndex);  // "USA +1"
    window.send(numbers.join(QLatin1Char(',')), QStringLiteral("Hello"));
    QVERIFY(window.settle(3));

    QCOMPARE(rig.sends(), 3);
    QCOMPARE(rig.gateway->credits(kEmail), window.gateway->credits(kEmail));
    QList<StoredMessage> fromCli = rig.gateway->messages(kEmail);
    QList<StoredMessage> fromWindow = window.gateway->messages(kEmail);
    QCOMPARE(fromCli.size(), 120);
    // QCOMPARE leaves the test when the sizes differ, so the loop below can index both lists with
    // one counter.
    QCOMPARE(fromCli.size(), fromWindow.size());
    for (int i = 0; i < fromCli.size(); ++i) {
        // Compared place by place: the same numbers in another order would fail.
        QCOMPARE(fromCli.at(i).number, fromWindow.at(i).number);
        QCOMPARE(fromCli.at(i).text, fromWindow.at(i).text);
    }
    // The two sends happen at different moments, so the logs can only match with their stamps
    // taken out.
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
    // The window's copies are read only after Form_Unload(), the command line's as its program
    // left them.
    QCOMPARE(rig.readFile(QStringLiteral("hphone.ini")), window.t.readFile(QStringLiteral("hphone.ini")));
    QCOMPARE(rig.readFile(QStringLiteral("hsent.ini")), window.t.readFile(QStringLiteral("hsent.ini")));
    const QByteArray info = rig.readFile(QStringLiteral("info.txt"));
    // The last number of the list, closed by "#" and a line break; the message stands on a line of
    // its own further on.
    QVERIFY(info.contains(numbers.last().toUtf8() + "#\r\n"));
    QVERIFY(info.contains("\r\nHello\r\n0\r\n"));
}

// Interrupts a send of 200 numbers partway, then opens a window on the same folder and expects it
// to offer exactly the numbers the gateway did not store.
void TestFrontEnds::aRunStoppedOnTheCommandLineIsOfferedByTheWindow() {
    GatewayOptions options;
    // Slow answers keep the run going long enough to be interrupted before all 200 numbers are
    // out.
    options.delayMs = 300;
    CliRig rig(options, 2000);
    QCOMPARE(rig.login().code, 0);
    // start() rather than run(), since the test has to act while the program is still sending.
    const auto process = rig.start({QStringLiteral("send"), QStringLiteral("--to"), numberList(200),
                                    QStringLiteral("--text"), QStringLiteral("Hello"),
                                    QStringLiteral("--code"), QStringLiteral("1"), QStringLiteral("--yes")});
    // Waiting for one send makes sure the run is under way. qWaitFor keeps the event loop turning,
    // which the gateway in this process needs to answer.
    QVERIFY(QTest::qWaitFor([&] { return rig.sends() >= 1; }, 30000));
    ::kill(pid_t(process->processId()), SIGINT);
    // An interrupted run is told from a finished one by its exit code, 3 instead of 0.
    QCOMPARE(CliRig::finish(*process).code, 3);
    // How many got through depends on when the signal lands, so what follows is worked out from
    // this count: with 50 stored, the window must report 150 unsent and list the numbers from
    // position 50 on.
    const int stored = int(rig.gateway->messages(kEmail).size());
    QVERIFY(stored < 200);

    // The window's next start on the same folder offers the rest back.
    TestContext t;
    t.context.folder = ProgramFolder(rig.dir.path());
    // The window talks to the same gateway the interrupted run used.
    t.context.settings.serviceRoot = QStringLiteral("http://127.0.0.1:%1").arg(rig.port);
    // Set before Form_Load(), so that the answer is ready whenever a box appears.
    t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    Form1 form(t.context);
    form.Form_Load();
    // Waits until the latest box is a Yes/No question; a box of another kind before it does not
    // end the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!t.messageBoxes.shown.isEmpty() &&
                                 t.messageBoxes.shown.last().buttons == MessageBoxRequest::Buttons::YesNo,
                             10000);
    QVERIFY2(t.messageBoxes.shown.last().text.contains(
                 QStringLiteral("did not finish: %1 of 200 numbers were not sent").arg(200 - stored)),
             qPrintable(t.messageBoxes.shown.last().text));
    QCOMPARE(ctl<TextBox>(form, "txtMobil")->text(),
             numbersFrom(stored, 200 - stored).join(QLatin1Char(',')));
    QCOMPARE(ctl<TextBox>(form, "txtMsg")->text(), QStringLiteral("Hello"));
    form.Form_Unload();
}

// The class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestFrontEnds)
#include "tst_frontends.moc"
