// The gateway's endpoints over real HTTP on 127.0.0.1, each test with a fresh database.

#include "Gateway.h"
#include "GatewayClient.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

// Runs a Gateway inside the test process and checks it from both ends: a client sends requests,
// then calls such as credits() and messages() show what was really stored. init() starts a gateway
// with one account of 250 credits before each test function or data row, and the expected balances
// are counted down from there; cleanup() ends it. Tests that need other options or a database file
// on disk start further gateways of their own beside it.
const QString kEmail = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3cret pass");

}  // namespace

// Qt Test calls a slot ending in _data first, then the slot of the same name once for each row,
// with init() and cleanup() around every row. A row therefore can't see the credits or messages
// that another row left.
class TestGatewayService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void login_data();
    void login();
    void sendDeductsOneCreditPerNumber_data();
    void sendDeductsOneCreditPerNumber();
    void sendWithoutEnoughCredit_data();
    void sendWithoutEnoughCredit();
    void sendRefusesBadRequests_data();
    void sendRefusesBadRequests();
    void creditUpdateReadsTheCurrentCount_data();
    void creditUpdateReadsTheCurrentCount();
    void theLongestRequestIsServed();
    void textIsStoredExactly_data();
    void textIsStoredExactly();
    void countryLookup_data();
    void countryLookup();
    void concurrentSendsDeductExactly_data();
    void concurrentSendsDeductExactly();
    void aSlowPasswordCheckHoldsNobodyElseUp();
    void deliveredLogPage_data();
    void deliveredLogPage();
    void pages_data();
    void pages();
    void registrationForm_data();
    void registrationForm();
    void registrationOnlyByPost();
    void addAccountRefusesUnusableValues_data();
    void addAccountRefusesUnusableValues();
    void databaseFileKeepsAccountsButNoPassword();
    void logLineMasksThePassword();

private:
    // Declared before client_, so that the client is destroyed first even where cleanup() has not
    // reset them.
    std::unique_ptr<Gateway> gateway_;
    std::unique_ptr<GatewayClient> client_;
};

void TestGatewayService::init() {
    // A null gateway fails the next check, and a failure in init() makes Qt Test skip the test
    // function, so the tests use gateway_ without checking it again.
    gateway_ = startGateway();
    QVERIFY(gateway_);
    QVERIFY(gateway_->addAccount(kEmail, kPassword, 250, QStringLiteral("Kenya")));
    client_ = std::make_unique<GatewayClient>(gateway_->port());
}

void TestGatewayService::cleanup() {
    // The client goes first, while the gateway it talks to still exists.
    client_.reset();
    gateway_.reset();
}

void TestGatewayService::login_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("the right password is accepted") << kEmail << kPassword << true;
    // Letter case is ignored in the address but counts in the password, as the row with the
    // capital letters below shows.
    QTest::newRow("the e-mail in other letter case is accepted")
        << QStringLiteral("Ann@Example.COM") << kPassword << true;
    QTest::newRow("a wrong password is refused") << kEmail << QStringLiteral("s3cret") << false;
    QTest::newRow("a password in other letter case is refused")
        << kEmail << QStringLiteral("S3CRET PASS") << false;
    QTest::newRow("an unknown e-mail is refused") << QStringLiteral("bob@example.com") << kPassword << false;
    QTest::newRow("an empty password is refused") << kEmail << QString() << false;
}

void TestGatewayService::login() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    const HttpReply reply = client_->get(loginPath(email, password));
    // A refused login is still HTTP status 200; the refusal is in the body, which readLogin()
    // takes apart.
    QCOMPARE(reply.status, 200);
    const QString text = QString::fromUtf8(reply.body);
    const LoginReply read = readLogin(text);
    QCOMPARE(read.refused, !accepted);
    if (accepted) {
        QCOMPARE(read.credits, QStringLiteral("250"));
        QCOMPARE(read.country, QStringLiteral("Kenya"));
    }
}

void TestGatewayService::sendDeductsOneCreditPerNumber_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("three numbers") << QStringLiteral("254700000001,254700000002,254700000003")
                                   << QStringList{"254700000001", "254700000002", "254700000003"};
    QTest::newRow("one number") << QStringLiteral("254700000001") << QStringList{"254700000001"};
    // The list is split at the commas, so "111,222," gives three items, the last one empty. All
    // three are stored and paid for, leaving 250 - 3 = 247 credits.
    QTest::newRow("a trailing comma counts as one more number")
        << QStringLiteral("111,222,") << QStringList{"111", "222", ""};
    QTest::newRow("an empty item in the middle counts")
        << QStringLiteral("111,,222") << QStringList{"111", "", "222"};
    // Only the white space around an item goes; the item itself is stored as it was sent.
    QTest::newRow("blanks and line breaks around a number are dropped")
        << QStringLiteral(" 111 ,\r\n222") << QStringList{"111", "222"};
}

void TestGatewayService::sendDeductsOneCreditPerNumber() {
    QFETCH(QString, to);
    QFETCH(QStringList, stored);
    // The price follows from the stored list, empty items included, so each row checks the charge
    // and the messages against the same number.
    const int count = int(stored.size());

    const HttpReply reply = client_->get(sendPath(kEmail, kPassword, to, QStringLiteral("Hello")));
    QCOMPARE(reply.status, 200);
    QCOMPARE(QString::fromUtf8(reply.body),
             QStringLiteral("Sent %1 SMS<br>Credit left %2").arg(count).arg(250 - count));
    // The balance is read from the gateway as well, since the reply text alone would not prove
    // that the deduction was stored.
    QCOMPARE(gateway_->credits(kEmail), 250 - count);

    const QList<StoredMessage> messages = gateway_->messages(kEmail);
    QCOMPARE(messages.size(), count);
    QStringList numbers;
    for (const StoredMessage &m : messages) {
        numbers.append(m.number);
        // Messages of one send share a batch number. Its value is left open; only its being the
        // same is checked.
        QCOMPARE(m.batchId, messages.first().batchId);
        QCOMPARE(m.text, QStringLiteral("Hello"));
        QVERIFY(m.time.isValid());
    }
    // Compared as a list, so the messages must also come back in the order of the request.
    QCOMPARE(numbers, stored);
}

void TestGatewayService::sendWithoutEnoughCredit_data() {
    QTest::addColumn<int>("credits");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("sent");

    QTest::newRow("one number more than the credits") << 2 << QStringLiteral("1,2,3") << false;
    QTest::newRow("no credits at all") << 0 << QStringLiteral("1") << false;
    // The limit itself: 3 credits pay for 3 numbers and leave 0, while the first row's 2 credits
    // do not pay for 3.
    QTest::newRow("exactly the credits left") << 3 << QStringLiteral("1,2,3") << true;
}

void TestGatewayService::sendWithoutEnoughCredit() {
    QFETCH(int, credits);
    QFETCH(QString, to);
    QFETCH(bool, sent);
    // Replaces the 250 credits from init() with the row's own balance.
    QVERIFY(gateway_->setCredits(kEmail, credits));

    const HttpReply reply = client_->get(sendPath(kEmail, kPassword, to, QStringLiteral("Hi")));
    QCOMPARE(reply.status, 200);
    const QString text = QString::fromUtf8(reply.body);
    QCOMPARE(text.contains(QLatin1String("credit is not enough")), !sent);
    // A send is all or nothing. With 2 credits and three numbers the reply says "Credit left 2",
    // the balance stays 2 and no message is stored, not even for the two that could be paid.
    QVERIFY2(text.contains(QStringLiteral("Credit left %1").arg(sent ? 0 : credits)), qPrintable(text));
    QCOMPARE(gateway_->credits(kEmail), sent ? 0 : credits);
    // The 3 holds because the one accepted row sends to three numbers; another accepted row with a
    // different count would need its own value here.
    QCOMPARE(gateway_->messages(kEmail).size(), sent ? 3 : 0);
}

void TestGatewayService::sendRefusesBadRequests_data() {
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("a wrong password")
        << sendPath(kEmail, QStringLiteral("nope"), QStringLiteral("1"), QStringLiteral("x"));
    QTest::newRow("an unknown account")
        << sendPath(QStringLiteral("bob@example.com"), kPassword, QStringLiteral("1"), QStringLiteral("x"));
    // Written out by hand so that the pwd field is absent altogether, which is a different case
    // from a wrong value in it.
    QTest::newRow("no password at all") << QByteArray(
        "/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email=" + encoded(kEmail) + "&to=1&unicode=0&text=x");
    QTest::newRow("an empty number list")
        << sendPath(kEmail, kPassword, QStringLiteral(" "), QStringLiteral("x"));
    // Shared by the rows that leave out or empty one other field. The login in them is right, so
    // it can't be the reason for the refusal.
    const QByteArray account = "email=" + encoded(kEmail) + "&pwd=" + encoded(kPassword);
    QTest::newRow("no program name") << QByteArray("/meridel/php/sendsmsenu.php?" + account +
                                                   "&to=1&unicode=0&text=x");
    QTest::newRow("an empty program name")
        << QByteArray("/meridel/php/sendsmsenu.php?&pgm=&" + account + "&to=1&unicode=0&text=x");
    QTest::newRow("no text") << QByteArray("/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&" + account +
                                           "&to=1&unicode=0");
    QTest::newRow("an empty text") << sendPath(kEmail, kPassword, QStringLiteral("1"), QString());
    // The repeated "1," gives kMaxNumbers items and the closing "1" one more: 1001 with the limit
    // of 1000.
    QTest::newRow("one number more than a request may carry") << sendPath(
        kEmail, kPassword, QStringLiteral("1,").repeated(Gateway::kMaxNumbers) + QStringLiteral("1"),
        QStringLiteral("x"));
    // Empty items count as numbers, so 15000 commas make 15001 items and go over the same limit
    // without a single digit.
    QTest::newRow("fifteen thousand commas (a million is refused before, as too long a head)")
        << sendPath(kEmail, kPassword, QString(15000, QLatin1Char(',')), QStringLiteral("x"));
    QTest::newRow("one character more than a text may have") << sendPath(
        kEmail, kPassword, QStringLiteral("1"), QString(Gateway::kMaxTextLength + 1, QLatin1Char('a')));
}

void TestGatewayService::sendRefusesBadRequests() {
    QFETCH(QByteArray, path);

    const HttpReply reply = client_->get(path);
    QCOMPARE(reply.status, 200);
    // A leading "-" marks a refusal; the status is 200 as for a send that worked.
    QVERIFY2(reply.body.startsWith('-'), reply.body.constData());
    // A refused request must leave no trace, neither a deduction nor a stored message.
    QCOMPARE(gateway_->credits(kEmail), 250);
    QVERIFY(gateway_->messages(kEmail).isEmpty());
}

void TestGatewayService::creditUpdateReadsTheCurrentCount_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the account after a send of two numbers") << kEmail << QStringLiteral("248");
    QTest::newRow("the address in other letter case") << kEmail.toUpper() << QStringLiteral("248");
    // The reply for an unknown address is a plain 0, the same as for an account that has used up
    // its credits.
    QTest::newRow("an unknown address has no credits")
        << QStringLiteral("bob@example.com") << QStringLiteral("0");
}

void TestGatewayService::creditUpdateReadsTheCurrentCount() {
    QFETCH(QString, email);
    QFETCH(QString, expected);
    // Every row sends to two numbers first, so the expected 248 is 250 - 2 and must be the balance
    // after the send, not the one at the start.
    QVERIFY(client_->get(sendPath(kEmail, kPassword, QStringLiteral("1,2"), QStringLiteral("x")))
                .body.startsWith("Sent"));

    const HttpReply reply = client_->get(creditUpdatePath(email));
    QCOMPARE(reply.status, 200);
    // White space around the number is tolerated here, unlike in countryLookup(), which compares
    // the body byte for byte.
    QCOMPARE(QString::fromUtf8(reply.body).trimmed(), expected);
}

void TestGatewayService::textIsStoredExactly_data() {
    QTest::addColumn<QByteArray>("encodedText");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QString>("stored");

    // For texts that must come back as they went in: the helper encodes the text and expects the
    // same text stored. Rows about the encoding itself are written out below, with the raw bytes
    // and the result given separately.
    auto row = [](const char *name, const QString &text, bool unicode = false) {
        QTest::newRow(name) << encoded(text) << unicode << text;
    };
    row("ampersand, plus, hash and blanks", QStringLiteral("Tom & Jerry + 2 # 5 pm"));
    // The "%41" is part of the text, so its percent sign is escaped on the way. Decoding must
    // happen exactly once: a second pass would turn it into "A".
    row("percent and equals signs", QStringLiteral("100% = a=b %41"));
    row("blanks at both ends", QStringLiteral("  hi  "));
    row("line breaks", QStringLiteral("one\r\ntwo"));
    row("non-ASCII letters with the unicode flag", QStringLiteral("Grüße, café — 你好 😀"), true);
    row("markup", QStringLiteral("<b>bold</b> &amp;"));
    // In a request's query "+" means itself, and "%3D" becomes "=". The registration form follows
    // the other rule, where "+" is a blank.
    QTest::newRow("a bare plus sign stays a plus sign")
        << QByteArray("1+1%3D2") << false << QStringLiteral("1+1=2");
    // The e-mail's "%40" and the password's escapes still decode.
    QTest::newRow("a stray percent sign stays as it is")
        << QByteArray("100%%20sure") << false << QStringLiteral("100% sure");
    // "%zz" is not hexadecimal and "%4" is cut short, so both stay as they are, while the valid
    // "%41" between them still becomes "A".
    QTest::newRow("a malformed escape spoils only its own field")
        << QByteArray("%zz%41%4") << false << QStringLiteral("%zzA%4");
}

void TestGatewayService::theLongestRequestIsServed() {
    // Exactly enough credit, so that the size of the request is what is tested and not the
    // balance.
    QVERIFY(gateway_->setCredits(kEmail, Gateway::kMaxNumbers));
    // One "1," fewer than the limit plus a closing "1" makes exactly kMaxNumbers items, with no
    // empty one at the end.
    const QString to = QStringLiteral("1,").repeated(Gateway::kMaxNumbers - 1) + QStringLiteral("1");
    // This letter takes two bytes in UTF-8 and six characters once percent-encoded (%C3%A9), so
    // the request gets much longer than the text's character count. The limit on the head must
    // leave room for that.
    const QString text(Gateway::kMaxTextLength, QChar(0x00E9));
    const HttpReply reply = client_->get(sendPath(kEmail, kPassword, to, text, true));
    // The 1000 is written out, so a change of Gateway::kMaxNumbers needs a change here. A failure
    // prints only the first 200 bytes.
    QVERIFY2(reply.body.startsWith("Sent 1000 SMS"), reply.body.left(200).constData());
    QCOMPARE(gateway_->messages(kEmail).size(), Gateway::kMaxNumbers);
    // The last message is compared in full, which shows that the text was not cut on the way.
    QCOMPARE(gateway_->messages(kEmail).last().text, text);
}

void TestGatewayService::textIsStoredExactly() {
    QFETCH(QByteArray, encodedText);
    QFETCH(bool, unicode);
    QFETCH(QString, stored);

    // encodedText goes in untouched, since encoding it again would repair the malformed escapes
    // that some rows are about.
    const QByteArray path = "/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email=" + encoded(kEmail) +
                            "&pwd=" + encoded(kPassword) +
                            "&to=254700000001&unicode=" + (unicode ? "1" : "0") + "&text=" + encodedText;
    // A plain socket: Qt's HTTP client would not send a malformed escape.
    const RawReply reply = rawGet(gateway_->port(), path);
    // RawReply holds the head too, so the blank line that ends it is part of the pattern: "Sent"
    // must be the very start of the body.
    QVERIFY2(reply.bytes.contains("\r\n\r\nSent 1 SMS"), reply.bytes.constData());

    const QList<StoredMessage> messages = gateway_->messages(kEmail);
    // One message also shows that a "&" or "#" in the text did not cut the request into other
    // fields.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().text, stored);
    QCOMPARE(messages.first().unicode, unicode);
}

void TestGatewayService::countryLookup_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("the default country") << QString() << QByteArray("Kenya");
    QTest::newRow("a configured country with a blank")
        << QStringLiteral("United States") << QByteArray("United States");
}

void TestGatewayService::countryLookup() {
    QFETCH(QString, configured);
    QFETCH(QByteArray, expected);
    GatewayOptions options = testOptions();
    // An empty value leaves the option untouched, so that the first row sees the built-in default.
    if (!configured.isEmpty()) {
        options.country = configured;
    }
    // Runs beside the gateway from init(), which has no part in this test; the local client below
    // must use this one's port.
    const auto gateway = startGateway(options);
    QVERIFY(gateway);
    GatewayClient client(gateway->port());

    const HttpReply reply =
        client.get("/meridel/php/get_country2.php?now=" + encoded("12/16/2024 2:05:09 PM"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, expected);  // exactly: no line break after the name
}

void TestGatewayService::concurrentSendsDeductExactly_data() {
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("expectedSent");

    // 8 clients x 25 sends of 2 numbers each: 400 credits asked for in all.
    QTest::newRow("enough credit for every send") << 1000 << 200;
    // 150 sends use 300 of the 301 credits. The one left can't pay for two numbers, so the other
    // 50 of the 200 sends are refused.
    QTest::newRow("credit runs out part way") << 301 << 150;
}

void TestGatewayService::concurrentSendsDeductExactly() {
    QFETCH(int, credits);
    QFETCH(int, expectedSent);
    QVERIFY(gateway_->setCredits(kEmail, credits));

    constexpr int kClients = 8;
    constexpr int kSendsEach = 25;
    // Keeps the clients alive while their requests are under way; all of them are destroyed at the
    // end of the test.
    std::vector<std::unique_ptr<GatewayClient>> clients;
    QList<QNetworkReply *> replies;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<GatewayClient>(gateway_->port()));
        for (int s = 0; s < kSendsEach; ++s) {
            // Fixed widths make each pair of numbers unique: client 3 and send 7 give
            // "2547030007,2548030007". The count of different numbers at the end depends on this.
            const QString to = QStringLiteral("2547%1%2,2548%1%2")
                                   .arg(c, 2, 10, QLatin1Char('0'))
                                   .arg(s, 4, 10, QLatin1Char('0'));
            // startGet() does not wait, so all 200 requests are started before waitForAll() looks
            // at the first reply.
            replies.append(clients.back()->startGet(sendPath(kEmail, kPassword, to, QStringLiteral("load"))));
        }
    }
    QVERIFY(waitForAll(replies));

    int sent = 0;
    int refused = 0;
    for (QNetworkReply *reply : replies) {
        // A send refused for lack of credit is a normal reply too, so a network error fails the
        // test in either row.
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const QByteArray body = reply->readAll();
        // A body that fits neither branch is counted in neither, and the two totals below then
        // come out wrong.
        if (body.startsWith("Sent 2 SMS")) {
            ++sent;
        } else if (body.contains("credit is not enough")) {
            ++refused;
        }
        // Deleted from the event loop, as Qt asks for network replies, and not in the middle of
        // the loop here.
        reply->deleteLater();
    }
    QCOMPARE(sent, expectedSent);
    QCOMPARE(refused, kClients * kSendsEach - expectedSent);
    // With 301 credits this is 301 - 300 = 1. A deduction lost between two sends at the same time
    // would leave more.
    QCOMPARE(gateway_->credits(kEmail), credits - 2 * expectedSent);

    const QList<StoredMessage> messages = gateway_->messages(kEmail);
    QCOMPARE(messages.size(), 2 * expectedSent);
    QSet<qint64> batches;
    QSet<QString> numbers;
    for (const StoredMessage &m : messages) {
        batches.insert(m.batchId);
        numbers.insert(m.number);
    }
    // One batch number for each accepted send: if two sends shared one, the set would be smaller
    // than expectedSent.
    QCOMPARE(batches.size(), expectedSent);
    QCOMPARE(numbers.size(), 2 * expectedSent);  // no send was stored twice
}

void TestGatewayService::aSlowPasswordCheckHoldsNobodyElseUp() {
    // Two gateways on one file: the first stores an account whose password takes
    // long to check, the second serves.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GatewayOptions slowOptions = testOptions();
    slowOptions.databasePath = dir.filePath(QStringLiteral("gateway.sqlite"));
    // The cost stays with the stored account. The second gateway is started without this setting,
    // yet a login to this account is slow there.
    slowOptions.passwordIterations = 400000;
    {
        // Made directly and not through startGateway(), since only addAccount() is needed. The
        // block closes this gateway before the second one opens the same file.
        Gateway slow(slowOptions);
        QVERIFY(slow.addAccount(QStringLiteral("slow@example.com"), kPassword, 10, QStringLiteral("Kenya")));
    }
    GatewayOptions options = testOptions();
    options.databasePath = slowOptions.databasePath;
    const auto gateway = startGateway(options);
    QVERIFY(gateway);
    QVERIFY(gateway->addAccount(kEmail, kPassword, 250, QStringLiteral("Kenya")));
    GatewayClient client(gateway->port());
    // A client of its own for the slow login, so that the sends do not wait behind it in the same
    // client.
    GatewayClient other(gateway->port());
    QVERIFY(client.get(loginPath(kEmail, kPassword)).body.startsWith("OK*"));  // verified from now on

    // The password is wrong, but that is known only after the whole slow check. It is started
    // before the sends so that it is under way when they arrive.
    QNetworkReply *hashing =
        other.startGet(loginPath(QStringLiteral("slow@example.com"), QStringLiteral("guess")));
    QList<QNetworkReply *> sends;
    for (int i = 0; i < 5; ++i) {
        sends.append(client.startGet(sendPath(kEmail, kPassword, QStringLiteral("1"), QStringLiteral("x"))));
    }
    // Waits for the sends alone; the slow login is left out on purpose.
    QVERIFY(waitForAll(sends));

    // The test proves something only if the slow check is still running now. On a machine fast
    // enough to finish it sooner, passwordIterations has to go up.
    QVERIFY2(!hashing->isFinished(), "the slow check ended before the sends: make it slower");
    for (QNetworkReply *send : sends) {
        QVERIFY(send->readAll().startsWith("Sent 1 SMS"));
        send->deleteLater();
    }
    // Now the slow login is waited for as well: it was held up but still gets its proper refusal.
    const HttpReply refused = collect(hashing);
    QVERIFY(refused.body.startsWith('-'));
    // Five sends to one number each: 250 - 5 = 245.
    QCOMPARE(gateway->credits(kEmail), 245);
}

void TestGatewayService::deliveredLogPage_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("listed");

    QTest::newRow("the right password lists the messages") << kPassword << true;
    QTest::newRow("a wrong password lists nothing") << QStringLiteral("wrong") << false;
}

void TestGatewayService::deliveredLogPage() {
    QFETCH(QString, password);
    QFETCH(bool, listed);
    // Markup in the number as well as in the text, because the page shows both and each has to be
    // escaped.
    QVERIFY(client_
                ->get(sendPath(kEmail, kPassword, QStringLiteral("<i>111</i>"),
                               QStringLiteral("<script>alert('x')</script>")))
                .body.startsWith("Sent"));
    QVERIFY(client_->get(sendPath(kEmail, kPassword, QStringLiteral("222"), QStringLiteral("second & last")))
                .body.startsWith("Sent"));

    const HttpReply reply = client_->get(deliveredLogPath(kEmail, password));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.contentType.startsWith("text/html"));
    const QString page = QString::fromUtf8(reply.body);
    // Checked in both rows: raw markup must not appear whether the messages are listed or not.
    QVERIFY2(!page.contains(QLatin1String("<script")), qPrintable(page));
    QVERIFY(!page.contains(QLatin1String("<i>")));

    // The apostrophes are expected as "&#39;", so another valid way to escape them would fail here
    // too.
    const qsizetype script = page.indexOf(QLatin1String("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
    const qsizetype second = page.indexOf(QLatin1String("second &amp; last"));
    // indexOf() gives -1 for a text that is not there, so one search serves both for presence and
    // for the order below.
    QCOMPARE(script >= 0, listed);
    QCOMPARE(second >= 0, listed);
    QCOMPARE(page.contains(QLatin1String("&lt;i&gt;111&lt;/i&gt;")), listed);
    if (listed) {
        // The script message was sent first and must therefore stand further down the page than
        // the second one.
        QVERIFY2(second < script, "newest first");
    }
}

void TestGatewayService::pages_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mustContain");

    // Both registration pages must post to the address that registrationForm() uses.
    const QString form = QStringLiteral("action=\"/meridel/php/smsregister.php\"");
    QTest::newRow("registration") << QByteArray("/meridel/register.htm") << 200 << form;
    QTest::newRow("new-user registration") << QByteArray("/meridel/smsregister_new.htm") << 200 << form;
    QTest::newRow("log-out") << QByteArray("/meridel/php/logout_e1.php") << 200
                             << QStringLiteral("logged out");
    // "%3Cb%3E" decodes to "<b>". The 404 page repeats the name, so it has to escape it again.
    QTest::newRow("an unknown path, its name escaped")
        << QByteArray("/meridel/%3Cb%3Enothing.php") << 404 << QStringLiteral("&lt;b&gt;nothing.php");
}

void TestGatewayService::pages() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QString, mustContain);

    const HttpReply reply = client_->get(path);
    QCOMPARE(reply.status, status);
    QVERIFY(reply.contentType.startsWith("text/html"));
    QVERIFY2(QString::fromUtf8(reply.body).contains(mustContain), reply.body.constData());
}

void TestGatewayService::registrationForm_data() {
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("created");

    // A browser writes blanks as "+" in a form.
    QTest::newRow("a new address") << QByteArray(
                                          "email=new%40example.org&pwd=pa+ss+word&country=South+Africa")
                                   << QStringLiteral("new@example.org") << true;
    // The email column holds the address as first registered, so the check looks at the account
    // that exists already.
    QTest::newRow("an address that exists in other letter case")
        << QByteArray("email=ANN%40example.com&pwd=pa+ss+word&country=") << kEmail << false;
    QTest::newRow("a password that is too short") << QByteArray("email=new%40example.org&pwd=abc&country=")
                                                  << QStringLiteral("new@example.org") << false;
    QTest::newRow("an address without @") << QByteArray("email=new.example.org&pwd=pa+ss+word&country=")
                                          << QStringLiteral("new.example.org") << false;
}

void TestGatewayService::registrationForm() {
    QFETCH(QByteArray, form);
    QFETCH(QString, email);
    QFETCH(bool, created);
    // Taken before the request, because a refused row may start with the account there (the taken
    // address) or not there (the others).
    const bool existed = gateway_->hasAccount(email);

    const HttpReply reply = client_->post("/meridel/php/smsregister.php", form);
    // The form answers 200 for refusals as well; only the text tells whether an account was made.
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body.contains("has been created"), created);
    if (created) {
        // A new account starts with 100 credits. The country and the login below also show that
        // each "+" of the form was read as a blank: "South+Africa" is stored as "South Africa".
        QCOMPARE(gateway_->credits(email), 100);
        QCOMPARE(gateway_->accountCountry(email), QStringLiteral("South Africa"));
        const LoginReply login =
            readLogin(QString::fromUtf8(client_->get(loginPath(email, QStringLiteral("pa ss word"))).body));
        QVERIFY(!login.refused);
        QCOMPARE(login.credits, QStringLiteral("100"));
    } else {
        // A refusal changes nothing: no account appears, and the one that was there is neither
        // removed nor, as its 250 credits show, replaced.
        QCOMPARE(gateway_->hasAccount(email), existed);
        QCOMPARE(gateway_->credits(kEmail), 250);
    }
}

void TestGatewayService::registrationOnlyByPost() {
    // A link (or an image on some page) must not make accounts.
    const HttpReply reply =
        client_->get("/meridel/php/smsregister.php?email=new%40example.org&pwd=pa+ss+word&country=");
    // Here the method itself is refused, hence 405 and not the 200 that a refused form gets.
    QCOMPARE(reply.status, 405);
    QVERIFY(!reply.body.contains("has been created"));
    QVERIFY(!gateway_->hasAccount(QStringLiteral("new@example.org")));
}

void TestGatewayService::addAccountRefusesUnusableValues_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("credits");
    QTest::addColumn<QString>("country");

    const QString pwd = QStringLiteral("pass");
    const QString kenya = QStringLiteral("Kenya");
    // Each row has one unusable value among good ones, so a refusal can come from that value
    // alone.
    QTest::newRow("an address without @") << QStringLiteral("bob.example.com") << pwd << 5 << kenya;
    QTest::newRow("an address with a blank") << QStringLiteral("bob smith@example.com") << pwd << 5 << kenya;
    // The star separates the fields of a login reply ("OK*250*"), so it can't be part of a value.
    QTest::newRow("an address with a star") << QStringLiteral("b*b@example.com") << pwd << 5 << kenya;
    QTest::newRow("an address with a percent sign") << QStringLiteral("b%b@example.com") << pwd << 5 << kenya;
    QTest::newRow("an empty password") << QStringLiteral("bob@example.com") << QString() << 5 << kenya;
    QTest::newRow("negative credits") << QStringLiteral("bob@example.com") << pwd << -1 << kenya;
    QTest::newRow("a country with a percent sign")
        << QStringLiteral("bob@example.com") << pwd << 5 << QStringLiteral("Ke%nya");
    QTest::newRow("an address taken in other letter case") << kEmail.toUpper() << pwd << 5 << kenya;
    // The second line of this value has the form of a login reply of its own, which is what a line
    // break in a country could bring into the real one.
    QTest::newRow("a country with a line break")
        << QStringLiteral("bob@example.com") << pwd << 5 << QStringLiteral("Kenya\nOK*999*");
    QTest::newRow("a country with a carriage return")
        << QStringLiteral("bob@example.com") << pwd << 5 << QStringLiteral("Kenya\r");
    QTest::newRow("a country with a tab")
        << QStringLiteral("bob@example.com") << pwd << 5 << QStringLiteral("Ke\tnya");
    // U+2028 is not a control character to Unicode but a line separator, so a check for control
    // characters alone would let it through.
    QTest::newRow("a country with a Unicode line separator")
        << QStringLiteral("bob@example.com") << pwd << 5 << QStringLiteral("Ke\u2028nya");
    QTest::newRow("an address with a control character")
        << QStringLiteral("bob\u0007@example.com") << pwd << 5 << kenya;
}

void TestGatewayService::addAccountRefusesUnusableValues() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, credits);
    QFETCH(QString, country);

    QVERIFY(!gateway_->addAccount(email, password, credits, country));
    // Matters most for the taken address: the existing account must keep its 250 credits and not
    // get the row's 5.
    QCOMPARE(gateway_->credits(kEmail), 250);
    // addAccount() is a direct call, so the count of HTTP requests stays at zero.
    QCOMPARE(gateway_->requestCount(), 0);
}

void TestGatewayService::databaseFileKeepsAccountsButNoPassword() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GatewayOptions options = testOptions();
    options.databasePath = dir.filePath(QStringLiteral("gateway.sqlite"));
    // Long and unusual, so that the search through the raw bytes can't find it by chance.
    const QString password = QStringLiteral("Unmistakable-Pa55word");
    {
        // The block ends the first gateway, and its client before it, so what the second one reads
        // must have come from the file.
        const auto first = startGateway(options);
        QVERIFY(first);
        QVERIFY(first->addAccount(QStringLiteral("kim@example.com"), password, 40, QStringLiteral("Ghana")));
        GatewayClient client(first->port());
        QVERIFY(client
                    .get(sendPath(QStringLiteral("kim@example.com"), password, QStringLiteral("1,2"),
                                  QStringLiteral("kept")))
                    .body.startsWith("Sent"));
    }

    const auto second = startGateway(options);
    QVERIFY(second);
    // 40 credits less the two numbers sent before the restart.
    QCOMPARE(second->credits(QStringLiteral("kim@example.com")), 38);
    QCOMPARE(second->messages(QStringLiteral("kim@example.com")).size(), 2);
    GatewayClient client(second->port());
    QVERIFY(
        !readLogin(QString::fromUtf8(client.get(loginPath(QStringLiteral("kim@example.com"), password)).body))
             .refused);

    // The account may still be in the write-ahead log rather than the file itself:
    // what is on disk is both, and the password is in neither.
    QFile file(options.databasePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QFile wal(options.databasePath + QStringLiteral("-wal"));
    // SQLite may have removed this file or not made one, so a failure to open it is no error.
    if (wal.open(QIODevice::ReadOnly)) {
        bytes += wal.readAll();
    }
    // Shows that the search works: the bytes do hold the account. Without this, not finding the
    // password could simply mean that the wrong bytes were read.
    QVERIFY(bytes.contains("kim@example.com"));
    QVERIFY(!bytes.contains(password.toUtf8()));
}

void TestGatewayService::logLineMasksThePassword() {
    QStringList lines;
    connect(gateway_.get(), &Gateway::logLine, this, [&lines](const QString &line) { lines.append(line); });

    client_->get(loginPath(kEmail, kPassword));
    // A refused request is logged as well, so a wrong password has to be masked just like the
    // right one.
    client_->get(sendPath(kEmail, QStringLiteral("hunter22"), QStringLiteral("1"), QStringLiteral("x")));

    // One line for each request, already there when get() returns; nothing here waits for it.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).contains(QLatin1String("GET /meridel/php/sms_logon.php")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QLatin1String("GET /meridel/php/sendsmsenu.php")), qPrintable(lines.at(1)));
    for (const QString &line : lines) {
        QVERIFY2(line.contains(QLatin1String("pwd=***")), qPrintable(line));
        // "hunter22" has no character that needs an escape, so it would be found whether the line
        // shows the path encoded or decoded.
        QVERIFY2(!line.contains(kPassword) && !line.contains(QLatin1String("hunter22")), qPrintable(line));
        QVERIFY(!line.contains(QLatin1Char('\n')));
    }
}

QTEST_GUILESS_MAIN(TestGatewayService)
#include "tst_gatewayservice.moc"
