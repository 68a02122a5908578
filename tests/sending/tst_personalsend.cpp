// Personalised sends: recipients grouped by text into batches, each request
// carrying its own text, and the journal, the repeat check, the sent log, the
// histories and a resume all keeping each number with its own text. Against an HTTP
// stub on 127.0.0.1.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "sending/BulkSend.h"
#include "sending/SendEventsDouble.h"
#include "sending/SendJournal.h"
#include "sending/TextGroups.h"
#include "support/Doubles.h"
#include "support/StubHttpServer.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Number i is 1555 followed by i padded to seven digits, so i = 17 gives 15550000017. The tests
// lean on this form: they write expected numbers out by hand, and one reads i back from the digits
// after 1555. textOf is called once per index, in rising order.
QList<PersonalText> people(int count, const std::function<QString(int)> &textOf) {
    QList<PersonalText> list;
    for (int i = 0; i < count; ++i) {
        list.append({QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')), textOf(i)});
    }
    return list;
}

// Fills both forms of the recipient list from one source: personal holds the pairs, and numbers
// holds the same numbers joined by commas in the same order. text holds the template, not what a
// recipient reads. With an empty list both forms are empty, and tests start from that to build a
// plain send, setting numbers and text themselves.
SendRequest personalRequest(const QList<PersonalText> &recipients, const QString &templateText = "Dear {B}") {
    SendRequest r;
    r.personal = recipients;
    QStringList numbers;
    for (const PersonalText &p : recipients) {
        numbers.append(p.number);
    }
    r.numbers = numbers.join(QLatin1Char(','));
    r.text = templateText;
    r.country = QStringLiteral("USA +1");
    r.countryIndex = 166;
    r.account = {QStringLiteral("ann@example.com"), QStringLiteral("secret"),
                 QStringLiteral("ann@example.com")};
    // Far above the largest send in these tests, 120 numbers, so that running out of credit plays
    // no part in them.
    r.credit = 100000;
    r.personalSource = QStringLiteral("names.xlsx, sheet Sheet1, %1 rows").arg(recipients.size());
    return r;
}

// A front end that can hold each number's own text, as the window can.
class PersonalFront : public SendEventsDouble {
public:
    bool takesPersonalTexts() const override { return takes; }
    // Replaces the list of an earlier call instead of adding to it, so a test sees what was handed
    // back last. The step name goes into the list that the base double keeps.
    void showPersonal(const QList<PersonalText> &recipients) override {
        steps.append(QStringLiteral("personal"));
        personal = recipients;
    }
    // Read at each call of takesPersonalTexts(), so a test can switch it between two offers made
    // to the same front end.
    bool takes = true;
    QList<PersonalText> personal;
};

}  // namespace

// Two of the tests call batchesByText() directly; the others run a request through BulkSend or
// work on the journal file. QTest calls init() and cleanup() around each test function and around
// each row of its data, so no row sees the context, stub, front end or engine of the row before.
class TestPersonalSend : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void identicalTextsShareBatches_data();
    void identicalTextsShareBatches();
    void tenThousandRowsWithThreeTextsMakeExactBatches();
    void everyRecipientGetsItsOwnTextAndTheRecordsSayWhich();
    void aRepeatIsPerNumberAndText();
    void unicodeNeedFromOneRowIsCaught();
    void aTemplateSentAsOneTextIsNamed();
    void unsentRecipientsKeepTheirTexts_data();
    void unsentRecipientsKeepTheirTexts();
    void anOlderJournalIsMigratedInPlace();

private:
    SendResult send(const SendRequest &request);

    std::unique_ptr<TestContext> t_;
    std::unique_ptr<StubHttpServer> stub_;
    std::unique_ptr<PersonalFront> front_;
    std::unique_ptr<BulkSend> engine_;
    // number -> texts it received, from the requests that reached the stub
    QMultiHash<QString, QString> received_;
    QByteArray refuseText_;  // a request whose text holds this is refused
};

// The order matters: the stub has to be started before its root goes into the settings, the
// settings have to be filled before applySettings() hands them on, and the engine comes last
// because it is built on the context and the front end.
void TestPersonalSend::init() {
    t_ = std::make_unique<TestContext>();
    stub_ = std::make_unique<StubHttpServer>();
    QVERIFY(stub_->start());
    received_.clear();
    refuseText_.clear();
    // Plays the service for two kinds of request. A credit query gets a fixed count, and whatever
    // else arrives is taken for a send request, whose text and numbers are either refused or
    // recorded. The handler holds this, so the stub must not outlive the test object.
    stub_->handler = [this](const QByteArray &target) {
        if (target.startsWith("/meridel/php/creditupdate.php")) {
            return StubHttpServer::Reply{200, "97"};
        }
        // The query is taken still encoded, so a '&' or '=' inside a text cannot split it into
        // further items. Each item is decoded after the split, and the commas of the number list
        // are looked for after that.
        const QUrlQuery query(QUrl::fromEncoded(target).query(QUrl::FullyEncoded));
        const QString text = query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
        const QStringList to =
            query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded).split(QLatin1Char(','));
        // A refused request returns before the loop that records deliveries, so received_ holds
        // accepted numbers alone.
        if (!refuseText_.isEmpty() && text.toUtf8().contains(refuseText_)) {
            return StubHttpServer::Reply{200, "Sorry, credit is not enough"};
        }
        for (const QString &n : to) {
            received_.insert(n, text);
        }
        // The reply names as many numbers as the request carried, 50 for a full batch, which the
        // engine has to count as accepted for the totals in the tests to come out.
        return StubHttpServer::Reply{200, "Sent " + QByteArray::number(to.size()) + " SMS"};
    };
    t_->context.settings.serviceRoot = stub_->root();
    t_->context.settings.transferTimeoutMs = 2000;
    front_ = std::make_unique<PersonalFront>();
    front_->send.applySettings(t_->context.settings);
    engine_ = std::make_unique<BulkSend>(t_->context, front_->send, *front_);
}

// Takes the parts down in the reverse of the order in init(). The engine was given the context and
// the front end when it was built, so it has to go before them.
void TestPersonalSend::cleanup() {
    engine_.reset();
    front_.reset();
    stub_.reset();
    t_.reset();
}

// Runs one request to its end and returns its result. start() comes back before the replies are
// in, so the end is seen by the front end's list of results growing. After 20 seconds without a
// new result a default SendResult comes back; the wait itself reports no failure, and the caller's
// checks have to catch it.
SendResult TestPersonalSend::send(const SendRequest &request) {
    // Taken before start(), so that the result of an earlier send in the same test is not mistaken
    // for this one.
    const qsizetype before = front_->results.size();
    engine_->start(request);
    if (!QTest::qWaitFor([&] { return front_->results.size() > before; }, 20000)) {
        return {};
    }
    return front_->results.last();
}

void TestPersonalSend::identicalTextsShareBatches_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("texts");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("one text for 120 numbers: the batches of today") << 120 << 1 << QList<int>{50, 50, 20};
    QTest::newRow("one text for 49 numbers: one request") << 49 << 1 << QList<int>{49};
    QTest::newRow("two texts alternating: each text's numbers together") << 6 << 2 << QList<int>{3, 3};
    // 130 is 3 * 43 + 1, so T0 gets one number more than T1 and T2. All three stay under 50 and
    // need one batch each.
    QTest::newRow("three texts over 130 numbers") << 130 << 3 << QList<int>{44, 43, 43};
    QTest::newRow("every text its own") << 4 << 4 << QList<int>{1, 1, 1, 1};
}

// Texts are dealt out in turn by i % texts, so equal texts are not neighbours in the list unless
// there is one text in all. Sizes are compared as a list, which checks the order of the batches as
// well as the grouping.
void TestPersonalSend::identicalTextsShareBatches() {
    QFETCH(int, count);
    QFETCH(int, texts);
    QFETCH(QList<int>, sizes);
    const QList<PersonalText> list =
        people(count, [&](int i) { return QStringLiteral("T%1").arg(i % texts); });
    const QList<TextBatch> batches = batchesByText(list);
    QList<int> got;
    for (const TextBatch &b : batches) {
        // Numbers in a batch are joined by commas, so there is one number more than there are
        // commas.
        got.append(int(b.numbers.count(QLatin1Char(',')) + 1));
    }
    QCOMPARE(got, sizes);
    // Texts in the order they first appear; numbers in their order within a text.
    QCOMPARE(batches.first().text, QStringLiteral("T0"));
    QVERIFY(batches.first().numbers.startsWith(list.first().number));
    // With a single text the grouping must make no difference: the batches have to equal, string
    // for string, the requests that sendRequests() cuts from the plain number list.
    if (texts == 1) {
        QStringList numbers;
        for (const PersonalText &p : list) {
            numbers.append(p.number);
        }
        QStringList requests;
        for (const TextBatch &b : batches) {
            requests.append(b.numbers);
        }
        QCOMPARE(requests, sendRequests(numbers.join(QLatin1Char(','))));
    }
}

// Checks three things at scale: the exact number of batches, that no number is in two batches, and
// that each number sits with the text it was given.
void TestPersonalSend::tenThousandRowsWithThreeTextsMakeExactBatches() {
    const QStringList texts{QStringLiteral("Dear Ann"), QStringLiteral("Dear Bob"),
                            QStringLiteral("Dear Cy")};
    // 3334, 3333 and 3333 numbers: 67 batches each (66 of 50 and one of 34 or 33).
    const QList<PersonalText> list = people(10000, [&](int i) { return texts.at(i % 3); });
    const QList<TextBatch> batches = batchesByText(list);
    QCOMPARE(batches.size(), 201);
    QSet<QString> seen;
    for (int i = 0; i < batches.size(); ++i) {
        // Each text fills 67 batches in a row, so the index divided by 67 gives the text: batches
        // 0 to 66 hold the first, 67 to 133 the second and 134 to 200 the third.
        QCOMPARE(batches.at(i).text, texts.at(i / 67));
        for (const QString &n : batches.at(i).numbers.split(QLatin1Char(','))) {
            QVERIFY(!seen.contains(n));
            seen.insert(n);
            // Number i got text i % 3.
            QCOMPARE(texts.at(n.mid(4).toInt() % 3), batches.at(i).text);
        }
    }
    QCOMPARE(seen.size(), 10000);
    // Batches 66 and 133 are the last ones of the first and second text, where the remainders end
    // up: 3334 - 66 * 50 = 34 and 3333 - 66 * 50 = 33.
    QCOMPARE(batches.at(66).numbers.count(QLatin1Char(',')) + 1, 34);
    QCOMPARE(batches.at(133).numbers.count(QLatin1Char(',')) + 1, 33);
}

// Follows one mixed send through each place that keeps a text: the requests, the confirmation, the
// journal, the sent log and the texts history. The first four must hold the finished texts, and
// the history the template.
void TestPersonalSend::everyRecipientGetsItsOwnTextAndTheRecordsSayWhich() {
    // 120 numbers: 60 get "Dear Ann", the others their own names.
    const QList<PersonalText> list = people(120, [](int i) {
        // Odd indexes run from 1 to 119 and give 60 different names, which with "Dear Ann" makes
        // the 61 distinct texts expected below.
        return i % 2 == 0 ? QStringLiteral("Dear Ann") : QStringLiteral("Dear N%1").arg(i);
    });
    const SendResult result = send(personalRequest(list));
    QCOMPARE(result.reason, SendResult::Reason::AllAccepted);
    QCOMPARE(result.accepted, 120);
    QCOMPARE(received_.size(), 120);
    for (const PersonalText &p : list) {
        // received_ is a multi-hash, so comparing the whole list of values for a number catches a
        // second delivery as well as a wrong text.
        QCOMPARE(received_.values(p.number), QStringList{p.text});
    }
    // One request for the 60 "Dear Ann" (two batches), one for each other name.
    const int requests =
        int(std::count_if(stub_->targets.cbegin(), stub_->targets.cend(),
                          [](const QByteArray &t) { return t.startsWith("/meridel/php/sendsmsenu.php"); }));
    QCOMPARE(requests, 2 + 60);
    // The confirmation names the source, the first three texts and the longest.
    const QString notes = front_->questions.first().notes.join(QStringLiteral("\n"));
    QVERIFY2(notes.contains(QStringLiteral("61 distinct texts for 120 numbers, from names.xlsx")),
             qPrintable(notes));
    QVERIFY(notes.contains(QStringLiteral("15550000001: Dear N1")));
    // Ten texts share the greatest length, "Dear N101" to "Dear N119" on the odd numbers. The
    // first of them in list order is the one named.
    QVERIFY(notes.contains(QStringLiteral("The longest text (9 characters), to 15550000101:\r\nDear N101")));
    // The journal keeps each batch's text; the sent log has one entry per text.
    SendJournal journal(BulkSend::journalFile(t_->context.folder));
    QVERIFY(journal.open());
    QVERIFY(journal.run(result.runId)->personal);
    // The run itself keeps the template, and the finished texts are kept with its batches. A
    // resume needs both.
    QCOMPARE(journal.run(result.runId)->text, QStringLiteral("Dear {B}"));
    const QList<SendJournal::Batch> batches = journal.batches(result.runId);
    QCOMPARE(batches.size(), 62);
    QCOMPARE(batches.first().text, QStringLiteral("Dear Ann"));
    const QString log = QString::fromUtf8(t_->readFile(QStringLiteral("sentLog.txt")));
    // The log counts by text and not by batch: "Dear Ann" went out in two batches, 50 and 10, yet
    // has one entry with 60 numbers. That makes 61 entries for 62 batches.
    QCOMPARE(log.count(QStringLiteral("SMS text : ")), 61);
    QVERIFY(log.contains(QStringLiteral(" Mobile number counts : 60\r\nSMS text : Dear Ann\r\n")));
    QVERIFY(log.contains(
        QStringLiteral(" Mobile number counts : 1\r\nSMS text : Dear N1\r\n\r\n15550000001\r\n")));
    QVERIFY(!log.contains(QStringLiteral("{B}")));
    // The texts history keeps the template, marked as one.
    QCOMPARE(front_->texts, QStringList{QStringLiteral("[template] Dear {B}")});
}

// The first send is accepted and becomes the record that the later ones are checked against. Each
// later request is answered No, so nothing more is sent and the record stays the same for the next
// check. The question is there as soon as start() returns, so these checks need no wait.
void TestPersonalSend::aRepeatIsPerNumberAndText() {
    const QList<PersonalText> list = people(4, [](int i) { return QStringLiteral("Dear N%1").arg(i); });
    QCOMPARE(send(personalRequest(list)).reason, SendResult::Reason::AllAccepted);
    // The same numbers with the same texts within a day are repeats...
    front_->answers.append(SendAnswer::No);
    engine_->start(personalRequest(list));
    QCOMPARE(front_->questions.last().kind, SendQuestion::Kind::ConfirmRepeat);
    QCOMPARE(front_->questions.last().repeats, 4);
    // ...so is a plain send of one of those texts to its number...
    SendRequest plain = personalRequest({});
    plain.personal.clear();
    plain.numbers = list.at(2).number;
    plain.text = list.at(2).text;
    front_->answers.append(SendAnswer::No);
    engine_->start(plain);
    QCOMPARE(front_->questions.last().kind, SendQuestion::Kind::ConfirmRepeat);
    QCOMPARE(front_->questions.last().repeats, 1);
    // ...but the texts swapped between the numbers are not.
    QList<PersonalText> swapped = list;
    std::swap(swapped[0].text, swapped[1].text);
    std::swap(swapped[2].text, swapped[3].text);
    front_->answers.append(SendAnswer::No);
    engine_->start(personalRequest(swapped));
    QCOMPARE(front_->questions.last().kind, SendQuestion::Kind::Confirm);
}

void TestPersonalSend::unicodeNeedFromOneRowIsCaught() {
    // The longest text fits the 7-bit alphabet; one short text in the middle does not.
    QList<PersonalText> list =
        people(30, [](int i) { return QStringLiteral("Dear customer number %1, hello").arg(i); });
    // This text has 11 characters where its neighbours have 29 or 30, so a check of the longest
    // text alone would pass over it. Index 17 gives the number 15550000017 that the note has to
    // name.
    list[17].text = QStringLiteral("Dear Łukasz");
    front_->answers.append(SendAnswer::No);
    engine_->start(personalRequest(list));
    const QString notes = front_->questions.first().notes.join(QStringLiteral("\n"));
    QVERIFY2(notes.contains(QStringLiteral("1 of the texts needs Unicode (the first: to 15550000017)")),
             qPrintable(notes));
    // Ticked, the note goes.
    SendRequest unicode = personalRequest(list);
    unicode.unicode = true;
    front_->answers.append(SendAnswer::No);
    engine_->start(unicode);
    QVERIFY(!front_->questions.last().notes.join(QString()).contains(QStringLiteral("need Unicode")));
}

// Single braces mark a placeholder and doubled braces stand for literal ones, so {name} is listed
// in the note and {{ok}} is not. The first check looks for a whole entry in the list of notes, so
// the wording must match exactly.
void TestPersonalSend::aTemplateSentAsOneTextIsNamed() {
    // A template picked from the history goes to typed numbers: the confirmation says so.
    SendRequest plain = personalRequest({});
    plain.numbers = QStringLiteral("15550000001");
    plain.text = QStringLiteral("Dear {name} {{ok}}");
    front_->answers.append(SendAnswer::No);
    engine_->start(plain);
    QVERIFY(front_->questions.last().notes.contains(QStringLiteral(
        "The text holds placeholders ({name}) but is not personalised: every number gets them as typed")));
    plain.text = QStringLiteral("Braces {{ok}} only");
    front_->answers.append(SendAnswer::No);
    engine_->start(plain);
    QVERIFY(!front_->questions.last().notes.join(QString()).contains(QStringLiteral("placeholders")));
}

void TestPersonalSend::unsentRecipientsKeepTheirTexts_data() {
    QTest::addColumn<bool>("frontEndTakesThem");
    QTest::newRow("a front end that holds each text gets them back") << true;
    QTest::newRow("one that cannot leaves them in the journal") << false;
}

// Texts go round by i % 3, so "Dear N1" belongs to indexes 1 and 4. Refusing that text leaves two
// numbers unsent and four accepted. What happens to those two depends on whether the front end can
// hold a text for each number.
void TestPersonalSend::unsentRecipientsKeepTheirTexts() {
    QFETCH(bool, frontEndTakesThem);
    front_->takes = frontEndTakesThem;
    const QList<PersonalText> list = people(6, [](int i) { return QStringLiteral("Dear N%1").arg(i % 3); });
    refuseText_ = "Dear N1";
    const SendResult result = send(personalRequest(list));
    QCOMPARE(result.reason, SendResult::Reason::NotAllSent);
    QCOMPARE(result.accepted, 4);
    QCOMPARE(result.refused, 2);
    const QList<PersonalText> expected{{QStringLiteral("15550000001"), QStringLiteral("Dear N1")},
                                       {QStringLiteral("15550000004"), QStringLiteral("Dear N1")}};
    if (frontEndTakesThem) {
        QCOMPARE(front_->numbers, QStringLiteral("15550000001,15550000004"));
        QCOMPARE(front_->message, QStringLiteral("Dear {B}"));
        QCOMPARE(front_->personal.size(), 2);
        QCOMPARE(front_->personal.at(0).text, expected.at(0).text);
        QCOMPARE(front_->personal.at(1).number, expected.at(1).number);
        return;
    }
    // Never the template alone in the composer with numbers that need their own texts.
    QCOMPARE(front_->numbers, QString());
    QVERIFY(front_->personal.isEmpty());
    // The next start offers them to a front end that can hold them, with their texts.
    engine_.reset();
    auto front = std::make_unique<PersonalFront>();
    // Declared after the front end it refers to, so it is destroyed before it.
    BulkSend engine(t_->context, front->send, *front);
    front->takes = false;
    // An offer to a front end that cannot hold the texts asks nothing, and must also leave the run
    // open: the same call has to find it again once takes is true.
    engine.offerUnfinishedRuns();
    QVERIFY(front->questions.isEmpty());
    front->takes = true;
    engine.offerUnfinishedRuns();
    QCOMPARE(front->questions.size(), 1);
    QCOMPARE(front->questions.first().kind, SendQuestion::Kind::ResumeOffer);
    QCOMPARE(front->questions.first().notSent, 2);
    QCOMPARE(front->message, QStringLiteral("Dear {B}"));
    QCOMPARE(front->personal.size(), 2);
    QCOMPARE(front->personal.at(0).number, expected.at(0).number);
    QCOMPARE(front->personal.at(0).text, expected.at(0).text);
    QCOMPARE(front->personal.at(1).text, expected.at(1).text);
}

// Writes a journal in the older layout by hand, where batches have no text column, then checks
// that it can be read as it is, that open() converts it with its content kept, and that a new
// personalised run can be added.
void TestPersonalSend::anOlderJournalIsMigratedInPlace() {
    const QString path = BulkSend::journalFile(t_->context.folder);
    {
        // The journal as the program wrote it before batches had texts.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char *sql :
             {"CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
              "INSERT INTO meta VALUES ('id', 'old-journal')",
              "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, started INTEGER NOT NULL, email TEXT "
              "NOT NULL,"
              " text TEXT NOT NULL, unicode INTEGER NOT NULL, country TEXT NOT NULL, closed INTEGER NOT NULL "
              "DEFAULT 0,"
              " pid INTEGER NOT NULL DEFAULT 0, sent TEXT NOT NULL DEFAULT '', total INTEGER NOT NULL "
              "DEFAULT 0,"
              " n_accepted INTEGER NOT NULL DEFAULT 0, n_refused INTEGER NOT NULL DEFAULT 0,"
              " n_unknown INTEGER NOT NULL DEFAULT 0, n_pending INTEGER NOT NULL DEFAULT 0,"
              " logged INTEGER NOT NULL DEFAULT 0)",
              "CREATE TABLE batches (run INTEGER NOT NULL REFERENCES runs(id), batch INTEGER NOT NULL,"
              " numbers TEXT NOT NULL, count INTEGER NOT NULL, state INTEGER NOT NULL, PRIMARY KEY (run, "
              "batch))",
              "INSERT INTO runs (started, email, text, unicode, country, sent, total, n_accepted, n_pending, "
              "logged)"
              " VALUES (1, 'ann@example.com', 'Old text', 0, 'USA +1', 'Old text', 3, 1, 2, 2)",
              "INSERT INTO batches VALUES (1, 1, '15550000001', 1, 1)",
              "INSERT INTO batches VALUES (1, 2, '15550000002,15550000003', 2, 0)",
              "PRAGMA user_version = 2"}) {
            QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    {
        // Read as it is before anything migrates it.
        SendJournal reader(path);
        QVERIFY2(reader.openForReading(), qPrintable(reader.lastError()));
        QCOMPARE(reader.runs(true).size(), 1);
        QCOMPARE(reader.batches(1).size(), 2);
        QCOMPARE(reader.numbersIn(1, {SendJournal::State::Pending}),
                 QStringLiteral("15550000002,15550000003"));
    }
    SendJournal journal(path);
    QVERIFY2(journal.open(), qPrintable(journal.lastError()));
    const std::optional<SendJournal::Run> old = journal.run(1);
    QVERIFY(old);
    QVERIFY(!old->personal);
    QCOMPARE(old->text, QStringLiteral("Old text"));
    QCOMPARE(old->pending, 2);
    // An old batch has no text of its own and reads as empty; the text of such a run is the one
    // kept with the run.
    QCOMPARE(journal.batches(1).first().text, QString());
    // The old run still counts as a repeat of its text, and a personalised run goes in beside it.
    QCOMPARE(journal
                 .acceptedSince(QStringLiteral("15550000001"), QStringLiteral("Old text"),
                                QDateTime::fromMSecsSinceEpoch(0))
                 .count,
             1);
    const std::optional<qint64> id =
        journal.beginRun(t_->clock.current, QStringLiteral("ann@example.com"), QStringLiteral("Dear {B}"),
                         false, QStringLiteral("USA +1"), {QStringLiteral("15550000001")}, QString(),
                         {QStringLiteral("Dear Ann")}, {QStringLiteral("Dear Ann")});
    QVERIFY(id);
    QVERIFY(journal.run(*id)->personal);
    QCOMPARE(journal.batches(*id).first().text, QStringLiteral("Dear Ann"));
}

// Runs the tests with a QCoreApplication, which gives the sockets and waits their event loop and
// needs no display.
QTEST_GUILESS_MAIN(TestPersonalSend)
#include "tst_personalsend.moc"
