/*
 * Runs UserProfile::ReadWriteUserProfile both ways, with Boxes in place of the login window: a
 * first argument of 1 or -1 saves the boxes to the file, 0 loads the file into the boxes. Every
 * test starts in an empty temporary folder from init(), so the profile exists only once writeRaw()
 * or a save has made it. Expected lines come from line(), which scrambles with the same key the
 * calls pass. The last two tests hand the save from profileSave() to shared checks that make the
 * disk refuse it.
 */
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "service/Security.h"
#include "service/UserProfile.h"
#include "support/SaveChecks.h"

using namespace tarnwick;

// The stored login profile, read into and written from the login window's boxes.
class TestUserProfile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writesBothBoxesTrimmedAndReadsThemBack();
    void writtenFileIsPrivateEvenOverAnOpenOne();
    void failedWriteKeepsTheOldProfile();
    void aSaveThatCannotGrowKeepsTheOldProfile();
    void aSaveOnAFullDiskKeepsTheOldProfile();
    void read_data();
    void read();

private:
    QString path() const { return dir_->filePath(QStringLiteral("profile.ini")); }
    void writeRaw(const QByteArray &bytes) const;
    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

const QString kKey = QStringLiteral("kwrt");

// The single space in emailText lets a test tell an untouched box from one set to empty. Tests
// fill the fields directly, so order holds only what the profile code set through the setters.
struct Boxes : ProfileBoxes {
    QString emailText = QStringLiteral(" ");  // the login window's initial texts
    QString passwordText;
    QStringList order;  // which box was set, in order
    QString email() const override { return emailText; }
    void setEmail(const QString &text) override {
        emailText = text;
        order.append(QStringLiteral("email"));
    }
    QString password() const override { return passwordText; }
    void setPassword(const QString &text) override {
        passwordText = text;
        order.append(QStringLiteral("password"));
    }
};

// Dereferences the result unchecked, so the text and kKey must be ones that can be scrambled.
QString line(const QString &text) {
    return *Security::ScrambleText(text, kKey);
}

// Gives the permission bits only, without the file type. A failed stat gives -1, which no real
// mode equals, so a comparison with 0600 then fails.
int modeOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return -1;
    }
    return static_cast<int>(st.st_mode & 0777);
}

}  // namespace

// Qt Test calls this before each test function and each data row. Replacing the pointer deletes
// the previous folder, so no profile leaks from one row of read() into the next.
void TestUserProfile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
}

// A failed QVERIFY here leaves only this helper; the calling test is marked failed but runs on.
// The file is closed on return, so its bytes can be read by then.
void TestUserProfile::writeRaw(const QByteArray &bytes) const {
    QFile f(path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestUserProfile::writesBothBoxesTrimmedAndReadsThemBack() {
    Boxes typed;
    typed.emailText = QStringLiteral("  ann@example.com ");
    typed.passwordText = QStringLiteral(" p\u00e4ss word ");
    UserProfile::ReadWriteUserProfile(-1, typed, path(), kKey);

    QFile f(path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is the e-mail line, then the password line, each scrambled by itself and ended by
    // CR LF, one byte a character.
    const QByteArray expected = (line(QStringLiteral("ann@example.com")) + QStringLiteral("\r\n") +
                                 line(QStringLiteral("p\u00e4ss word")) + QStringLiteral("\r\n"))
                                    .toLatin1();
    QCOMPARE(f.readAll(), expected);

    Boxes loaded;
    UserProfile::ReadWriteUserProfile(0, loaded, path(), kKey);
    QCOMPARE(loaded.emailText, QStringLiteral("ann@example.com"));
    QCOMPARE(loaded.passwordText, QStringLiteral("p\u00e4ss word"));
    // Comparing the whole list also proves that each box is set exactly once, the e-mail first.
    QCOMPARE(loaded.order, QStringList({QStringLiteral("email"), QStringLiteral("password")}));
}

void TestUserProfile::writtenFileIsPrivateEvenOverAnOpenOne() {
    writeRaw("old\r\nold\r\n");
    // Opens the old file to all readers first, so a save that kept the old permissions would show
    // up as 0644 below.
    QVERIFY(::chmod(QFile::encodeName(path()).constData(), 0644) == 0);
    Boxes typed;
    typed.emailText = QStringLiteral("a@b.c");
    typed.passwordText = QStringLiteral("secret");
    UserProfile::ReadWriteUserProfile(1, typed, path(), kKey);
    QCOMPARE(modeOf(path()), 0600);
    QFile f(path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("secret"));
    // Nothing is left beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("profile.ini")});
}

void TestUserProfile::failedWriteKeepsTheOldProfile() {
    writeRaw("old1\r\nold2\r\n");
    Boxes typed;
    typed.emailText = QStringLiteral("a@b.c");
    typed.passwordText = QStringLiteral("x");
    // A key whose sum leaves 16 bits cannot scramble anything.
    UserProfile::ReadWriteUserProfile(1, typed, path(), QString(127, QChar(0xFF)));
    QFile f(path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Scrambling has to fail before the old file is touched: even an emptied or half-written
    // profile would differ here.
    QCOMPARE(f.readAll(), QByteArray("old1\r\nold2\r\n"));

    // A folder that does not exist: nothing is written and nothing is reported.
    UserProfile::ReadWriteUserProfile(1, typed, dir_->filePath(QStringLiteral("gone/profile.ini")), kKey);
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("gone/profile.ini"))));
}

// The last two columns are the texts expected after the read. The e-mail box starts as a single
// space in every row, so a space there means it was not set; "typed" in the last column means the
// same for the password box.
void TestUserProfile::read_data() {
    QTest::addColumn<QString>("content");  // empty: no file
    QTest::addColumn<QString>("passwordBefore");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");

    const QString crlf = QStringLiteral("\r\n");
    const QString email = line(QStringLiteral("ann@example.com"));
    const QString typed = QStringLiteral("typed");
    QTest::newRow("a missing file leaves both boxes as they are")
        << QString() << typed << QStringLiteral(" ") << typed;
    // The one line is a valid e-mail, yet the box keeps its space: neither box may be filled until
    // both lines are there.
    QTest::newRow("a file of one line is not read") << email + crlf << typed << QStringLiteral(" ") << typed;
    // This row and the next differ only in the password line: a rejected one clears the box, an
    // unreadable one leaves "typed" in it. The e-mail is set in both, as it comes first.
    QTest::newRow("a rejected password line empties the password box")
        << email + crlf + QStringLiteral(".1.#1") + crlf << typed << QStringLiteral("ann@example.com")
        << QString();
    QTest::newRow("a password line that cannot be read keeps the password box")
        << email + crlf + QStringLiteral(".500.") + crlf << typed << QStringLiteral("ann@example.com")
        << typed;
    // The password line here is valid but must not be used, since the e-mail line before it
    // failed.
    QTest::newRow("an e-mail line that cannot be read stops before either box")
        << QStringLiteral(".500.x") + crlf + line(QStringLiteral("pw")) + crlf << typed << QStringLiteral(" ")
        << typed;
    QTest::newRow("a line holding a character Latin-1 lacks reads back empty")
        << email + crlf + line(QStringLiteral("\u20ac")) + crlf << typed << QStringLiteral("ann@example.com")
        << QString();
}

void TestUserProfile::read() {
    QFETCH(QString, content);
    QFETCH(QString, passwordBefore);
    QFETCH(QString, email);
    QFETCH(QString, password);
    // Empty content means no file at all, so a row cannot stand for a file of zero bytes.
    if (!content.isEmpty()) {
        writeRaw(content.toLatin1());
    }
    Boxes boxes;
    boxes.passwordText = passwordBefore;
    UserProfile::ReadWriteUserProfile(0, boxes, path(), kKey);
    QCOMPARE(boxes.emailText, email);
    QCOMPARE(boxes.passwordText, password);
}

// The profile's save, far longer than the old file.
static test::Save profileSave() {
    // Builds new boxes on every call, because a check may save more than once. The path comes from
    // UserProfile::fileName() while the callers pass "profile.ini" to the checks, so the two names
    // have to agree.
    return [](const QString &folder) {
        Boxes boxes;
        boxes.emailText = QStringLiteral("ann@example.com");
        boxes.passwordText = QStringLiteral("a long enough password");
        return UserProfile::ReadWriteUserProfile(-1, boxes, QDir(folder).filePath(UserProfile::fileName()),
                                                 QStringLiteral("key of the profile"));
    };
}

void TestUserProfile::aSaveThatCannotGrowKeepsTheOldProfile() {
    // The check first limits files to 16 bytes, so the save must be longer than that to fail; it
    // then lifts the limit and expects the same save to work.
    test::checkSaveThatCannotGrowKeepsTheOldFile(dir_->path(), QStringLiteral("profile.ini"), profileSave());
}

void TestUserProfile::aSaveOnAFullDiskKeepsTheOldProfile() {
    // Stays mounted over the test folder until this function returns, so it is unmounted before
    // init() or the destructor removes the folder.
    const test::SmallDisk disk(dir_->path());
    if (!disk.failure().isEmpty()) {
        // Mounting needs root; without it the test counts as skipped, not failed.
        QSKIP(qPrintable(disk.failure()));
    }
    test::checkSaveOnAFullDiskKeepsTheOldFile(dir_->path(), QStringLiteral("profile.ini"), profileSave());
}

// Creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestUserProfile)
#include "tst_userprofile.moc"
