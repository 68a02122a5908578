// The credit count as evidence about a batch whose reply was lost: it settles the
// batch only while every read of the count is what this program's own batches
// explain. Against an HTTP stub on 127.0.0.1 that keeps an account's count, loses
// the reply of batch 2 and lets "another desk" change the count between reads.

#include <QTest>

#include "sending/BulkSend.h"
#include "sending/SendEventsDouble.h"
#include "sending/SendJournal.h"
#include "support/Doubles.h"
#include "support/StubHttpServer.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QString kEmail = QStringLiteral("ann@example.com");
constexpr int kStartCredits = 1000;

// 200 numbers: four batches of 50.
QString twoHundredNumbers() {
    QStringList numbers;
    for (int i = 0; i < 200; ++i) {
        numbers.append(QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    return numbers.join(QLatin1Char(','));
}

// The service: one account's count, a credit taken per number of a batch carried out.
struct Service {
    qint64 credits = kStartCredits;
    int sends = 0;
    int creditReads = 0;
    bool lostBatchStored = false;  // batch 2 is carried out although its reply is lost
    QList<int> othersBeforeRead;   // what another desk does to the count before each read

    StubHttpServer::Reply answer(const QByteArray &target) {
        if (target.startsWith("/meridel/php/creditupdate.php")) {
            if (creditReads < othersBeforeRead.size()) {
                credits += othersBeforeRead.at(creditReads);
            }
            ++creditReads;
            return {200, QByteArray::number(credits)};
        }
        const int numbers = int(target.count("%2C")) + int(target.count(",")) + 1;
        if (++sends == 2) {
            credits -= lostBatchStored ? numbers : 0;
            return {500, "Internal Server Error"};
        }
        credits -= numbers;
        return {200, "Sent " + QByteArray::number(numbers) + " SMS"};
    }
};

}  // namespace

class TestCreditEvidence : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aLostReplyIsSettledOnlyByACountThatIsExplained_data();
    void aLostReplyIsSettledOnlyByACountThatIsExplained();
    void aLoginReadsTheCountAgainstWhatTheSendsLeft();

private:
    SendResult send();

    std::unique_ptr<TestContext> t_;
    std::unique_ptr<StubHttpServer> stub_;
    std::unique_ptr<SendEventsDouble> front_;
    std::unique_ptr<BulkSend> engine_;
    Service service_;
};

void TestCreditEvidence::init() {
    t_ = std::make_unique<TestContext>();
    stub_ = std::make_unique<StubHttpServer>();
    QVERIFY(stub_->start());
    service_ = Service{};
    stub_->handler = [this](const QByteArray &target) { return service_.answer(target); };
    t_->context.settings.serviceRoot = stub_->root();
    t_->context.settings.transferTimeoutMs = 5000;
    t_->state.Email = kEmail;
    front_ = std::make_unique<SendEventsDouble>();
    front_->send.applySettings(t_->context.settings);
    // The confirmation; every later question (send again what may have been delivered?): No.
    front_->answers = {SendAnswer::Yes, SendAnswer::No, SendAnswer::No};
    engine_ = std::make_unique<BulkSend>(t_->context, front_->send, *front_);
}

void TestCreditEvidence::cleanup() {
    engine_.reset();
    front_.reset();
    stub_.reset();
    t_.reset();
}

SendResult TestCreditEvidence::send() {
    SendRequest r;
    r.numbers = twoHundredNumbers();
    r.text = QStringLiteral("Hello");
    r.country = QStringLiteral("USA +1");
    r.countryIndex = 166;
    r.account = {kEmail, QStringLiteral("secret"), kEmail};
    r.credit = kStartCredits;
    const qsizetype before = front_->results.size();
    engine_->start(r);
    if (!QTest::qWaitFor([&] { return front_->results.size() > before; }, 20000)) {
        return {};
    }
    return front_->results.last();
}

void TestCreditEvidence::aLostReplyIsSettledOnlyByACountThatIsExplained_data() {
    QTest::addColumn<bool>("stored");        // the service carried batch 2 out
    QTest::addColumn<QList<int>>("others");  // another desk's change before each read of the count
    QTest::addColumn<QString>("alreadyShared");
    QTest::addColumn<bool>("witness");  // CreditWitness=auto
    QTest::addColumn<int>("state");     // batch 2's state in the journal at the end
    QTest::addColumn<bool>("shared");   // the account is noted as used by others
    QTest::addColumn<QString>("verdict");
    const int accepted = int(SendJournal::State::Accepted);
    const int refused = int(SendJournal::State::Refused);
    const int unknown = int(SendJournal::State::Unknown);
    const QString none;
    QTest::newRow("nobody else sends: a carried-out batch is confirmed by the count")
        << true << QList<int>{} << none << true << accepted << false << "confirmed by the credit count";
    QTest::newRow("nobody else sends: a batch that never arrived can be sent again")
        << false << QList<int>{} << none << true << refused << false << "did not change";
    QTest::newRow("another desk sends 50 three times: the count's verdict is withdrawn")
        << false << QList<int>{-50, -100} << none << true << unknown << true << "withdrawn";
    QTest::newRow("a top-up of exactly a batch after the verdict: the verdict is withdrawn")
        << true << QList<int>{0, 50} << none << true << unknown << true << "withdrawn";
    QTest::newRow("another desk sends 30 while the batch is out: no verdict, the account is shared")
        << true << QList<int>{-30} << none << true << unknown << true << "where 900 or 950 was expected";
    QTest::newRow("two changes by others that cancel: the count still tells the truth")
        << true << QList<int>{-50 + 50} << none << true << accepted << false
        << "confirmed by the credit count";
    QTest::newRow("an account noted as shared: the count is a hint beside the question")
        << true << QList<int>{} << QStringLiteral("noted by the user") << true << unknown << true
        << "hint: the credit count fell by 50";
    QTest::newRow("CreditWitness=off: the batch stays in doubt")
        << true << QList<int>{} << none << false << unknown << false << QString();
    // What one counter cannot see: a change by others of exactly a batch's count
    // between the read before a lost reply and the read after it.
    QTest::newRow("another desk sends exactly 50 once while a lost batch is out (unseen)")
        << false << QList<int>{-50} << none << true << accepted << false << "confirmed by the credit count";
    QTest::newRow("a top-up of exactly a batch while a carried-out batch is out (unseen)")
        << true << QList<int>{50} << none << true << refused << false << "did not change";
}

void TestCreditEvidence::aLostReplyIsSettledOnlyByACountThatIsExplained() {
    QFETCH(bool, stored);
    QFETCH(QList<int>, others);
    QFETCH(QString, alreadyShared);
    QFETCH(bool, witness);
    QFETCH(int, state);
    QFETCH(bool, shared);
    QFETCH(QString, verdict);
    service_.lostBatchStored = stored;
    service_.othersBeforeRead = others;
    t_->context.settings.creditWitness = witness;
    if (!alreadyShared.isEmpty()) {
        QVERIFY(engine_->setShared(kEmail, alreadyShared));
    }

    const SendResult result = send();
    QVERIFY(result.runId > 0);

    SendJournal &journal = engine_->journal();
    const QList<SendJournal::Batch> batches = journal.batches(result.runId);
    QCOMPARE(batches.size(), 4);
    QCOMPARE(int(batches.at(1).state), state);
    QVERIFY2(batches.at(1).verdict.contains(verdict), qPrintable(batches.at(1).verdict));
    for (int i : {0, 2, 3}) {
        QCOMPARE(batches.at(i).state, SendJournal::State::Accepted);
        QVERIFY(batches.at(i).verdict.isEmpty());  // the reply said so
    }
    QCOMPARE(!engine_->sharedNote(kEmail).isEmpty(), shared);
    QCOMPARE(service_.creditReads > 0, witness);
    // What stays in doubt is asked about once, with what the count hinted.
    if (SendJournal::State(state) == SendJournal::State::Unknown) {
        QCOMPARE(result.unknown, 50);
        QVERIFY(front_->numbers.isEmpty());  // the default answer keeps them out of the box
        const SendQuestion &asked = front_->questions.last();
        QCOMPARE(asked.kind, SendQuestion::Kind::ResendUnknown);
        if (!verdict.isEmpty()) {
            QVERIFY2(asked.notes.join(QLatin1Char(' ')).contains(verdict), qPrintable(asked.notes.join(' ')));
        }
    } else {
        QCOMPARE(front_->numbers.isEmpty(), SendJournal::State(state) == SendJournal::State::Accepted);
    }
    // The progress log says what the count said, and what became of it.
    if (shared && alreadyShared.isEmpty()) {
        QVERIFY(front_->log.contains(QStringLiteral("Others seem to send on the account ") + kEmail));
    }
    if (verdict == QLatin1String("withdrawn")) {
        QVERIFY(front_->log.contains(QStringLiteral("may have been delivered after all")));
    }
}

void TestCreditEvidence::aLoginReadsTheCountAgainstWhatTheSendsLeft() {
    service_.lostBatchStored = true;
    QCOMPARE(send().accepted, 200);
    QVERIFY(engine_->sharedNote(kEmail).isEmpty());
    const qint64 left = service_.credits;
    QCOMPARE(left, kStartCredits - 200);

    engine_->setCredit(std::int32_t(left));  // the update after the send: explained
    QVERIFY(engine_->sharedNote(kEmail).isEmpty());
    engine_->setCredit(std::int32_t(left + 500));  // a top-up is no one else's send
    QVERIFY(engine_->sharedNote(kEmail).isEmpty());
    QVERIFY(front_->log.contains(QStringLiteral("grew by 500")));
    engine_->setCredit(std::int32_t(left + 450));  // 50 spent elsewhere
    QVERIFY(engine_->sharedNote(kEmail).contains(QStringLiteral("the credit count was 1250")));

    // The note stays with the account until the user clears it.
    BulkSend again(t_->context, front_->send, *front_);
    QVERIFY(!again.sharedNote(kEmail).isEmpty());
    QVERIFY(again.setShared(kEmail, QString()));
    QVERIFY(engine_->sharedNote(kEmail).isEmpty());
}

QTEST_MAIN(TestCreditEvidence)
#include "tst_creditevidence.moc"
