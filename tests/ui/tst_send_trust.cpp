// Sending that can be trusted, end to end against the gateway emulator on
// 127.0.0.1: under every fault each number is stored once or back in the number
// box, never twice; what the user types during a run changes nothing; a run cut
// off by closing the window or a crash is offered back at the next start; a
// repeat of a list within a day is pointed out before it goes.

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

#include "sending/SendJournal.h"
#include "support/EventQueue.h"
#include "support/WindowControls.h"
#include "ui/SendRig.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

QSet<QString> itemsOf(const QString &list) {
    QSet<QString> items;
    for (const QString &n : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        items.insert(n.trimmed());
    }
    return items;
}

// The numbers of the sent log's entries (line 4 of each entry).
QSet<QString> sentLogNumbers(const QByteArray &log) {
    QSet<QString> numbers;
    const QStringList lines = QString::fromUtf8(log).split(QStringLiteral("\r\n"));
    for (int i = 0; i + 3 < lines.size(); ++i) {
        if (lines.at(i).contains(QStringLiteral(" Mobile number counts : "))) {
            numbers.unite(itemsOf(lines.at(i + 3)));
        }
    }
    return numbers;
}

QString journalPath(const TestContext &t) {
    return t.file(QStringLiteral("sendJournal.sqlite"));
}

}  // namespace

class TestSendTrust : public QObject {
    Q_OBJECT

private slots:
    void everyNumberIsStoredOnceOrBackInTheBox_data();
    void everyNumberIsStoredOnceOrBackInTheBox();
    void typingDuringARunChangesNothing();
    void closingMidRunIsOfferedAtTheNextStart();
    void aRunLeftByACrashIsOfferedOnce_data();
    void aRunLeftByACrashIsOfferedOnce();
    void repeatWithinADayIsPointedOut();
};

void TestSendTrust::everyNumberIsStoredOnceOrBackInTheBox_data() {
    QTest::addColumn<double>("failRate");
    QTest::addColumn<double>("dropRate");
    QTest::addColumn<double>("garbageRate");
    QTest::addColumn<double>("dropAfterStoreRate");
    QTest::addColumn<int>("accountCredits");
    QTest::addColumn<int>("stopAfterBatch");  // 0: no Stop
    QTest::addColumn<QString>("sendReply");   // the service's success wording; empty: the emulator's own
    // Every case runs against the emulator's wording and against one it never uses.
    for (const QString &wording : {QString(), QStringLiteral("Messages queued")}) {
        const QByteArray in = wording.isEmpty() ? QByteArray() : " (replies \"Messages queued\")";
        QTest::newRow("a clean run" + in) << 0.0 << 0.0 << 0.0 << 0.0 << 2000 << 0 << wording;
        QTest::newRow("a third of the batches get HTTP 500" + in)
            << 0.3 << 0.0 << 0.0 << 0.0 << 2000 << 0 << wording;
        QTest::newRow("a third of the connections are dropped" + in)
            << 0.0 << 0.3 << 0.0 << 0.0 << 2000 << 0 << wording;
        QTest::newRow("a third of the replies are garbled bytes" + in)
            << 0.0 << 0.0 << 0.3 << 0.0 << 2000 << 0 << wording;
        QTest::newRow("a third of the batches are stored and left unanswered" + in)
            << 0.0 << 0.0 << 0.0 << 0.3 << 2000 << 0 << wording;
        QTest::newRow("all faults at once" + in) << 0.2 << 0.1 << 0.1 << 0.1 << 2000 << 0 << wording;
        QTest::newRow("the account's credits run out at 620" + in)
            << 0.0 << 0.0 << 0.0 << 0.0 << 620 << 0 << wording;
        QTest::newRow("Stop after batch 7 with faults on" + in)
            << 0.1 << 0.1 << 0.0 << 0.1 << 2000 << 7 << wording;
    }
}

void TestSendTrust::everyNumberIsStoredOnceOrBackInTheBox() {
    QFETCH(double, failRate);
    QFETCH(double, dropRate);
    QFETCH(double, garbageRate);
    QFETCH(double, dropAfterStoreRate);
    QFETCH(int, accountCredits);
    QFETCH(int, stopAfterBatch);
    QFETCH(QString, sendReply);
    GatewayOptions options;
    options.sendReply = sendReply;
    options.failRate = failRate;
    options.dropRate = dropRate;
    options.garbageRate = garbageRate;
    options.dropAfterStoreRate = dropAfterStoreRate;
    options.seed = 7;
    Rig rig(options, accountCredits, 2000);
    // Where the account runs out, the window believes in more credits, so the
    // service's refusal is what stops the batches.
    rig.form->showCredit(QString::number(accountCredits < 1000 ? 5000 : accountCredits));
    if (stopAfterBatch > 0) {
        QObject::connect(ctl<AsyncRead>(rig.form, "AsyncRead1"), &AsyncRead::AsyncReadComplete,
                         rig.form.get(), [&] {
                             if (rig.sendTags.size() == stopAfterBatch) {
                                 ctl<QPushButton>(rig.form, "cmdStop")->click();
                             }
                         });
    }
    const QStringList all = numbersFrom(0, 1000);
    rig.send(all.join(QLatin1Char(',')), QStringLiteral("Hello"));
    QVERIFY(QTest::qWaitFor([&] { return !rig.form->isSending(); }, 60000));

    QHash<QString, int> stored;
    for (const StoredMessage &m : rig.gateway->messages(kEmail)) {
        ++stored[m.number];
    }
    const QSet<QString> inBox = itemsOf(ctl<TextBox>(rig.form, "txtMobil")->text());
    const QSet<QString> logged = sentLogNumbers(rig.t.readFile(QStringLiteral("sentLog.txt")));
    // Every number ends accepted (stored once, in the sent log), back in the box (not
    // stored), or named as may have been delivered (kept apart: not in the box).
    SendJournal journal(journalPath(rig.t));
    const QList<SendJournal::Run> runs = journal.runs();
    QCOMPARE(runs.size(), 1);
    const SendJournal::Run &run = runs.first();
    QCOMPARE(run.total, 1000);
    QCOMPARE(run.email, kEmail);
    int back = 0;
    int maybe = 0;
    for (const SendJournal::Batch &b : journal.batches(run.id)) {
        for (const QString &n : itemsOf(b.numbers)) {
            const int times = stored.value(n);
            QVERIFY2(times <= 1, qPrintable(n + QStringLiteral(" was stored %1 times").arg(times)));
            switch (b.state) {
                case SendJournal::State::Accepted:
                    QVERIFY2(times == 1 && logged.contains(n) && !inBox.contains(n), qPrintable(n));
                    break;
                case SendJournal::State::Unknown:
                    QVERIFY2(!logged.contains(n) && !inBox.contains(n), qPrintable(n));
                    ++maybe;
                    break;
                default:
                    QVERIFY2(times == 0 && !logged.contains(n) && inBox.contains(n), qPrintable(n));
                    ++back;
                    break;
            }
        }
    }
    QCOMPARE(inBox.size(), back);  // nothing else came into the box
    QCOMPARE(run.unknown, maybe);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMsg")->text(), back > 0 ? QStringLiteral("Hello") : QString());
    QCOMPARE(ctl<TextBox>(rig.form, "returnLog")->text().contains(QStringLiteral(" phone numbers not sent")),
             back > 0);
    // Numbers without a readable answer are named as possibly delivered, never "not sent".
    QCOMPARE(ctl<TextBox>(rig.form, "returnLog")
                 ->text()
                 .contains(QStringLiteral("may have been delivered (batches ")),
             maybe > 0);
    // The run stays open while the box holds its numbers.
    QCOMPARE(run.closed, back == 0);
    if (dropAfterStoreRate > 0 && failRate == 0 && dropRate == 0 && garbageRate == 0 && stopAfterBatch == 0) {
        // Those batches were stored, and the credit count told so: none is back in the box.
        QVERIFY(ctl<TextBox>(rig.form, "returnLog")
                    ->text()
                    .contains(QStringLiteral("confirmed by the credit count")));
    }
    for (const QString &file :
         {QStringLiteral("sendJournal.sqlite"), QStringLiteral("sendJournal.sqlite-wal")}) {
        QVERIFY(!rig.t.readFile(file).contains(kPassword.toUtf8()));
    }
}

void TestSendTrust::typingDuringARunChangesNothing() {
    GatewayOptions options;
    options.delayMs = 100;
    Rig rig(options);
    bool checked = false;
    QObject::connect(rig.gateway.get(), &Gateway::requestReceived, rig.form.get(), [&](const QString &path) {
        if (path != kSendPath || checked) {
            return;
        }
        checked = true;
        QVERIFY(ctl<TextBox>(rig.form, "txtMobil")->isReadOnly());
        QVERIFY(ctl<TextBox>(rig.form, "txtMsg")->isReadOnly());
        QVERIFY(!ctl<QCheckBox>(rig.form, "chkUnicode")->isEnabled());
        QVERIFY(!ctl<QComboBox>(rig.form, "Country_Code")->isEnabled());
        QVERIFY(!ctl<QComboBox>(rig.form, "Hphone")->isEnabled());
        QVERIFY(!ctl<QComboBox>(rig.form, "hSent")->isEnabled());
        QTest::keyClicks(ctl<TextBox>(rig.form, "txtMsg"), QStringLiteral(" typed meanwhile"));
        QTest::keyClicks(ctl<TextBox>(rig.form, "txtMobil"), QStringLiteral(",15559999999"));
    });
    rig.send(numberList(120), QStringLiteral("Hello"));
    QVERIFY(rig.settle(3));
    QVERIFY(checked);

    const QString log = QString::fromUtf8(rig.t.readFile(QStringLiteral("sentLog.txt")));
    QVERIFY(
        log.contains(QStringLiteral("SMS text : Hello\r\n\r\n") + numberList(120) + QStringLiteral("\r\n")));
    QCOMPARE(rig.t.state.SavedText, QStringLiteral("Hello"));
    QCOMPARE(rig.t.state.SavedPhones, numberList(120) + QLatin1Char('#'));
    QCOMPARE(rig.gateway->messages(kEmail).size(), 120);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QString());
    QVERIFY(!ctl<TextBox>(rig.form, "txtMobil")->isReadOnly());
    QVERIFY(ctl<QComboBox>(rig.form, "Country_Code")->isEnabled());
}

void TestSendTrust::closingMidRunIsOfferedAtTheNextStart() {
    GatewayOptions options;
    options.delayMs = 100;
    Rig rig(options);
    QObject::connect(rig.gateway.get(), &Gateway::requestReceived, rig.form.get(), [&](const QString &path) {
        if (path == kSendPath && rig.gateway->requestCount(kSendPath) == 2) {
            rig.form->close();
        }
    });
    rig.send(numberList(120), QStringLiteral("Hello"));
    QVERIFY(QTest::qWaitFor([&] { return rig.t.endProgramCalls == 1; }, 5000));
    // The batch on its way at the close has its reply, and nothing follows it.
    QTRY_VERIFY_WITH_TIMEOUT(rig.quiet(), 5000);
    QVERIFY(runQueuedEvents());
    QVERIFY(rig.quiet());

    // The program ended once the batch on its way had its answer, after recording the
    // two batches the service accepted.
    QCOMPARE(rig.gateway->requestCount(kSendPath), 2);
    const QString log = QString::fromUtf8(rig.t.readFile(QStringLiteral("sentLog.txt")));
    QVERIFY2(log.contains(QStringLiteral(" Mobile number counts : 100\r\n")), qPrintable(log));
    QVERIFY(log.contains(numbersFrom(0, 100).join(QLatin1Char(',')) +
                         QStringLiteral("\r\nNot sent : 20 phone numbers (see the progress log)\r\n")));
    QVERIFY(QString::fromUtf8(rig.t.readFile(QStringLiteral("hphone.ini")))
                .contains(QStringLiteral("15550000000")));

    // The next start offers the rest back once the window is up: batch 3 did not go
    // out, and nothing is in doubt.
    rig.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    rig.form = std::make_unique<Form1>(rig.t.context);
    rig.form->Form_Load();
    QVERIFY(runQueuedEvents());
    QCOMPARE(rig.t.messageBoxes.shown.size(), 2);  // the confirmation, the offer
    const MessageBoxRequest offer = rig.t.messageBoxes.shown.at(1);
    QCOMPARE(offer.text,
             QStringLiteral("The send of 2026-03-07 09:05:04 did not finish: 20 of 120 numbers were not "
                            "sent. Put them back in the number box?"));
    QCOMPARE(offer.buttons, MessageBoxRequest::Buttons::YesNo);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), numbersFrom(100, 20).join(QLatin1Char(',')));
    QCOMPARE(ctl<TextBox>(rig.form, "txtMsg")->text(), QStringLiteral("Hello"));
    QCOMPARE(rig.gateway->requestCount(kSendPath), 2);  // nothing was sent by itself

    // Clearing the box lets them go: the next start asks nothing.
    ctl<TextBox>(rig.form, "txtMobil")->setText(QString());
    rig.form = std::make_unique<Form1>(rig.t.context);
    rig.form->Form_Load();
    QVERIFY(runQueuedEvents());  // as long as the offer above took
    QCOMPARE(rig.t.messageBoxes.shown.size(), 2);
}

void TestSendTrust::aRunLeftByACrashIsOfferedOnce_data() {
    QTest::addColumn<bool>("putBack");
    QTest::newRow("Yes puts the numbers and the text back") << true;
    QTest::newRow("No closes the run") << false;
}

void TestSendTrust::aRunLeftByACrashIsOfferedOnce() {
    QFETCH(bool, putBack);
    TestContext t;
    const QDateTime started = t.clock.current.addSecs(-600);
    {
        // What a killed process leaves: batch 1 accepted, batch 2 on its way, batch 3 not cut yet.
        SendJournal journal(journalPath(t));
        const auto id = journal.beginRun(
            started, kEmail, QStringLiteral("Crash text \u00e9"), true, QStringLiteral("Kenya +254"),
            {numbersFrom(0, 50).join(QLatin1Char(',')), numbersFrom(50, 50).join(QLatin1Char(',')),
             QStringLiteral("15551234567")});
        QVERIFY(id);
        QVERIFY(journal.setBatchState(*id, 1, SendJournal::State::Accepted));
        QVERIFY(journal.setBatchState(*id, 2, SendJournal::State::Unknown));
    }
    t.messageBoxes.setNextAnswer(putBack ? MessageBoxAnswer::Ok : MessageBoxAnswer::Cancel);
    {
        Form1 form(t.context);
        form.Form_Load();
        // Once the window is up, the offer names the number that did not go out; the 50
        // that may have gone get their own question (answered with its default, No)
        // when the offer is taken.
        QVERIFY(runQueuedEvents());
        QCOMPARE(t.messageBoxes.shown.size(), putBack ? 2 : 1);
        QCOMPARE(
            t.messageBoxes.shown.first().text,
            QStringLiteral("The send of 2026-03-07 08:55:04 did not finish: 1 of 101 numbers were not sent. "
                           "Put them back in the number box?"));
        // The accepted batch got its sent-log entry, built from the journal.
        QVERIFY(t.readFile(QStringLiteral("sentLog.txt")).contains("Completed after the program stopped"));
        if (putBack) {
            QCOMPARE(ctl<TextBox>(form, "txtMobil")->text(), QStringLiteral("15551234567"));
            QCOMPARE(ctl<TextBox>(form, "txtMsg")->text(), QStringLiteral("Crash text \u00e9"));
            QVERIFY(ctl<QCheckBox>(form, "chkUnicode")->isChecked());
            ctl<TextBox>(form, "txtMobil")->setText(QString());  // let go: the run is closed
        } else {
            QVERIFY(ctl<TextBox>(form, "txtMobil")->text() != QStringLiteral("15551234567"));
        }
    }
    const qsizetype asked = t.messageBoxes.shown.size();
    Form1 again(t.context);
    again.Form_Load();
    QVERIFY(runQueuedEvents());  // as long as the offer above took
    QCOMPARE(t.messageBoxes.shown.size(), asked);
    SendJournal journal(journalPath(t));
    QCOMPARE(journal.runs(true).size(), 0);
}

void TestSendTrust::repeatWithinADayIsPointedOut() {
    Rig rig;
    rig.send(numberList(60), QStringLiteral("Hello"));
    QVERIFY(rig.settle(2));
    const QString guard = QStringLiteral("60 of these numbers already got this text at 2026-03-07 09:05:04");

    struct Case {
        QString name;
        QString numbers;
        QString text;
        qint64 laterSecs;
        QString line;  // empty: no line
    };
    const QList<Case> cases{
        {QStringLiteral("the same list and text an hour later"), numberList(60), QStringLiteral("Hello"),
         3600, guard},
        {QStringLiteral("a list that shares ten numbers"), numbersFrom(50, 30).join(QLatin1Char(',')),
         QStringLiteral("Hello"), 3600,
         QStringLiteral("10 of these numbers already got this text at 2026-03-07 09:05:04")},
        {QStringLiteral("the same list with another text"),
         numberList(60),
         QStringLiteral("Other"),
         3600,
         {}},
        {QStringLiteral("a new list"),
         numbersFrom(500, 60).join(QLatin1Char(',')),
         QStringLiteral("Hello"),
         3600,
         {}},
        {QStringLiteral("the same list and text a day and an hour later"),
         numberList(60),
         QStringLiteral("Hello"),
         25 * 3600,
         {}},
    };
    const QDateTime first = rig.t.clock.current;
    for (const Case &c : cases) {
        rig.t.clock.current = first.addSecs(c.laterSecs);
        rig.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Cancel);
        rig.send(c.numbers, c.text);
        const MessageBoxRequest box = rig.t.messageBoxes.shown.last();
        QCOMPARE(box.title, QStringLiteral("Check mobile phones before send"));
        QCOMPARE(box.buttons, MessageBoxRequest::Buttons::OkCancel);
        if (c.line.isEmpty()) {
            QVERIFY2(!box.text.contains(QStringLiteral("already got this text")), qPrintable(c.name));
        } else {
            QVERIFY2(box.text.endsWith(QStringLiteral("\r\n\r\n") + c.line),
                     qPrintable(c.name + ": " + box.text));
        }
    }
}

QTEST_MAIN(TestSendTrust)
#include "tst_send_trust.moc"
