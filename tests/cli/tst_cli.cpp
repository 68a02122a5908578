// The command line end to end: the real tarnwick-cli program, started with
// QProcess on a program folder of its own, against the gateway emulator running in
// this process on 127.0.0.1 (support/CliRig.h). What the window leaves from the same
// sends is compared in tests/app.

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Gateway.h"
#include "core/CountryList.h"
#include "core/Settings.h"
#include "import/PhoneImport.h"
#include "sending/SendJournal.h"
#include "service/UserProfile.h"
#include "support/CliRig.h"
#include "support/StubHttpServer.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

// A worksheet of names and numbers as a spreadsheet exports it: a headings row, then
// number, name, town; every third row shares a name.
QByteArray namesCsv(int rows) {
    // The headings take row 1 of the sheet, so entry i of numbersFrom(0, rows) lands in row i + 2.
    // A caller that gives a range has to count the headings in: 130 rows of data are the range
    // 1:131, and 700 are 1:701.
    QByteArray csv = "Phone,Name,Town\r\n";
    const QStringList numbers = numbersFrom(0, rows);
    for (int i = 0; i < rows; ++i) {
        // Names go round after 7 rows and towns after 2, so a pair of them comes back after 14
        // rows: rows 0 and 14 are both Name0 of Town0. The merge tests count their distinct texts
        // from this, so a change to either divisor changes the number of requests and log entries
        // they expect.
        csv += numbers.at(i).toUtf8() + ",Name" + QByteArray::number(i % 7) + ",Town" +
               QByteArray::number(i % 2) + "\r\n";
    }
    return csv;
}

// What kTemplate has to become for data row i of namesCsv. Row 9 gives 9 % 7 = 2 and 9 % 2 = 1, so
// "Dear Name2 of Town1 {ok}". The divisors have to stay those of namesCsv and the wording that of
// kTemplate, or each merge test fails at its first comparison.
QString expectedText(int i) {
    return QStringLiteral("Dear Name%1 of Town%2 {ok}").arg(i % 7).arg(i % 2);
}

// One template with three kinds of braces: {name} finds the heading "Name" although the case
// differs, {C} is the column by its letter, which is Town, and the doubled braces come out as a
// plain {ok}.
const QString kTemplate = QStringLiteral("Dear {name} of {C} {{ok}}");

// number -> the texts the service stored for it
QMultiHash<QString, QString> storedTexts(const Gateway &gateway) {
    // A multi-hash keeps a second message to the same number as a second value. size() therefore
    // counts messages and not numbers, and values(number) shows at once whether a number got
    // nothing, one text or several. Only the messages of the kEmail account are looked at.
    QMultiHash<QString, QString> stored;
    for (const StoredMessage &m : gateway.messages(kEmail)) {
        stored.insert(m.number, m.text);
    }
    return stored;
}

// Here size() is the count of different numbers and the value is how often each was stored. A test
// that nothing was lost or doubled needs both: the size against the numbers it sent, and each
// value against 1.
QHash<QString, int> storedTimes(const Gateway &gateway) {
    QHash<QString, int> stored;
    for (const StoredMessage &m : gateway.messages(kEmail)) {
        ++stored[m.number];
    }
    return stored;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// its namesake, which then runs once for each row. The class has no data members, so the tests
// hand nothing to each other and one of them can be run alone by its name.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    void loginIsSharedWithTheWindowAndCreditReadsIt();
    void refusedLoginNamesNoSecret();
    void aLoginIsSavedOrTheUserIsTold_data();
    void aLoginIsSavedOrTheUserIsTold();
    void dryRunSendsNothing();
    void withoutATerminalAndWithoutYesNothingIsSent();
    void aRepeatWithinADayNeedsAllowRepeat();
    void ctrlCKeepsTheUnsentNumbersForResume_data();
    void ctrlCKeepsTheUnsentNumbersForResume();
    void twoResumesAtOnceSendTheRunOnce();
    void importReadsEveryRowOfTheRangeAsData_data();
    void importReadsEveryRowOfTheRangeAsData();
    void anImportErrorGivesItsReasonOnALineOfItsOwn();
    void dedupeRemovesTheRepeats_data();
    void dedupeRemovesTheRepeats();
    void aRunInDoubtIsShownAndSettled_data();
    void aRunInDoubtIsShownAndSettled();
    void aRunIsExportedAsCsv_data();
    void aRunIsExportedAsCsv();
    void anOutageIsNoRefusal_data();
    void anOutageIsNoRefusal();
    void aMissingPartIsNamedBeforeAnythingGoesOut_data();
    void aMissingPartIsNamedBeforeAnythingGoesOut();
    void exitCodes_data();
    void exitCodes();
    void everyCommandHasHelp();
    void resultsOnStandardOutputProgressOnStandardError();
    void jsonIsTheWholeStandardOutput_data();
    void jsonIsTheWholeStandardOutput();
    void countrySpellings_data();
    void countrySpellings();
    void dryRunPrintsTheConfirmationsNotes_data();
    void dryRunPrintsTheConfirmationsNotes();
    void impossibleInputsAreUsageErrors_data();
    void impossibleInputsAreUsageErrors();
    void completionAndManPageFollowTheHelp();
    void aMergeSendsEachRowItsOwnText();
    void aMergeDryRunPrintsEachText();
    void aMergeKilledMidwayResumesWithEachText();
    void aMergeLeavesOutTheDoNotSendList();
    void optoutKeepsTheList();
    void aCommandLineSendLeavesOutTheList_data();
    void aCommandLineSendLeavesOutTheList();
    void aResumeLeavesOutNumbersListedSince();
};

// Checks the profile from both ends: the program writes it at login, then the reader the window
// uses takes it apart here, and last a second process reads it again for the credit. Neither
// stream of the login may repeat the password.
void TestCli::loginIsSharedWithTheWindowAndCreditReadsIt() {
    CliRig rig;
    const Result login = rig.login();
    QCOMPARE(login.code, 0);
    QVERIFY(!login.out.contains(kPassword) && !login.err.contains(kPassword));
    // The profile as the window reads it, owner only.
    const QFileInfo info(rig.file(UserProfile::fileName()));
    // The mask keeps the group and other bits and drops the owner's, so the comparison with an
    // empty set fails as soon as somebody else may read or write the file. What the owner may do
    // is not compared.
    QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // The profile reader works on two input boxes through the ProfileBoxes interface. These hold
    // plain strings, so the test can call the same code without a window and look at what it put
    // in.
    struct Boxes : ProfileBoxes {
        QString e, p;
        QString email() const override { return e; }
        void setEmail(const QString &t) override { e = t; }
        QString password() const override { return p; }
        void setPassword(const QString &t) override { p = t; }
    } boxes;
    // With 0 the call fills the boxes from the file, as the two comparisons after it show. The key
    // comes from a default Settings, so this works as long as the program scrambled the password
    // with the default ProfileKey too.
    UserProfile::ReadWriteUserProfile(0, boxes, rig.file(UserProfile::fileName()), Settings().profileKey);
    QCOMPARE(boxes.e, kEmail);
    QCOMPARE(boxes.p, kPassword);

    const Result credit = rig.run({QStringLiteral("credit")});
    QCOMPARE(credit.code, 0);
    // No login option is given to this command, so an answer of 500 means the saved profile was
    // enough to log in with. Asking for the credit must not count as a send, hence the zero below.
    QCOMPARE(credit.out.trimmed(), QStringLiteral("500"));
    QCOMPARE(rig.sends(), 0);
}

// A refusal has to end with status 2 and one line of error text that gives away neither the
// password tried nor the address of the service. It must also leave no profile, or the wrong
// password would be used by the commands that follow.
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

// The status tells the cases apart: 5 when the profile cannot be written, 1 when the ProfileKey in
// tarnwick.ini cannot be used, and 0 when the login worked but the password cannot be stored. In
// the last case the user is told on standard error and loggedIn is still true.
void TestCli::aLoginIsSavedOrTheUserIsTold_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("profileKey");  // empty: the default
    QTest::addColumn<bool>("profileIsAFolder");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("loggedIn");
    // A folder at the profile's path makes the write fail for every user. Taking away the write
    // permission would not do that when the tests run as root.
    QTest::newRow("a profile that cannot be written fails with its cause")
        << kPassword << QString() << true << 5 << "could not be saved" << false;
    // The password is Cyrillic, so it has no Latin-1 form. The service accepts it and the command
    // succeeds, yet no profile may remain: neither one with a mangled password nor the previous
    // account's.
    QTest::newRow("a password outside Latin-1 works but is not remembered")
        << QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c-1234") << QString() << false << 0
        << "will not be remembered" << true;
    QTest::newRow("a ProfileKey too long to scramble is refused with the reason")
        << kPassword << QString(300, QLatin1Char('z')) << false << 1 << "ProfileKey" << false;
    QTest::newRow("a ProfileKey outside Latin-1 is refused with the reason")
        << kPassword << QStringLiteral("\u043a\u043b\u044e\u0447") << false << 1 << "ProfileKey" << false;
}

// The previous account's profile is there; the new login either replaces it or
// the user hears why not, and it never stays to log the next command in as the
// previous account.
void TestCli::aLoginIsSavedOrTheUserIsTold() {
    QFETCH(QString, password);
    QFETCH(QString, profileKey);
    QFETCH(bool, profileIsAFolder);
    QFETCH(int, code);
    QFETCH(QString, told);
    QFETCH(bool, loggedIn);
    CliRig rig;
    const QString email = QStringLiteral("second@example.com");
    // The second account has a credit of its own and its password comes from the row, so each row
    // tries a login the service would accept. A failure then comes from the profile or the key and
    // not from the account.
    QVERIFY(rig.gateway->addAccount(email, password, 70, QStringLiteral("Kenya")));
    QCOMPARE(rig.login().code, 0);  // the previous account
    // The settings change after the first login, so the previous profile was written with the
    // default key and only the login under test meets the new one. ServiceRoot has to be in the
    // text as well, or the program would not find the emulator on rig.port.
    if (!profileKey.isEmpty()) {
        rig.writeFile(QStringLiteral("tarnwick.ini"),
                      QStringLiteral("[General]\nServiceRoot=http://127.0.0.1:%1\nProfileKey=%2\n")
                          .arg(rig.port)
                          .arg(profileKey)
                          .toUtf8());
    }
    // The file has to go first, because mkdir fails while something of that name exists.
    if (profileIsAFolder) {
        QVERIFY(QFile::remove(rig.file(UserProfile::fileName())));
        QVERIFY(QDir(rig.dir.path()).mkdir(UserProfile::fileName()));
    }
    const Result r = rig.run(
        {QStringLiteral("login"), QStringLiteral("--email"), email, QStringLiteral("--password-stdin")},
        password.toUtf8() + "\n");
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(told), qPrintable(r.err));
    QCOMPARE(r.out.contains(QStringLiteral("Logged in as")), loggedIn);
    QVERIFY(!r.err.contains(password) && !r.out.contains(password));
    if (loggedIn) {
        QVERIFY(!QFile::exists(rig.file(UserProfile::fileName())));
        // The next command does not act as the previous account.
        QVERIFY(rig.run({QStringLiteral("credit")}).code != 0);
    }
}

// Runs without a login, so the batches are worked out from the command line alone. 120 numbers in
// batches of 50 make 50, 50 and 20: the third batch starts at entry 100, and there must be no
// fourth. No request may reach the service and no sent log may appear.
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
    // The login made requests of its own. Clearing them lets the list be compared with an empty
    // one after the send.
    rig.requests.clear();
    const Result r =
        rig.run({QStringLiteral("send"), QStringLiteral("--to"), numberList(3), QStringLiteral("--text"),
                 QStringLiteral("Hello"), QStringLiteral("--code"), QStringLiteral("1")});
    // The program is started through QProcess, so its standard input is no terminal and there is
    // nobody to ask for a confirmation. It has to stop with a usage error that names --yes. The
    // journal must not exist afterwards, since a run begun there would be offered for a resume.
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("--yes")));
    QCOMPARE(rig.requests, QStringList());
    QVERIFY(!QFile::exists(rig.file(QStringLiteral("sendJournal.sqlite"))));
}

// Five numbers fit in one batch, so each send that goes through adds exactly 1 to rig.sends(). The
// count goes 1, stays at 1 when the repeat is refused, and reaches 2 with --allow-repeat, which
// shows the refusal came before anything was sent.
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

// The three signals have to end in the same orderly stop. Without a handler of its own the program
// would die at once from any of them and leave the batch on its way in doubt.
void TestCli::ctrlCKeepsTheUnsentNumbersForResume_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("kill") << int(SIGTERM);
    QTest::newRow("the terminal went away") << int(SIGHUP);
}

// Each of them lets the batch on its way end, so nothing is left in doubt.
void TestCli::ctrlCKeepsTheUnsentNumbersForResume() {
    QFETCH(int, signal);
    GatewayOptions options;
    // The delay is what makes the test possible: without it all 10 batches could be through before
    // the signal arrives. The 2000 credits cover 500 numbers, so the stop cannot come from an
    // empty account.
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
    // Waits for the third batch to reach the service, so that the signal falls in the middle of
    // the run: some batches are done and about seven are still to come. qWaitFor goes on handling
    // events while it polls the count, which a blocking wait would not.
    QVERIFY(QTest::qWaitFor([&] { return rig.sends() >= 3; }, 30000));
    ::kill(pid_t(process->processId()), signal);
    const Result stopped = CliRig::finish(*process);
    QCOMPARE(stopped.code, 3);
    QVERIFY(stopped.err.contains(QStringLiteral("send --resume")));
    const int sentBeforeStop = rig.sends();
    // If all 10 batches had gone out, the signal came too late and the checks on the unsent
    // numbers would have nothing to look at.
    QVERIFY(sentBeforeStop < 10);

    // What the service stored is in the sent log; the rest waits in the journal.
    QHash<QString, int> stored = storedTimes(*rig.gateway);
    {
        // The inner block ends this journal's life before the next command opens the same
        // database. What it reads has to agree with the service: with 4 batches stored that is 200
        // accepted, 0 in doubt and 300 not sent.
        SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
        QVERIFY(journal.open());
        const QList<SendJournal::Run> open = journal.runs(true);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().accepted, stored.size());
        QCOMPARE(open.first().unknown, 0);
        QCOMPARE(open.first().notSent(), 500 - stored.size());
        // unsentNumbers gives one string with commas between the numbers. As a set it can be held
        // against the numbers the service stored.
        const QStringList unsentList = journal.unsentNumbers(open.first().id).split(QLatin1Char(','));
        const QSet<QString> unsent(unsentList.begin(), unsentList.end());
        for (const QString &n : all) {
            // Comparing the two answers with != asks for exactly one of them to be true. A number
            // that is both stored and unsent would get the text twice from a resume, and one that
            // is neither would be lost without a word.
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
    // The size shows that no number was lost between the two runs, and the loop that none was sent
    // twice. Either check alone would let the other mistake through.
    QCOMPARE(stored.size(), 500);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QCOMPARE(it.value(), 1);
    }
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    // Asked with true, the journal lists the runs that are still open. After the resume there must
    // be none, or the next --resume would find the same run again.
    QCOMPARE(journal.runs(true).size(), 0);
}

// Two terminals resume the same unfinished run at the same moment: one of them
// takes it, the other says who holds it, and no number reaches the service twice.
void TestCli::twoResumesAtOnceSendTheRunOnce() {
    // 400 numbers are 8 batches. The first program is stopped after at least two of them, so the
    // two resumes have several delayed batches left to compete for, which gives them time to
    // overlap.
    GatewayOptions options;
    options.delayMs = 100;
    CliRig rig(options, 2000);
    QCOMPARE(rig.login().code, 0);
    const auto first = rig.start({QStringLiteral("send"), QStringLiteral("--to"), numberList(400),
                                  QStringLiteral("--text"), QStringLiteral("Hello"), QStringLiteral("--code"),
                                  QStringLiteral("1"), QStringLiteral("--yes")});
    QVERIFY(QTest::qWaitFor([&] { return rig.sends() >= 2; }, 30000));
    ::kill(pid_t(first->processId()), SIGINT);
    QCOMPARE(CliRig::finish(*first).code, 3);
    const int storedBefore = int(rig.gateway->messages(kEmail).size());
    // Something has to be left over, or both resumes would find nothing to do and the contest
    // would not take place.
    QVERIFY(storedBefore < 400);

    const QStringList resume = {QStringLiteral("send"), QStringLiteral("--resume"), QStringLiteral("--yes")};
    // Both are started before either is waited for. Finishing the first before starting the second
    // would test two resumes in a row, where the second finds no open run.
    const auto a = rig.start(resume);
    const auto b = rig.start(resume);
    const Result ra = CliRig::finish(*a);
    const Result rb = CliRig::finish(*b);
    // Exactly one of them sent the run.
    QVERIFY2((ra.code == 0) != (rb.code == 0), qPrintable(ra.err + QLatin1Char('\n') + rb.err));
    // The check before this shows that exactly one status is 0, so the other result is the loser,
    // whichever it is. It has to end with 3, the status of a run left unfinished, and say which
    // process holds the run, since the user has nothing to correct on the command line.
    const Result &loser = ra.code == 0 ? rb : ra;
    QVERIFY2(loser.code == 3, qPrintable(loser.err));
    QVERIFY2(loser.err.contains(QStringLiteral("is being sent by another Tarnwick program (process")),
             qPrintable(loser.err));

    // Were both programs to send the rest, the size would still be 400 but the numbers sent twice
    // would have the value 2. The message names such a number.
    const QHash<QString, int> stored = storedTimes(*rig.gateway);
    QCOMPARE(stored.size(), 400);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
    }
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    QCOMPARE(journal.runs(true).size(), 0);
}

// A value that is missing or no array gives an empty list, so an absent key reads as "no entries".
// An element that is no JSON string becomes an empty text, which makes a phone number written as a
// JSON number fail the comparison.
QStringList jsonTexts(const QJsonValue &value) {
    QStringList texts;
    for (const QJsonValue &v : value.toArray()) {
        texts.append(v.toString());
    }
    return texts;
}

// Each row is one import command and what it has to find. The column said has two uses: on success
// it is the expected heading, empty when there is none, and on failure it is a part of the error
// message.
void TestCli::importReadsEveryRowOfTheRangeAsData_data() {
    QTest::addColumn<QString>("workbook");  // a file of the corpus, or empty for the csv below
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("repeats");
    QTest::addColumn<int>("skippedCount");
    QTest::addColumn<QString>("said");  // JSON: the heading; on failure: part of the message

    // The last seven digits of the first number are the number in inside. An exact comparison
    // takes the two for different numbers and a search for contained text takes them for one,
    // which is the difference several rows turn on.
    const QString a = QStringLiteral("17387654321");
    const QString b = QStringLiteral("12061234567");
    const QString inside = QStringLiteral("7654321");
    // The CSV rows ask for their single sheet as Sheet1. Other tests here open a CSV file under
    // its base name, such as three for three.csv, and that works as well.
    const QStringList sheet1 = {QStringLiteral("--sheet"), QStringLiteral("Sheet1"),
                                QStringLiteral("--column"), QStringLiteral("A")};
    const QStringList numbersSheet = {QStringLiteral("--sheet"), QStringLiteral("Numbers"),
                                      QStringLiteral("--column"), QStringLiteral("B")};
    // Writes the --rows option from a range text. "1:2" has both ends, "3:" runs on to the end of
    // the column, and "3:1" and "0:3" are the ones that have to be refused.
    const auto rows = [](const char *range) {
        return QStringList{QStringLiteral("--rows"), QLatin1String(range)};
    };
    const QByteArray headed = "Mobile\n17387654321\n12061234567\n";

    QTest::newRow("the first row of the range is data like every other")
        << QString() << QByteArray("17387654321\n12061234567\n") << sheet1 + rows("1:2") << 0
        << QStringList{a, b} << QStringList() << 0 << QString();
    // The range covers three rows: the first becomes the heading and the other two the numbers.
    // The heading must not be counted as a row left out, while the next case, the same file
    // without --heading, counts it as one.
    QTest::newRow("with --heading the first row is the heading and is not counted")
        << QString() << headed << sheet1 + rows("1:3") + QStringList{QStringLiteral("--heading")} << 0
        << QStringList{a, b} << QStringList() << 0 << QStringLiteral("Mobile");
    QTest::newRow("without --heading a heading word is a row left out as not a number")
        << QString() << headed << sheet1 + rows("1:3") << 0 << QStringList{a, b} << QStringList() << 1
        << QString();
    QTest::newRow("only an exact repeat is a repeat: a number inside an earlier one is new")
        << QString() << QByteArray("17387654321\n7654321\n17387654321\n") << sheet1 << 0
        << QStringList{a, inside} << QStringList{a} << 0 << QString();
    // Ten cells, of which six are new and four are repeats. Compared as numbers, 0712345678,
    // 712345678 and +712345678 would fall together, and the number of 22 digits does not fit in 64
    // bits. Only a comparison as text keeps them apart.
    QTest::newRow("an exact repeat is the same text: a leading zero, a \"+\" or one digit more is new")
        << QString()
        << QByteArray(
               "0712345678\n712345678\n+712345678\n0712345678\n+712345678\n"
               "1234567890123456789012\n1234567890123456789012\n123456789012345678\n"
               "123456789012345678\n1234567890123456789\n")
        << sheet1 << 0
        << QStringList{QStringLiteral("0712345678"),         QStringLiteral("712345678"),
                       QStringLiteral("+712345678"),         QStringLiteral("1234567890123456789012"),
                       QStringLiteral("123456789012345678"), QStringLiteral("1234567890123456789")}
        << QStringList{QStringLiteral("0712345678"), QStringLiteral("+712345678"),
                       QStringLiteral("1234567890123456789012"), QStringLiteral("123456789012345678")}
        << 0 << QString();
    // The second cell is contained in the first and the third equals it, so both are repeats and
    // one number is left. The repeats are listed in the order of their rows.
    QTest::newRow("with --containment a number inside an earlier one is a repeat, as in the window")
        << QString() << QByteArray("17387654321\n7654321\n17387654321\n")
        << sheet1 + QStringList{QStringLiteral("--containment")} << 0 << QStringList{a}
        << QStringList{inside, a} << 0 << QString();
    // Rows 1 and 2 lie before the range, so x and y are not reported as left out. The empty row 4
    // is passed over without being counted either, and so skippedCount stays 0.
    QTest::newRow("FIRST: runs on to the column's last cell")
        << QString() << QByteArray("x\ny\n17387654321\n\n12061234567\n") << sheet1 + rows("3:") << 0
        << QStringList{a, b} << QStringList() << 0 << QString();
    // 40000 rows go past 32767, the largest signed 16-bit number, so a row counter of that width
    // would stop or turn negative here. The numbers count up from 254700000000, which makes each
    // of them different and leaves no repeats.
    QByteArray many;
    QStringList manyNumbers;
    for (int i = 0; i < 40000; ++i) {
        manyNumbers.append(QString::number(254700000000LL + i));
        many += manyNumbers.last().toLatin1() + "\r\n";
    }
    QTest::newRow("without --rows the whole column is read, past row 32767")
        << QString() << many << sheet1 << 0 << manyNumbers << QStringList() << 0 << QString();
    // The same sheet saved in three formats. With "1:" each reader has to find the end of the
    // column by itself and come to the same result: one number and one cell left out.
    for (const char *file : {"libreoffice.xlsx", "gnumeric.ods", "gnumeric.xls"}) {
        QTest::addRow("an open range ends where the column does in %s", file)
            << QString::fromLatin1(file) << QByteArray() << numbersSheet + rows("1:") << 0
            << QStringList{QStringLiteral("447700900123")} << QStringList() << 1 << QString();
    }
    // The range has no end, so the reader runs on to row 14 and meets an error value there. That
    // ends the import with 4 and no output, instead of a list that stops or skips without saying
    // so.
    QTest::newRow("an error cell on the way to the end names its row")
        << QStringLiteral("libreoffice.xlsx") << QByteArray()
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("Phones"), QStringLiteral("--column"),
                       QStringLiteral("B"),       QStringLiteral("--rows"), QStringLiteral("2:")}
        << 4 << QStringList() << QStringList() << 0 << QStringLiteral("row 14 holds the error value #DIV/0!");
    QTest::newRow("a CSV file needs no --sheet: it has one")
        << QString() << QByteArray("17387654321\n12061234567\n")
        << QStringList{QStringLiteral("--column"), "A"} << 0 << QStringList{a, b} << QStringList() << 0
        << QString();
    QTest::newRow("a workbook of one sheet needs no --sheet")
        << QStringLiteral("gnumeric-biff5.xls") << QByteArray()
        << QStringList{QStringLiteral("--column"), "B"} << 0
        << QStringList{a, b, QStringLiteral("447700900123")} << QStringList() << 1 << QString();
    // The workbook can be read and only the choice of sheet is missing, so this is a usage error
    // with status 1. The damaged workbook in the next case ends with 4, although it has no --sheet
    // either.
    QTest::newRow("a workbook of several sheets needs --sheet, and says which it has")
        << QStringLiteral("libreoffice.xlsx") << QByteArray() << QStringList{QStringLiteral("--column"), "B"}
        << 1 << QStringList() << QStringList() << 0
        << QStringLiteral("2 sheets (Phones, Numbers): name one with --sheet");
    QTest::newRow("a workbook that cannot be read without --sheet gives its reason")
        << QStringLiteral("hostile/truncated.xlsx") << QByteArray()
        << QStringList{QStringLiteral("--column"), "B"} << 4 << QStringList() << QStringList() << 0
        << QStringLiteral("Reason: the workbook is damaged");
    QTest::newRow("a last row before the first is a usage error")
        << QString() << headed << sheet1 + rows("3:1") << 1 << QStringList() << QStringList() << 0
        << QStringLiteral("before the first");
    QTest::newRow("row 0 is a usage error")
        << QString() << headed << sheet1 + rows("0:3") << 1 << QStringList() << QStringList() << 0
        << QStringLiteral("--rows");
}

void TestCli::importReadsEveryRowOfTheRangeAsData() {
    QFETCH(QString, workbook);
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, repeats);
    QFETCH(int, skippedCount);
    QFETCH(QString, said);
    CliRig rig;
    // The corpus folder is compiled in through TARNWICK_CORPUS. An empty workbook name means the
    // row brings its own CSV text, and the path is then replaced by that of a file in the rig's
    // folder.
    QString path = QStringLiteral(TARNWICK_CORPUS "/") + workbook;
    if (workbook.isEmpty()) {
        rig.writeFile(QStringLiteral("list.csv"), csv);
        path = rig.file(QStringLiteral("list.csv"));
    }
    const Result r = rig.run(QStringList{QStringLiteral("import"), path} + options +
                             QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.code, code);
    // On failure standard output has to be empty, so that a script which pipes the numbers on
    // cannot take a part of the list for the whole. There is no JSON to look at after that.
    if (code != 0) {
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        return;
    }
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(jsonTexts(o.value(QStringLiteral("numbers"))), numbers);
    QCOMPARE(jsonTexts(o.value(QStringLiteral("repeats"))), repeats);
    QCOMPARE(o.value(QStringLiteral("count")).toInt(), int(numbers.size()));
    QCOMPARE(o.value(QStringLiteral("repeatCount")).toInt(), int(repeats.size()));
    QCOMPARE(o.value(QStringLiteral("skippedCount")).toInt(), skippedCount);
    // A missing heading and an empty one both read as an empty text here, and that equals said for
    // the rows without one. The line below therefore checks that the key itself is there exactly
    // when --heading was given.
    QCOMPARE(o.value(QStringLiteral("heading")).toString(), said);
    QCOMPARE(o.contains(QStringLiteral("heading")), options.contains(QStringLiteral("--heading")));
    // The plain list is the same numbers, one a line, and tells on stderr what the
    // JSON tells besides: the rows left out and the repeats removed.
    const Result list = rig.run(QStringList{QStringLiteral("import"), path} + options);
    // Each number ends with a newline, the last one too. An empty list has to print nothing, not a
    // single empty line.
    QCOMPARE(list.out, numbers.isEmpty() ? QString() : numbers.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The wording has a singular and a plural. With skippedCount 0 the text looked for is "0 rows
    // left out", and the comparison then demands that it is not there.
    QCOMPARE(list.err.contains(skippedCount == 1
                                   ? QStringLiteral("1 row left out, not a number: row ")
                                   : QStringLiteral("%1 rows left out, not numbers: row ").arg(skippedCount)),
             skippedCount > 0);
    // Builds the whole expected sentence with its repeats in order, for example "2 repeats
    // removed: 7654321, 17387654321" for the case with --containment.
    const QString removed =
        (repeats.size() == 1 ? QStringLiteral("1 repeat removed: ")
                             : QStringLiteral("%1 repeats removed: ").arg(repeats.size())) +
        repeats.join(QStringLiteral(", "));
    QCOMPARE(list.err.contains(removed), !repeats.isEmpty());
    // With nothing left out and nothing removed, standard error has to stay quite empty. This also
    // catches any other message the two checks above do not look for.
    QCOMPARE(list.err.isEmpty(), skippedCount == 0 && repeats.isEmpty());
}

// The inputs mix line ends, a comma and a semicolon, and each of them has to part the numbers.
// Whatever was used going in, the output has one number a line, ended by a plain newline.
void TestCli::dedupeRemovesTheRepeats_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("told");
    QTest::newRow("an exact repeat goes and the first stays in its place")
        << QByteArray("254700000001\n254700000002\r\n254700000001\n") << QStringList()
        << QStringLiteral("254700000001\n254700000002\n")
        << QStringLiteral("1 duplicate phone removed: 254700000001");
    QTest::newRow("a number inside another is no repeat")
        << QByteArray("7654321,17387654321") << QStringList() << QStringLiteral("7654321\n17387654321\n")
        << QStringLiteral("No duplicate phones found");
    // Each number is checked against those that come after it, so of two equal ones the first goes
    // and the order changes: 1, 2, 1 becomes 2, 1. Without the option the first stays and the
    // result is 1, 2.
    QTest::newRow("with --containment the window's check keeps the last")
        << QByteArray("254700000001\n254700000002\r\n254700000001\n")
        << QStringList{QStringLiteral("--containment")} << QStringLiteral("254700000002\n254700000001\n")
        << QStringLiteral("1 duplicate phone removed: 254700000001");
    QTest::newRow("with --containment a number inside a later one goes")
        << QByteArray("7654321;17387654321") << QStringList{QStringLiteral("--containment")}
        << QStringLiteral("17387654321\n") << QStringLiteral("1 duplicate phone removed: 7654321");
}

void TestCli::dedupeRemovesTheRepeats() {
    QFETCH(QByteArray, input);
    QFETCH(QStringList, options);
    QFETCH(QString, kept);
    QFETCH(QString, told);
    CliRig rig;
    // The dash makes the program read the numbers from standard input. The kept ones are compared
    // exactly with standard output, and the report of what was removed has to be on standard
    // error, so the command can stand in a pipe.
    const Result r = rig.run(QStringList{QStringLiteral("dedupe"), QStringLiteral("-")} + options, input);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, kept);
    QVERIFY2(r.err.contains(told), qPrintable(r.err));
}

// The run starts with one number accepted, one in doubt and one pending. Found in the log, the one
// in doubt counts as accepted and makes 2. Not found, it counts as refused, and a resume may send
// it again. Let go, it stays unknown and the run is closed.
void TestCli::aRunInDoubtIsShownAndSettled_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("refused");
    QTest::addColumn<bool>("finished");
    QTest::newRow("found in the delivered log") << QStringLiteral("--delivered") << 2 << 0 << false;
    QTest::newRow("not in the delivered log: sent again by a resume")
        << QStringLiteral("--not-delivered") << 1 << 1 << false;
    QTest::newRow("let go") << QStringLiteral("--clear") << 1 << 0 << true;
}

// A run a program left with a number accepted, one in doubt and one never sent:
// journal show lists them by outcome, and settle records what the user found.
void TestCli::aRunInDoubtIsShownAndSettled() {
    QFETCH(QString, how);
    QFETCH(int, accepted);
    QFETCH(int, refused);
    QFETCH(bool, finished);
    CliRig rig;
    qint64 id = 0;
    {
        SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
        journal.setOwnPid(1);  // a program that has ended
        // Each string is one batch and batches are numbered from 1 in this order, so the two calls
        // after this settle the first and second number and leave the third pending. No login is
        // made, because neither journal command needs the service.
        id = *journal.beginRun(
            QDateTime::currentDateTime(), kEmail, QStringLiteral("Hello"), false,
            QStringLiteral("Kenya +254"),
            {QStringLiteral("254700000001"), QStringLiteral("254700000002"), QStringLiteral("254700000003")});
        QVERIFY(journal.setBatchState(id, 1, SendJournal::State::Accepted));
        QVERIFY(journal.setBatchState(id, 2, SendJournal::State::Unknown));
    }
    const QString run = QString::number(id);
    const Result shown = rig.run({QStringLiteral("journal"), QStringLiteral("show"), run,
                                  QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(shown.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    QCOMPARE(o.value(QStringLiteral("accepted")).toArray(), QJsonArray{QStringLiteral("254700000001")});
    QCOMPARE(o.value(QStringLiteral("unknown")).toArray(), QJsonArray{QStringLiteral("254700000002")});
    QCOMPARE(o.value(QStringLiteral("pending")).toArray(), QJsonArray{QStringLiteral("254700000003")});
    const Result text = rig.run({QStringLiteral("journal"), QStringLiteral("show"), run});
    QVERIFY2(text.out.contains(QStringLiteral("may have been delivered (1): 254700000002")),
             qPrintable(text.out));

    // Settling without saying how has to be refused. If it had changed the run, the real settle
    // below would start from another state and the counts at the end would differ.
    QCOMPARE(rig.run({QStringLiteral("journal"), QStringLiteral("settle"), run}).code,
             1);  // how, it must say
    const Result settled = rig.run({QStringLiteral("journal"), QStringLiteral("settle"), run, how});
    QVERIFY2(settled.code == 0, qPrintable(settled.err));
    // Opened anew, since the change was made by another process. Reading is enough here.
    SendJournal after(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(after.openForReading());
    const SendJournal::Run r = *after.run(id);
    QCOMPARE(r.accepted, accepted);
    QCOMPARE(r.refused, refused);
    // Only --clear leaves the number among the unknown ones, and only --clear closes the run. The
    // other two answers take it out of doubt and leave the run open, because the third number has
    // still not been sent.
    QCOMPARE(r.unknown, finished ? 1 : 0);
    QCOMPARE(r.closed, finished);
    QVERIFY(rig.requests.isEmpty());  // nothing went out
}

// The id of the run and the folder of the rig are not known while the table is filled. The words
// RUN, FILE and MISSING are therefore swapped for the real values in the test, and any other
// argument is passed on as it is.
void TestCli::aRunIsExportedAsCsv_data() {
    QTest::addColumn<QStringList>("args");  // after "journal export"; "RUN" stands for the run's id
    QTest::addColumn<QString>("file");      // the file written; empty: none
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");  // on standard error
    QTest::newRow("to standard output") << QStringList{QStringLiteral("RUN")} << QString() << 0 << QString();
    QTest::newRow("to standard output, named -")
        << QStringList{QStringLiteral("RUN"), QStringLiteral("-")} << QString() << 0 << QString();
    QTest::newRow("to a file, replacing what it held")
        << QStringList{QStringLiteral("RUN"), QStringLiteral("FILE")} << QStringLiteral("there.csv") << 0
        << QString();
    // The journal has just been made and holds one run, so 99 is the id of none.
    QTest::newRow("a run the journal does not hold")
        << QStringList{QStringLiteral("99")} << QString() << 1 << QStringLiteral("there is no send 99");
    // The folder is not created, so the file cannot be opened. That is status 5, as for a profile
    // that cannot be saved, and not the usage error 1 of the cases around it. The message has to
    // hold a part of the path.
    QTest::newRow("a file in a folder that is not there")
        << QStringList{QStringLiteral("RUN"), QStringLiteral("MISSING")} << QString() << 5
        << QStringLiteral("missing");
    QTest::newRow("two files") << QStringList{QStringLiteral("RUN"), QStringLiteral("a.csv"),
                                              QStringLiteral("b.csv")}
                               << QString() << 1 << QStringLiteral("export RUN [FILE]");
}

// A run with a number of every outcome and one left out: journal export writes the
// CSV the window's Sends window writes, on standard output or into a file.
void TestCli::aRunIsExportedAsCsv() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(int, code);
    QFETCH(QString, says);
    CliRig rig;
    qint64 id = 0;
    {
        SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
        journal.setOwnPid(1);  // a program that has ended
        // The first string holds two numbers, so batch 1 has two lines in the CSV. The list at the
        // end gives the number that was left out of the run and so belongs to no batch. Batch 4
        // gets no state below and stays pending.
        id = *journal.beginRun(QDateTime::currentDateTime(), kEmail, QStringLiteral("Hello"), false,
                               QStringLiteral("Kenya +254"),
                               {QStringLiteral("254700000011,254700000012"), QStringLiteral("254700000013"),
                                QStringLiteral("254700000014"), QStringLiteral("254700000015")},
                               QString(), {}, {}, {QStringLiteral("254799999999")});
        QVERIFY(journal.setBatchState(id, 1, SendJournal::State::Accepted));
        QVERIFY(journal.setBatchState(id, 2, SendJournal::State::Refused));
        QVERIFY(journal.setBatchState(id, 3, SendJournal::State::Unknown));
    }
    // The lines follow the batches and end with the number left out, whose batch field is empty,
    // hence the comma at its end. Lines end in CRLF, and the comparison is made byte by byte.
    const QByteArray csv =
        "number,outcome,batch\r\n"
        "254700000011,accepted,1\r\n"
        "254700000012,accepted,1\r\n"
        "254700000013,refused,2\r\n"
        "254700000014,unknown,3\r\n"
        "254700000015,pending,4\r\n"
        "254799999999,excluded,\r\n";
    // The older file has 20 times 39 bytes, 780 in all, and the new one 168. If the export wrote
    // over the start without cutting the file, the rest of the old text would be left behind the
    // CSV and the comparison would fail.
    rig.writeFile(QStringLiteral("there.csv"),
                  QByteArray("an older file, longer than the new one\n").repeated(20));
    QStringList command{QStringLiteral("journal"), QStringLiteral("export")};
    for (const QString &arg : args) {
        command.append(arg == QLatin1String("RUN")       ? QString::number(id)
                       : arg == QLatin1String("FILE")    ? rig.file(file)
                       : arg == QLatin1String("MISSING") ? rig.file(QStringLiteral("missing/run.csv"))
                                                         : arg);
    }
    const auto process = rig.start(command);
    const Result r = CliRig::finish(*process);
    QCOMPARE(r.code, code);
    if (code != 0) {
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        return;
    }
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // Without a file, or with a dash, the CSV is the whole of standard output. With a file,
    // standard output has to stay empty, so the result is in one place.
    if (file.isEmpty()) {
        QCOMPARE(r.out.toUtf8(), csv);
    } else {
        QVERIFY(r.out.isEmpty());
        QCOMPARE(rig.readFile(file), csv);
    }
    QVERIFY(rig.requests.isEmpty());  // nothing went out
}

// What counts is whether the service gave an answer about the login. A reply that begins with a
// minus sign or a 404 is one, so it ends with 2 after a single request. A 500, a 503 or no
// connection says nothing about the password and ends with 7.
void TestCli::anOutageIsNoRefusal_data() {
    QTest::addColumn<int>("status");  // the service's answer to a login; 0: nothing listens
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("tries");
    QTest::newRow("a wrong password is a refusal, asked once")
        << 200 << QByteArray("-Wrong password") << 2 << 1;
    QTest::newRow("a 404 is the service's answer, asked once") << 404 << QByteArray() << 2 << 1;
    QTest::newRow("a 503 is an outage, asked three times") << 503 << QByteArray() << 7 << 3;
    QTest::newRow("a 500 is an outage, asked three times") << 500 << QByteArray("error") << 7 << 3;
    // No stub gets this login, because the program is sent to a port nobody listens on. That is
    // why tries is 0 here although the program may well have tried more than once.
    QTest::newRow("nothing listening is an outage") << 0 << QByteArray() << 7 << 0;
}

// A script can tell a wrong login from a service that could not be reached; the
// login, which changes nothing on the service, is tried again before giving up.
void TestCli::anOutageIsNoRefusal() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(int, tries);
    CliRig rig;
    StubHttpServer service;
    QVERIFY(service.start());
    // Each request gets the same reply, so a repeated login cannot succeed by luck, and the number
    // of targets the stub has noted at the end is the number of tries.
    service.handler = [&](const QByteArray &) { return StubHttpServer::Reply{status, body}; };
    QString root = service.root();
    if (status == 0) {
        // Listening for a moment lets the system pick a free port. The server is destroyed at the
        // end of the block, so the port is closed again by the time the program connects and the
        // connection is refused at once.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        root = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    }
    rig.writeFile(QStringLiteral("tarnwick.ini"),
                  QStringLiteral("[General]\nServiceRoot=%1\nTransferTimeoutMs=5000\n").arg(root).toUtf8());
    const Result r = rig.login();
    QVERIFY2(r.code == code, qPrintable(r.err));
    // The words may differ with the cause, but one of the two has to be there, so that the user
    // knows which step went wrong.
    QVERIFY2(
        r.err.contains(QStringLiteral("login failed")) || r.err.contains(QStringLiteral("login refused")),
        qPrintable(r.err));
    QCOMPARE(int(service.targets.size()), tries);
}

// Each row says which plugins lie beside the program and what it can still do with them. Where err
// is empty nothing is asked of standard error: the import, for one, reports there that its first
// row is no number.
void TestCli::aMissingPartIsNamedBeforeAnythingGoesOut_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("plugins");  // copied beside the program
    QTest::addColumn<bool>("emptyCurl");       // an empty libcurl.so.4 first on the library path
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Both plugins are there in the case with the empty libcurl, so the only thing wrong is the
    // library the transfers need, and the message has to name that and not a plugin.
    const QStringList all{QStringLiteral("tarnwick-transfers.so"), QStringLiteral("tarnwick-phoneplans.so")};
    const QStringList credit{QStringLiteral("credit")};
    QTest::newRow("an import needs no plugin")
        << QStringList{QStringLiteral("import"), QStringLiteral("three.csv"), QStringLiteral("--sheet"),
                       QStringLiteral("three"),  QStringLiteral("--column"),  QStringLiteral("A")}
        << QByteArray() << QStringList() << false << 0 << QStringLiteral("17387654321\n12061234567\n")
        << QString();
    QTest::newRow("nor does a dedupe")
        << QStringList{QStringLiteral("dedupe"), QStringLiteral("-")}
        << QByteArray("17387654321\n17387654321\n") << QStringList() << false << 0
        << QStringLiteral("17387654321\n") << QStringLiteral("1 duplicate phone removed");
    QTest::newRow("without the transfers' plugin the credit names the file looked for")
        << credit << QByteArray() << QStringList() << false << 6 << QString()
        << QStringLiteral("tarnwick-transfers.so is missing");
    QTest::newRow("an empty libcurl is named, and nothing hangs")
        << credit << QByteArray() << all << true << 6 << QString() << QStringLiteral("libcurl.so.4");
    // The dry run sends nothing, but it still has to turn the number into its international form,
    // and that takes the numbering plans. The transfers' plugin is in place, so it cannot be the
    // one reported.
    QTest::newRow("without the numbering plans a dry run names the file looked for")
        << QStringList{QStringLiteral("send"),   QStringLiteral("--to"),     QStringLiteral("254712345678"),
                       QStringLiteral("--text"), QStringLiteral("Hi"),       QStringLiteral("--code"),
                       QStringLiteral("254"),    QStringLiteral("--dry-run")}
        << QByteArray() << QStringList{QStringLiteral("tarnwick-transfers.so")} << false << 6 << QString()
        << QStringLiteral("tarnwick-phoneplans.so is missing");
}

// The program in a folder of its own, with some of its plugins or none: import and
// dedupe open none; a command that needs one that is missing or cannot be loaded
// ends at once with status 6, naming the file, before anything goes out.
void TestCli::aMissingPartIsNamedBeforeAnythingGoesOut() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, plugins);
    QFETCH(bool, emptyCurl);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir alone;
    const QString program = alone.filePath(QStringLiteral("tarnwick-cli"));
    // QFile::copy keeps the permissions, so the copy can be run. In a folder of its own the
    // program does not find the plugins of the build folder beside it, which is what takes them
    // away.
    QVERIFY(QFile::copy(QStringLiteral(TARNWICK_CLI), program));
    const QString built = QFileInfo(QStringLiteral(TARNWICK_CLI)).absolutePath();
    for (const QString &plugin : plugins) {
        QVERIFY(QFile::copy(QDir(built).filePath(plugin), alone.filePath(plugin)));
    }
    {
        // The block closes the file, and so writes it out, before the program is started.
        QFile csv(alone.filePath(QStringLiteral("three.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Mobile\r\n17387654321\r\n12061234567\r\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The loader looks in LD_LIBRARY_PATH before the system's folders, so it meets this file of no
    // bytes first and cannot load it. The variable is set in the child's environment alone and
    // does not touch the test program or the tests after it.
    if (emptyCurl) {
        const QString lib = alone.filePath(QStringLiteral("lib"));
        QVERIFY(QDir(alone.path()).mkdir(QStringLiteral("lib")));
        QFile empty(QDir(lib).filePath(QStringLiteral("libcurl.so.4")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), lib);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(alone.path());
    // The working folder is the same one, so the table can name three.csv without a path. --folder
    // is added to every command and keeps the program away from the settings and profile of
    // whoever runs the tests.
    process.start(program, args + QStringList{QStringLiteral("--folder"), alone.path()});
    QVERIFY(process.waitForStarted());
    process.write(input);
    // Closing the channel gives the program the end of its input. A dedupe that reads from the
    // dash would otherwise wait for more and run into the time limit.
    process.closeWriteChannel();
    // A program that hangs while it loads a part fails here after a minute, instead of holding up
    // the whole test run.
    QVERIFY(process.waitForFinished(60000));
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), code);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    QVERIFY2(stderrText.contains(err), qPrintable(stderrText));
}

// One row for each way a command can end, with the account's credit and the share of lost answers
// as the two things that vary on the service's side. The usage errors come with a login in place
// where they can, so the missing login is not what stops them.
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
    // The first three arguments are the command, --to and the numbers, so the text and the country
    // are both missing.
    QTest::newRow("a send without a text is a usage error") << 0.0 << 500 << true << send.mid(0, 3) << 1;
    QTest::newRow("a send before any login is a usage error") << 0.0 << 500 << false << send << 1;
    // The first five arguments run up to the text. This leaves out --code, so the unknown name is
    // the only country given.
    QTest::newRow("an unknown country is a usage error")
        << 0.0 << 500 << true
        << QStringList{send.mid(0, 5) + QStringList{QStringLiteral("--country"), QStringLiteral("Atlantis"),
                                                    QStringLiteral("--yes")}}
        << 1;
    // 60 numbers cost 60 credits and the account has 20. The send is refused with 2, like a wrong
    // login, for it is an answer and not a failure to get one.
    QTest::newRow("fewer credits than numbers is refused") << 0.0 << 20 << true << send << 2;
    // The service stored every batch and its answers were lost: the credit count
    // shows each batch carried out, so none is left in doubt.
    QTest::newRow("every batch whose answer was lost is confirmed by the credit count")
        << 1.0 << 500 << true << send << 0;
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
    // Each failure has to say something on standard error, and no message may hold the password,
    // whatever went wrong.
    if (code != 0) {
        QCOMPARE(r.err.count(QLatin1Char('\n')) >= 1, true);
        QVERIFY(!r.err.contains(kPassword));
    }
}

// The help has to work on a bare folder, without a login and without a request to the service.
// Each page opens with the command's own name and explains the exit statuses.
void TestCli::everyCommandHasHelp() {
    CliRig rig;
    for (const QString &command :
         {QStringLiteral("login"), QStringLiteral("credit"), QStringLiteral("send"), QStringLiteral("import"),
          QStringLiteral("dedupe"), QStringLiteral("journal"), QStringLiteral("optout")}) {
        const Result r = rig.run({command, QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("NAME\n    tarnwick-cli ") + command), qPrintable(command));
        QVERIFY(r.out.contains(QStringLiteral("EXIT STATUS")));
    }
    // "help COMMAND" is the command's own help; "help" alone lists the commands.
    QCOMPARE(rig.run({QStringLiteral("help"), QStringLiteral("send")}).out,
             rig.run({QStringLiteral("send"), QStringLiteral("--help")}).out);
    // The two spellings have to give the same text, so they are compared with each other and their
    // wording is not fixed here.
    QCOMPARE(rig.run({QStringLiteral("help")}).out, rig.run({QStringLiteral("--help")}).out);
    const Result version = rig.run({QStringLiteral("--version")});
    QCOMPARE(version.code, 0);
    // Only the start of the version is compared, so the test holds for every release that begins
    // with 1.
    QVERIFY(version.out.startsWith(QStringLiteral("tarnwick-cli 1.")));
    QVERIFY(rig.requests.isEmpty());
}

void TestCli::resultsOnStandardOutputProgressOnStandardError() {
    CliRig rig;
    QCOMPARE(rig.login().code, 0);
    const Result r = rig.run({QStringLiteral("send"), QStringLiteral("--to"), numberList(120),
                              QStringLiteral("--text"), QStringLiteral("Hello"), QStringLiteral("--code"),
                              QStringLiteral("1"), QStringLiteral("--yes")});
    QCOMPARE(r.code, 0);
    // Standard output holds the result and nothing else.
    QCOMPARE(r.out, QStringLiteral("Credit left: 380\nSent: 120 of 120 phone numbers accepted\n"));
    // The progress log and the progress go to standard error.
    QVERIFY2(r.err.contains(QStringLiteral(" Total sending to 120 phone numbers\n")), qPrintable(r.err));
    // The third batch holds what is left after two of 50, which is 20 numbers. The last progress
    // line has to count all three batches.
    QVERIFY(r.err.contains(QStringLiteral(" The 3 sending for 20 phone numbers\n")));
    QVERIFY(r.err.contains(QStringLiteral("progress: 3/3 batches, 120 numbers accepted")));
}

// Each row gives a command with --format json, the keys its object has to have and, where there is
// one, a value to compare. The rows with loggedIn false show besides that those commands need no
// login.
void TestCli::jsonIsTheWholeStandardOutput_data() {
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("check");  // "key=value" the object holds
    const QString json = QStringLiteral("json");
    QTest::newRow("send") << true
                          << QStringList{QStringLiteral("send"),
                                         QStringLiteral("--to"),
                                         numberList(60),
                                         QStringLiteral("--text"),
                                         QStringLiteral("Hi"),
                                         QStringLiteral("--code"),
                                         QStringLiteral("1"),
                                         QStringLiteral("--yes"),
                                         QStringLiteral("--format"),
                                         json}
                          << QByteArray()
                          << QStringList{QStringLiteral("result"),    QStringLiteral("exitStatus"),
                                         QStringLiteral("run"),       QStringLiteral("total"),
                                         QStringLiteral("accepted"),  QStringLiteral("unknown"),
                                         QStringLiteral("creditLeft")}
                          << QStringLiteral("accepted=60");
    QTest::newRow("send --dry-run") << false
                                    << QStringList{QStringLiteral("send"),
                                                   QStringLiteral("--to"),
                                                   numberList(60),
                                                   QStringLiteral("--text"),
                                                   QStringLiteral("Hi"),
                                                   QStringLiteral("--country"),
                                                   QStringLiteral("us"),
                                                   QStringLiteral("--dry-run"),
                                                   QStringLiteral("--format"),
                                                   json}
                                    << QByteArray()
                                    << QStringList{QStringLiteral("dryRun"), QStringLiteral("country"),
                                                   QStringLiteral("requests"), QStringLiteral("notes")}
                                    << QStringLiteral("count=60");
    QTest::newRow("credit") << true << QStringList{QStringLiteral("credit"), QStringLiteral("--format"), json}
                            << QByteArray()
                            << QStringList{QStringLiteral("account"), QStringLiteral("credits")}
                            << QStringLiteral("credits=500");
    // The folder has no journal yet, so this is the answer for an empty one: still an object with
    // the key runs, so a script need not treat the first use as a special case.
    QTest::newRow("journal") << false
                             << QStringList{QStringLiteral("journal"), QStringLiteral("--format"), json}
                             << QByteArray() << QStringList{QStringLiteral("runs")} << QString();
    QTest::newRow("dedupe") << false
                            << QStringList{QStringLiteral("dedupe"), QStringLiteral("-"),
                                           QStringLiteral("--format"), json}
                            << QByteArray("254700000001\n254700000002\n254700000001\n")
                            << QStringList{QStringLiteral("numbers"), QStringLiteral("duplicates"),
                                           QStringLiteral("duplicateCount")}
                            << QStringLiteral("duplicateCount=1");
    QTest::newRow("import") << false
                            << QStringList{QStringLiteral("import"),   QStringLiteral(TARNWICK_SAMPLE),
                                           QStringLiteral("--sheet"),  QStringLiteral("Sheet1"),
                                           QStringLiteral("--column"), QStringLiteral("B"),
                                           QStringLiteral("--rows"),   QStringLiteral("2:9"),
                                           QStringLiteral("--format"), json}
                            << QByteArray()
                            << QStringList{QStringLiteral("numbers"), QStringLiteral("repeats"),
                                           QStringLiteral("count"), QStringLiteral("repeatCount")}
                            << QString();
}

void TestCli::jsonIsTheWholeStandardOutput() {
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, keys);
    QFETCH(QString, check);
    CliRig rig;
    if (loggedIn) {
        QCOMPARE(rig.login().code, 0);
    }
    const Result r = rig.run(args, input);
    QCOMPARE(r.code, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    // The whole of standard output is parsed at once. A note or a progress line before or after
    // the object is a parse error, so this finds stray output without looking for any special
    // text.
    QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), qPrintable(r.out));
    const QJsonObject o = doc.object();
    for (const QString &key : keys) {
        QVERIFY2(o.contains(key), qPrintable(key));
    }
    // Counts are JSON numbers in every command.
    for (const QString &count : {QStringLiteral("creditLeft"), QStringLiteral("credits"),
                                 QStringLiteral("total"), QStringLiteral("accepted")}) {
        // A command that lacks the key passes, and so does a null. What fails is a count written
        // as text, such as "380" in quotes, which a script could not add up.
        QVERIFY2(!o.contains(count) || o.value(count).isDouble() || o.value(count).isNull(),
                 qPrintable(count));
    }
    if (!check.isEmpty()) {
        // Splits "accepted=60" into the key and the expected value. The JSON number is turned into
        // text for the comparison, and a key that is not there gives an empty text and fails.
        const QStringList kv = check.split(QLatin1Char('='));
        QCOMPARE(o.value(kv.at(0)).toVariant().toString(), kv.at(1));
    }
}

// The same country can be given in several spellings, and the JSON has to name the entry of the
// list in its full form each time. An empty country marks the spellings that must be refused.
void TestCli::countrySpellings_data() {
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<QString>("country");  // empty: a usage error
    const QString c = QStringLiteral("--country");
    QTest::newRow("the entry as the list writes it")
        << QStringList{c, QStringLiteral("Kenya +254")} << "Kenya +254";
    QTest::newRow("the name in small letters") << QStringList{c, QStringLiteral("kenya")} << "Kenya +254";
    QTest::newRow("the name in capitals")
        << QStringList{c, QStringLiteral("UNITED KINGDOM")} << "United Kingdom +44";
    QTest::newRow("the ISO code in capitals") << QStringList{c, QStringLiteral("KE")} << "Kenya +254";
    QTest::newRow("the ISO code in small letters")
        << QStringList{c, QStringLiteral("gb")} << "United Kingdom +44";
    // +1 belongs to more than one country, so the calling code alone would not say which is meant.
    // The ISO code does.
    QTest::newRow("the ISO code of a shared calling code")
        << QStringList{c, QStringLiteral("US")} << "USA +1";
    QTest::newRow("the calling code") << QStringList{c, QStringLiteral("254")} << "Kenya +254";
    QTest::newRow("the calling code with a plus")
        << QStringList{c, QStringLiteral("+44")} << "United Kingdom +44";
    QTest::newRow("--code") << QStringList{QStringLiteral("--code"), QStringLiteral("254")} << "Kenya +254";
    QTest::newRow("an unknown name") << QStringList{c, QStringLiteral("Atlantis")} << "";
    QTest::newRow("an ISO code no country has") << QStringList{c, QStringLiteral("QQ")} << "";
    QTest::newRow("a calling code no country has")
        << QStringList{QStringLiteral("--code"), QStringLiteral("999")} << "";
    // --country takes KE, but --code is for digits and must not fall back on the ISO codes.
    QTest::newRow("letters for a calling code")
        << QStringList{QStringLiteral("--code"), QStringLiteral("KE")} << "";
}

void TestCli::countrySpellings() {
    QFETCH(QStringList, option);
    QFETCH(QString, country);
    CliRig rig;
    const Result r =
        rig.run(QStringList{QStringLiteral("send"), QStringLiteral("--to"), QStringLiteral("0712345678"),
                            QStringLiteral("--text"), QStringLiteral("Hi"), QStringLiteral("--dry-run"),
                            QStringLiteral("--format"), QStringLiteral("json")} +
                option);
    // Although JSON was asked for, an error writes nothing to standard output and exactly one line
    // to standard error.
    if (country.isEmpty()) {
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        return;
    }
    QCOMPARE(r.code, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("country")).toString(),
             country);
}

// Each note is compared from its start, so a row may leave out an end that changes from run to
// run, such as the time of the earlier send in the last one.
void TestCli::dryRunPrintsTheConfirmationsNotes_data() {
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sentBefore");
    QTest::addColumn<QString>("note");  // empty: no note
    QTest::newRow("a clean list and a short text") << "254712345678,254722000111"
                                                   << "Hello" << false << "";
    // The country is Kenya, so the entries are shown in the form they would go out in: John
    // becomes 254John, and 0722 loses its zero and becomes 254722. Only the first of the three
    // looks like a phone number.
    QTest::newRow("entries that are not numbers")
        << "254712345678,John,0722"
        << "Hello" << false << "2 entries do not look like phone numbers: 254John, 254722";
    // 160 letters are 5 over the limit of 155. The note shows the text as it goes out, so 155
    // letters are left and the mark "[cut]" follows them.
    QTest::newRow("a text longer than one SMS")
        << "254712345678" << QString(160, QLatin1Char('x')) << false
        << "The text is longer than 155 characters and is cut; it goes out as:\n" +
               QString(155, QLatin1Char('x')) + "[cut]";
    QTest::newRow("a text that needs Unicode")
        << "254712345678" << QStringLiteral("Habari \u2713") << false
        << "This text needs Unicode: add --unicode or the recipients may see garbled characters";
    QTest::newRow("numbers that got this text today")
        << "254712345678,254722000111"
        << "Hello" << true << "2 of these numbers already got this text at 20";
}

void TestCli::dryRunPrintsTheConfirmationsNotes() {
    QFETCH(QString, numbers);
    QFETCH(QString, text);
    QFETCH(bool, sentBefore);
    QFETCH(QString, note);
    CliRig rig;
    const QStringList send = {
        QStringLiteral("send"),      QStringLiteral("--to"), numbers, QStringLiteral("--text"), text,
        QStringLiteral("--country"), QStringLiteral("KE")};
    // The repeat has to be real: the same numbers and text are sent with --yes first, so that the
    // dry run finds them in what the program has recorded.
    if (sentBefore) {
        QCOMPARE(rig.login().code, 0);
        QCOMPARE(rig.run(send + QStringList{QStringLiteral("--yes")}).code, 0);
    }
    // Taken after the login and the first send, which made requests of their own. Both dry runs
    // have to leave the count as it is, including the one that finds the earlier send.
    const int requests = int(rig.requests.size());
    const Result text1 = rig.run(send + QStringList{QStringLiteral("--dry-run")});
    QCOMPARE(text1.code, 0);
    const Result json = rig.run(
        send + QStringList{QStringLiteral("--dry-run"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(json.code, 0);
    QCOMPARE(int(rig.requests.size()), requests);  // the service was not asked
    const QJsonArray notes =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("notes")).toArray();
    if (note.isEmpty()) {
        QVERIFY2(notes.isEmpty(), qPrintable(json.out));
        QVERIFY(!text1.out.contains(QStringLiteral("Note: ")));
        return;
    }
    // Exactly one note is expected, so a row also shows that its input sets off none of the other
    // notes. The text output has to carry the same words after "Note: " at the start of a line.
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().toString().startsWith(note), qPrintable(notes.first().toString()));
    QVERIFY2(text1.out.contains(QStringLiteral("\nNote: ") + note), qPrintable(text1.out));
}

void TestCli::impossibleInputsAreUsageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    // A complete dry run that would succeed as it stands. The rows add one wrong option to it, so
    // that option has to be the cause of the error.
    const QStringList send = {QStringLiteral("send"),         QStringLiteral("--to"),
                              QStringLiteral("254712345678"), QStringLiteral("--text"),
                              QStringLiteral("Hi"),           QStringLiteral("--dry-run")};
    QTest::newRow("a calling code no country has")
        << send + QStringList{QStringLiteral("--code"), QStringLiteral("999")} << "unknown calling code: 999";
    // Standard input can be read to its end once, so the second of the two would find nothing. The
    // program has to refuse the pair before it reads, and not send an empty text or take the
    // numbers for one.
    QTest::newRow("numbers and text both from standard input")
        << QStringList{QStringLiteral("send"),        QStringLiteral("--to-file"), QStringLiteral("-"),
                       QStringLiteral("--text-file"), QStringLiteral("-"),         QStringLiteral("--yes")}
        << "standard input can give the numbers or the text, not both";
    QTest::newRow("an unknown output format")
        << send + QStringList{QStringLiteral("--format"), QStringLiteral("xml")}
        << "--format is text or json";
    QTest::newRow("a journal format of another command")
        << QStringList{QStringLiteral("journal"), QStringLiteral("--format"), QStringLiteral("csv")}
        << "--format is table or json";
}

void TestCli::impossibleInputsAreUsageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    CliRig rig;
    // Each command gets the same two lines, a number and a text. The row with two dashes therefore
    // fails for its options and not for want of input.
    const Result r = rig.run(args, "254712345678\nHi\n");
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QVERIFY(rig.requests.isEmpty());
}

void TestCli::completionAndManPageFollowTheHelp() {
    CliRig rig;
    const auto fileText = [](const QString &path) {
        QFile f(QStringLiteral(TARNWICK_SOURCE_DIR) + QLatin1Char('/') + path);
        // A file that cannot be opened gives an empty text. The completions are checked for that
        // right away, since an empty file would otherwise be reported as a missing option further
        // down.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QStringList completions = {fileText(QStringLiteral("resources/completion/tarnwick-cli.bash")),
                                     fileText(QStringLiteral("resources/completion/_tarnwick-cli")),
                                     fileText(QStringLiteral("resources/completion/tarnwick-cli.fish"))};
    for (const QString &c : completions) {
        QVERIFY(!c.isEmpty());
    }
    // The installed man page is what the program makes of its help pages.
    const Result man = rig.run({QStringLiteral("--manpage")});
    QCOMPARE(man.code, 0);
    // The man page in the source tree has to equal the program's output to the last character.
    // Whoever changes a help page has to write this file anew from --manpage, or the test fails
    // here.
    QCOMPARE(man.out, fileText(QStringLiteral("resources/man/tarnwick-cli.1")));
    for (const QString &section : {QStringLiteral(".SH OPTIONS"), QStringLiteral(".SH FILES"),
                                   QStringLiteral(".SH COMMANDS"), QStringLiteral(".SH \"EXIT STATUS\"")}) {
        QVERIFY2(man.out.contains(section), qPrintable(section));
    }
    // Every command and every option of its help is completed and in the man page.
    static const QRegularExpression option(QStringLiteral("^    (--[a-z-]+)"),
                                           QRegularExpression::MultilineOption);
    for (const QString &command :
         {QStringLiteral("login"), QStringLiteral("credit"), QStringLiteral("send"), QStringLiteral("import"),
          QStringLiteral("dedupe"), QStringLiteral("journal")}) {
        QVERIFY(man.out.contains(QStringLiteral(".SS ") + command));
        const QString help = rig.run({command, QStringLiteral("--help")}).out;
        // Takes what follows the OPTIONS heading up to the first empty line. Options named
        // elsewhere on the page, in an example for instance, are not collected.
        const QString options =
            help.section(QStringLiteral("\nOPTIONS\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        QStringList names;
        for (auto it = option.globalMatch(options); it.hasNext();) {
            names.append(it.next().captured(1));
        }
        // Guards the test against itself: if the layout of the help changed and the pattern found
        // nothing, the loops below would pass without checking anything. credit and dedupe are let
        // off, as they may have fewer than two options.
        QVERIFY(command == QLatin1String("credit") || command == QLatin1String("dedupe") || names.size() > 1);
        for (const QString &c : completions) {
            QVERIFY2(c.contains(command), qPrintable(command));
            for (const QString &name : names) {
                // fish writes "-l to-file"; bash and zsh write "--to-file".
                QVERIFY2(c.contains(name) || c.contains(QStringLiteral("-l ") + name.mid(2)),
                         qPrintable(command + QLatin1Char(' ') + name));
            }
        }
        for (const QString &name : names) {
            // replace changes the string it is called on, so it works on a copy and the message
            // can still show the plain name. The man page writes each dash with a backslash, which
            // makes --to-file into \-\-to\-file.
            QString escaped = name;
            QVERIFY2(man.out.contains(escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"))),
                     qPrintable(name));
        }
    }
}

// Follows one personalised send into each place it leaves a trace: the messages at the service,
// the requests it took, the JSON result, the sent log and the history. The first three hold
// finished texts or their counts, and the history holds the template.
void TestCli::aMergeSendsEachRowItsOwnText() {
    CliRig rig({}, 2000);
    QCOMPARE(rig.login().code, 0);
    rig.writeFile(QStringLiteral("names.csv"), namesCsv(130));
    const Result r =
        rig.run({QStringLiteral("send"), QStringLiteral("--merge"), rig.file(QStringLiteral("names.csv")),
                 QStringLiteral("--sheet"), QStringLiteral("Sheet1"), QStringLiteral("--number-column"),
                 QStringLiteral("A"), QStringLiteral("--rows"), QStringLiteral("1:131"),
                 QStringLiteral("--text"), kTemplate, QStringLiteral("--code"), QStringLiteral("1"),
                 QStringLiteral("--yes"), QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Every number got exactly its own text, once.
    const QMultiHash<QString, QString> stored = storedTexts(*rig.gateway);
    const QStringList numbers = numbersFrom(0, 130);
    // The size counts messages, so 130 here together with one text for each of the 130 numbers
    // leaves no room for a message to anybody else.
    QCOMPARE(stored.size(), 130);
    for (int i = 0; i < 130; ++i) {
        QCOMPARE(stored.values(numbers.at(i)), QStringList{expectedText(i)});
    }
    // 14 distinct texts of 9 or 10 numbers: one request each.
    QCOMPARE(rig.sends(), 14);
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("accepted")).toInt(), 130);
    const QJsonArray recipients = json.value(QStringLiteral("recipients")).toArray();
    QCOMPARE(recipients.size(), 130);
    // The recipients are listed in the order of the rows, so entry 3 has to read "Dear Name3 of
    // Town1 {ok}".
    QCOMPARE(recipients.at(3).toObject().value(QStringLiteral("text")).toString(), expectedText(3));
    // The sent log: one entry per text; the history: the template, marked.
    const QString log = withoutStamps(rig.readFile(QStringLiteral("sentLog.txt")));
    QCOMPARE(log.count(QStringLiteral("SMS text : ")), 14);
    QVERIFY(log.contains(QStringLiteral("SMS text : ") + expectedText(0) + QStringLiteral("\r\n")));
    QVERIFY(QString::fromUtf8(rig.readFile(QStringLiteral("hsent.ini")))
                .contains(QStringLiteral("[template] ") + kTemplate));
}

void TestCli::aMergeDryRunPrintsEachText() {
    CliRig rig;
    // The added row has a number and a town but no name. With the headings in row 1 and five
    // people in rows 2 to 6 it is row 7, and that is the row the message has to name.
    rig.writeFile(QStringLiteral("names.csv"), namesCsv(5) + "15550009999,,Town9\r\n");
    const QStringList args{
        QStringLiteral("send"),    QStringLiteral("--merge"), rig.file(QStringLiteral("names.csv")),
        QStringLiteral("--sheet"), QStringLiteral("Sheet1"),  QStringLiteral("--number-column"),
        QStringLiteral("A"),       QStringLiteral("--text"),  QStringLiteral("Hi {Name}"),
        QStringLiteral("--code"),  QStringLiteral("1"),       QStringLiteral("--dry-run")};
    const Result text = rig.run(args);
    QVERIFY2(text.code == 0, qPrintable(text.err));
    // The first five rows have names 0 to 4, before the names start again, so the index can be
    // used as it is.
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(text.out.contains(numbersFrom(i, 1).first() + QStringLiteral(": Hi Name%1").arg(i)),
                 qPrintable(text.out));
    }
    // The row without a name is named and left out; --keep-empty sends it with the name empty.
    QVERIFY2(text.err.contains(QStringLiteral("row 7 ({Name} empty)")), qPrintable(text.err));
    QVERIFY(!text.out.contains(QStringLiteral("15550009999")));
    const Result kept = rig.run(args + QStringList{QStringLiteral("--keep-empty"), QStringLiteral("--format"),
                                                   QStringLiteral("json")});
    QCOMPARE(kept.code, 0);
    const QJsonArray recipients =
        QJsonDocument::fromJson(kept.out.toUtf8()).object().value(QStringLiteral("recipients")).toArray();
    QCOMPARE(recipients.size(), 6);
    QCOMPARE(recipients.last().toObject().value(QStringLiteral("number")).toString(),
             QStringLiteral("15550009999"));
    // The template leaves "Hi " with a space at its end when the name is empty. The text that
    // would go out has lost that space.
    QCOMPARE(recipients.last().toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Hi"));
    QVERIFY(rig.requests.isEmpty());
    // A template naming a heading the sheet lacks is a usage error that names it.
    const Result unknown =
        rig.run({QStringLiteral("send"), QStringLiteral("--merge"), rig.file(QStringLiteral("names.csv")),
                 QStringLiteral("--sheet"), QStringLiteral("Sheet1"), QStringLiteral("--number-column"),
                 QStringLiteral("A"), QStringLiteral("--text"), QStringLiteral("Hi {surname"),
                 QStringLiteral("--dry-run"), QStringLiteral("--code"), QStringLiteral("1")});
    // The brace in this template is left open, so the program stops with a usage error and says
    // that it is not closed. It must not take the rest of the text for a heading or send the brace
    // as it stands.
    QCOMPARE(unknown.code, 1);
    QVERIFY2(unknown.err.contains(QStringLiteral("is not closed")), qPrintable(unknown.err));
}

void TestCli::aMergeKilledMidwayResumesWithEachText() {
    GatewayOptions options;
    options.delayMs = 150;
    CliRig rig(options, 2000);
    QCOMPARE(rig.login().code, 0);
    // 700 rows, 7 names: 7 texts of 100 numbers, 14 batches.
    rig.writeFile(QStringLiteral("names.csv"), namesCsv(700));
    const auto process =
        rig.start({QStringLiteral("send"), QStringLiteral("--merge"), rig.file(QStringLiteral("names.csv")),
                   QStringLiteral("--sheet"), QStringLiteral("Sheet1"), QStringLiteral("--number-column"),
                   QStringLiteral("A"), QStringLiteral("--rows"), QStringLiteral("1:701"),
                   QStringLiteral("--text"), QStringLiteral("Dear {name}"), QStringLiteral("--code"),
                   QStringLiteral("1"), QStringLiteral("--yes")});
    // SIGKILL cannot be caught, so unlike the test with Ctrl+C the program has no chance to finish
    // its batch or to record how it ended. Waiting for 4 of the 14 batches makes sure that some
    // are done and many are left.
    QVERIFY(QTest::qWaitFor([&] { return rig.sends() >= 4; }, 30000));
    ::kill(pid_t(process->processId()), SIGKILL);
    CliRig::finish(*process);
    QVERIFY(rig.sends() < 14);

    // The next run resumes with each number's own text; the batch that was on its way
    // (it may have been delivered) is left out without --resend-unknown.
    const Result resumed =
        rig.run({QStringLiteral("send"), QStringLiteral("--resume"), QStringLiteral("--yes")});
    QVERIFY2(resumed.code == 0, qPrintable(resumed.err));
    const QMultiHash<QString, QString> stored = storedTexts(*rig.gateway);
    const QStringList numbers = numbersFrom(0, 700);
    QSet<QString> missing;
    // A number may have its text once or not at all at this point. Twice would mean that the
    // resume sent the batch in doubt without being asked. The text is checked against the row,
    // since a resume that mixed up the batches would still get the counts right.
    for (int i = 0; i < 700; ++i) {
        const QStringList got = stored.values(numbers.at(i));
        QVERIFY2(got.size() <= 1, qPrintable(numbers.at(i)));
        if (got.isEmpty()) {
            missing.insert(numbers.at(i));
        } else {
            QCOMPARE(got.first(), QStringLiteral("Dear Name%1").arg(i % 7));
        }
    }
    // Only the numbers of a batch whose fate is unknown may be missing, and the journal keeps them.
    QVERIFY(missing.size() <= 50);
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    QSet<QString> unknown;
    // Goes through all runs, because the batch in doubt may stand in a run other than the last.
    // The batch has to hold the finished text, for the resume does not get the workbook again.
    for (const SendJournal::Run &run : journal.runs()) {
        for (const SendJournal::Batch &b : journal.batches(run.id)) {
            if (b.state == SendJournal::State::Unknown) {
                QVERIFY(b.text.startsWith(QStringLiteral("Dear Name")));
                for (const QString &n : b.numbers.split(QLatin1Char(','))) {
                    unknown.insert(n);
                }
            }
        }
    }
    for (const QString &n : missing) {
        // The check goes one way only. A missing number must be recorded as unknown, but an
        // unknown one need not be missing: the service may have stored the batch before the
        // program could note it.
        QVERIFY2(unknown.contains(n), qPrintable(n));
    }
    // The sent log names the texts, never the template.
    QVERIFY(!rig.readFile(QStringLiteral("sentLog.txt")).contains("{name}"));

    // The plain resume left the numbers in doubt in their open run: --resend-unknown
    // still reaches them, each with its own text, and nothing is left to resume.
    if (!unknown.isEmpty()) {
        // They may have got their text already: sending them again is the user's explicit choice.
        const Result again =
            rig.run({QStringLiteral("send"), QStringLiteral("--resume"), QStringLiteral("--resend-unknown"),
                     QStringLiteral("--yes"), QStringLiteral("--allow-repeat")});
        QVERIFY2(again.code == 0, qPrintable(again.err));
        const QMultiHash<QString, QString> after = storedTexts(*rig.gateway);
        for (int i = 0; i < 700; ++i) {
            // A number may have two messages now, if its batch had arrived before the kill. That
            // is accepted here. What must hold is that each number has at least one and that each
            // copy has the text of its own row.
            const QStringList got = after.values(numbers.at(i));
            QVERIFY2(!got.isEmpty(), qPrintable(numbers.at(i)));
            for (const QString &text : got) {
                QCOMPARE(text, QStringLiteral("Dear Name%1").arg(i % 7));
            }
        }
    }
    // With nothing left to resume the command ends with 1, which shows that no open run remained.
    QCOMPARE(rig.run({QStringLiteral("send"), QStringLiteral("--resume"), QStringLiteral("--yes")}).code, 1);
}

// A personalised send leaves the listed numbers out too, and every other row still
// gets its own text.
void TestCli::aMergeLeavesOutTheDoNotSendList() {
    CliRig rig({}, 2000);
    QCOMPARE(rig.login().code, 0);
    const QStringList numbers = numbersFrom(0, 10);
    // The number is listed with a plus and stands in the sheet without one, so the two can only
    // meet when both are brought to the same form first.
    const Result added =
        rig.run({QStringLiteral("optout"), QStringLiteral("add"), QStringLiteral("+") + numbers.at(3),
                 QStringLiteral("--code"), QStringLiteral("1")});
    QVERIFY2(added.code == 0, qPrintable(added.err));
    rig.writeFile(QStringLiteral("names.csv"), namesCsv(10));
    const Result r =
        rig.run({QStringLiteral("send"), QStringLiteral("--merge"), rig.file(QStringLiteral("names.csv")),
                 QStringLiteral("--sheet"), QStringLiteral("Sheet1"), QStringLiteral("--number-column"),
                 QStringLiteral("A"), QStringLiteral("--rows"), QStringLiteral("1:11"),
                 QStringLiteral("--text"), kTemplate, QStringLiteral("--code"), QStringLiteral("1"),
                 QStringLiteral("--yes"), QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QMultiHash<QString, QString> stored = storedTexts(*rig.gateway);
    QCOMPARE(stored.size(), 9);
    for (int i = 0; i < 10; ++i) {
        // The number listed is entry 3, so its row must have got nothing at all and each other row
        // its own text. If the texts were paired with the numbers after the removal, the rows
        // after the gap would have moved up by one and this would show it.
        QCOMPARE(stored.values(numbers.at(i)), i == 3 ? QStringList() : QStringList{expectedText(i)});
    }
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("excluded")).toInt(), 1);
    // The result lists the nine recipients the run had, each with its own text.
    const QJsonArray recipients = json.value(QStringLiteral("recipients")).toArray();
    QCOMPARE(recipients.size(), 9);
    for (const QJsonValue &recipient : recipients) {
        const QString number = recipient.toObject().value(QStringLiteral("number")).toString();
        // Finds the row again from the number. A number that was not in the sheet gives -1, and
        // the one left out gives 3; both fail.
        const int i = int(numbers.indexOf(number));
        QVERIFY2(i >= 0 && i != 3, qPrintable(number));
        QCOMPARE(recipient.toObject().value(QStringLiteral("text")).toString(), expectedText(i));
    }
    // The journal's list tells the left-out number and the template.
    const Result listed =
        rig.run({QStringLiteral("journal"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(listed.code, 0);
    // The last run in the list is the send just made. Its total is 9, so the number left out is
    // counted beside the run and not as a part of it.
    const QJsonObject run = QJsonDocument::fromJson(listed.out.toUtf8())
                                .object()
                                .value(QStringLiteral("runs"))
                                .toArray()
                                .last()
                                .toObject();
    QCOMPARE(run.value(QStringLiteral("excluded")).toInt(), 1);
    QCOMPARE(run.value(QStringLiteral("total")).toInt(), 9);
    QVERIFY(run.value(QStringLiteral("personal")).toBool());
    const Result table = rig.run({QStringLiteral("journal")});
    QVERIFY2(table.out.contains(QStringLiteral("[template] ")), qPrintable(table.out));
}

// The file can be read but has no sheet of that name. There are exactly two lines on standard
// error: the first says what failed, the second gives the reason. Each starts with the program's
// name, so a script can read them line by line.
void TestCli::anImportErrorGivesItsReasonOnALineOfItsOwn() {
    CliRig rig;
    rig.writeFile(QStringLiteral("list.csv"), "0712345678\r\n");
    const Result r =
        rig.run({QStringLiteral("import"), rig.file(QStringLiteral("list.csv")), QStringLiteral("--sheet"),
                 QStringLiteral("Nope"), QStringLiteral("--column"), QStringLiteral("A")});
    QCOMPARE(r.code, 4);
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("tarnwick-cli: ")), qPrintable(r.err));
    QCOMPARE(lines.at(1), QStringLiteral("tarnwick-cli: Reason: the workbook has no sheet named \"Nope\""));
}

void TestCli::optoutKeepsTheList() {
    CliRig rig;
    // Takes the arguments by value, because it puts the command in front of them.
    const auto optout = [&](QStringList args) {
        args.prepend(QStringLiteral("optout"));
        return rig.run(args);
    };
    // National numbers need a country; "+" and "00" need none.
    Result r = optout({QStringLiteral("add"), QStringLiteral("0712 345 678")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("--country")));
    // Without a country 0712 cannot be made international, and the refusal must come before the
    // list is created, so a wrong command leaves no empty file behind.
    QVERIFY(!QFile::exists(rig.file(QStringLiteral("doNotSend.txt"))));
    // Two arguments hold three numbers: the spaces in the first belong to the number, while the
    // semicolon in the second parts two. All three are stored as bare international digits, one a
    // line, so a later comparison does not depend on how they were typed.
    r = optout({QStringLiteral("add"), QStringLiteral("0712 345 678"),
                QStringLiteral("+254722000111;00254733111222"), QStringLiteral("--country"),
                QStringLiteral("kenya")});
    QCOMPARE(r.code, 0);
    QCOMPARE(rig.readFile(QStringLiteral("doNotSend.txt")),
             QByteArray("254712345678\r\n254722000111\r\n254733111222\r\n"));
    QVERIFY((QFile::permissions(rig.file(QStringLiteral("doNotSend.txt"))) &
             (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) == 0);

    // One item that is no number: nothing changes.
    r = optout({QStringLiteral("add"), QStringLiteral("0799000111,call me"), QStringLiteral("--code"),
                QStringLiteral("254")});
    // The first item would have been fine by itself. It must not be added either, so the file
    // still has its three lines and the user can correct the command and give it again as a whole.
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("call me")));
    QCOMPARE(rig.readFile(QStringLiteral("doNotSend.txt")).count('\n'), 3);

    // The international digits without a plus are understood here with no country given, which is
    // also the form in which list prints them.
    r = optout({QStringLiteral("remove"), QStringLiteral("254722000111")});
    QCOMPARE(r.code, 0);

    // A column of a workbook.
    rig.writeFile(QStringLiteral("optouts.csv"), "Name,Mobile\r\nAnn,0744111222\r\nBen,0712345678\r\n");
    // Row 1 is in the range and is reported as no number. Ann's number is new, and Ben's becomes
    // 254712345678, which was added at the start, so one is added and one was there.
    r = optout({QStringLiteral("import"), rig.file(QStringLiteral("optouts.csv")), QStringLiteral("--sheet"),
                QStringLiteral("optouts"), QStringLiteral("--column"), QStringLiteral("B"),
                QStringLiteral("--rows"), QStringLiteral("1:3"), QStringLiteral("--code"),
                QStringLiteral("254")});
    QCOMPARE(r.code, 0);
    // Every row counts, the first one too; the heading is named as left out.
    QVERIFY2(
        r.out.contains(QStringLiteral("Added 1 number to")) && r.out.contains(QStringLiteral("1 was on it")),
        qPrintable(r.out));
    QVERIFY2(r.err.contains(QStringLiteral("row 1 \"Mobile\"")), qPrintable(r.err));

    r = optout({QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.code, 0);
    const QJsonObject listed = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Three added, one removed and one imported make three. The JSON and the plain list have to
    // give the same numbers in the same order.
    QCOMPARE(listed.value(QStringLiteral("count")).toInt(), 3);
    QCOMPARE(listed.value(QStringLiteral("numbers")).toArray().toVariantList(),
             (QVariantList{QStringLiteral("254712345678"), QStringLiteral("254733111222"),
                           QStringLiteral("254744111222")}));
    r = optout({QStringLiteral("list")});
    QCOMPARE(r.out, QStringLiteral("254712345678\n254733111222\n254744111222\n"));

    // An action that does not exist is a usage error, and so is a number after list. Were the
    // number passed over in silence, the user might think the list had been searched for it.
    QCOMPARE(optout({QStringLiteral("forget")}).code, 1);
    QCOMPARE(optout({QStringLiteral("list"), QStringLiteral("254712345678")}).code, 1);
}

// The rows write the same two numbers in different ways, so everything expected below is the same
// for all of them.
void TestCli::aCommandLineSendLeavesOutTheList_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("national forms") << "0712 345 678"
                                    << "0722000111";
    QTest::newRow("+ and 00 forms") << "+254712345678"
                                    << "00254722000111";
    QTest::newRow("bare international digits") << "254712345678"
                                               << "254722000111";
}

void TestCli::aCommandLineSendLeavesOutTheList() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    CliRig rig;
    QCOMPARE(rig.login().code, 0);
    QCOMPARE(rig.run({QStringLiteral("optout"), QStringLiteral("add"), QStringLiteral("+254712345678"),
                      QStringLiteral("+254722000111")})
                 .code,
             0);
    // The listed numbers stand second and fourth, with others before and between them. A removal
    // that lost its place after the first would leave one in or take out a wrong one.
    rig.writeFile(
        QStringLiteral("list.txt"),
        numbersFile({QStringLiteral("0733111222"), first, QStringLiteral("0744111222"), second}).toUtf8());
    const QStringList send{
        QStringLiteral("send"),   QStringLiteral("--to-file"), rig.file(QStringLiteral("list.txt")),
        QStringLiteral("--text"), QStringLiteral("Hello"),     QStringLiteral("--code"),
        QStringLiteral("254")};

    // The dry run says so, in words and in JSON.
    Result r = rig.run(send + QStringList{QStringLiteral("--dry-run")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Note: 2 numbers are on the do-not-send list and are left out")),
             qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("Dry run: 2 phone numbers")));
    r = rig.run(send +
                QStringList{QStringLiteral("--dry-run"), QStringLiteral("--format"), QStringLiteral("json")});
    // The count is the number of those that remain, 2 of the 4 in the list, and excluded is told
    // beside it. The send that follows has to report the same two figures, or the dry run would
    // promise something else than happens.
    QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(o.value(QStringLiteral("excluded")).toInt(), 2);
    QCOMPARE(o.value(QStringLiteral("count")).toInt(), 2);

    // The send itself.
    r = rig.run(send +
                QStringList{QStringLiteral("--yes"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.code, 0);
    o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(o.value(QStringLiteral("excluded")).toInt(), 2);
    QCOMPARE(o.value(QStringLiteral("total")).toInt(), 2);
    QCOMPARE(o.value(QStringLiteral("accepted")).toInt(), 2);
    const QHash<QString, int> stored = storedTimes(*rig.gateway);
    QCOMPARE(stored.size(), 2);
    QVERIFY(stored.contains(QStringLiteral("254733111222")) &&
            stored.contains(QStringLiteral("254744111222")));

    // Left out, not unsent: the journal offers nothing back.
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    // A number left out by the list must not keep the run open. If it counted as unsent, the next
    // --resume would offer it again, so the last command has to find nothing and end with 1.
    QCOMPARE(journal.runs(true).size(), 0);
    QCOMPARE(journal.excludedNumbers(journal.runs().last().id),
             (QStringList{QStringLiteral("254712345678"), QStringLiteral("254722000111")}));
    QCOMPARE(rig.run({QStringLiteral("send"), QStringLiteral("--resume"), QStringLiteral("--yes")}).code, 1);
}

// The do-not-send list may grow between a crash and the resume, so the resume has to look at it
// again. This covers a number that was waiting and one that was in doubt, each of which would be
// sent here without the list.
void TestCli::aResumeLeavesOutNumbersListedSince() {
    CliRig rig;
    QCOMPARE(rig.login().code, 0);
    {
        // A run a crash cut off: nothing went out but batch 2, which may have been delivered.
        SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
        QVERIFY(journal.open());
        // Batch 1 has two numbers and was never started, batch 2 has one and is in doubt. The list
        // then takes one number out of the first and the only one out of the second, so a batch
        // made smaller and a batch left empty are both met.
        const auto id =
            journal.beginRun(QDateTime::currentDateTime().addSecs(-600), kEmail, QStringLiteral("Hello"),
                             false, QStringLiteral("Kenya +254"),
                             {QStringLiteral("254733111222,254712345678"), QStringLiteral("254722000111")});
        QVERIFY(id);
        QVERIFY(journal.setBatchState(*id, 2, SendJournal::State::Unknown));
    }
    QCOMPARE(rig.run({QStringLiteral("optout"), QStringLiteral("add"), QStringLiteral("254712345678"),
                      QStringLiteral("254722000111")})
                 .code,
             0);
    // --resend-unknown is given on purpose: without it batch 2 would be left out anyway, and the
    // list would not be what keeps 254722000111 from getting the text.
    const Result r = rig.run({QStringLiteral("send"), QStringLiteral("--resume"),
                              QStringLiteral("--resend-unknown"), QStringLiteral("--yes")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("2 numbers are on the do-not-send list and are left out")),
             qPrintable(r.out));
    // One message reached one number, the one that is not listed. The run is closed after that, so
    // the two left out are not offered again by a later resume.
    QCOMPARE(storedTimes(*rig.gateway).keys(), QStringList{QStringLiteral("254733111222")});
    SendJournal journal(rig.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(journal.open());
    QCOMPARE(journal.runs(true).size(), 0);
}

// Makes the main function with the application object whose event loop the processes and the
// waiting rely on. The include below it is needed because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
