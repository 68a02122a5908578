/*
 * Qt Test cases that drive the login window and the main window as a user would and check what the
 * service, the browser launcher and the message boxes receive. Each test builds its own Fixture,
 * sets the replies or stored files it needs and then calls start(), which creates and loads the
 * main window; window() and clickLogin() work only after that. Requests go over real HTTP to a
 * stub on this machine, so results arrive through the event loop and tests wait on signals for
 * them. Tests with a _data partner run once per table row. Results are read from the widgets, from
 * the shared state in the test context and from the calls its doubles have recorded.
 */
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

#include "service/Security.h"
#include "service/ServiceUrls.h"
#include "support/Doubles.h"
#include "support/StubHttpServer.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/logon.h"

using namespace tarnwick;
using tarnwick::test::StubHttpServer;
using tarnwick::test::TestContext;

// The login window against an in-test server that answers with exact bytes.
class TestLogon : public QObject {
    Q_OBJECT

private slots:
    void firstLoadWithoutProfileShowsTheMainWindow();
    void storedProfileLogsInByItself();
    // Qt Test finds a table by its name: the slot called like the test plus _data fills the rows,
    // then the test runs once for each row. Rename both together, and keep the column names equal
    // to those in QFETCH.
    void loginReply_data();
    void loginReply();
    void loginThatFailsInTransferIsASocketError();
    void typedBlanksAreTrimmedForTheServiceOnly();
    void emptyPasswordSendsNothing();
    void creditUpdate_data();
    void creditUpdate();
    void failedCreditUpdateNeverShowsAnotherReply();
    void cancelLooksUpTheCountry_data();
    void cancelLooksUpTheCountry();
    void deliveredLogPages_data();
    void deliveredLogPages();
    void deliveredLogWithoutBrowserTellsTheUser();
    void registrationLabelOpensThePage();
    void registrationWithoutBrowserSaysWhatIsMissing();
    void deliveredLogKeepsThePasswordOffTheCommandLine();
    void loginFailureSaysWhy_data();
    void loginFailureSaysWhy();
    void aLoginIsTriedAgainWhileTheServiceCannotBeReached_data();
    void aLoginIsTriedAgainWhileTheServiceCannotBeReached();
    void handPointerOverTheRegistrationLabel();
    void closingTheLoginWindowSavesAndEndsTheProgram();
};

namespace {

// The pages the browser is sent to: an address as it is, or the target of a
// forwarding file.
QStringList openedPages(const QStringList &handed) {
    // Direct addresses and forwarding files end up in one list in the order they were opened, so a
    // test can compare pages without knowing which way each was handed over.
    QStringList pages;
    for (const QString &address : handed) {
        const QUrl url(address);
        if (!url.isLocalFile()) {
            pages.append(address);
            continue;
        }
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            // The marker keeps the entry in the list, so a missing file shows up as a wrong page
            // in the comparison instead of a shorter list.
            pages.append(QStringLiteral("unreadable ") + address);
            continue;
        }
        const QString html = QString::fromUtf8(file.readAll());
        // Takes everything after "url=" up to the closing quote of the attribute. If the file
        // holds no such text, captured(1) is empty and an empty page is added.
        const QRegularExpression refresh(QStringLiteral("content=\"0;url=([^\"]*)\""));
        const QRegularExpressionMatch m = refresh.match(html);
        QString target = m.captured(1);
        // Inside an HTML attribute an ampersand is written as an entity, so "a=1&amp;b=2" must
        // become "a=1&b=2" before it can equal an address from ServiceUrls.
        target.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.append(target);
    }
    return pages;
}

const QString kEmail = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3cret");
const QString kStamp = QStringLiteral("2026-03-07 09:05:04");  // the fake clock's time

// The main window after start-up, talking to a stub service.
struct Fixture {
    // Members are destroyed in reverse order, so the form, declared last, goes first, while the
    // stub server and the context it was given still exist. Keep that order.
    TestContext tc;
    StubHttpServer stub;
    // An accepted reply: the credits stand between the first two stars, two characters are
    // skipped, a text runs to the percent sign, two more are skipped and the country runs to the
    // closing percent. This one gives 250 and Kenya.
    QByteArray loginReply = "x*250*..info%..Kenya%";
    StubHttpServer::Reply countryReply{200, "Kenya"};
    StubHttpServer::Reply creditReply{200, " 120 "};
    std::unique_ptr<Form1> form;

    Fixture() {
        stub.start();
        // The reply members are read when a request arrives, so a test can change them after the
        // constructor. The handler holds a pointer to this Fixture, which therefore must stay
        // where it is.
        stub.handler = [this](const QByteArray &target) -> StubHttpServer::Reply {
            if (target.startsWith("/meridel/php/sms_logon.php")) {
                return {200, loginReply};
            }
            if (target.startsWith("/meridel/php/get_country2.php")) {
                return countryReply;
            }
            if (target.startsWith("/meridel/php/creditupdate.php")) {
                return creditReply;
            }
            // A request for any other path gets an empty 404.
            return {404, {}};
        };
        // The address is in the settings before a Form1 exists. A test that needs another address
        // must replace it before start().
        tc.context.settings.serviceRoot = stub.root();
    }

    // Files and settings that loading depends on, such as a stored profile, must be in place
    // before this call, because Form_Load runs here.
    Form1 &start() {
        form = std::make_unique<Form1>(tc.context);
        form->Form_Load();
        if (ctl<QComboBox>(form, "Country_Code")->count() == 0) {
            // The country table is not in yet: a few entries in the table's order.
            ctl<QComboBox>(form, "Country_Code")
                ->addItems({QStringLiteral("Afghanistan +93"), QStringLiteral("Albania +355"),
                            QStringLiteral("Kenya +254"), QStringLiteral("USA +1")});
            // Index 3 is "USA +1", the selection the tables expect when a reply must leave the
            // list alone.
            ctl<QComboBox>(form, "Country_Code")->setCurrentIndex(3);
        }
        form->show();
        return *form;
    }

    // Looks for the whole entry, dialling code included, and gives -1 if there is none.
    int indexOf(const QString &entry) const { return ctl<QComboBox>(form, "Country_Code")->findText(entry); }

    // Needs start() first. The login window comes into being at the first request for it, so
    // calling this can itself load the window.
    logon &window() { return *form->logonWindow(); }

    // Clicks Login with the given boxes and waits for the reply to be handled.
    bool clickLogin(const QString &email, const QString &password) {
        logon &w = window();
        // An accepted login hides the window, so a second login has to show it again.
        w.show();
        ctl<QLineEdit>(w, "txtEmail")->setText(email);
        ctl<QLineEdit>(w, "txtPwd")->setText(password);
        // The spy is connected before the click, and wait() runs the event loop in which the reply
        // arrives. It counts signals sent while it waits, not one sent from inside click().
        QSignalSpy done(&w, &logon::loginEnded);
        ctl<QPushButton>(w, "cmdLogon")->click();
        return done.wait(20000);
    }

    // Stores e-mail and password as two scrambled lines, each ended by CR LF, under the key from
    // the settings. Call it before start(), since the profile is read during loading. The
    // scrambled text must fit Latin-1, or toLatin1() would change it.
    void writeProfile(const QString &email, const QString &password) {
        const QString key = tc.context.settings.profileKey;
        tc.writeFile(QStringLiteral("profile.ini"),
                     (*Security::ScrambleText(email, key) + QStringLiteral("\r\n") +
                      *Security::ScrambleText(password, key) + QStringLiteral("\r\n"))
                         .toLatin1());
    }
};

}  // namespace

void TestLogon::firstLoadWithoutProfileShowsTheMainWindow() {
    Fixture fx;
    Form1 &f = fx.start();
    // Hidden on purpose: the check further down that the main window is visible then proves that
    // loading the login window brings it back.
    f.hide();
    QVERIFY(!f.hasLogonWindow());
    logon &w = fx.window();
    QCOMPARE(w.windowTitle(), QStringLiteral("Tarnwick"));
    QCOMPARE(ctl<QLineEdit>(w, "txtEmail")->text(), QStringLiteral(" "));
    QCOMPARE(ctl<QLineEdit>(w, "txtPwd")->text(), QString());
    QCOMPARE(ctl<QLineEdit>(w, "txtPwd")->echoMode(), QLineEdit::Password);
    QVERIFY(!ctl<LinkLabel>(w, "NewUsers")->isHidden());
    QVERIFY(ctl<QPushButton>(w, "cmdLogon")->isEnabled());
    QVERIFY(!w.isVisible());
    QVERIFY(f.isVisible());
    // Without a profile, loading the window must not send a request.
    QCOMPARE(ctl<AsyncRead>(w, "AsyncRead1")->inFlight(), 0);
    QCOMPARE(fx.tc.state.CreditText, QStringLiteral("0"));
    // A second reference is the same window, not loaded again.
    QCOMPARE(f.logonWindow(), &w);
}

// The checks before the wait see the login under way: the reply is handled in the event loop,
// which does not run until done.wait(). That is also why the spy may be created after start()
// without missing the signal.
void TestLogon::storedProfileLogsInByItself() {
    Fixture fx;
    fx.writeProfile(kEmail, kPassword);
    Form1 &f = fx.start();
    logon &w = *f.logonWindow();
    // This title has no blank after the comma, unlike the one for a login by hand in
    // loginReply_data().
    QCOMPARE(w.windowTitle(), QStringLiteral("Login in progress,please wait ..."));
    QVERIFY(w.isVisible());
    QVERIFY(!ctl<QPushButton>(w, "cmdLogon")->isEnabled());
    QVERIFY(ctl<LinkLabel>(w, "NewUsers")->isHidden());
    QCOMPARE(fx.tc.state.Email, kEmail);
    QCOMPARE(fx.tc.state.Password, kPassword);
    QCOMPARE(fx.tc.state.PrevEmail, QString());

    QSignalSpy done(ctl<AsyncRead>(w, "AsyncRead1"), &AsyncRead::AsyncReadComplete);
    QVERIFY(done.wait(10000));
    QVERIFY(ctl<QPushButton>(w, "cmdLogon")->isEnabled());
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentIndex(), fx.indexOf(QStringLiteral("Kenya +254")));
    // One request in all: the automatic login must not be sent twice.
    QCOMPARE(fx.stub.targets.size(), 1);
    QVERIFY(fx.stub.targets.first().startsWith(
        "/meridel/php/sms_logon.php?email=ann%40example.com&pwd=s3cret&now="));
}

// A row counts as an accepted login when both socketError and windowStays are false; loginReply()
// derives the remaining checks from that. Rows that expect "USA +1" mean that the selection has
// not moved.
void TestLogon::loginReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("browserWorks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("creditText");
    QTest::addColumn<QString>("creditLabel");
    QTest::addColumn<QString>("selected");  // the entry selected afterwards
    // 0 means no fixed value: the test then compares with the current index after an accepted
    // login and checks nothing otherwise. -1 marks a search that found no entry; with four entries
    // the expected value is 5.
    QTest::addColumn<int>("countryIndex");  // AccountCountryIndex; -1: the entry count plus 1
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<bool>("socketError");
    QTest::addColumn<bool>("windowStays");

    const QString stamp = kStamp + QLatin1Char(' ') + kEmail + QStringLiteral(" login");
    const QString inProgress = QStringLiteral("Login in progress, please wait ...");
    const QString refused = QStringLiteral("Email OR Password error !!");
    const QString usa = QStringLiteral("USA +1");
    const QString kenya = QStringLiteral("Kenya +254");
    QTest::newRow("credits and a closed country select that country")
        << QByteArray("x*250*..info%..Kenya%") << true << stamp << "250"
        << "250" << kenya << 0 << false << false << false;
    // An empty name fits the first entry it is compared with. As index 0 is left out of the
    // search, that is index 1.
    QTest::newRow("a country without its closing percent keeps the empty country, so index 1 is chosen")
        << QByteArray("x*250*..info%..Kenya") << true << stamp << "250"
        << "250" << QString() << 1 << false << false << false;
    QTest::newRow("a country no entry holds leaves the selection")
        << QByteArray("x*250*..info%..Atlantis%") << true << stamp << "250"
        << "250" << usa << -1 << false << false << false;
    QTest::newRow("the entry at index 0 is never chosen")
        << QByteArray("x*9*..info%..Afghanistan%") << true << stamp << "9"
        << "9" << usa << -1 << false << false << false;
    QTest::newRow("a reply without a star is a socket error and still locks the list")
        << QByteArray("Welcome") << true << inProgress << "0"
        << "0" << usa << 0 << false << true << false;
    // The credits are stored before the percent sign is looked for and the label is set after it,
    // so "x*250*..info" leaves 250 in the state and 0 on the label.
    QTest::newRow("a reply without a percent after the credits keeps the credits but not the label")
        << QByteArray("x*250*..info") << true << inProgress << "250"
        << "0" << usa << 0 << false << true << false;
    // After "x*250*" the two characters "%%" are skipped, and "info" holds no percent sign, so
    // this ends like the row above.
    QTest::newRow("a percent among the two skipped characters does not count")
        << QByteArray("x*250*%%info") << true << inProgress << "250"
        << "0" << usa << 0 << false << true << false;
    // The leading minus decides: the rest would read as one credit and Kenya, yet credits and
    // selection stay as they were and the list stays enabled.
    QTest::newRow("a refusal changes the title and opens the new-user page")
        << QByteArray("-Invalid*1*..a%..Kenya%") << true << refused << "0"
        << "0" << usa << 0 << true << false << true;
    // The title changes before the page is opened, so it already shows the refusal when the
    // launcher fails. Unlike a plain refusal, this hides the login window.
    QTest::newRow("a refusal whose page cannot be opened is a socket error")
        << QByteArray("-Invalid") << false << refused << "0"
        << "0" << usa << 0 << true << true << false;
}

void TestLogon::loginReply() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, browserWorks);
    QFETCH(QString, title);
    QFETCH(QString, creditText);
    QFETCH(QString, creditLabel);
    QFETCH(QString, selected);
    QFETCH(int, countryIndex);
    QFETCH(bool, listEnabled);
    QFETCH(bool, socketError);
    QFETCH(bool, windowStays);

    Fixture fx;
    fx.loginReply = reply;
    fx.tc.launcher.works = browserWorks;
    Form1 &f = fx.start();
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    logon &w = fx.window();

    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(fx.tc.state.CreditText, creditText);
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), creditLabel);
    // An empty column stands for index 1, whose text depends on the country table that is loaded.
    if (selected.isEmpty()) {
        QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentIndex(), 1);
    } else {
        QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentText(), selected);
    }
    if (countryIndex != 0) {
        QCOMPARE(int(fx.tc.state.AccountCountryIndex),
                 countryIndex < 0 ? ctl<QComboBox>(f, "Country_Code")->count() + 1 : countryIndex);
    } else if (!socketError && !windowStays) {
        QCOMPARE(int(fx.tc.state.AccountCountryIndex), ctl<QComboBox>(f, "Country_Code")->currentIndex());
    }
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->isEnabled(), listEnabled);
    // An ampersand in a label's text can mark its shortcut key, so it is removed before the words
    // are compared.
    QCOMPARE(ctl<QLabel>(f, "Label3")->text().remove(QLatin1Char('&')),
             listEnabled ? QStringLiteral("Select your country") : QStringLiteral("Your country code"));
    // The box keeps its words and says why after them.
    QCOMPARE(fx.tc.messageBoxes.shown.size(), socketError ? 1 : 0);
    if (socketError) {
        const QString text = fx.tc.messageBoxes.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("Socket login error !! \r\nReason: ")), qPrintable(text));
        QVERIFY(text.contains(reply.startsWith('-') ? QStringLiteral("no web browser")
                                                    : QStringLiteral("reply could not be read")));
    }
    QCOMPARE(w.isVisible(), windowStays);
    QVERIFY(f.isVisible());
    QVERIFY(ctl<QPushButton>(w, "cmdLogon")->isEnabled());

    // Only an accepted login shows the credit labels, names the account, sets LoginEmail and
    // writes profile.ini. The checks below hold the other outcomes to the opposite.
    const bool accepted = !socketError && !windowStays;
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->isVisible(), accepted);
    QCOMPARE(ctl<QLabel>(f, "lblCredit0")->isVisible(), accepted);
    QCOMPARE(ctl<QLabel>(f, "CurrentUsr")->text(),
             accepted ? QStringLiteral("Login account : ") + kEmail : QStringLiteral("Not Login"));
    QCOMPARE(fx.tc.state.LoginEmail, accepted ? kEmail : QString());
    QCOMPARE(QFile::exists(fx.tc.file(QStringLiteral("profile.ini"))), accepted);
    // The launcher double records an address even when it is set to fail, so the refusal without a
    // browser expects the page here too.
    QCOMPARE(fx.tc.launcher.urls, reply.startsWith('-')
                                      ? QStringList{ServiceUrls::newUserRegistration(fx.stub.root())}
                                      : QStringList());
}

void TestLogon::loginThatFailsInTransferIsASocketError() {
    Fixture fx;
    Form1 &f = fx.start();
    // The reply of an earlier login must not be taken for this one's.
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));
    // Replaces the routing of the fixture, so from here on every path gets this answer.
    fx.stub.handler = [](const QByteArray &) { return StubHttpServer::Reply{200, {}, true}; };
    // Set back by hand so that a second reading of the earlier reply would show: it would turn the
    // value into 250 again.
    fx.tc.state.CreditText = QStringLiteral("0");
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    QCOMPARE(fx.tc.messageBoxes.texts(),
             QStringList{QStringLiteral(
                 "Socket login error !! \r\nReason: the connection was closed without a reply")});
    QCOMPARE(fx.tc.state.CreditText, QStringLiteral("0"));
    QVERIFY(!fx.window().isVisible());
    QVERIFY(ctl<QPushButton>(fx.window(), "cmdLogon")->isEnabled());
}

// The request, the shared state and the profile get the trimmed values, while the account label
// and the title keep the text as typed. The title therefore has two blanks on either side of the
// e-mail.
void TestLogon::typedBlanksAreTrimmedForTheServiceOnly() {
    Fixture fx;
    Form1 &f = fx.start();
    const QString typed = QStringLiteral(" ") + kEmail + QStringLiteral(" ");
    QVERIFY(fx.clickLogin(typed, QStringLiteral(" ") + kPassword + QStringLiteral(" ")));
    QVERIFY(fx.stub.targets.first().startsWith(
        "/meridel/php/sms_logon.php?email=ann%40example.com&pwd=s3cret&now="));
    QCOMPARE(fx.tc.state.Email, kEmail);
    QCOMPARE(fx.tc.state.Password, kPassword);
    QCOMPARE(fx.tc.state.LoginEmail, kEmail);
    QCOMPARE(ctl<QLabel>(f, "CurrentUsr")->text(), QStringLiteral("Login account : ") + typed);
    QCOMPARE(fx.window().windowTitle(), kStamp + QLatin1Char(' ') + typed + QStringLiteral(" login"));

    // The stored profile holds the trimmed values.
    const auto lines = fx.tc.readFile(QStringLiteral("profile.ini")).split('\n');
    const QString key = fx.tc.context.settings.profileKey;
    QCOMPARE(Security::UnscrambleText(QString::fromLatin1(lines.at(0)).chopped(1), key),
             std::optional(kEmail));
    QCOMPARE(Security::UnscrambleText(QString::fromLatin1(lines.at(1)).chopped(1), key),
             std::optional(kPassword));
}

// Three blanks count as an empty password once trimmed. The e-mail is still taken over and the old
// one moves to PrevEmail, although no request goes out. The title changes inside click(), so there
// is nothing to wait for.
void TestLogon::emptyPasswordSendsNothing() {
    Fixture fx;
    fx.start();
    logon &w = fx.window();
    fx.tc.state.Email = QStringLiteral("old@example.com");
    ctl<QLineEdit>(w, "txtEmail")->setText(QStringLiteral(" new@example.com "));
    ctl<QLineEdit>(w, "txtPwd")->setText(QStringLiteral("   "));
    ctl<QPushButton>(w, "cmdLogon")->click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Email OR Password can not be emprty"));
    QCOMPARE(fx.tc.state.PrevEmail, QStringLiteral("old@example.com"));
    QCOMPARE(fx.tc.state.Email, QStringLiteral("new@example.com"));
    QCOMPARE(fx.tc.state.Password, QString());
    QCOMPARE(ctl<AsyncRead>(w, "AsyncRead1")->inFlight(), 0);
}

// The login made first puts 250 on the label, so 250 in a row means that the update was ignored.
// The upper-case "HTTP" checks that the search for a web address does not depend on case.
void TestLogon::creditUpdate_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("label");

    QTest::newRow("the credits between two blanks") << 200 << QByteArray(" 120 ") << "120";
    QTest::newRow("a reply naming a web address is ignored") << 200 << QByteArray("see HTTP://x") << "250";
    QTest::newRow("a failed update leaves the label") << 500 << QByteArray("120") << "250";
}

void TestLogon::creditUpdate() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, label);
    Fixture fx;
    fx.creditReply = {status, reply};
    Form1 &f = fx.start();
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    logon &w = fx.window();
    QSignalSpy done(ctl<AsyncRead>(w, "AsyncRead1"), &AsyncRead::AsyncReadComplete);
    // The name goes with the request and comes back in AsyncReadComplete, so it must be set before
    // setDataFromURL() starts the transfer.
    ctl<AsyncRead>(w, "AsyncRead1")->setPropName(QStringLiteral("SendSMSM1"));
    ctl<AsyncRead>(w, "AsyncRead1")
        ->setDataFromURL(ServiceUrls::creditUpdate(fx.stub.root(), kEmail, fx.tc.clock.current));
    QVERIFY(done.wait(10000));
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), label);
    QVERIFY(ctl<QPushButton>(w, "cmdLogon")->isEnabled());
}

void TestLogon::failedCreditUpdateNeverShowsAnotherReply() {
    // A credit update that fails after a login reply has arrived on the same
    // transfer component: the login reply is not a credit count.
    Fixture fx;
    // The update gets no answer and stays open until its time limit, so the login sent after it
    // finishes first.
    fx.creditReply.hang = true;
    Form1 &f = fx.start();
    logon &w = fx.window();
    // Set before the request starts. Three seconds let the login finish and still end the update
    // well within the ten seconds allowed below.
    ctl<AsyncRead>(w, "AsyncRead1")->setTimeoutMs(3000);
    QSignalSpy done(ctl<AsyncRead>(w, "AsyncRead1"), &AsyncRead::AsyncReadComplete);
    ctl<AsyncRead>(w, "AsyncRead1")->setPropName(QStringLiteral("SendSMSM1"));
    ctl<AsyncRead>(w, "AsyncRead1")
        ->setDataFromURL(ServiceUrls::creditUpdate(fx.stub.root(), kEmail, fx.tc.clock.current));
    ctl<QLineEdit>(w, "txtEmail")->setText(kEmail);
    ctl<QLineEdit>(w, "txtPwd")->setText(kPassword);
    ctl<QPushButton>(w, "cmdLogon")->click();
    // Two completions are due: the login's first, then that of the update that ran out of time.
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 10000);
    // The login went through the same component in between, yet the late completion must still
    // carry the name its own request was started with.
    QCOMPARE(done.at(1).at(0).value<AsyncProperty>().PropertyName, QStringLiteral("SendSMSM1"));
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), QStringLiteral("250"));
}

void TestLogon::cancelLooksUpTheCountry_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("selected");  // empty: index 1
    QTest::addColumn<QString>("label");

    const QString chosen = QStringLiteral("Your country code");
    const QString unchanged = QStringLiteral("Select your country");
    // "USA +1" is already selected at the start, so the selection alone cannot show that this
    // reply matched. The label text tells it apart from the rows where nothing changes.
    QTest::newRow("United States stands for USA") << 200 << QByteArray("United States") << "USA +1" << chosen;
    QTest::newRow("a country name selects its entry") << 200 << QByteArray("Kenya") << "Kenya +254" << chosen;
    // The line break stays part of the name, and no entry contains "Kenya" followed by one.
    QTest::newRow("a reply with a line break is not trimmed and matches nothing")
        << 200 << QByteArray("Kenya\r\n") << "USA +1" << unchanged;
    QTest::newRow("an empty reply selects index 1") << 200 << QByteArray() << QString() << chosen;
    QTest::newRow("the entry at index 0 is never chosen")
        << 200 << QByteArray("Afghanistan") << "USA +1" << unchanged;
    QTest::newRow("a failed lookup changes nothing") << 500 << QByteArray("Kenya") << "USA +1" << unchanged;
}

void TestLogon::cancelLooksUpTheCountry() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, selected);
    QFETCH(QString, label);
    Fixture fx;
    fx.countryReply = {status, reply};
    Form1 &f = fx.start();
    logon &w = fx.window();
    w.show();
    // Hidden first, so that its being visible after the click is the work of Cancel.
    f.hide();
    QSignalSpy done(ctl<AsyncRead>(f, "AsyncRead2"), &AsyncRead::AsyncReadComplete);
    ctl<QPushButton>(w, "cmdCancel")->click();
    QVERIFY(!w.isVisible());
    QVERIFY(f.isVisible());
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().value<AsyncProperty>().PropertyName, QStringLiteral("getcountry"));
    // No login came before, so the country lookup must be the first request the stub sees.
    QVERIFY(fx.stub.targets.first().startsWith("/meridel/php/get_country2.php?now="));
    if (selected.isEmpty()) {
        QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentIndex(), 1);
    } else {
        QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentText(), selected);
    }
    QCOMPARE(ctl<QLabel>(f, "Label3")->text().remove(QLatin1Char('&')), label);
    // The list stays open for changes even when a country was found, while an accepted login locks
    // it.
    QVERIFY(ctl<QComboBox>(f, "Country_Code")->isEnabled());
}

void TestLogon::loginFailureSaysWhy_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("serviceDown");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a server error names its HTTP status") << 500 << false << QStringLiteral("HTTP 500");
    QTest::newRow("a page that is not there names its HTTP status")
        << 404 << false << QStringLiteral("HTTP 404");
    QTest::newRow("a service that is not running refused the connection")
        << 0 << true << QStringLiteral("the service refused the connection");
}

void TestLogon::loginFailureSaysWhy() {
    QFETCH(int, status);
    QFETCH(bool, serviceDown);
    QFETCH(QString, reason);
    Fixture fx;
    // The body would be a valid login with one credit, so only the HTTP status can make it fail.
    fx.stub.handler = [status](const QByteArray &) { return StubHttpServer::Reply{status, "x*1*..a%..b%"}; };
    if (serviceDown) {
        // A port nobody listens on: bind one, then let it go.
        QTcpServer probe;
        // Without a port number the system picks a free one. Once closed, connecting to it is
        // refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        fx.tc.context.settings.serviceRoot = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    fx.start();
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    QCOMPARE(fx.tc.messageBoxes.shown.size(), 1);
    const QString text = fx.tc.messageBoxes.texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("Socket login error !! \r\nReason: ") + reason),
             qPrintable(text));
    // The request address carries the password, and network error texts can quote that address, so
    // the message must contain neither the password nor the host.
    QVERIFY(!text.contains(kPassword));
    QVERIFY(!text.contains(QStringLiteral("127.0.0.1")));
}

// Server errors are tried again up to three requests in all, while a 404 ends the login at once.
// With two 503 answers, requests one and two fail and the third gets the valid reply.
void TestLogon::aLoginIsTriedAgainWhileTheServiceCannotBeReached_data() {
    QTest::addColumn<int>("status");    // the answer to the first tries
    QTest::addColumn<int>("failures");  // how many tries get it
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("two server errors, then the service answers") << 503 << 2 << 3 << true;
    QTest::newRow("three server errors: the login fails after three tries") << 500 << 3 << 3 << false;
    QTest::newRow("a missing page is the service's answer: no second try") << 404 << 3 << 1 << false;
}

void TestLogon::aLoginIsTriedAgainWhileTheServiceCannotBeReached() {
    QFETCH(int, status);
    QFETCH(int, failures);
    QFETCH(int, requests);
    QFETCH(bool, loggedIn);
    Fixture fx;
    int tries = 0;
    fx.stub.handler = [&](const QByteArray &) {
        // Counts every request on any path, so the comparison below also shows that nothing
        // besides the login was sent.
        return ++tries <= failures ? StubHttpServer::Reply{status, "busy"}
                                   : StubHttpServer::Reply{200, "x*250*..info%..Kenya%"};
    };
    Form1 &f = fx.start();
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    QCOMPARE(tries, requests);
    QCOMPARE(ctl<QLabel>(f, "lblCredit")->text(), loggedIn ? QStringLiteral("250") : QStringLiteral("0"));
    QCOMPARE(fx.tc.messageBoxes.shown.size(), loggedIn ? 0 : 1);
}

// Logging out first is expected only when the last two logins used different e-mails: bob then ann
// gives the logout page followed by the log, ann twice gives the log alone.
void TestLogon::deliveredLogPages_data() {
    QTest::addColumn<QStringList>("logins");
    QTest::addColumn<bool>("logOutFirst");

    const QString other = QStringLiteral("bob@example.com");
    QTest::newRow("before any login the page carries empty values") << QStringList() << false;
    QTest::newRow("the first login opens the delivered log only") << QStringList{kEmail} << false;
    QTest::newRow("a second login with another e-mail logs out first") << QStringList{other, kEmail} << true;
    QTest::newRow("a second login with the same e-mail does not log out")
        << QStringList{kEmail, kEmail} << false;
}

void TestLogon::deliveredLogPages() {
    QFETCH(QStringList, logins);
    QFETCH(bool, logOutFirst);
    Fixture fx;
    Form1 &f = fx.start();
    for (const QString &email : logins) {
        QVERIFY(fx.clickLogin(email, kPassword));
    }
    const QString root = fx.stub.root();
    const QString email = logins.isEmpty() ? QString() : logins.last();
    const QString password = logins.isEmpty() ? QString() : kPassword;
    QStringList pages;
    if (logOutFirst) {
        pages.append(ServiceUrls::logout(root));
    }
    pages.append(ServiceUrls::deliveredLog(root, email, password, fx.tc.clock.current));
    // The time is the last parameter, with its colons percent-encoded: the fake clock's 09:05:04
    // becomes 09%3A05%3A04.
    QVERIFY(pages.last().endsWith(QStringLiteral("&now=09%3A05%3A04")));

    // Every use of the menu opens the same pages until the next manual login.
    ctl<QAction>(f, "ShowLog")->trigger();
    ctl<QAction>(f, "ShowLog")->trigger();
    // Both uses are compared as one list, so after a change of account the order must be logout,
    // log, logout, log.
    QCOMPARE(openedPages(fx.tc.launcher.urls), pages + pages);
    QVERIFY(fx.tc.messageBoxes.shown.isEmpty());
}

void TestLogon::deliveredLogKeepsThePasswordOffTheCommandLine() {
    Fixture fx;
    Form1 &f = fx.start();
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    ctl<QAction>(f, "ShowLog")->trigger();
    QCOMPARE(fx.tc.launcher.urls.size(), 1);
    const QString handed = fx.tc.launcher.urls.first();
    QVERIFY2(!handed.contains(kPassword) && !handed.contains(QStringLiteral("pwd")), qPrintable(handed));
    // The launcher gets a file readable by its owner alone, which forwards to the page.
    const QUrl url(handed);
    QVERIFY(url.isLocalFile());
    const QFileInfo file(url.toLocalFile());
    // Takes away the read and write rights of the owner, which Qt reports under both User and
    // Owner. Nothing may remain, so a right for group or others, or to execute, fails the test.
    QCOMPARE(
        file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
        QFile::Permissions());
    // The page address itself still needs the password; it may appear inside the file but not in
    // what the launcher is given.
    QVERIFY(openedPages({handed}).first().contains(QStringLiteral("&pwd=") + kPassword));
    // The forwarding file goes with the window at the latest.
    fx.form.reset();
    QVERIFY(!QFile::exists(file.absoluteFilePath()));
}

void TestLogon::deliveredLogWithoutBrowserTellsTheUser() {
    Fixture fx;
    Form1 &f = fx.start();
    QVERIFY(fx.clickLogin(kEmail, kPassword));
    // Switched off after the login, so the one message box counted below can come only from the
    // menu.
    fx.tc.launcher.works = false;
    ctl<QAction>(f, "ShowLog")->trigger();
    QCOMPARE(fx.tc.messageBoxes.shown.size(), 1);
    QVERIFY(!fx.tc.messageBoxes.shown.first().text.contains(kPassword));
}

void TestLogon::registrationLabelOpensThePage() {
    Fixture fx;
    fx.start();
    logon &w = fx.window();
    // Sends the label's signal directly, which tests how the window responds without a real mouse
    // click.
    emit ctl<LinkLabel>(w, "NewUsers")->clicked();
    QCOMPARE(fx.tc.launcher.urls, QStringList{ServiceUrls::registration(fx.stub.root())});
    QVERIFY(fx.tc.messageBoxes.shown.isEmpty());
}

void TestLogon::registrationWithoutBrowserSaysWhatIsMissing() {
    Fixture fx;
    fx.start();
    fx.tc.launcher.works = false;
    emit ctl<LinkLabel>(fx.window(), "NewUsers")->clicked();
    QCOMPARE(fx.tc.messageBoxes.shown.size(), 1);
    const QString text = fx.tc.messageBoxes.texts().first();
    QVERIFY2(text.contains(QStringLiteral("no web browser was found")), qPrintable(text));
    // The message names the cause but must not show the address that could not be opened.
    QVERIFY(!text.contains(QStringLiteral("http")));
}

void TestLogon::handPointerOverTheRegistrationLabel() {
    Fixture fx;
    // The cursor file has to be in the test's data folder before the windows are loaded.
    QFile::copy(QFINDTESTDATA("../../resources/Hand-m.cur"), fx.tc.file(QStringLiteral("Hand-m.cur")));
    fx.start();
    logon &w = fx.window();
    w.show();
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);

    QMouseEvent overLabel(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), QPointF(), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ctl<LinkLabel>(w, "NewUsers"), &overLabel);
    // Qt reports a cursor made from an image as BitmapCursor, so this shape stands for the hand.
    QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);

    // Moves over a button leave the hand; the background brings the default back.
    const QPoint onButton = ctl<QPushButton>(w, "cmdLogon")->geometry().center();
    QMouseEvent overButton(QEvent::MouseMove, onButton, w.mapToGlobal(onButton), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
    // The event goes to the window with a position inside the button, so the window has to work
    // out from the position that this is not its background.
    QApplication::sendEvent(&w, &overButton);
    QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);
    // Makes sure that (1, 1) is bare background; with a control there, the last step would test
    // something else.
    QVERIFY(!w.childAt(QPoint(1, 1)));
    QMouseEvent overBackground(QEvent::MouseMove, QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &overBackground);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

// Closing this window is a full exit, not a move to the tray: the phone list and info.txt are
// written, and the double counts the request to end the program instead of quitting the test.
void TestLogon::closingTheLoginWindowSavesAndEndsTheProgram() {
    Fixture fx;
    Form1 &f = fx.start();
    f.addToHphone(QStringLiteral("0722000001"));
    logon &w = fx.window();
    w.show();
    QVERIFY(w.close());
    QCOMPARE(fx.tc.endProgramCalls, 1);
    QVERIFY(fx.tc.readFile(QStringLiteral("hphone.ini")).contains("0722000001"));
    QVERIFY(QFile::exists(fx.tc.file(QStringLiteral("info.txt"))));
    QVERIFY(!fx.tc.tray.shown);
}

// Supplies main() with an application object and runs the slots of TestLogon in the order they are
// declared. The moc file is included afterwards because a class with Q_OBJECT is defined in this
// source file.
QTEST_MAIN(TestLogon)
#include "tst_logon.moc"
