// The send engine as a front end sees it: a request in, typed questions and events
// out, one typed result at the end. Against an HTTP stub on 127.0.0.1.

#include <QSet>
#include <QTest>

#include "sending/BulkSend.h"
#include "sending/SendEventsDouble.h"
#include "sending/SendJournal.h"
#include "support/Doubles.h"
#include "support/StubHttpServer.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QString kNumbers = QStringLiteral("15550000001,15550000002,15550000003");

SendRequest requestFor(const QString &numbers, const QString &text, std::int32_t credit = 100) {
    SendRequest r;
    r.numbers = numbers;
    r.text = text;
    r.country = QStringLiteral("USA +1");
    r.countryIndex = 166;
    r.account = {QStringLiteral("ann@example.com"), QStringLiteral("secret"),
                 QStringLiteral("ann@example.com")};
    r.credit = credit;
    return r;
}

}  // namespace

Q_DECLARE_METATYPE(tarnwick::SendRequest)

class TestSendEngine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSendThatDoesNotStartEndsWithItsReason_data();
    void aSendThatDoesNotStartEndsWithItsReason();
    void aRepeatWithinADayIsItsOwnQuestion();
    void aRunTellsItsStepsInOrderAndEndsWithItsCounts();
    void theCreditCountIsAValueTheFrontEndUpdates();
    void anUnfinishedRunIsOfferedAsATypedQuestion();
    void aRunTakenBackKeepsWhatStaysInDoubt_data();
    void aRunTakenBackKeepsWhatStaysInDoubt();
    void aBatchsOutcomeIsInTheJournalBeforeAnyBoxShows();
    void aServerClosingKeptConnectionsCostsNoBatch();

private:
    // Starts the request and waits for its result.
    SendResult send(const SendRequest &request);

    std::unique_ptr<TestContext> t_;
    std::unique_ptr<StubHttpServer> stub_;
    std::unique_ptr<SendEventsDouble> front_;
    std::unique_ptr<BulkSend> engine_;
};

void TestSendEngine::init() {
    t_ = std::make_unique<TestContext>();
    stub_ = std::make_unique<StubHttpServer>();
    QVERIFY(stub_->start());
    stub_->handler = [](const QByteArray &target) {
        if (target.startsWith("/meridel/php/creditupdate.php")) {
            return StubHttpServer::Reply{200, "97"};
        }
        const int numbers = int(QByteArray(target).count("%2C")) + int(QByteArray(target).count(",")) + 1;
        return StubHttpServer::Reply{200, "Sent " + QByteArray::number(numbers) + " SMS"};
    };
    t_->context.settings.serviceRoot = stub_->root();
    t_->context.settings.transferTimeoutMs = 2000;
    front_ = std::make_unique<SendEventsDouble>();
    front_->send.applySettings(t_->context.settings);
    engine_ = std::make_unique<BulkSend>(t_->context, front_->send, *front_);
}

void TestSendEngine::cleanup() {
    engine_.reset();
    front_.reset();
    stub_.reset();
    t_.reset();
}

SendResult TestSendEngine::send(const SendRequest &request) {
    const qsizetype before = front_->results.size();
    engine_->start(request);
    if (!QTest::qWaitFor([&] { return front_->results.size() > before; }, 10000)) {
        return {};
    }
    return front_->results.last();
}

void TestSendEngine::aSendThatDoesNotStartEndsWithItsReason_data() {
    QTest::addColumn<SendRequest>("request");
    QTest::addColumn<bool>("answerNo");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("questions");
    const SendRequest plain = requestFor(kNumbers, QStringLiteral("Hello"));
    SendRequest sample = plain;
    sample.importedFrom = TestContext().context.folder.sampleWorkbook();
    QTest::newRow("an empty text") << requestFor(kNumbers, QStringLiteral("  ")) << false
                                   << int(SendResult::Reason::EmptyInput) << 0;
    QTest::newRow("an empty list") << requestFor(QStringLiteral(" "), QStringLiteral("Hello")) << false
                                   << int(SendResult::Reason::EmptyInput) << 0;
    QTest::newRow("fewer credits than numbers") << requestFor(kNumbers, QStringLiteral("Hello"), 2) << false
                                                << int(SendResult::Reason::NotEnoughCredit) << 0;
    QTest::newRow("No to the confirmation") << plain << true << int(SendResult::Reason::Cancelled) << 1;
    QTest::newRow("the sample workbook's list")
        << sample << false << int(SendResult::Reason::SampleList) << 0;
}

void TestSendEngine::aSendThatDoesNotStartEndsWithItsReason() {
    QFETCH(SendRequest, request);
    QFETCH(bool, answerNo);
    QFETCH(int, reason);
    QFETCH(int, questions);
    if (answerNo) {
        front_->answers.append(SendAnswer::No);
    }
    if (!request.importedFrom.isEmpty()) {
        request.importedFrom = t_->context.folder.sampleWorkbook();
    }
    engine_->start(request);
    // Nothing went out, so the result came before start returned.
    QCOMPARE(front_->results.size(), 1);
    const SendResult result = front_->results.first();
    QCOMPARE(int(result.reason), reason);
    QVERIFY(!result.sentAnything());
    QCOMPARE(front_->questions.size(), questions);
    if (result.reason == SendResult::Reason::NotEnoughCredit) {
        QCOMPARE(result.needed, 3);
        QCOMPARE(result.credit, 2);
    }
    // No transfer was started on either channel, so none can arrive later.
    QCOMPARE(front_->send.inFlight(), 0);
    QCOMPARE(front_->credits.inFlight(), 0);
    QVERIFY(stub_->targets.isEmpty());
    QVERIFY(!engine_->isRunning());
}

void TestSendEngine::aRepeatWithinADayIsItsOwnQuestion() {
    QCOMPARE(send(requestFor(kNumbers, QStringLiteral("Hello"))).reason, SendResult::Reason::AllAccepted);
    QCOMPARE(front_->questions.size(), 1);
    QCOMPARE(front_->questions.first().kind, SendQuestion::Kind::Confirm);

    // The same list with the same text: the confirmation names the repeats, and No
    // to it is a repeat declined, not a plain cancel.
    front_->answers.append(SendAnswer::No);
    const int sent = int(stub_->targets.size());
    engine_->start(requestFor(kNumbers, QStringLiteral("Hello")));
    QCOMPARE(front_->questions.size(), 2);
    const SendQuestion repeat = front_->questions.last();
    QCOMPARE(repeat.kind, SendQuestion::Kind::ConfirmRepeat);
    QCOMPARE(repeat.repeats, 3);
    QCOMPARE(repeat.count, 3);
    QCOMPARE(repeat.repeatedAt, t_->clock.current);
    QCOMPARE(front_->results.last().reason, SendResult::Reason::RepeatDeclined);
    QCOMPARE(int(stub_->targets.size()), sent);

    // Another text is no repeat.
    front_->answers.append(SendAnswer::No);
    engine_->start(requestFor(kNumbers, QStringLiteral("Other")));
    QCOMPARE(front_->questions.last().kind, SendQuestion::Kind::Confirm);
    QCOMPARE(front_->results.last().reason, SendResult::Reason::Cancelled);
}

void TestSendEngine::aRunTellsItsStepsInOrderAndEndsWithItsCounts() {
    QStringList numbers;
    for (int i = 0; i < 60; ++i) {
        numbers.append(QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    const SendResult result = send(requestFor(numbers.join(QLatin1Char(',')), QStringLiteral("Hello")));
    QCOMPARE(result.reason, SendResult::Reason::AllAccepted);
    QCOMPARE(result.total, 60);
    QCOMPARE(result.accepted, 60);
    QCOMPARE(result.notSent(), 0);
    QVERIFY(result.runId > 0);
    QVERIFY(result.unsentNumbers.isEmpty());
    QCOMPARE(
        front_->steps,
        (QStringList{// the list as it goes out (trimmed, with the country code); the confirmation
                     "numbers", "ask",
                     // the total line, the run, batch 1 and its reply, batch 2 and its reply
                     "log", "started", "log", "credit", "log", "progress", "log", "credit", "log", "progress",
                     // the end: histories saved, credit update, records, empty composer
                     "save histories", "credit update", "histories", "text", "numbers", "finished"}));
    QCOMPARE(front_->credit, QStringLiteral("40"));
    QCOMPARE(front_->numbers, QString());
    QCOMPARE(front_->phones.size(), 1);
    QCOMPARE(front_->texts, QStringList{QStringLiteral("Hello")});
    QTRY_VERIFY(stub_->targets.last().startsWith("/meridel/php/creditupdate.php?email=ann%40example.com"));
    SendJournal journal(BulkSend::journalFile(t_->context.folder));
    QVERIFY(journal.open());
    QVERIFY(journal.run(result.runId)->closed);
}

void TestSendEngine::theCreditCountIsAValueTheFrontEndUpdates() {
    // A credit count of 3 pays for the first list; a login elsewhere says 1 is left,
    // and the next list of two is refused with the count the front end gave.
    QCOMPARE(send(requestFor(QStringLiteral("15550000001"), QStringLiteral("Hi"), 3)).reason,
             SendResult::Reason::AllAccepted);
    QCOMPARE(engine_->credit(), 2);
    engine_->setCredit(1);
    front_->results.clear();
    SendRequest next = requestFor(QStringLiteral("15550000002,15550000003"), QStringLiteral("Hi"), 1);
    engine_->start(next);
    QCOMPARE(front_->results.size(), 1);
    QCOMPARE(front_->results.first().reason, SendResult::Reason::NotEnoughCredit);
    QCOMPARE(front_->results.first().credit, 1);
}

void TestSendEngine::anUnfinishedRunIsOfferedAsATypedQuestion() {
    {
        SendJournal journal(BulkSend::journalFile(t_->context.folder));
        QVERIFY(journal.open());
        const std::optional<qint64> run = journal.beginRun(
            t_->clock.current, QStringLiteral("ann@example.com"), QStringLiteral("Left over"), true,
            QStringLiteral("USA +1"), {QStringLiteral("15550000001,15550000002")});
        QVERIFY(run);
        QVERIFY(journal.setBatchState(*run, 1, SendJournal::State::Refused));
    }
    engine_->offerUnfinishedRuns();
    QCOMPARE(front_->questions.size(), 1);
    QCOMPARE(front_->questions.first().kind, SendQuestion::Kind::ResumeOffer);
    QCOMPARE(front_->questions.first().notSent, 2);
    QCOMPARE(front_->questions.first().total, 2);
    QCOMPARE(front_->numbers, QStringLiteral("15550000001,15550000002"));
    QCOMPARE(front_->message, QStringLiteral("Left over"));
    QVERIFY(front_->unicode);
}

void TestSendEngine::aRunTakenBackKeepsWhatStaysInDoubt_data() {
    QTest::addColumn<int>("doubt");
    QTest::addColumn<QString>("sentAgain");
    QTest::addColumn<bool>("closed");
    QTest::newRow("numbers in doubt stay in the open run when nobody was asked")
        << int(BulkSend::Doubt::Keep) << QStringLiteral("15550000003") << false;
    QTest::newRow("numbers in doubt go out again when the user chose so")
        << int(BulkSend::Doubt::Take) << QStringLiteral("15550000002,15550000003") << true;
    QTest::newRow("numbers in doubt close with the run when the user let them go")
        << int(BulkSend::Doubt::LetGo) << QStringLiteral("15550000003") << true;
}

void TestSendEngine::aRunTakenBackKeepsWhatStaysInDoubt() {
    QFETCH(int, doubt);
    QFETCH(QString, sentAgain);
    QFETCH(bool, closed);
    // A killed run: one batch accepted, one may have been delivered, one never went out.
    qint64 id = 0;
    {
        SendJournal journal(BulkSend::journalFile(t_->context.folder));
        QVERIFY(journal.open());
        id = *journal.beginRun(
            t_->clock.current, QStringLiteral("ann@example.com"), QStringLiteral("Left over"), false,
            QStringLiteral("USA +1"),
            {QStringLiteral("15550000001"), QStringLiteral("15550000002"), QStringLiteral("15550000003")});
        QVERIFY(journal.setBatchState(id, 1, SendJournal::State::Accepted));
        QVERIFY(journal.setBatchState(id, 2, SendJournal::State::Unknown));
    }
    const BulkSend::TakenBack back = engine_->takeBack(id, BulkSend::Doubt(doubt));
    QVERIFY2(back.taken, qPrintable(back.error));
    QCOMPARE(back.numbers, sentAgain);
    QCOMPARE(back.run.text, QStringLiteral("Left over"));
    SendRequest again = requestFor(back.numbers, back.run.text);
    again.keepUnsentInJournal = true;  // as the command line sends
    QCOMPARE(send(again).reason, SendResult::Reason::AllAccepted);

    const SendJournal::Run old = *engine_->journal().run(id);
    QCOMPARE(old.closed, closed);
    if (!closed) {
        // Only the number in doubt is left in it, for a later --resend-unknown.
        QCOMPARE(old.pending + old.refused, 0);
        QCOMPARE(old.unknown, 1);
        QCOMPARE(engine_->journal().numbersIn(id, {SendJournal::State::Unknown}),
                 QStringLiteral("15550000002"));
        const BulkSend::TakenBack rest = engine_->takeBack(id, BulkSend::Doubt::Take);
        QVERIFY2(rest.taken, qPrintable(rest.error));
        QCOMPARE(rest.numbers, QStringLiteral("15550000002"));
    }
}

void TestSendEngine::aBatchsOutcomeIsInTheJournalBeforeAnyBoxShows() {
    // 60 numbers: a batch of 50, then one of 10. After the first batch another login
    // says only 5 credits are left, so the second batch brings a notice; while it
    // shows (the user may end the program there) the first batch's outcome is on disk.
    QStringList numbers;
    for (int i = 0; i < 60; ++i) {
        numbers.append(QStringLiteral("155500%1").arg(i, 5, 10, QLatin1Char('0')));
    }
    front_->onProgress = [this](const SendProgress &p) {
        if (p.done == 1) {
            engine_->setCredit(5);
        }
    };
    QList<SendJournal::State> seen;
    front_->whileABoxShows = [&] {
        if (!engine_->isRunning()) {
            return;
        }
        SendJournal other(BulkSend::journalFile(t_->context.folder));
        for (const SendJournal::Batch &b : other.batches(other.runs().last().id)) {
            seen.append(b.state);
        }
    };
    const SendResult result = send(requestFor(numbers.join(QLatin1Char(',')), QStringLiteral("Hi")));
    QCOMPARE(front_->notices.size(), 1);
    QCOMPARE(seen, (QList<SendJournal::State>{SendJournal::State::Accepted, SendJournal::State::Pending}));
    // Five credits do not pay for ten numbers: the second batch stays unsent.
    QCOMPARE(result.accepted, 50);
    QCOMPARE(result.pending, 10);
    SendJournal journal(BulkSend::journalFile(t_->context.folder));
    QCOMPARE(journal.run(result.runId)->accepted, 50);
    QCOMPARE(journal.run(result.runId)->pending, 10);
}

void TestSendEngine::aServerClosingKeptConnectionsCostsNoBatch() {
    // The server promises to keep each connection, and closes a kept one as the next
    // request arrives on it, unanswered: it never carries such a request out.
    stub_->handler = [this](const QByteArray &target) {
        const QList<int> &on = stub_->connectionOf;
        if (on.size() > 1 && on.last() == on.at(on.size() - 2)) {
            StubHttpServer::Reply dropped;
            dropped.drop = true;
            return dropped;
        }
        StubHttpServer::Reply reply{200, "97"};
        if (!target.startsWith("/meridel/php/creditupdate.php")) {
            const int numbers = int(target.count("%2C")) + int(target.count(",")) + 1;
            reply.body = "Sent " + QByteArray::number(numbers) + " SMS";
        }
        reply.keepAlive = true;
        return reply;
    };
    QStringList numbers;
    for (int i = 0; i < 1000; ++i) {
        numbers.append(QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    t_->context.settings.creditWitness = false;  // what the transfers alone make of it
    const SendResult r = send(requestFor(numbers.join(QLatin1Char(',')), QStringLiteral("Hi"), 2000));
    // After the first unannounced close every request has a connection of its own:
    // one batch at most is left in doubt, none is sent twice.
    QVERIFY2(r.unknown <= 50, qPrintable(QString::number(r.unknown)));
    QCOMPARE(r.accepted + r.unknown, 1000);
    QStringList sends;
    for (qsizetype i = 0; i < stub_->targets.size(); ++i) {
        sends.append(QString::fromLatin1(stub_->targets.at(i)));
    }
    QCOMPARE(QSet<QString>(sends.cbegin(), sends.cend()).size(), sends.size());
}

QTEST_GUILESS_MAIN(TestSendEngine)
#include "tst_sendengine.moc"
