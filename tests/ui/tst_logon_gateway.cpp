/*
 * Drives the real main and login windows against a gateway that runs inside the test process, then
 * checks what the windows show and what lands in the program folder. Before a test, init() builds
 * a new gateway with one account of 250 credits and puts its address in root_. The test copies
 * that address into its own TestContext before it creates a Form1, because the windows build their
 * requests from it. Logging in goes through clickLogin(), which fills the login window and then
 * waits in waitForReply() until AsyncRead1 reports. Labels and the country list are compared after
 * that wait, since the reply is handled in the event loop.
 */
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/ProgramFiles.h"

#include "Gateway.h"
#include "service/ServiceUrls.h"
#include "support/Doubles.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/logon.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using tarnwick::test::TestContext;

// The login window against the gateway emulator, over HTTP on 127.0.0.1.
class TestLogonGateway : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so credits and messages
    // changed by one run do not reach the next. If a check in here fails, the test function itself
    // is not run.
    void init();
    void loginFromTheMenuThenAutomaticallyAtTheNextStart();
    void wrongPasswordShowsTheErrorTitle();
    void creditUpdateAfterASendReplacesTheCredits();
    void loginThroughTheWindowThenSend_data();
    void loginThroughTheWindowThenSend();

private:
    std::unique_ptr<Gateway> gateway_;
    // Base address without a slash at the end. It can be built only after listen() has returned
    // the port.
    QString root_;
};

namespace {

const QString kEmail = QStringLiteral("ann@example.com");
// The space, the % and the & cannot stand unescaped in a URL's query value, so the logins with
// this password also check that it is escaped on the way.
const QString kPassword = QStringLiteral("pa ss*%&word");

// Settings such as serviceRoot are filled in by the callers beforehand. They also declare tc
// before the window, so the window is destroyed first.
std::unique_ptr<Form1> startMainWindow(TestContext &tc) {
    auto form = std::make_unique<Form1>(tc.context);
    form->Form_Load();
    // The login tests expect "Kenya +254" to be selected, which needs such an entry in the list.
    if (ctl<QComboBox>(form, "Country_Code")->count() == 0) {
        // The country table is not in yet: a few entries in the table's order.
        ctl<QComboBox>(form, "Country_Code")
            ->addItems(
                {QStringLiteral("Afghanistan +93"), QStringLiteral("Kenya +254"), QStringLiteral("USA +1")});
    }
    form->show();
    return form;
}

// The spy is attached after the request was started. That works because the signal comes from the
// event loop which wait() runs; one emitted during the click itself would be missed, and the
// result would be false after 15 seconds.
bool waitForReply(logon &w) {
    QSignalSpy done(ctl<AsyncRead>(w, "AsyncRead1"), &AsyncRead::AsyncReadComplete);
    return done.wait(15000);
}

// True means that a reply came, not that the login succeeded: a wrong password gives true as well.
// Callers check the outcome in the windows.
bool clickLogin(Form1 &f, const QString &email, const QString &password) {
    ctl<QAction>(f, "login")->trigger();
    logon &w = *f.logonWindow();
    ctl<QLineEdit>(w, "txtEmail")->setText(email);
    ctl<QLineEdit>(w, "txtPwd")->setText(password);
    ctl<QPushButton>(w, "cmdLogon")->click();
    return waitForReply(w);
}

}  // namespace

void TestLogonGateway::init() {
    gateway_ = std::make_unique<Gateway>(GatewayOptions{});
    QVERIFY(gateway_->isReady());
    QVERIFY(gateway_->addAccount(kEmail, kPassword, 250, QStringLiteral("Kenya")));
    const quint16 port = gateway_->listen();
    QVERIFY(port != 0);
    root_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Two program starts in one folder. The inner block destroys the first main window before the
// second one is created, so what the second start knows has to come from the files.
void TestLogonGateway::loginFromTheMenuThenAutomaticallyAtTheNextStart() {
    TestContext tc;
    tc.context.settings.serviceRoot = root_;
    {
        auto f = startMainWindow(tc);
        QVERIFY(clickLogin(*f, kEmail, kPassword));
        QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));
        QCOMPARE(ctl<QLabel>(f, "CurrentUsr")->text(), QStringLiteral("Login account : ") + kEmail);
        QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentText(), QStringLiteral("Kenya +254"));
        QVERIFY(!f->logonWindow()->isVisible());
        // The profile is stored, but the e-mail must not be readable in it as plain text.
        QVERIFY(!tc.readFile(QStringLiteral("profile.ini")).contains("ann"));
    }

    // The next start: a fresh record, the same program folder.
    tc.state = AppState{};
    auto f = startMainWindow(tc);
    // hasLogonWindow() asks without creating the window. The call to logonWindow() below creates
    // it, and that fills in the stored account and starts the login.
    QVERIFY(!f->hasLogonWindow());
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("0"));
    logon &w = *f->logonWindow();
    QCOMPARE(ctl<QLineEdit>(w, "txtEmail")->text(), kEmail);
    QCOMPARE(ctl<QLineEdit>(w, "txtPwd")->text(), kPassword);
    // Checked before the event loop runs again, while the request is still open: the button is off
    // until the reply is in.
    QVERIFY(!ctl<QPushButton>(w, "cmdLogon")->isEnabled());
    QVERIFY(waitForReply(w));
    QVERIFY(ctl<QPushButton>(w, "cmdLogon")->isEnabled());
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));
    QVERIFY(ctl<QLabel>(f, "lblCredit")->isVisible());
    QCOMPARE(tc.state.LoginEmail, kEmail);
    QCOMPARE(tc.state.AccountCountry, QStringLiteral("Kenya"));
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentText(), QStringLiteral("Kenya +254"));
    // The index kept in the state must point at the same entry as the list, not just name the same
    // country.
    QCOMPARE(int(tc.state.AccountCountryIndex), ctl<QComboBox>(f, "Country_Code")->currentIndex());
    QVERIFY(!ctl<QComboBox>(f, "Country_Code")->isEnabled());
    QVERIFY(tc.messageBoxes.shown.isEmpty());
}

// A refused login still gets a reply, so clickLogin() returns true here. The refusal shows in the
// title, the window stays open, the registration page is launched and no profile is written.
void TestLogonGateway::wrongPasswordShowsTheErrorTitle() {
    TestContext tc;
    tc.context.settings.serviceRoot = root_;
    auto f = startMainWindow(tc);
    QVERIFY(clickLogin(*f, kEmail, QStringLiteral("wrong")));
    logon &w = *f->logonWindow();
    QCOMPARE(w.windowTitle(), QStringLiteral("Email OR Password error !!"));
    QVERIFY(w.isVisible());
    QCOMPARE(ctl<QLabel>(f, "CurrentUsr")->text(), QStringLiteral("Not Login"));
    QCOMPARE(tc.launcher.urls, QStringList{ServiceUrls::newUserRegistration(root_)});
    QVERIFY(!QFile::exists(tc.file(QStringLiteral("profile.ini"))));
}

void TestLogonGateway::creditUpdateAfterASendReplacesTheCredits() {
    TestContext tc;
    tc.context.settings.serviceRoot = root_;
    auto f = startMainWindow(tc);
    QVERIFY(clickLogin(*f, kEmail, kPassword));
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));

    // A send used 130 credits; the bulk send then asks for the new count.
    QVERIFY(gateway_->setCredits(kEmail, 120));
    logon &w = *f->logonWindow();
    ctl<AsyncRead>(w, "AsyncRead1")->setPropName(QStringLiteral("SendSMSM1"));
    // The e-mail comes from the state that the login filled in, so this request depends on the
    // login above. The property name is set first, so that it is in place when the reply arrives.
    ctl<AsyncRead>(w, "AsyncRead1")
        ->setDataFromURL(ServiceUrls::creditUpdate(root_, tc.state.LoginEmail, tc.clock.current));
    QVERIFY(waitForReply(w));
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("120"));
}

void TestLogonGateway::loginThroughTheWindowThenSend_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("a password with characters a URL must escape is remembered")
        << QStringLiteral("p&ss=w rd+%?#") << true;
    QTest::newRow("a Cyrillic password is used for the session and the user is told it is not remembered")
        << QStringLiteral("пароль-1234") << false;
}

// The way a user goes: log in through the login window, then type a text and
// 120 numbers and press Send. Every number gets the text once, the credits follow,
// and the country list the login fixed stays fixed after the send.
void TestLogonGateway::loginThroughTheWindowThenSend() {
    QFETCH(QString, password);
    QFETCH(bool, remembered);
    const QString email = QStringLiteral("olga@example.com");
    // A second account beside the one from init(), because the password differs from row to row.
    QVERIFY(gateway_->addAccount(email, password, 250, QStringLiteral("Kenya")));
    TestContext tc;
    tc.context.settings.serviceRoot = root_;
    auto f = startMainWindow(tc);
    QVERIFY(clickLogin(*f, email, password));
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentText(), QStringLiteral("Kenya +254"));
    QVERIFY(!ctl<QComboBox>(f, "Country_Code")->isEnabled());
    const bool told = std::any_of(tc.messageBoxes.shown.cbegin(), tc.messageBoxes.shown.cend(),
                                  [](const MessageBoxRequest &box) {
                                      return box.text.contains(QStringLiteral("will not be remembered"));
                                  });
    // Checks both directions: a remembered password must not bring up the notice, and one that is
    // not remembered must.
    QCOMPARE(told, !remembered);
    QVERIFY(!QString::fromUtf8(tc.readFile(QStringLiteral("profile.ini"))).contains(password));

    QStringList typed;
    QStringList expected;
    for (int i = 0; i < 120; ++i) {
        // Eight digits padded with zeros follow the prefix. For i = 5 the typed number is
        // 0700000005 and the expected one 254700000005: the leading 0 gives way to Kenya's 254.
        typed.append(QStringLiteral("07%1").arg(i, 8, 10, QLatin1Char('0')));
        expected.append(QStringLiteral("2547%1").arg(i, 8, 10, QLatin1Char('0')));
    }
    // The login may already have shown a box, as in the Cyrillic row, so the boxes of the send are
    // counted from here.
    const qsizetype boxesBefore = tc.messageBoxes.shown.size();
    ctl<TextBox>(f, "txtMobil")->setText(typed.join(QLatin1Char(',')));
    ctl<TextBox>(f, "txtMsg")->setText(QStringLiteral("Market day moved to Friday"));
    ctl<QPushButton>(f, "cmdSend")->click();
    // Both conditions are needed, as the end of the sending does not by itself show that the new
    // credit count has arrived. 120 numbers at one credit each leave 250 - 120 = 130.
    QVERIFY(QTest::qWaitFor(
        [&] { return !f->isSending() && ctl<QLabel>(f, "lblCredit")->text() == QStringLiteral("130"); },
        20000));

    // One confirmation, answered OK; nothing else was asked or reported.
    QCOMPARE(tc.messageBoxes.shown.size(), boxesBefore + 1);
    const QList<StoredMessage> stored = gateway_->messages(email);
    QStringList storedNumbers;
    for (const StoredMessage &message : stored) {
        QCOMPARE(message.text, QStringLiteral("Market day moved to Friday"));
        storedNumbers.append(message.number);
    }
    // Comparing whole lists also catches a number sent twice, left out or stored out of order.
    QCOMPARE(storedNumbers, expected);
    QCOMPARE(gateway_->credits(email), 130);
    QCOMPARE(ctl<TextBox>(f, "txtMobil")->text(), QString());
    QVERIFY(!ctl<QComboBox>(f, "Country_Code")->isEnabled());
    const QString sentLog = QString::fromUtf8(tc.readFile(files::kSentLog));
    QVERIFY(sentLog.contains(QStringLiteral("Market day moved to Friday")));
    QVERIFY(!sentLog.contains(password));
    QVERIFY(!ctl<TextBox>(f, "returnLog")->text().contains(password));
}

QTEST_MAIN(TestLogonGateway)
#include "tst_logon_gateway.moc"
