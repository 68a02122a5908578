// Sending from the main window, end to end against the gateway emulator on
// 127.0.0.1: single requests, batch runs, faults, the sent log and the histories.

#include <QDir>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "Gateway.h"
#include "sending/SendJournal.h"
#include "support/Doubles.h"
#include "support/EventQueue.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/SendRig.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

// Drives the main window through whole sends and compares three views of each: the window's
// controls, what the gateway stored and charged, and what the program wrote to its folder. Each
// test builds its own Rig, so nothing carries over from one test to the next. rig.send starts a
// run and returns while the replies are still due; rig.settle then waits until the given number of
// sends is through, and the final checks follow it. Tests that must act or look in the middle of a
// run hook Gateway::requestReceived, which fires as a request arrives. Slots ending in _data
// supply the rows for the slot of the same name.
class TestSend : public QObject {
    Q_OBJECT

private slots:
    void belowFiftyIsOneRequest();
    void batchRunWaitsForEachReply_data();
    void batchRunWaitsForEachReply();
    void cancelKeepsTheNormalisedList();
    void sampleListIsRefused();
    void textCannotAddRecipients();
    void faultsAreLoggedAndTheRunGoesOn_data();
    void faultsAreLoggedAndTheRunGoesOn();
    void creditRunningOutKeepsTheUnsentNumbers();
    void stopEndsTheRunAfterTheBatchInFlight();
    void closingDuringARunFinishesTheBatchOnItsWay_data();
    void closingDuringARunFinishesTheBatchOnItsWay();
    void sentLogGrowsByOneEntryPerSend();
    void historyAndSavedStateFollowTheSend();
    void unwritableSentLogIsReported();
};

void TestSend::belowFiftyIsOneRequest() {
    GatewayOptions options;
    // The delay holds the answer back, so the checks right after send see the window while the
    // request is still out.
    options.delayMs = 200;
    Rig rig(options);
    rig.send(numberList(49), QStringLiteral("Hello"));

    // The request is on its way: the boxes wait for its answer, and cannot change.
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), numberList(49));
    QVERIFY(ctl<TextBox>(rig.form, "txtMobil")->isReadOnly());
    // The window takes the cost off its own count before the answer is in: 500 - 49 = 451.
    QCOMPARE(ctl<QLabel>(rig.form, "lblCredit")->text(), QStringLiteral("451"));
    QVERIFY(rig.settle(1));
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QString());
    QCOMPARE(ctl<TextBox>(rig.form, "txtMsg")->text(), QString());
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QStringLiteral("0"));
    QVERIFY(!ctl<TextBox>(rig.form, "txtMobil")->isReadOnly());

    // A single request is tagged with a bare 0. A batch run puts the batch number in front of it,
    // so batch 1 there is "smssend10".
    QCOMPARE(rig.sendTags, QStringList{QStringLiteral("smssend0")});
    QCOMPARE(rig.creditTags, QStringList{QStringLiteral("SendSMSM0")});
    QCOMPARE(rig.t.state.CreditUpdateSeq, 1);
    // The credit update goes out once the service has answered the send.
    QCOMPARE(rig.events.mid(0, 3),
             (QStringList{QStringLiteral("in ") + kSendPath, QStringLiteral("out ") + kSendPath,
                          QStringLiteral("in ") + kCreditPath}));
    // The whole log is compared. A single request writes only the total and the outcome, without
    // the "The 1 sending for" line that a batch run adds.
    QCOMPARE(ctl<TextBox>(rig.form, "returnLog")->text(),
             kStamp + QStringLiteral(" Total sending to 49 phone numbers\r\n") + kStamp +
                 QStringLiteral(" Sent 49 SMS\r\nCredit left 451\r\n"));
    QCOMPARE(rig.gateway->messages(kEmail).size(), 49);
    // The gateway's own balance has to agree with the count the window worked out for itself.
    QCOMPARE(rig.gateway->credits(kEmail), 451);
    QCOMPARE(rig.creditReply(), QStringLiteral("451"));
    QCOMPARE(ctl<QLabel>(rig.form, "lblCredit")->text(), QStringLiteral("451"));
}

// 50 is the smallest list that goes out as a batch run; 49, tested above, is still a single
// request. 120 gives two full batches and a remainder of 20.
void TestSend::batchRunWaitsForEachReply_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("batches");
    QTest::newRow("50 numbers are one batch") << 50 << QList<int>{50};
    QTest::newRow("120 numbers are batches of 50, 50 and 20") << 120 << QList<int>{50, 50, 20};
}

// Records the state of the window at each batch's arrival, then builds the expected events, tags,
// progress and log from the batch sizes alone and compares them with what was recorded.
void TestSend::batchRunWaitsForEachReply() {
    QFETCH(int, count);
    QFETCH(QList<int>, batches);
    GatewayOptions options;
    options.delayMs = 150;
    Rig rig(options);
    // What the window shows each time a batch reaches the service.
    QStringList progress;
    // The handler runs while the reply is still held back, so it reads what the user would see
    // during that batch. Passing the form as context drops the connection when the form is
    // destroyed.
    QObject::connect(rig.gateway.get(), &Gateway::requestReceived, rig.form.get(), [&](const QString &path) {
        if (path == kSendPath) {
            progress.append(
                QStringLiteral("%1 %2/%3 send %4")
                    .arg(ctl<QProgressBar>(rig.form, "sendProgress")->isHidden() ? QStringLiteral("hidden")
                                                                                 : QStringLiteral("shown"))
                    .arg(ctl<QProgressBar>(rig.form, "sendProgress")->value())
                    .arg(ctl<QProgressBar>(rig.form, "sendProgress")->maximum())
                    .arg(ctl<QPushButton>(rig.form, "cmdSend")->isEnabled() ? QStringLiteral("on")
                                                                            : QStringLiteral("off")));
        }
    });
    rig.send(numberList(count), QStringLiteral("Hello"));
    // send has returned but the run goes on in the event loop, so the window has to report itself
    // as busy here.
    QVERIFY(rig.form->isSending());
    QVERIFY(rig.settle(int(batches.size())));

    QStringList expectedEvents, expectedTags, expectedProgress;
    QString expectedLog = kStamp + QStringLiteral(" Total sending to %1 phone numbers\r\n").arg(count);
    // Follows the account through the run, as each reply names the credit left after its own
    // batch: for 120 numbers 450, 400 and 380.
    int credit = 500;
    for (int k = 1; k <= batches.size(); ++k) {
        const int n = batches.at(k - 1);
        credit -= n;
        expectedEvents << QStringLiteral("in ") + kSendPath << QStringLiteral("out ") + kSendPath;
        // The closing 0 is added separately because "%10" inside the pattern would be read as
        // placeholder 10. The results are smssend10, smssend20 and smssend30.
        expectedTags << QStringLiteral("smssend%1").arg(k) + QLatin1Char('0');
        // The bar counts finished batches, so it stands one behind the batch arriving: 0/3, 1/3,
        // 2/3. Send stays disabled throughout.
        expectedProgress << QStringLiteral("shown %1/%2 send off").arg(k - 1).arg(batches.size());
        expectedLog += kStamp + QStringLiteral(" The %1 sending for %2 phone numbers\r\n").arg(k).arg(n) +
                       kStamp + QStringLiteral(" Sent %1 SMS\r\nCredit left %2\r\n").arg(n).arg(credit);
    }
    // Each batch left only after the reply to the one before; the credit update came last.
    expectedEvents << QStringLiteral("in ") + kCreditPath << QStringLiteral("out ") + kCreditPath;
    // A batch sent before the previous reply would show up as two "in" entries in a row.
    QCOMPARE(rig.events, expectedEvents);
    QCOMPARE(rig.sendTags, expectedTags);
    QCOMPARE(progress, expectedProgress);
    QCOMPARE(ctl<TextBox>(rig.form, "returnLog")->text(), expectedLog);

    QCOMPARE(rig.gateway->credits(kEmail), 500 - count);
    QCOMPARE(rig.creditReply(), QString::number(500 - count));
    QCOMPARE(ctl<QLabel>(rig.form, "lblCredit")->text(), QString::number(500 - count));
    QCOMPARE(rig.gateway->messages(kEmail).size(), count);
    // Batches keep the order of the list, so the last message stored belongs to the last number
    // typed: index 119 for 120 numbers.
    QCOMPARE(rig.gateway->messages(kEmail).last().number, numbersFrom(count - 1, 1).first());
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QString());
    QCOMPARE(ctl<TextBox>(rig.form, "txtMsg")->text(), QString());
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QStringLiteral("0"));
    QVERIFY(ctl<QProgressBar>(rig.form, "sendProgress")->isHidden());
    QVERIFY(ctl<QPushButton>(rig.form, "cmdStop")->isHidden());
    QVERIFY(ctl<QPushButton>(rig.form, "cmdSend")->isEnabled());
}

// The confirmation comes after the list has been normalised and before anything is sent, so Cancel
// leaves the rewritten list in the box and no other trace.
void TestSend::cancelKeepsTheNormalisedList() {
    Rig rig;
    // Written with the trunk "0"; the selected country "USA +1" replaces it.
    QStringList typed = numbersFrom(0, 120);
    for (QString &number : typed) {
        // Replaces the leading 1 with the trunk 0, so 15550000000 is typed as 05550000000 and has
        // to come back in its first form.
        number = QLatin1Char('0') + number.mid(1);
    }
    // Queued before send, because the box is asked and answered inside that call.
    rig.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Cancel);
    rig.send(typed.join(QLatin1Char(',')), QStringLiteral("Hello"));

    const QString normalised = numberList(120);
    // The box quotes only the first 700 and last 100 characters, so the list must be long enough
    // to be shortened: 120 numbers of 11 digits and 119 commas make 1439.
    QVERIFY(normalised.size() > 950);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), normalised);
    QCOMPARE(rig.t.messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = rig.t.messageBoxes.shown.first();
    QCOMPARE(box.title, QStringLiteral("Check mobile phones before send"));
    QCOMPARE(box.buttons, MessageBoxRequest::Buttons::OkCancel);
    // All 120 entries are counted as doubtful, but only the first five are named and ", ..."
    // stands for the rest. The warning does not block a send: other tests send these same numbers.
    QCOMPARE(box.text, QStringLiteral("Total : 120. Click OK to send or Cancel\r\n\r\n") +
                           normalised.left(700) + QStringLiteral("................\r\n") +
                           QString(117, QLatin1Char(':')) + QStringLiteral("\r\n") + normalised.right(100) +
                           // 555 is no area code of the North American plan.
                           QStringLiteral("\r\n\r\n120 entries do not look like phone numbers: ") +
                           QStringList(numbersFrom(0, 5)).join(QStringLiteral(", ")) +
                           QStringLiteral(", ..."));
    // Cancel started nothing: no transfer is on its way, and none came.
    QVERIFY(rig.quiet());
    QCOMPARE(rig.gateway->requestCount(), 0);
    QCOMPARE(ctl<QLabel>(rig.form, "lblCredit")->text(), QStringLiteral("500"));
    QCOMPARE(ctl<TextBox>(rig.form, "returnLog")->text(), QString());
    // The sent log is created by the first send that has something to record, so a cancelled one
    // must not leave even an empty file.
    QVERIFY(!QFile::exists(rig.t.file(QStringLiteral("sentLog.txt"))));
}

// The refusal depends on where the list was imported from, not on its numbers. It also resets the
// state: number box, country, import fields and the remembered file.
void TestSend::sampleListIsRefused() {
    Rig rig;
    // This path is what triggers the refusal; the numbers sent below are ordinary ones.
    rig.t.state.ImportFile = rig.t.context.folder.sampleWorkbook();
    // The refusal has to put the country box back to this index, which is checked below.
    rig.t.state.AccountCountryIndex = 3;
    QVERIFY(!rig.form->hasAddressPortingWindow());
    rig.send(QStringLiteral("15550000001,15550000002"), QStringLiteral("Hello"));

    QCOMPARE(rig.t.messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = rig.t.messageBoxes.shown.first();
    QCOMPARE(box.title, QStringLiteral("Sample Only"));
    QCOMPARE(box.text,
             QStringLiteral("This is sample file phone numbers\r\n\r\nUnable to send.  Click OK to go back"));
    QCOMPARE(box.icon, MessageBoxRequest::Icon::Information);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QString());
    QCOMPARE(ctl<QComboBox>(rig.form, "Country_Code")->currentIndex(), 3);
    QVERIFY(rig.form->hasAddressPortingWindow());
    address_Porting *import = rig.form->addressPortingWindow();
    // Clearing the import fields creates the import window if there was none, but must not bring
    // it up in front of the user.
    QVERIFY(import->isHidden());
    for (QLineEdit *field :
         {ctl<QLineEdit>(import, "tExcellFile"), ctl<QLineEdit>(import, "tSheet"),
          ctl<QLineEdit>(import, "tCol"), ctl<QLineEdit>(import, "tRow1"), ctl<QLineEdit>(import, "tRow2")}) {
        QCOMPARE(field->text(), QString());
    }
    // Emptying the remembered path is what disarms the check, so the send further down can go
    // through.
    QCOMPARE(rig.t.state.ImportFile, QString());
    QVERIFY(rig.quiet());
    QCOMPARE(rig.gateway->requestCount(), 0);

    // The guard is spent: the next list goes out.
    ctl<QComboBox>(rig.form, "Country_Code")->setCurrentIndex(166);
    rig.send(QStringLiteral("15550000001"), QStringLiteral("Hello"));
    QVERIFY(rig.settle(1));
    QCOMPARE(rig.gateway->messages(kEmail).size(), 1);
}

// The text holds characters that separate fields in a request. Left unescaped, "&to=999" could add
// a recipient and "&unicode=1" switch the encoding, so the text must arrive character for
// character, for one number and one credit.
void TestSend::textCannotAddRecipients() {
    Rig rig;
    rig.send(QStringLiteral("15550000001"), QStringLiteral("Hi&to=999&unicode=1 #+"));
    QVERIFY(rig.settle(1));
    const QList<StoredMessage> messages = rig.gateway->messages(kEmail);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().number, QStringLiteral("15550000001"));
    QCOMPARE(messages.first().text, QStringLiteral("Hi&to=999&unicode=1 #+"));
    QVERIFY(!messages.first().unicode);
    QCOMPARE(rig.gateway->credits(kEmail), 499);
}

// The rates are fractions of the requests, so 1.0 hits each one and 0.0 none. Each row must lead
// to the same end state and differ only in the logged reason.
void TestSend::faultsAreLoggedAndTheRunGoesOn_data() {
    QTest::addColumn<double>("failRate");
    QTest::addColumn<double>("dropRate");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("mayHaveGone");
    QTest::newRow("every batch gets HTTP 500") << 1.0 << 0.0 << 0 << "HTTP 500 Internal Server Error" << true;
    QTest::newRow("every connection is dropped")
        << 0.0 << 1.0 << 0 << "the connection was closed without a reply" << true;
    // The reply is held for 1500 ms, longer than the 1 s the log line names, so the transfer gives
    // up first.
    QTest::newRow("no reply comes in time") << 0.0 << 0.0 << 1500 << "no reply within 1 s" << true;
}

// All three batches fail, yet the run goes through to the end. With no answer to rely on, none of
// the 120 numbers may be called sent or unsent.
void TestSend::faultsAreLoggedAndTheRunGoesOn() {
    QFETCH(double, failRate);
    QFETCH(double, dropRate);
    QFETCH(int, delayMs);
    QFETCH(QString, reason);
    QFETCH(bool, mayHaveGone);
    GatewayOptions options;
    options.failRate = failRate;
    options.dropRate = dropRate;
    options.delayMs = delayMs;
    Rig rig(options, 500, 500);
    rig.send(numberList(120), QStringLiteral("Hello"));
    QVERIFY(rig.settle(3));

    for (int k = 1; k <= 3; ++k) {
        // contains on a list of lines matches a whole line, so the stamp, batch number and reason
        // must be exact. The full log is printed on failure.
        QVERIFY2(rig.logLines().contains(kStamp + QStringLiteral(" Batch %1 failed: ").arg(k) + reason),
                 qPrintable(ctl<TextBox>(rig.form, "returnLog")->text()));
    }
    QVERIFY(!ctl<TextBox>(rig.form, "returnLog")->text().contains(QStringLiteral("pa&ss")));
    QVERIFY(!ctl<TextBox>(rig.form, "returnLog")->text().contains(QStringLiteral("meridel")));
    // Each request went out once: nothing repeats a request on its own.
    QCOMPARE(rig.gateway->requestCount(kSendPath), 3);
    // The balance shows that the gateway stored none of it; the window has no way to know that,
    // which is why the numbers count as doubtful.
    QCOMPARE(rig.gateway->credits(kEmail), 500);
    // Nothing was accepted, and the credit count could not be read either (every
    // request fails): the numbers may have been delivered. They are named so and kept
    // apart, not put back for a second Send; the question to send them again was
    // answered with its default, No. The sent log has no entry.
    Q_UNUSED(mayHaveGone);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QString());
    QVERIFY(rig.logLines().contains(
        kStamp +
        QStringLiteral(" Sending finished: 120 of 120 phone numbers may have been delivered (batches "
                       "1-3): check the delivered log before resending; they are kept apart, not in "
                       "the number box")));
    QVERIFY(!ctl<TextBox>(rig.form, "returnLog")->text().contains(QStringLiteral("not sent")));
    QCOMPARE(rig.t.messageBoxes.shown.last().buttons, MessageBoxRequest::Buttons::YesNo);
    // Cancel stands for No in a Yes/No box, so dismissing the question never sends the numbers a
    // second time.
    QCOMPARE(rig.t.messageBoxes.shown.last().defaultAnswer, MessageBoxAnswer::Cancel);
    QVERIFY(!QFile::exists(rig.t.file(QStringLiteral("sentLog.txt"))));
}

// The count is checked again before each batch. Batches 1 and 2 take 100 numbers, then the 20 left
// meet a shown count of 10 and batch 3 is not sent.
void TestSend::creditRunningOutKeepsTheUnsentNumbers() {
    Rig rig(GatewayOptions{}, 120);
    // While batch 2 is on its way the count shown drops (another session spent credits).
    QObject::connect(rig.gateway.get(), &Gateway::requestReceived, rig.form.get(), [&](const QString &path) {
        // The count already includes the request just arriving, so 2 means batch 2. The account
        // itself would still have 120 - 100 = 20 credits, enough for batch 3, so it is the count
        // shown in the window that decides.
        if (path == kSendPath && rig.gateway->requestCount(kSendPath) == 2) {
            rig.form->showCredit(QStringLiteral("10"));
        }
    });
    rig.send(numberList(120), QStringLiteral("Hello"));
    QVERIFY(rig.settle(2));

    QCOMPARE(rig.gateway->requestCount(kSendPath), 2);
    QCOMPARE(rig.t.messageBoxes.texts().last(),
             QStringLiteral("Credit left : 10 is not enough to send 20 phone numbers"));
    const QStringList lines = rig.logLines();
    // The log ends with a line break, so splitting it leaves an empty last item; that is the
    // fourth entry expected here.
    QCOMPARE(lines.mid(lines.size() - 4),
             (QStringList{
                 kStamp + QStringLiteral(" The 3 sending for 20 phone numbers"),
                 QStringLiteral("Credits is not enough to send 20 SMS"),
                 kStamp + QStringLiteral(" Sending stopped: 20 of 120 phone numbers not sent (batches 3), "
                                         "they are back in the number box"),
                 QString()}));
    // Only the unsent tail comes back, from index 100 on. The text stays too, so that Send can be
    // pressed again.
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), numbersFrom(100, 20).join(QLatin1Char(',')));
    QCOMPARE(ctl<TextBox>(rig.form, "txtMsg")->text(), QStringLiteral("Hello"));
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QStringLiteral("20"));
    QVERIFY(rig.t.readFile(QStringLiteral("sentLog.txt")).contains(" Mobile number counts : 100\r\n"));
    // The saved list holds the 100 accepted numbers only, closed by a #.
    QCOMPARE(rig.t.state.SavedPhones, numberList(100) + QLatin1Char('#'));
    QVERIFY(ctl<QPushButton>(rig.form, "cmdSend")->isEnabled());
}

// Stop does not abort a request that is already out: its 50 numbers are finished and recorded, and
// batches 2 and 3 return to the box.
void TestSend::stopEndsTheRunAfterTheBatchInFlight() {
    GatewayOptions options;
    options.delayMs = 200;
    Rig rig(options);
    QObject::connect(rig.gateway.get(), &Gateway::requestReceived, rig.form.get(), [&](const QString &path) {
        if (path == kSendPath) {
            // A failing QVERIFY leaves only this handler, not the test. The failure is still
            // recorded, but Stop is then not clicked and the run goes on.
            QVERIFY(!ctl<QPushButton>(rig.form, "cmdStop")->isHidden());
            ctl<QPushButton>(rig.form, "cmdStop")->click();
        }
    });
    rig.send(numberList(120), QStringLiteral("Hello"));
    QVERIFY(rig.settle(1));

    QCOMPARE(rig.gateway->requestCount(kSendPath), 1);
    QCOMPARE(rig.gateway->credits(kEmail), 450);
    // Batches 2 and 3 hold 50 + 20 = 70 numbers, starting at index 50.
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), numbersFrom(50, 70).join(QLatin1Char(',')));
    QVERIFY(rig.logLines().contains(
        kStamp +
        QStringLiteral(" Stopped: 70 of 120 phone numbers not sent (batches 2-3), they are back in the "
                       "number box")));
    QVERIFY(rig.t.readFile(QStringLiteral("sentLog.txt")).contains(" Mobile number counts : 50\r\n"));
    QVERIFY(ctl<QProgressBar>(rig.form, "sendProgress")->isHidden());
    QVERIFY(ctl<QPushButton>(rig.form, "cmdStop")->isHidden());
}

// The number of closes is the only difference between the rows. It decides whether batch 1 ends as
// accepted or as unknown.
void TestSend::closingDuringARunFinishesTheBatchOnItsWay_data() {
    QTest::addColumn<int>("closes");
    QTest::newRow("one close lets the batch on its way end") << 1;
    QTest::newRow("a second close ends at once") << 2;
}

// Closing the window while a batch is on its way: it stays open until the batch's
// answer is in (within the transfer's deadline), so nothing is left in doubt, then
// ends as a close does; asked a second time, it ends at once.
void TestSend::closingDuringARunFinishesTheBatchOnItsWay() {
    QFETCH(int, closes);
    GatewayOptions options;
    options.delayMs = 200;
    Rig rig(options);
    // Stays -1 if no send request ever arrives, so that case cannot pass for "not ended yet" (0)
    // or "ended" (1).
    int endedAtClose = -1;
    QObject::connect(rig.gateway.get(), &Gateway::requestReceived, rig.form.get(), [&](const QString &path) {
        if (path == kSendPath) {
            for (int i = 0; i < closes; ++i) {
                // Called while the gateway still holds its reply back, so the close always meets a
                // batch on its way.
                rig.form->close();
            }
            // Read straight after the closes, as this is the only moment that tells the rows
            // apart: the final count of end calls is 1 in both.
            endedAtClose = rig.t.endProgramCalls;
        }
    });
    rig.send(numberList(120), QStringLiteral("Hello"));
    QVERIFY(QTest::qWaitFor([&] { return rig.t.endProgramCalls == 1; }, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(rig.quiet(), 5000);
    // Queued events run once more and quiet is checked again, to catch a request that a late event
    // might have started.
    QVERIFY(runQueuedEvents());
    QVERIFY(rig.quiet());

    QCOMPARE(endedAtClose, closes == 1 ? 0 : 1);
    QCOMPARE(rig.t.endProgramCalls, 1);
    QCOMPARE(rig.gateway->requestCount(kSendPath), 1);  // nothing new went out
    // Closing also leaves out the credit update that normally ends a run, even when the batch was
    // accepted.
    QCOMPARE(rig.gateway->requestCount(kCreditPath), 0);
    QVERIFY(!rig.form->isSending());
    // The histories and settings are written on the way out in both rows, so even the immediate
    // end must not skip them.
    QVERIFY(QFile::exists(rig.t.file(QStringLiteral("hphone.ini"))));
    QVERIFY(QFile::exists(rig.t.file(QStringLiteral("info.txt"))));
    // Reads the journal from disk through an object of its own, so the checks see what the next
    // start would find.
    SendJournal journal(BulkSend::journalFile(rig.t.context.folder));
    QVERIFY(journal.openForReading());
    const SendJournal::Run run = journal.runs().last();
    QVERIFY(!run.closed);  // the rest waits for the next start
    if (closes == 1) {
        // The batch's answer is in: a fact, recorded in the sent log.
        QCOMPARE(run.accepted, 50);
        QCOMPARE(run.unknown, 0);
        QVERIFY(rig.t.readFile(QStringLiteral("sentLog.txt")).contains(" Mobile number counts : 50\r\n"));
        QVERIFY(
            ctl<TextBox>(rig.form, "returnLog")->text().contains(QStringLiteral("Closing once the batch")));
    } else {
        // The second close gives up the answer to batch 1. Its 50 numbers may have been stored, so
        // they are unknown, neither accepted nor pending, and get no sent log entry.
        QCOMPARE(run.accepted, 0);
        QCOMPARE(run.unknown, 50);
        QVERIFY(!QFile::exists(rig.t.file(QStringLiteral("sentLog.txt"))));
    }
    // Batches 2 and 3 never left in either row, so 50 accepted or unknown and 70 pending add up to
    // 120.
    QCOMPARE(run.pending, 70);
}

// Compares the whole file after two sends, which shows that the second entry is appended and the
// first left as it was.
void TestSend::sentLogGrowsByOneEntryPerSend() {
    Rig rig;
    rig.send(QStringLiteral("15550000001"), QStringLiteral("First\r\nline"));
    QVERIFY(rig.settle(1));
    // The clock is the test's own, so moving it an hour gives the entries distinct, predictable
    // stamps: 09:05:04 and 10:05:04.
    rig.t.clock.current = rig.t.clock.current.addSecs(3600);
    ctl<QCheckBox>(rig.form, "chkUnicode")->setChecked(true);
    rig.send(QStringLiteral("15550000002,15550000003"), QStringLiteral("Zweite Nachricht \u00e4"));
    // Both counts include the first send: each send was one request, so the second one ends at 2.
    QVERIFY(rig.settle(2, 2));

    const QString dashes(72, QLatin1Char('-'));
    QCOMPARE(QString::fromUtf8(rig.t.readFile(QStringLiteral("sentLog.txt"))),
             QStringLiteral("2026-03-07 09:05:04 Mobile number counts : 1\r\n"
                            "SMS text : First\r\nline\r\n\r\n15550000001\r\n") +
                 dashes +
                 QStringLiteral("\r\n\r\n"
                                "2026-03-07 10:05:04 Mobile number counts : 2\r\n"
                                "SMS text : Zweite Nachricht \u00e4\r\n\r\n15550000002,15550000003\r\n") +
                 dashes + QStringLiteral("\r\n\r\n"));
    // The newest text is the last item of the history. Sent as Unicode, it is listed with a
    // leading *.
    QCOMPARE(ctl<QComboBox>(rig.form, "hSent")->itemText(ctl<QComboBox>(rig.form, "hSent")->count() - 1),
             QStringLiteral("*Zweite Nachricht \u00e4"));
    QVERIFY(rig.gateway->messages(kEmail).last().unicode);
}

// The number history holds at most 200 lists. It is filled to the limit first, so that one more
// send has to push out the oldest.
void TestSend::historyAndSavedStateFollowTheSend() {
    Rig rig;
    ctl<QComboBox>(rig.form, "Hphone")->clear();
    // The count is kept apart from the combo box, so both are reset together or they would
    // disagree.
    rig.t.state.HphoneCount = 0;
    for (int i = 0; i < 200; ++i) {
        rig.form->addToHphone(QStringLiteral("old %1").arg(i));
    }
    // A list ending with a line break, as a paste leaves it.
    const QString typed = QStringLiteral("15550000001,15550000002\r\n");
    rig.send(typed, QStringLiteral("Hello"));
    QVERIFY(rig.settle(1));

    QCOMPARE(ctl<QComboBox>(rig.form, "Hphone")->count(), 200);
    QCOMPARE(rig.t.state.HphoneCount, 200);
    // "old 0" had to make room, so "old 1" is now first and the new list sits at index 199.
    QCOMPARE(ctl<QComboBox>(rig.form, "Hphone")->itemText(0), QStringLiteral("old 1"));
    QCOMPARE(ctl<QComboBox>(rig.form, "Hphone")->itemText(199), QStringLiteral("15550000001,15550000002"));
    QCOMPARE(rig.t.state.SavedPhones, QStringLiteral("15550000001,15550000002#"));
    QCOMPARE(rig.t.state.SavedText, QStringLiteral("Hello"));
    QCOMPARE(rig.t.state.SavedUnicode, 0);
    QCOMPARE(int(rig.t.state.SavedCountryIndex), ctl<QComboBox>(rig.form, "Country_Code")->currentIndex());
    // The line break at the end must not count as a third entry.
    QCOMPARE(rig.gateway->messages(kEmail).size(), 2);

    // A list already in the history is not added again. It got this text a moment
    // ago, so Enter would not send it: the user presses OK.
    rig.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    rig.send(QStringLiteral("15550000001,15550000002"), QStringLiteral("Hello"));
    QVERIFY(rig.settle(2, 2));
    QCOMPARE(ctl<QComboBox>(rig.form, "Hphone")->itemText(199), QStringLiteral("15550000001,15550000002"));
    // A second copy would have shifted the list to index 198 and put itself at 199. Finding "old
    // 199" still at 198 rules that out.
    QCOMPARE(ctl<QComboBox>(rig.form, "Hphone")->itemText(198), QStringLiteral("old 199"));
}

// The messages are already out when the log fails, so the failure is reported but the send still
// counts as done. Keeping the numbers in the box would invite sending them twice.
void TestSend::unwritableSentLogIsReported() {
    Rig rig;
    // A folder with the log's name makes opening the file for writing fail, whatever rights the
    // test runs with.
    QVERIFY(QDir(rig.t.folder()).mkdir(QStringLiteral("sentLog.txt")));
    rig.send(QStringLiteral("15550000001"), QStringLiteral("Hello"));
    QVERIFY(rig.settle(1));

    const MessageBoxRequest box = rig.t.messageBoxes.shown.last();
    QVERIFY2(box.text.startsWith(QStringLiteral("The sent log could not be written:")), qPrintable(box.text));
    QCOMPARE(box.icon, MessageBoxRequest::Icon::Critical);
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QString());
    // The history and saved list are updated as after any accepted send, in spite of the log
    // error.
    QCOMPARE(ctl<QComboBox>(rig.form, "Hphone")->itemText(ctl<QComboBox>(rig.form, "Hphone")->count() - 1),
             QStringLiteral("15550000001"));
    QCOMPARE(rig.t.state.SavedPhones, QStringLiteral("15550000001#"));
}

// Supplies main, which creates the application object the widgets need and runs the private slots
// in the order they are declared.
QTEST_MAIN(TestSend)
#include "tst_send.moc"
