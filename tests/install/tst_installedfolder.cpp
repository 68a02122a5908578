// The installed window and the installed command line keep one program folder: the
// user's data folder (~/.local/share/tarnwick), never the folder of the programs, even
// where root can write to it. Installs the build into a temporary prefix, starts the
// installed gateway emulator on 127.0.0.1 and runs the installed programs as root and
// as an unprivileged user.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Installs the build once, starts the gateway and learns its address from its output, then runs
// the same scenario for each kind of user. The scenario prepares a home whose settings name that
// gateway, drives the command line through login, send and credit, and then checks that the window
// opens the journal the command line left there. The order matters, as each step relies on files
// written by the one before. start() sets up the environment and the user for a program, and run()
// adds input, waiting and collected output. At the end the folder of the programs must hold
// nothing but the programs.
const QString kEmail = QStringLiteral("demo@example.com");
const QString kPassword = QStringLiteral("demo1234");
// Kept in name order, because the last check compares this list with a directory listing sorted by
// name.
const QStringList kPrograms = {QStringLiteral("tarnwick"), QStringLiteral("tarnwick-cli"),
                               QStringLiteral("tarnwick-gateway")};

struct Run {
    // Stays -1 when the program does not start, crashes or runs out of time, so a check for 0
    // covers those cases too.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Who the installed programs run as: uid/gid -1 is this process's own user.
struct User {
    // uid_t is unsigned, so -1 becomes its largest value, which is no real user's id; tests for it
    // must use the same cast.
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
};

}  // namespace

Q_DECLARE_METATYPE(User)

class TestInstalledFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowAndCommandLineShareTheUsersFolder_data();
    void windowAndCommandLineShareTheUsersFolder();

private:
    // Returns without waiting for the program to start. The process is a child of the test object,
    // which deletes it at the latest when it is itself destroyed.
    QProcess *start(const User &user, const QString &home, const QString &program, const QStringList &args);
    Run run(const User &user, const QString &home, const QString &program, const QStringList &args,
            const QByteArray &input = {});
    QStringList filesBesidePrograms() const;

    // Declared before gateway_ and so destroyed after it: the gateway's process is gone before the
    // folder with its database is removed.
    QTemporaryDir work_;
    QString prefix_;
    QProcess gateway_;
    QString serviceRoot_;
};

void TestInstalledFolder::initTestCase() {
    QVERIFY(work_.isValid());
    // Everyone may read and run the installed files, as under /usr.
    QVERIFY(QFile::setPermissions(work_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    prefix_ = work_.filePath(QStringLiteral("prefix"));
    QProcess install;
    // Puts errors into the same stream as normal output, so that readAll() below shows why an
    // install failed.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(TARNWICK_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TARNWICK_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix_});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    for (const QString &program : kPrograms) {
        QVERIFY2(QFileInfo(prefix_ + QStringLiteral("/bin/") + program).isExecutable(), qPrintable(program));
    }

    gateway_.setProgram(prefix_ + QStringLiteral("/bin/tarnwick-gateway"));
    // Port 0 lets the system pick a free port, so parallel runs don't collide; the real port is
    // known only from what the gateway prints.
    gateway_.setArguments({QStringLiteral("--demo"), QStringLiteral("--port"), QStringLiteral("0"),
                           QStringLiteral("--db"), work_.filePath(QStringLiteral("gateway.sqlite"))});
    gateway_.start();
    QVERIFY(gateway_.waitForStarted());
    const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QByteArray said;
    while (serviceRoot_.isEmpty() && gateway_.waitForReadyRead(10000)) {
        said += gateway_.readAllStandardOutput();
        if (const auto match = listening.match(QString::fromUtf8(said)); match.hasMatch()) {
            serviceRoot_ = match.captured(1);
        }
    }
    QVERIFY2(!serviceRoot_.isEmpty(), said.constData());
}

// Qt Test calls this even when initTestCase failed, so the gateway may never have been started.
void TestInstalledFolder::cleanupTestCase() {
    if (gateway_.state() != QProcess::NotRunning) {
        gateway_.kill();
        gateway_.waitForFinished();
    }
}

void TestInstalledFolder::windowAndCommandLineShareTheUsersFolder_data() {
    QTest::addColumn<bool>("asRoot");
    QTest::newRow("run as root, whose program folder would be writable") << true;
    QTest::newRow("run as an unprivileged user") << false;
}

void TestInstalledFolder::windowAndCommandLineShareTheUsersFolder() {
    QFETCH(bool, asRoot);
    User user;
    // Of the four combinations one is skipped: the root row without root rights. Root in the other
    // row switches to nobody, and in the remaining two the programs run as the test's own user,
    // with uid left at -1.
    if (asRoot && geteuid() != 0) {
        QSKIP("this test does not run as root");
    }
    if (!asRoot && geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        if (nobody == nullptr || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            QSKIP("no unprivileged system user (nobody) or no setpriv to run as one");
        }
        // Copies the ids at once, since getpwnam returns storage that a later lookup may
        // overwrite.
        user = {nobody->pw_uid, nobody->pw_gid};
    }

    // A fresh home of the user's own, and its data folder holding the settings that point
    // at the gateway of this test (the service address is a setting of the program folder).
    const QString home = work_.filePath(asRoot ? QStringLiteral("home-root") : QStringLiteral("home-user"));
    const QString folder = home + QStringLiteral("/.local/share/tarnwick");
    QVERIFY(QDir().mkpath(folder));
    {
        // The inner block closes the file, which writes out its buffer, before any program reads
        // it.
        QFile ini(folder + QStringLiteral("/tarnwick.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("ServiceRoot=" + serviceRoot_.toUtf8() + "\r\n");
    }
    if (user.uid != uid_t(-1)) {
        // When root made these folders, each level has to be handed over, not just the last: the
        // user must be able to create files and folders anywhere under the home, as in a real one.
        for (const QString &path :
             {home, home + QStringLiteral("/.local"), home + QStringLiteral("/.local/share"), folder,
              folder + QStringLiteral("/tarnwick.ini")}) {
            QVERIFY(::chown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0);
        }
    }

    // The command line logs in, sends and reads the credit with the login it kept. One that
    // took another folder would not find the settings, and so not reach this test's gateway.
    Run login =
        run(user, home, QStringLiteral("tarnwick-cli"),
            {QStringLiteral("login"), QStringLiteral("--email"), kEmail, QStringLiteral("--password-stdin")},
            kPassword.toUtf8() + '\n');
    QVERIFY2(login.exitCode == 0, login.err.constData());
    Run send =
        run(user, home, QStringLiteral("tarnwick-cli"),
            {QStringLiteral("send"), QStringLiteral("--to"), QStringLiteral("447700900001,447700900002"),
             QStringLiteral("--text"), QStringLiteral("Installed"), QStringLiteral("--code"),
             QStringLiteral("44"), QStringLiteral("--yes")});
    QVERIFY2(send.exitCode == 0, send.err.constData());
    Run credit = run(user, home, QStringLiteral("tarnwick-cli"), {QStringLiteral("credit")});
    QVERIFY2(credit.exitCode == 0, credit.err.constData());
    QVERIFY2(!credit.out.trimmed().isEmpty(), credit.err.constData());
    // All of these come from the command line alone, as the window has not run yet.
    for (const QString &name :
         {QStringLiteral("profile.ini"), QStringLiteral("sentLog.txt"), QStringLiteral("sendJournal.sqlite"),
          QStringLiteral("hphone.ini"), QStringLiteral("hsent.ini")}) {
        QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + name), qPrintable(name));
    }

    // The window, started offscreen, opens the same send journal (it looks in it for
    // sends to offer back as soon as it is up).
    QProcess *window = start(user, home, QStringLiteral("tarnwick"), {});
    QVERIFY(window->waitForStarted());
    // The links under /proc name the real path, so links on the way to the temporary folder must
    // be resolved before comparing. canonicalFilePath gives an empty string for a missing file,
    // but the loop above has already checked that the journal exists.
    const QString journal = QFileInfo(folder + QStringLiteral("/sendJournal.sqlite")).canonicalFilePath();
    // This is also the window's own process id when setpriv starts it, since setpriv replaces
    // itself with the program and keeps the id.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(window->processId());
    QStringList open;
    // The lambda runs again and again until it returns true or 20 seconds have passed. It refills
    // the list each time, so a failure message shows the files open at the last look.
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            open.clear();
            // System adds descriptors that lead to sockets, pipes and devices, which Files alone
            // would leave out of that message.
            for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System)) {
                open.append(fd.symLinkTarget());
            }
            return open.contains(journal);
        }(),
        qPrintable(QStringLiteral("the window's open files: ") + open.join(QStringLiteral(", "))), 20000);
    window->kill();
    window->waitForFinished();

    // Compared only after the window has ended, so that files left by either program would show.
    QCOMPARE(filesBesidePrograms(), kPrograms);
}

QProcess *TestInstalledFolder::start(const User &user, const QString &home, const QString &program,
                                     const QStringList &args) {
    auto *process = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME would take precedence over HOME and lead the programs out of the prepared
    // folder. The display variables go too, so that the window can't reach the desktop of whoever
    // runs the test.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_RUNTIME_DIR",
                             "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    // A file written under a relative path lands in the home and not in the folder the test was
    // started from.
    process->setWorkingDirectory(home);
    const QString path = prefix_ + QStringLiteral("/bin/") + program;
    if (user.uid == uid_t(-1)) {
        process->start(path, args);
    } else {
        // Gives, for example, setpriv --reuid=65534 --regid=65534 --clear-groups --
        // .../bin/tarnwick-cli credit. Without --clear-groups the program would keep root's
        // supplementary groups, and the -- stops setpriv from taking the program's options as its
        // own.
        process->start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                       QStringList{QStringLiteral("--reuid=%1").arg(user.uid),
                                   QStringLiteral("--regid=%1").arg(user.gid),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), path} +
                           args);
    }
    return process;
}

Run TestInstalledFolder::run(const User &user, const QString &home, const QString &program,
                             const QStringList &args, const QByteArray &input) {
    QProcess *process = start(user, home, program, args);
    Run result;
    if (!process->waitForStarted()) {
        return result;
    }
    process->write(input);
    // Ends the input once the pending bytes are written, so that a program reading to the end of
    // its input does not wait for more.
    process->closeWriteChannel();
    // After a timeout or a crash the exit code stays -1, but the output so far is still collected
    // below for the failure message.
    if (process->waitForFinished(60000) && process->exitStatus() == QProcess::NormalExit) {
        result.exitCode = process->exitCode();
    }
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    process->deleteLater();
    return result;
}

QStringList TestInstalledFolder::filesBesidePrograms() const {
    // Hidden entries count as well, so a stray dot file or folder beside the programs also fails
    // the comparison.
    return QDir(prefix_ + QStringLiteral("/bin"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The test needs an event loop for its processes but no window system of its own, as the window
// runs in a separate process.
QTEST_GUILESS_MAIN(TestInstalledFolder)
#include "tst_installedfolder.moc"
