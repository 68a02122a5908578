/*
 * Checks how text becomes numbers, how an ini file becomes settings, which folder a program keeps
 * its files in, and how lines of text are written and read back. The conversions run from data
 * tables; the tests that touch the disk make temporary folders of their own, so no files pass from
 * one test to another. The folder rule also depends on the process environment and on folder
 * permissions, and its test changes both and puts them back before it ends.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/Numbers.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/TextFile.h"

using namespace tarnwick;

// The small pieces everything else stands on: number conversions, settings,
// the program folder and the program's text files.
class TestFoundation : public QObject {
    Q_OBJECT

private slots:
    void toInt16_data();
    void toInt16();
    void leadingNumber_data();
    void leadingNumber();
    void settingsDefaultsAndOverrides();
    void programFolderJoinsWithSlash();
    void shippedFilesAreFoundBesideTheProgramOrInTheDataFolder();
    void oneRuleGivesTheProgramFolder_data();
    void oneRuleGivesTheProgramFolder();
    void textFilesUseCrLfAndReadBothLineEnds();
    void failedSaveIsReported();
    void appendCreatesTheFile();
};

void TestFoundation::toInt16_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("a plain number") << "166" << true << 166;
    QTest::newRow("blanks around it") << "  42 " << true << 42;
    QTest::newRow("a negative number") << "-7" << true << -7;
    // It takes this row and the next to pin the rule down: 2.5 to 2 would also fit cutting off the
    // fraction, and 3.5 to 4 would also fit rounding halves up.
    QTest::newRow("a half rounds to the even neighbour below") << "2.5" << true << 2;
    QTest::newRow("a half rounds to the even neighbour above") << "3.5" << true << 4;
    QTest::newRow("the largest value") << "32767" << true << 32767;
    QTest::newRow("the smallest value") << "-32768" << true << -32768;
    QTest::newRow("one above the range") << "32768" << false << 0;
    // The text is below 32768, but its even neighbour is 32768, so the range has to be checked
    // after rounding.
    QTest::newRow("rounding past the range") << "32767.5" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    // toInt16() wants the whole text to be a number, where leadingNumber() below stops at the
    // first letter and keeps what came before.
    QTest::newRow("a number followed by letters") << "12a" << false << 0;
    QTest::newRow("an empty text") << "" << false << 0;
}

void TestFoundation::toInt16() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto result = Numbers::toInt16(text);
    QCOMPARE(result.has_value(), ok);
    // The value column means nothing in rows that fail; its 0 is a filler. Reading *result without
    // a value would be undefined behaviour.
    if (ok) {
        QCOMPARE(int(*result), value);
    }
}

// leadingNumber() returns a plain int, so a caller cannot tell "no number" from a real 0: "x12"
// and an empty text both give 0.
void TestFoundation::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "250" << 250;
    QTest::newRow("blanks around the digits") << "  120 " << 120;
    // Blanks are skipped, not taken as the end of the number, so "1 000" gives 1000 and not 1.
    QTest::newRow("blanks inside the number are skipped") << "1 000" << 1000;
    QTest::newRow("a number followed by words") << "97 credits" << 97;
    QTest::newRow("a negative count") << "-4" << -4;
    QTest::newRow("a half rounds to the even neighbour below") << "10.5" << 10;
    QTest::newRow("a half rounds to the even neighbour above") << "3.5" << 4;
    QTest::newRow("a letter first counts as no number") << "x12" << 0;
    QTest::newRow("an empty caption") << "" << 0;
}

void TestFoundation::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(Numbers::leadingNumber(text), value);
}

void TestFoundation::settingsDefaultsAndOverrides() {
    QTemporaryDir dir;
    // A file that does not exist is no error; the fields keep their defaults.
    const Settings defaults = Settings::load(dir.filePath(QStringLiteral("missing.ini")));
    QCOMPARE(defaults.serviceRoot, QStringLiteral("http://127.0.0.1:8808"));
    QCOMPARE(defaults.profileKey.size(), 4);
    QCOMPARE(defaults.transferTimeoutMs, 60000);
    QCOMPARE(defaults.maxReplyBytes, 1024 * 1024);
    QCOMPARE(defaults.acceptedReply, QString());
    QCOMPARE(defaults.journalDays, 365);
    QVERIFY(defaults.creditWitness);

    QFile ini(dir.filePath(QStringLiteral("tarnwick.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Backslashes are halved twice on the way: four in this source are two in the file and one in
    // the setting, so the pattern arrives as ^Sent \d+ SMS.
    ini.write(
        "ServiceRoot=http://127.0.0.1:9000/"
        "\r\nProfileKey=abcd\r\nTransferTimeoutMs=1500\r\nMaxReplyBytes=4096\r\n"
        "AcceptedReply=\"^Sent \\\\d+ SMS\"\r\nJournalDays=30\r\nCreditWitness=Off\r\n");
    // Closing flushes what QFile still buffers; load() opens the file by name and might otherwise
    // find it incomplete.
    ini.close();
    const Settings s = Settings::load(ini.fileName());
    // The slash at the end of the address is dropped, so paths can be added to it with a slash of
    // their own.
    QCOMPARE(s.serviceRoot, QStringLiteral("http://127.0.0.1:9000"));
    QCOMPARE(s.profileKey, QStringLiteral("abcd"));
    QCOMPARE(s.transferTimeoutMs, 1500);
    QCOMPARE(s.maxReplyBytes, 4096);
    // The file has no line for this key, so its default must survive while the other fields
    // change.
    QCOMPARE(s.replyCodePage, defaults.replyCodePage);
    QCOMPARE(s.acceptedReply, QStringLiteral("^Sent \\d+ SMS"));
    QCOMPARE(s.journalDays, 30);
    QVERIFY(!s.creditWitness);
    QVERIFY(s.problem.isEmpty());

    // A value it cannot take stops the programs with the reason, never a guess.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("CreditWitness=of\r\n");
    ini.close();
    // The reason has to name the key, so that whoever edits the file can find the line.
    QVERIFY2(Settings::load(ini.fileName()).problem.contains(QStringLiteral("CreditWitness")),
             qPrintable(Settings::load(ini.fileName()).problem));
}

void TestFoundation::programFolderJoinsWithSlash() {
    const ProgramFolder folder(QStringLiteral("/opt/tarnwick"));
    QCOMPARE(folder.file(QStringLiteral("info.txt")), QStringLiteral("/opt/tarnwick/info.txt"));
}

void TestFoundation::shippedFilesAreFoundBesideTheProgramOrInTheDataFolder() {
    QTemporaryDir data;
    QTemporaryDir shipped;
    // Opening the unnamed QFile for writing creates an empty file, and its destructor closes it at
    // the end of the statement.
    QFile(shipped.filePath(QStringLiteral("sample.xls"))).open(QIODevice::WriteOnly);
    const ProgramFolder folder(data.path(), shipped.path());
    QCOMPARE(folder.sampleWorkbook(), shipped.filePath(QStringLiteral("sample.xls")));
    QFile(data.filePath(QStringLiteral("sample.xls"))).open(QIODevice::WriteOnly);
    // The same folder object now gives another answer: the file is looked up on each call, and a
    // copy in the data folder comes before the shipped one.
    QCOMPARE(folder.sampleWorkbook(), data.filePath(QStringLiteral("sample.xls")));

    // A writable executable folder is the program folder itself.
    const ProgramFolder portable = ProgramFolder::forExecutable(data.path());
    QCOMPARE(portable.path(), data.path());
}

// The files stay beside the program in just one of the four cases: not installed and able to write
// there.
void TestFoundation::oneRuleGivesTheProgramFolder_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("besideTheProgram");
    QTest::newRow("a build tree or a portable copy keeps its files beside the program")
        << false << true << true;
    QTest::newRow("an installed program uses the user's folder even where it could write beside itself")
        << true << true << false;
    QTest::newRow("an installed program in a read-only folder uses the user's folder")
        << true << false << false;
    QTest::newRow("a read-only portable copy uses the user's folder") << false << false << false;
}

// The window and the command line both take their folder from this rule.
void TestFoundation::oneRuleGivesTheProgramFolder() {
    QFETCH(bool, installed);
    QFETCH(bool, writable);
    QFETCH(bool, besideTheProgram);
    QTemporaryDir home;
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    // The guard also runs when a failed check or QSKIP leaves the function early, so later tests
    // find the old environment. A variable that was not set before is removed, not set to an empty
    // text.
    const auto restore = qScopeGuard(
        [&] { oldDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldDataHome); });
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Stops the test where the variable has no effect on the standard path, before forExecutable()
    // could touch the user's real folder.
    QVERIFY(userFolder.startsWith(home.path()));
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString shipped = prefix.filePath(QStringLiteral("share/tarnwick"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(shipped));
    // Both folders exist in all four rows. Only the place of this file tells an installed program
    // from a portable one.
    QFile(installed ? shipped + QStringLiteral("/Hand-m.cur") : bin + QStringLiteral("/Hand-m.cur"))
        .open(QIODevice::WriteOnly);
    if (!writable) {
        QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Permission bits do not hold root back, so the read-only case cannot be set up for it.
        // The rights are restored first because QSKIP leaves the function.
        if (QFileInfo(bin).isWritable()) {
            QFile::setPermissions(bin,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user (root) can write into a read-only folder");
        }
    }

    // The relative path counts from bin: bin/../share/tarnwick is the shipped folder of this
    // prefix. The checks below compare paths as text, so the ".." must be gone from the results.
    const ProgramFolder folder = ProgramFolder::forExecutable(bin, QStringLiteral("../share/tarnwick"));
    // Restored before the checks, since a failing one returns at once and the temporary folder
    // could not delete a file inside a read-only bin. The folder must have been chosen by now: the
    // read-only portable row still expects the user's folder.
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(folder.path(), besideTheProgram ? bin : userFolder);
    QCOMPARE(QFileInfo(folder.shippedFile(QStringLiteral("Hand-m.cur"))).absolutePath(),
             installed ? shipped : bin);
    // A folder given on the command line still reads the shipped files from there.
    QCOMPARE(ProgramFolder::shippedFolderOf(bin, QStringLiteral("../share/tarnwick")),
             installed ? shipped : bin);
    // Nothing in this test creates the user's folder under the new home, so the ProgramFolder
    // calls must have done it.
    QVERIFY(QFileInfo(folder.path()).isDir());
    // The About box names the licence where this prefix's package put it.
    QCOMPARE(folder.installedLicence(),
             installed ? prefix.filePath(QStringLiteral("share/doc/tarnwick/copyright")) : QString());
}

void TestFoundation::textFilesUseCrLfAndReadBothLineEnds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    QVERIFY(TextFile::writeLines(path, {QStringLiteral("a"), QString(), QStringLiteral("Grüße")}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The text is UTF-8 with no byte order mark. The literal is split before the "e" because a hex
    // escape would take that letter as one more digit.
    QCOMPARE(f.readAll(), QByteArray("a\r\n\r\nGr\xc3\xbc\xc3\x9f"
                                     "e\r\n"));
    // The CR LF after the last line ends it and does not start an empty fourth one.
    QCOMPARE(*TextFile::readLines(path), (QStringList{"a", "", "Grüße"}));

    QFile mixed(dir.filePath(QStringLiteral("m.txt")));
    QVERIFY(mixed.open(QIODevice::WriteOnly));
    mixed.write("one\ntwo\r\nthree");
    mixed.close();
    // A last line without a line end still counts.
    QCOMPARE(*TextFile::readLines(mixed.fileName()), (QStringList{"one", "two", "three"}));
    // A file that cannot be read gives no value, which callers can tell apart from an empty list.
    QVERIFY(!TextFile::readLines(dir.filePath(QStringLiteral("none.txt"))).has_value());
}

// Neither function creates missing parent folders; both return false.
void TestFoundation::failedSaveIsReported() {
    QTemporaryDir dir;
    QVERIFY(!TextFile::writeLines(dir.filePath(QStringLiteral("no/such/folder.txt")), {QStringLiteral("x")}));
    QVERIFY(!TextFile::append(dir.filePath(QStringLiteral("no/such/folder.txt")), QStringLiteral("x")));
}

void TestFoundation::appendCreatesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // Appended entries end as sent-log entries do.
    QVERIFY(TextFile::append(path, QStringLiteral("a\r\n") + TextFile::entryEnd()));
    QVERIFY(TextFile::append(path, QStringLiteral("b\r\n") + TextFile::entryEnd()));
    const QString end = QString(72, QLatin1Char('-'));
    // Read back, entryEnd() is a line of 72 hyphens and a blank line. append() adds nothing of its
    // own, and the second call leaves the first entry in place.
    QCOMPARE(*TextFile::readLines(path), (QStringList{"a", end, "", "b", end, ""}));
}

// The guiless main creates only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestFoundation)
#include "tst_foundation.moc"
