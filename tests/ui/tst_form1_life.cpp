/*
 * Runs the real Form1 on a TestContext, whose state, tray, message boxes and program folder the
 * tests can read. A test builds the context first, then the window on tc.context, and calls
 * Form_Load() before it looks at named controls through ctl<>(). Files go into the folder before
 * Form_Load(), which reads them; shut-down writes them back, so the tests check their bytes after
 * that. The restart tests destroy the first window and build a second one on the same context,
 * with the files carrying what was saved.
 */
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <memory>

#include "core/History.h"
#include "platform/ShutdownSignals.h"
#include "support/Doubles.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"

using namespace tarnwick;
using tarnwick::test::TestContext;

// The main window from start-up to shut-down: the first start, a start with
// saved files, what shut-down writes, and the tray.
class TestForm1Life : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a function ending in _data before its namesake and then calls the test once per
    // row. A pair must keep matching names, and each QFETCH must match a column in name and type.
    void firstStartInAnEmptyFolder();
    void startWithSavedFiles_data();
    void startWithSavedFiles();
    void firstShutDownWritesTheFiles_data();
    void firstShutDownWritesTheFiles();
    void savedStateSurvivesARestart();
    void clearedHistoriesStayEmptyAfterARestart();
    void historyKeepsItsNewestEntriesWhateverItsLength_data();
    void historyKeepsItsNewestEntriesWhateverItsLength();
    void closingKeepsEntriesACommandLineAddedMeanwhile_data();
    void closingKeepsEntriesACommandLineAddedMeanwhile();

    void minimisingHidesToTheTrayAndRestoreBringsItBack();
    void withoutATrayMinimisingKeepsTheWindowMinimised();
};

// With no files in the folder, Form_Load() has only its defaults to show. This test pins those
// down, so a changed default shows up here first.
void TestForm1Life::firstStartInAnEmptyFolder() {
    TestContext tc;
    Form1 f(tc.context);
    f.Form_Load();
    const AppState &s = tc.state;

    // The sample is a real entry and is counted; the prompt is only the text the box shows. A
    // prompt added as an item would make the count 2 and would later be saved with the history.
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->count(), 1);
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->itemText(0), History::kNumbersSample);
    QCOMPARE(s.HphoneCount, 1);
    QCOMPARE(ctl<QComboBox>(f, "hSent")->count(), 1);
    QCOMPARE(ctl<QComboBox>(f, "hSent")->itemText(0), History::kTextsSample);
    QCOMPARE(s.HsentCount, 1);
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->currentText(), History::kNumbersPrompt);
    QCOMPARE(ctl<QComboBox>(f, "hSent")->currentText(), History::kTextsPrompt);

    QCOMPARE(ctl<TextBox>(f, "txtMobil")->text(), QString());
    QCOMPARE(ctl<TextBox>(f, "txtMsg")->text(), QString());
    QCOMPARE(ctl<QLabel>(f, "totalCount")->text(), QStringLiteral("0"));
    // The room left is the limit less the length of the text: 155 - 0 here. Label, MaxChars and
    // UnicodeFlag have to agree from the start.
    QCOMPARE(ctl<QLabel>(f, "charLeft")->text(), QStringLiteral("155 chars left"));
    QVERIFY(!ctl<QCheckBox>(f, "chkUnicode")->isChecked());
    QCOMPARE(s.MaxChars, 155);
    QCOMPARE(s.UnicodeFlag, 0);

    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->count(), 175);
    // The index counts from 0, so 166 is the 167th of the 175 entries. The expected position moves
    // if a country is added or removed before it.
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentIndex(), 166);
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentText(), QStringLiteral("USA +1"));
    QVERIFY(ctl<QComboBox>(f, "Country_Code")->isEnabled());
    QCOMPARE(s.SavedCountryIndex, 166);
    // An ampersand in a label can mark a shortcut key. It is removed before comparing, so the test
    // looks at the words alone.
    QCOMPARE(ctl<QLabel>(f, "Label3")->text().remove(QLatin1Char('&')),
             QStringLiteral("Select your country"));

    QCOMPARE(ctl<QLabel>(f, "CurrentUsr")->text(), QStringLiteral("Not Login"));
    QVERIFY(ctl<QLabel>(f, "lblCredit0")->isHidden());
    QVERIFY(ctl<QLabel>(f, "lblCredit")->isHidden());
    QCOMPARE(ctl<TextBox>(f, "returnLog")->text(), QString());
    QCOMPARE(f.windowTitle(), QStringLiteral("Tarnwick V1.0 - Sending SMS from EXCEL"));
    // The program's icon in each size it ships, read from the program itself.
    for (int size : {16, 24, 32, 48, 64, 256}) {
        // QIcon can scale a larger picture down when asked for a small one, so the pixmap size
        // alone would not prove that a size is present. availableSizes() does.
        QVERIFY2(f.windowIcon().availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
        QCOMPARE(f.windowIcon().pixmap(QSize(size, size)).size(), QSize(size, size));
    }
    QCOMPARE(ctl<LinkLabel>(f, "ON_Top")->text(), QStringLiteral("On Top Most"));

    QVERIFY(tc.tray.shown);
    QCOMPARE(tc.tray.tooltip, QStringLiteral("Tarnwick V1.0 - Sending SMS from EXCEL"));
    QCOMPARE(s.TrayIcon.size, 88u);
    QCOMPARE(s.TrayIcon.id, 1u);
    QCOMPARE(s.TrayIcon.flags, 7u);
    QCOMPARE(s.TrayIcon.callbackMessage, 512u);
    // The record keeps the tip padded with blanks to 64 characters, here 38 of text and 26 blanks,
    // while the tooltip handed to the tray above has no padding.
    QCOMPARE(s.TrayIcon.tip, QStringLiteral("Tarnwick V1.0 - Sending SMS from EXCEL").leftJustified(64));
    QVERIFY(s.TrayIcon.window != 0);

    // The logon and import windows are made on demand, so start-up alone must leave both absent.
    QVERIFY(!f.hasLogonWindow());
    QVERIFY(!f.hasAddressPortingWindow());
    QVERIFY(tc.messageBoxes.shown.isEmpty());
    QCOMPARE(tc.endProgramCalls, 0);
    // Nothing is written before shut-down.
    QVERIFY(!QFile::exists(tc.file(QStringLiteral("info.txt"))));
}

// info.txt holds the numbers up to a # marker, then one line each for the country index, the
// message text and the Unicode flag. The columns after "info" are what the window has to show once
// that file is loaded.
void TestForm1Life::startWithSavedFiles_data() {
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    // The numbers may span lines; the marker is cut off and the line end between them stays. With
    // the flag at 1 the limit is 65, and "hello" takes 5, which leaves 60.
    QTest::newRow("a saved send comes back, its country does not")
        << QByteArray("111,\r\n222#\r\n31\r\nhello\r\n1\r\n") << "111,\r\n222"
        << "2" << true << "hello"
        << "60 chars left";
    // Index 500 is past the 175 entries. Only that value is dropped: the lines after it are still
    // read, so "hi" arrives and 155 - 2 leaves 153.
    QTest::newRow("a country index beyond the list is ignored")
        << QByteArray("5#\r\n500\r\nhi\r\n0\r\n") << "5"
        << "1" << false << "hi"
        << "153 chars left";
    // The numbers go into the box before the country line is read. When that line fails, the
    // marker and line end are still there, the count is already 2, and the text and flag lines are
    // never used.
    QTest::newRow("a country line that is no number stops loading, the marker shows")
        << QByteArray("5,6#\r\nUSA\r\nhi\r\n1\r\n") << "5,6#\r\n"
        << "2" << false << ""
        << "155 chars left";
    // A flag of 2 leaves the box unticked, so the limit stays 155. The text comes before the flag
    // in the file and is kept.
    QTest::newRow("a Unicode value the box does not take is ignored")
        << QByteArray("7#\r\n3\r\nhi\r\n2\r\n") << "7"
        << "1" << false << "hi"
        << "153 chars left";
}

void TestForm1Life::startWithSavedFiles() {
    QFETCH(QByteArray, info);
    QFETCH(QString, numbers);
    QFETCH(QString, total);
    QFETCH(bool, unicode);
    QFETCH(QString, text);
    QFETCH(QString, left);
    TestContext tc;
    tc.writeFile(QStringLiteral("info.txt"), info);
    // Each line is one entry, even with a comma in it. Blanks around an entry are trimmed and an
    // empty line is no entry, so these three lines give two entries.
    tc.writeFile(QStringLiteral("hphone.ini"), "111,222\r\n  333  \r\n\r\n");
    // The escaped bytes are UTF-8 for two characters. Read in a one-byte encoding they would
    // become six, and the comparison with itemText(0) below would fail.
    tc.writeFile(QStringLiteral("hsent.ini"), "*\xe4\xbd\xa0\xe5\xa5\xbd\r\n");
    Form1 f(tc.context);
    f.Form_Load();

    QCOMPARE(ctl<TextBox>(f, "txtMobil")->text(), numbers);
    QCOMPARE(ctl<QLabel>(f, "totalCount")->text(), total);
    QCOMPARE(ctl<QCheckBox>(f, "chkUnicode")->isChecked(), unicode);
    QCOMPARE(tc.state.MaxChars, unicode ? 65 : 155);
    QCOMPARE(tc.state.UnicodeFlag, unicode ? 1 : 0);
    QCOMPARE(ctl<TextBox>(f, "txtMsg")->text(), text);
    QCOMPARE(ctl<QLabel>(f, "charLeft")->text(), left);
    // The same in every row, also in the first one, where the file holds a valid index of 31: a
    // start selects 166 whatever was saved.
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentIndex(), 166);
    QCOMPARE(tc.state.SavedCountryIndex, 166);
    QCOMPARE(ctl<QLabel>(f, "Label3")->text().remove(QLatin1Char('&')),
             QStringLiteral("Select your country"));

    // Entries from a file take the place of the sample: two and one, not three and two.
    QCOMPARE(tc.state.HphoneCount, 2);
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->itemText(1), QStringLiteral("333"));
    QCOMPARE(tc.state.HsentCount, 1);
    QCOMPARE(ctl<QComboBox>(f, "hSent")->itemText(0), QStringLiteral("*\u4f60\u597d"));
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->currentText(), History::kNumbersPrompt);
}

// The numbers choose a branch in the test below. The three signals have to stay at 4 to 6, because
// one branch takes them all with how <= 6.
void TestForm1Life::firstShutDownWritesTheFiles_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("closing the window") << 0;
    QTest::newRow("Exit in the tray pop-up") << 1;
    QTest::newRow("the mExit item") << 2;
    QTest::newRow("Ctrl+Q") << 3;
    QTest::newRow("SIGTERM (a logout, kill)") << 4;
    QTest::newRow("SIGHUP (the terminal went away)") << 5;
    QTest::newRow("SIGINT (Ctrl+C in a terminal)") << 6;
    QTest::newRow("the session manager ends the session") << 7;
}

// Whatever starts the shut-down, it has to end the same way: three files written, tray icon gone,
// window hidden, endProgram called once. A new way to quit belongs in the rows above.
void TestForm1Life::firstShutDownWritesTheFiles() {
    QFETCH(int, how);
    TestContext tc;
    // Held by pointer so that the window can be destroyed inside the test, before the last check
    // of the call count.
    auto f = std::make_unique<Form1>(tc.context);
    // The program's own wiring of the requests that come from outside the window.
    ShutdownSignals requests;
    // The request goes through close(), so it takes the same path as the user closing the window.
    // With f as the receiver, Qt drops the connection when the window is destroyed.
    connect(&requests, &ShutdownSignals::shutdownRequested, f.get(), &QWidget::close);
    f->Form_Load();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    if (how == 0) {
        f->close();
    } else if (how == 1) {
        QVERIFY(tc.tray.onExit);
        tc.tray.onExit();
    } else if (how == 2) {
        f->findChild<QAction *>(QStringLiteral("mExit"))->trigger();
    } else if (how == 3) {
        // Shortcuts are matched in the active window. Without this wait the key press could come
        // too early and do nothing.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(f.get(), Qt::Key_Q, Qt::ControlModifier);
    } else if (how <= 6) {
        // A real signal to this process: the handler only notes it, the event loop runs the shut-down.
        QCOMPARE(::raise(how == 4 ? SIGTERM : how == 5 ? SIGHUP : SIGINT), 0);
        // The signal is handled later by the event loop, so this waits. In the other branches the
        // shut-down has to be finished when the call returns, as the checks below follow at once.
        QTRY_COMPARE(tc.endProgramCalls, 1);
    } else {
        requests.sessionEnding();
    }
    // Nothing was sent, so the numbers are empty and only the marker is left, then the default
    // country, an empty text line and flag 0.
    QCOMPARE(tc.readFile(QStringLiteral("info.txt")), QByteArray("#\r\n166\r\n\r\n0\r\n"));
    QCOMPARE(tc.readFile(QStringLiteral("hphone.ini")), History::kNumbersSample.toUtf8() + "\r\n");
    QCOMPARE(tc.readFile(QStringLiteral("hsent.ini")), History::kTextsSample.toUtf8() + "\r\n");
    QVERIFY(!tc.tray.shown);
    QCOMPARE(tc.endProgramCalls, 1);
    QVERIFY(!f->isVisible());
    // Shut-down runs once, however the window goes.
    f->close();
    // Destroying a window that has already shut down must not write or end the program a second
    // time, so the count below stays 1.
    f.reset();
    QCOMPARE(tc.endProgramCalls, 1);
}

// The inner block destroys the first window before the second is built, as a program restart
// would. Form_Unload() is called directly, so the saving is tested without a visible window.
void TestForm1Life::savedStateSurvivesARestart() {
    TestContext tc;
    {
        Form1 f(tc.context);
        f.Form_Load();
        // What a send leaves behind.
        tc.state.SavedPhones = QStringLiteral("111,\r\n222,\r\n333#");
        tc.state.SavedText = QStringLiteral("see you");
        tc.state.SavedUnicode = 1;
        // The chosen index does reach the file, as its 61 shows, but the second window still
        // starts at 166.
        ctl<QComboBox>(f, "Country_Code")->setCurrentIndex(61);
        f.addToHphone(QStringLiteral("111,222,333"));
        f.addToHsent(QStringLiteral("*see you"));
        f.Form_Unload();
    }
    QCOMPARE(tc.readFile(QStringLiteral("info.txt")),
             QByteArray("111,\r\n222,\r\n333#\r\n61\r\nsee you\r\n1\r\n"));
    // A fresh record, so that what the second window shows can only come from the files and not
    // from values left in memory.
    tc.state = AppState();
    Form1 f(tc.context);
    f.Form_Load();
    QCOMPARE(ctl<TextBox>(f, "txtMobil")->text(), QStringLiteral("111,\r\n222,\r\n333"));
    QCOMPARE(ctl<QLabel>(f, "totalCount")->text(), QStringLiteral("3"));
    QCOMPARE(ctl<TextBox>(f, "txtMsg")->text(), QStringLiteral("see you"));
    QVERIFY(ctl<QCheckBox>(f, "chkUnicode")->isChecked());
    QCOMPARE(ctl<QComboBox>(f, "Country_Code")->currentIndex(), 166);
    // The sample was an entry like the others and was saved with them. The added number list is
    // one entry and comes after it, at index 1.
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->count(), 2);
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->itemText(1), QStringLiteral("111,222,333"));
    QCOMPARE(ctl<QComboBox>(f, "hSent")->itemText(1), QStringLiteral("*see you"));
}

// An empty history file differs from a missing one. Without a file the window puts in the sample,
// as the first-start test shows; with an empty file it has to show nothing, or a cleared list
// would fill again at the next start.
void TestForm1Life::clearedHistoriesStayEmptyAfterARestart() {
    TestContext tc;
    {
        Form1 f(tc.context);
        f.Form_Load();
        QTest::mouseClick(ctl<LinkLabel>(f, "hPhoneClr"), Qt::LeftButton);
        QTest::mouseClick(ctl<LinkLabel>(f, "hSentClr"), Qt::LeftButton);
        f.Form_Unload();
    }
    QCOMPARE(tc.readFile(QStringLiteral("hphone.ini")), QByteArray());
    QCOMPARE(tc.readFile(QStringLiteral("hsent.ini")), QByteArray());
    tc.state = AppState();
    Form1 f(tc.context);
    f.Form_Load();
    QCOMPARE(ctl<QComboBox>(f, "Hphone")->count(), 0);
    QCOMPARE(ctl<QComboBox>(f, "hSent")->count(), 0);
    QCOMPARE(tc.state.HphoneCount, 0);
    QCOMPARE(tc.state.HsentCount, 0);
}

// The rows sit around the places where counting can go wrong: nothing, one, exactly the list's
// limit, and 32768, one above the largest signed 16-bit number.
void TestForm1Life::historyKeepsItsNewestEntriesWhateverItsLength_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("an empty file") << 0;
    QTest::newRow("one line") << 1;
    QTest::newRow("as many lines as the list holds") << 200;
    QTest::newRow("more lines than a 16-bit count holds") << 32768;
    QTest::newRow("two million lines") << 2000000;
}

// A file longer than the list loads its newest entries only (the end of the
// file), and closing the window writes back as many as were loaded: never fewer.
void TestForm1Life::historyKeepsItsNewestEntriesWhateverItsLength() {
    QFETCH(int, lines);
    TestContext tc;
    QByteArray file;
    // Ten bytes are enough for the longest line: "n1999999" is eight characters and the line end
    // two.
    file.reserve(qsizetype(lines) * 10);
    for (int i = 0; i < lines; ++i) {
        // Each entry carries its own line number, so the first and last entry loaded tell exactly
        // which part of the file was taken.
        file += 'n' + QByteArray::number(i) + "\r\n";
    }
    tc.writeFile(QStringLiteral("hphone.ini"), file);
    file.clear();
    // For 32768 lines and a limit of 200, the entries kept are n32568 to n32767.
    const int kept = qMin(lines, History::kLimit);
    {
        Form1 f(tc.context);
        f.Form_Load();
        QCOMPARE(tc.state.HphoneCount, kept);
        QCOMPARE(ctl<QComboBox>(f, "Hphone")->count(), kept);
        // With no lines there is no entry to look at: kept - 1 would be -1.
        if (kept > 0) {
            QCOMPARE(ctl<QComboBox>(f, "Hphone")->itemText(0), QStringLiteral("n%1").arg(lines - kept));
            QCOMPARE(ctl<QComboBox>(f, "Hphone")->itemText(kept - 1), QStringLiteral("n%1").arg(lines - 1));
        }
        f.Form_Unload();
    }
    const QList<QByteArray> saved = tc.readFile(QStringLiteral("hphone.ini")).split('\n');
    QCOMPARE(saved.size(), kept + 1);  // the empty rest after the last line end
    if (kept > 0) {
        // The split is at the line feed alone, so the carriage return stays at the end of each
        // piece.
        QCOMPARE(saved.at(0), "n" + QByteArray::number(lines - kept) + '\r');
        QCOMPARE(saved.at(kept - 1), "n" + QByteArray::number(lines - 1) + '\r');
    }

    // At the limit, the next add drops the oldest and the list stays at the limit.
    Form1 again(tc.context);
    again.Form_Load();
    again.addToHphone(QStringLiteral("newest"));
    // Below the limit the list grows, from 1 to 2 for the one-line file; at 200 it stays at 200.
    // The new entry is last either way.
    QCOMPARE(tc.state.HphoneCount, qMin(kept + 1, History::kLimit));
    QCOMPARE(ctl<QComboBox>(again, "Hphone")->itemText(ctl<QComboBox>(again, "Hphone")->count() - 1),
             QStringLiteral("newest"));
    again.Form_Unload();
    QCOMPARE(History::load(tc.file(QStringLiteral("hphone.ini")), QString()).size(),
             qMin(kept + 1, History::kLimit));
}

void TestForm1Life::closingKeepsEntriesACommandLineAddedMeanwhile_data() {
    QTest::addColumn<bool>("windowAdds");
    QTest::addColumn<bool>("windowClears");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the window adds nothing")
        << false << false << QStringList{"old 1", "old 2", "from the command line"};
    QTest::newRow("both add") << true << false
                              << QStringList{"old 1", "old 2", "from the command line", "from the window"};
    // Clearing covers the whole file, including the entry that was added after this window had
    // read it.
    QTest::newRow("the window clears its list: the clear wins") << false << true << QStringList{};
}

// The window reads the history at start; a command line sends meanwhile and adds
// to the file; the window closes. Its save keeps the command line's entry.
void TestForm1Life::closingKeepsEntriesACommandLineAddedMeanwhile() {
    QFETCH(bool, windowAdds);
    QFETCH(bool, windowClears);
    QFETCH(QStringList, expected);
    TestContext tc;
    tc.writeFile(QStringLiteral("hphone.ini"), "old 1\r\nold 2\r\n");
    Form1 f(tc.context);
    f.Form_Load();

    // Plays the second program: a Store of its own on the same file. It has to run after
    // Form_Load() and before Form_Unload(), otherwise the two would not overlap.
    History::Store commandLine(tc.file(QStringLiteral("hphone.ini")), History::kNumbersSample);
    QStringList entries = commandLine.load();
    int count = int(entries.size());
    // The new entry goes to two places before the save: into the list and its count through add(),
    // and to the Store through added().
    History::add(entries, count, QStringLiteral("from the command line"));
    commandLine.added(QStringLiteral("from the command line"));
    QVERIFY(commandLine.save(entries, count));

    if (windowAdds) {
        f.addToHphone(QStringLiteral("from the window"));
    }
    if (windowClears) {
        QTest::mouseClick(ctl<LinkLabel>(f, "hPhoneClr"), Qt::LeftButton);
    }
    f.Form_Unload();
    // When both add, the file already holds the command line's entry as the window saves, so the
    // window's own entry goes behind it. Writing just the window's list would lose "from the
    // command line".
    QCOMPARE(History::load(tc.file(QStringLiteral("hphone.ini")), QString()), expected);
}

void TestForm1Life::minimisingHidesToTheTrayAndRestoreBringsItBack() {
    TestContext tc;
    Form1 f(tc.context);
    f.Form_Load();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    QTest::mouseClick(ctl<LinkLabel>(f, "ON_Top"), Qt::LeftButton);
    QVERIFY(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Moves the window away from the middle, so that the centre check after restoring proves that
    // restoring moved it.
    f.move(5, 5);

    f.showMinimized();
    // Hiding may need a turn of the event loop, hence the wait. isHidden() is the right question,
    // as a window that is merely minimised does not count as hidden.
    QTRY_VERIFY(f.isHidden());
    QVERIFY(tc.tray.shown);

    QVERIFY(tc.tray.onRestore);
    tc.tray.onRestore();
    QVERIFY(f.isVisible());
    QVERIFY(!f.isMinimized());
    // Restoring takes the window off the top but leaves the caption, so flag and caption are
    // checked apart.
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(ctl<LinkLabel>(f, "ON_Top")->text(), QStringLiteral("No Top Most"));
    const QRect screen = f.screen()->geometry();
    const QRect frame = f.frameGeometry();
    // Centres are whole numbers, so a pixel can be lost in rounding: a 1920 pixel wide screen
    // starting at 0 has its centre at 959. The measure is the full screen, with the window's frame
    // included.
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);

    // Restoring a window that is shown runs the same sequence.
    f.move(5, 5);
    tc.tray.onRestore();
    QVERIFY(f.isVisible());
    QVERIFY(qAbs(f.frameGeometry().center().x() - screen.center().x()) <= 1);

    // The next click on the label makes the window normal again, as the caption says.
    QTest::mouseClick(ctl<LinkLabel>(f, "ON_Top"), Qt::LeftButton);
    QCOMPARE(ctl<LinkLabel>(f, "ON_Top")->text(), QStringLiteral("On Top Most"));
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestForm1Life::withoutATrayMinimisingKeepsTheWindowMinimised() {
    TestContext tc;
    // Set before the window is built, so it starts without a tray.
    tc.tray.available = false;
    Form1 f(tc.context);
    f.Form_Load();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.showMinimized();
    QVERIFY(f.isMinimized());
    // Lets a delayed hide happen if one is queued. Hidden without a tray icon, the window would
    // leave the user no way to bring it back.
    QCoreApplication::processEvents();
    QVERIFY(f.isMinimized());
    QVERIFY(!f.isHidden());
}

// Makes a main() with a QApplication, which widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm1Life)
#include "tst_form1_life.moc"
