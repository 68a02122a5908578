// The windows as a keyboard and screen-reader user meets them, the boxes that
// say which program is missing, and the real message box on a small screen.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QtMath>

#include "platform/QtPlatform.h"
#include "service/Account.h"
#include "support/Doubles.h"
#include "support/EventQueue.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

using namespace tarnwick;
using tarnwick::test::TestContext;

// Drives the main, login and import windows with simulated key presses and accessibility calls,
// and checks where focus lands, which button answers and what a screen reader is told. Most tests
// build a fresh Windows fixture, whose TestContext records message boxes and stands between the
// windows and the desktop; the message box tests instead show the real dialog from
// QtMessageBoxes::makeDialog(). A slot ending in _data fills a table, and Qt Test runs the slot of
// the same name once per row, fetching the columns by name. A window has to be active before its
// focus can be checked, so such tests call activate() first.
class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared here, not the order of their
    // definitions, so this test goes first although its body is the last in the file.
    void aHugeListInTheNumberBoxWrapsAtItsEdge();
    void loginWindowKeys_data();
    void loginWindowKeys();
    void linkLabelKeys_data();
    void linkLabelKeys();
    void linkLabelsShowTheirFocusAndUseThePalette();
    void tabLeavesTheTextBoxes_data();
    void tabLeavesTheTextBoxes();
    void tabOrder_data();
    void tabOrder();
    void accessibleNames_data();
    void accessibleNames();
    void linkLabelsArePressableLinks();
    void missingProgramBoxes_data();
    void missingProgramBoxes();
    void longMessageFitsTheScreen_data();
    void longMessageFitsTheScreen();
    void messageBoxKeys_data();
    void messageBoxKeys();
    void enterOnSendQuestions_data();
    void enterOnSendQuestions();
    void desktopLauncherFindsWhatIsThere();
    void importWindowKeys_data();
    void importWindowKeys();
    void mnemonicsFocusTheirInputs_data();
    void mnemonicsFocusTheirInputs();
    void messageBoxShowsItsWholeTitle_data();
    void messageBoxShowsItsWholeTitle();
    void aboutTellsVersionLicenceAndLibraries();
};

namespace {

// A main window with its test context, built anew by the tests that use it, so a changed setting
// or field does not reach the next row. The context is declared before the form: members are
// destroyed in reverse order, so the form goes before the context it was built from.
struct Windows {
    TestContext tc;
    std::unique_ptr<Form1> form;

    // Form_Load() has to be called by hand, and before show(), because constructing the form does
    // not do it here.
    Windows() {
        form = std::make_unique<Form1>(tc.context);
        form->Form_Load();
        form->show();
    }
    // Turns a window name from a data row into the window. Just the two names below are compared;
    // anything else gives the main window, which the rows call "Form1".
    QWidget *window(const QString &name) {
        if (name == QLatin1String("logon")) {
            return form->logonWindow();
        }
        if (name == QLatin1String("address_Porting")) {
            return form->addressPortingWindow();
        }
        return form.get();
    }
    // Finds a control by object name. Unlike ctl(), which asserts, it returns null when nothing of
    // that name and type is there, so the callers check the result with QVERIFY and a wrong name
    // fails one row instead of stopping the program.
    template <typename T = QWidget>
    T *control(const QString &window, const QString &name) {
        QWidget *w = this->window(window);
        // findChild() looks at descendants only, so a request for the window itself has to be
        // answered here.
        if (w->objectName() == name) {
            return qobject_cast<T *>(w);
        }
        return w->findChild<T *>(name);
    }
};

// Brings a window to the front and waits until it is the active one. Activation is a request to
// the window system and is granted later, and hasFocus() and QApplication::focusWidget() depend on
// it. The result is false when the wait times out, so callers wrap the call in QVERIFY.
bool activate(QWidget *w) {
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

}  // namespace

// The two bool columns exclude each other: a row either logs in or cancels, and the test checks
// both, so the Escape row also proves that no login began.
void TestDesktop::loginWindowKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusOn");
    QTest::addColumn<bool>("logsIn");
    QTest::addColumn<bool>("cancels");

    // Qt has separate codes for the main Enter key (Key_Return) and the one on the number pad
    // (Key_Enter), so both get a row. The cast to int matters: a streamed value must have exactly
    // the type its column was declared with.
    QTest::newRow("Enter in the password box logs in") << int(Qt::Key_Return) << "txtPwd" << true << false;
    QTest::newRow("Enter of the number pad in the e-mail box logs in")
        << int(Qt::Key_Enter) << "txtEmail" << true << false;
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << "txtEmail" << false << true;
}

// Presses one key in one field of the login window and reads the outcome from the windows
// themselves, without waiting for a reply from a server.
void TestDesktop::loginWindowKeys() {
    QFETCH(int, key);
    QFETCH(QString, focusOn);
    QFETCH(bool, logsIn);
    QFETCH(bool, cancels);
    Windows ws;
    logon *w = ws.form->logonWindow();
    QVERIFY(activate(w));
    ctl<QLineEdit>(w, "txtEmail")->setText(QStringLiteral("ann@example.com"));
    ctl<QLineEdit>(w, "txtPwd")->setText(QStringLiteral("pw"));
    QVERIFY(ctl<QPushButton>(w, "cmdLogon")->isDefault());
    QLineEdit *box = w->findChild<QLineEdit *>(focusOn);
    box->setFocus();
    QTest::keyClick(box, Qt::Key(key));
    // The title changes as soon as a login starts, so comparing it with logsIn covers both cases:
    // it must be there in the Enter rows and absent in the Escape row.
    QCOMPARE(w->windowTitle() == QStringLiteral("Login in progress, please wait ..."), logsIn);
    // Cancelling shows on the main window's second channel, whose property name is then the
    // country tag. After Enter it must not be, as the login is still going on.
    QCOMPARE(ctl<AsyncRead>(ws.form, "AsyncRead2")->PropName() == Account::countryTag(), cancels);
    QCOMPARE(w->isVisible(), !cancels);
    // Closing the login window with Escape must leave the program running.
    QCOMPARE(ws.tc.endProgramCalls, 0);
}

// Crosses eight labels with three keys, which gives 24 rows with names such as "Space on phoneFile
// of Form1".
void TestDesktop::linkLabelKeys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("key");

    const QList<QPair<QString, QString>> labels{{"Form1", "phoneFile"}, {"Form1", "iAddress_Clear"},
                                                {"Form1", "Label7"},    {"Form1", "hPhoneClr"},
                                                {"Form1", "hSentClr"},  {"Form1", "ON_Top"},
                                                {"logon", "NewUsers"},  {"address_Porting", "Label1"}};
    const QList<QPair<const char *, int>> keys{
        {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"Enter of the number pad", Qt::Key_Enter}};
    for (const auto &[window, label] : labels) {
        for (const auto &[keyName, key] : keys) {
            // addRow() formats like printf, so the QStrings have to go through qPrintable(); the
            // key is already an int in the pair, as its column needs.
            QTest::addRow("%s on %s of %s", keyName, qPrintable(label), qPrintable(window))
                << window << label << key;
        }
    }
}

// Checks that a link label answers the keys a button would, and no letter key. The event is
// delivered straight to the label, so the window need not be active.
void TestDesktop::linkLabelKeys() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(int, key);
    Windows ws;
    auto *link = ws.control<LinkLabel>(window, label);
    QVERIFY(link);
    // StrongFocus means that the label takes focus by Tab as well as by a click.
    QCOMPARE(link->focusPolicy(), Qt::StrongFocus);
    link->disconnect();  // the commands themselves (opening windows, clearing) are tested elsewhere
    // The spy has to come after disconnect(), which drops all connections from the label's signals
    // and would cut off a spy made earlier.
    QSignalSpy clicked(link, &LinkLabel::clicked);
    QTest::keyClick(link, Qt::Key(key));
    QCOMPARE(clicked.size(), 1);
    // A letter must not count as a press: the total stays at the 1 reached by the first key.
    QTest::keyClick(link, Qt::Key_A);
    QCOMPARE(clicked.size(), 1);
}

// Checks that the links of the main window take their colour and font from the system settings,
// then that a focused link can be told from an unfocused one by sight.
void TestDesktop::linkLabelsShowTheirFocusAndUseThePalette() {
    Windows ws;
    QVERIFY(activate(ws.form.get()));
    for (LinkLabel *link : ws.form->findChildren<LinkLabel *>()) {
        QCOMPARE(link->foregroundRole(), QPalette::Link);
        // A style sheet could set a fixed colour that overrides the palette role checked above.
        QVERIFY(link->styleSheet().isEmpty());
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().family(), QApplication::font().family());
    }
    LinkLabel *link = ctl<LinkLabel>(ws.form, "ON_Top");
    // Focus is first put elsewhere. Had the link held it already, both pictures would show the
    // focused state and the comparison would fail for the wrong reason.
    ctl<TextBox>(ws.form, "txtMobil")->setFocus();
    const QImage plain = link->grab().toImage();
    link->setFocus();
    QVERIFY(link->hasFocus());
    const QImage focused = link->grab().toImage();
    // The pictures are compared whole, so any visible difference will do; how the focus is drawn
    // is left open.
    QVERIFY2(plain != focused, "the focused link looks the same as the others");
}

// Qt reports Shift+Tab as a key of its own, Key_Backtab, so the backward row names that key and
// not Key_Tab.
void TestDesktop::tabLeavesTheTextBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::newRow("Tab leaves the number box") << "txtMobil" << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab leaves the number box") << "txtMobil" << int(Qt::Key_Backtab);
    QTest::newRow("Tab leaves the text box") << "txtMsg" << int(Qt::Key_Tab);
    QTest::newRow("Tab leaves the log") << "returnLog" << int(Qt::Key_Tab);
}

// A multi-line text edit by default takes Tab as a character to type. Here it has to move the
// focus on, or a keyboard user would be stuck in the box.
void TestDesktop::tabLeavesTheTextBoxes() {
    QFETCH(QString, box);
    QFETCH(int, key);
    Windows ws;
    QVERIFY(activate(ws.form.get()));
    auto *edit = ws.form->findChild<TextBox *>(box);
    edit->setText(QStringLiteral("12345"));
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // A real keyboard sends Key_Backtab together with Shift, so the modifier is added for that key
    // alone.
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(!edit->hasFocus());
    // The unchanged text shows that the key did not type a tab into the box as well as moving the
    // focus.
    QCOMPARE(edit->text(), QStringLiteral("12345"));
}

// Each list ends with the control it began with, so a row also proves that the order closes into a
// ring. The main window has 15 controls and 16 entries, hence 15 presses of Tab.
void TestDesktop::tabOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("main window") << "Form1"
                                 << QStringList{"txtMobil",  "phoneFile", "iAddress_Clear", "Hphone",
                                                "hPhoneClr", "txtMsg",    "Label7",         "chkUnicode",
                                                "hSent",     "hSentClr",  "Country_Code",   "cmdSend",
                                                "Command1",  "ON_Top",    "returnLog",      "txtMobil"};
    QTest::newRow("login window") << "logon" << QStringList{"txtEmail",  "txtPwd",   "cmdLogon",
                                                            "cmdCancel", "NewUsers", "txtEmail"};
    QTest::newRow("import window") << "address_Porting"
                                   << QStringList{"tExcellFile", "eSelect",    "Label1", "tSheet",
                                                  "tCol",        "tRow1",      "tRow2",  "chkColumns",
                                                  "cmdParse",    "Non_Repeat", "Repeat", "Command1",
                                                  "Command2",    "tExcellFile"};
}

// Walks through a window with Tab alone and compares the names of the controls met with the
// expected list.
void TestDesktop::tabOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    Windows ws;
    QWidget *w = ws.window(window);
    if (auto *l = qobject_cast<logon *>(w)) {
        ctl<LinkLabel>(l, "NewUsers")->show();  // hidden once a stored e-mail is there
    }
    QVERIFY(activate(w));
    auto *first = w->findChild<QWidget *>(order.first());
    first->setFocus();
    // The list starts with the control that really has the focus, not with order.first(), so a
    // first control that refused the focus shows up in the comparison.
    QStringList seen{QApplication::focusWidget()->objectName()};
    // Starts at 1 because the first entry is already in the list: n names need n - 1 presses.
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus at the moment, as it would for a user; sending it
        // to a fixed control would test the same step again and again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // An editable combo box hands its focus to its line edit.
        while (now && now->objectName().isEmpty() && now->parentWidget()) {
            // The climb ends at the first widget with a name, or at one without a parent, so a
            // nameless stray is recorded as an empty string and fails the comparison.
            now = now->parentWidget();
        }
        seen.append(now ? now->objectName() : QString());
    }
    QCOMPARE(seen, order);
}

// Lists what a screen reader must say for a control. The table names the controls by object name,
// and the lambda builds row names such as: txtMsg of Form1 is called "SMS text".
void TestDesktop::accessibleNames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    auto row = [](const char *window, const char *control, const char *name) {
        QTest::addRow("%s of %s is called \"%s\"", control, window, name) << window << control << name;
    };
    row("Form1", "txtMobil", "Mobile number");
    row("Form1", "txtMsg", "SMS text");
    row("Form1", "Country_Code", "Your country code");
    row("Form1", "returnLog", "Log");
    row("Form1", "Hphone", "Numbers history");
    row("Form1", "hSent", "Texts history");
    row("Form1", "chkUnicode", "Unicode text for local language");
    row("Form1", "cmdSend", "Send");
    row("Form1", "Command1", "Check duplicate phones");
    row("Form1", "phoneFile", "Import from excel");
    row("Form1", "iAddress_Clear", "Clear the numbers");
    row("Form1", "Label7", "Clear the text");
    row("Form1", "hPhoneClr", "Clear the numbers history");
    row("Form1", "hSentClr", "Clear the texts history");
    row("Form1", "ON_Top", "On Top Most");
    row("logon", "txtEmail", "Email");
    row("logon", "txtPwd", "Password");
    row("logon", "cmdLogon", "Login");
    row("logon", "cmdCancel", "Cancel");
    row("logon", "NewUsers", "Register to get SMS to test");
    row("address_Porting", "tExcellFile", "Workbook file");
    row("address_Porting", "tSheet", "Spreadsheet name");
    row("address_Porting", "tCol", "Column name");
    row("address_Porting", "tRow1", "From row #");
    row("address_Porting", "tRow2", "to");
    row("address_Porting", "Non_Repeat", "Non duplicate mobile phones");
    row("address_Porting", "Repeat", "Duplicate mobile phones");
    row("address_Porting", "eSelect", "Selec File");
    row("address_Porting", "Label1", "Load Sample");
}

// Asks Qt's accessibility layer for the name of a control, then checks that a visible caption is
// tied to the control where one is expected.
void TestDesktop::accessibleNames() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    Windows ws;
    QWidget *widget = ws.control(window, control);
    QVERIFY(widget);
    // On Linux a combo box tells its value as its name; its edit field carries the name.
    auto *combo = qobject_cast<QComboBox *>(widget);
    // lineEdit() is null for a combo box that can't be edited, so such a box is asked itself, as
    // is any other widget.
    QAccessibleInterface *accessible =
        QAccessible::queryAccessibleInterface(combo && combo->lineEdit() ? combo->lineEdit() : widget);
    QVERIFY(accessible);
    // Blanks around the name are ignored; apart from them the match is exact, including upper and
    // lower case.
    QCOMPARE(accessible->text(QAccessible::Name).trimmed(), name);
    // A caption beside a box is its buddy label.
    static const QStringList captioned{"txtMobil", "txtMsg", "Country_Code", "returnLog", "txtEmail",
                                       "txtPwd",   "tSheet", "tCol",         "tRow1",     "tRow2"};
    // Counted rather than just found: a control in the list needs exactly one caption and the
    // others none, so a second label tied to the same box fails too. The buddy is compared with
    // the control itself, also where the name was read from a combo box's line edit.
    int buddies = 0;
    for (QLabel *label : ws.window(window)->findChildren<QLabel *>()) {
        buddies += label->buddy() == widget ? 1 : 0;
    }
    QCOMPARE(buddies, captioned.contains(control) ? 1 : 0);
}

// A screen reader presses a link through its accessible action and not by a key, so this way in is
// tested apart from linkLabelKeys().
void TestDesktop::linkLabelsArePressableLinks() {
    Windows ws;
    QAccessibleInterface *accessible =
        QAccessible::queryAccessibleInterface(ctl<LinkLabel>(ws.form, "iAddress_Clear"));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Link);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    // A label without the press action would be read out as a link that can't be used.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    ctl<TextBox>(ws.form, "txtMobil")->setText(QStringLiteral("123,456"));
    // The label's own connection is left in place here, so the emptied number box proves that the
    // action reaches the real command and not just a signal.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(ctl<TextBox>(ws.form, "txtMobil")->text(), QString());
}

// The second column is a part of the message, not the whole of it, so the wording around it is
// free to change.
void TestDesktop::missingProgramBoxes_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("missing");
    QTest::newRow("Check local log file without a text editor") << "checklocal"
                                                                << "no text editor was found";
    QTest::newRow("a shortened history entry without a text editor") << "more"
                                                                     << "no text editor was found";
    QTest::newRow("Check delivered log on web without a browser") << "ShowLog"
                                                                  << "no web browser was found";
    QTest::newRow("the registration label without a browser") << "NewUsers"
                                                              << "no web browser was found";
}

// Makes opening an editor or browser fail and checks that the user gets exactly one error box,
// which names the missing kind of program and gives away neither address nor password.
void TestDesktop::missingProgramBoxes() {
    QFETCH(QString, action);
    QFETCH(QString, missing);
    Windows ws;
    // The log exists before the action, so a missing log can't be what the box is about.
    ws.tc.writeFile(QStringLiteral("sentLog.txt"), "2026-03-07 09:05:04 ...\r\n");
    ws.tc.launcher.works = false;
    // The account is filled in so that the check below has a real password to look for: an address
    // carrying it must not end up in the message.
    ws.tc.state.Email = QStringLiteral("ann@example.com");
    ws.tc.state.Password = QStringLiteral("s3cret");
    if (action == QLatin1String("checklocal")) {
        ctl<QAction>(ws.form, "checklocal")->trigger();
    } else if (action == QLatin1String("ShowLog")) {
        ctl<QAction>(ws.form, "ShowLog")->trigger();
    } else if (action == QLatin1String("NewUsers")) {
        // The signal is emitted directly; that the keys lead to it is covered by linkLabelKeys().
        emit ctl<LinkLabel>(ws.form->logonWindow(), "NewUsers")->clicked();
    } else {
        ws.form->addToHphone(QStringLiteral("12061234567,13456345678 ... more"));
        // The entry just added is taken to be the last one, hence count() - 1.
        const int at = ctl<QComboBox>(ws.form, "Hphone")->count() - 1;
        ctl<QComboBox>(ws.form, "Hphone")->setCurrentIndex(at);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand.
        emit ctl<QComboBox>(ws.form, "Hphone")->activated(at);
    }
    QCOMPARE(ws.tc.messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = ws.tc.messageBoxes.shown.first();
    QVERIFY2(box.text.contains(missing), qPrintable(box.text));
    QVERIFY2(!box.text.contains(QStringLiteral("http")) && !box.text.contains(QStringLiteral("s3cret")),
             qPrintable(box.text));
    QCOMPARE(box.icon, MessageBoxRequest::Icon::Critical);
}

// Two long texts and a short one. The numbers have twelve digits and are joined by commas without
// blanks, so the long texts offer no blank at which a line could be broken.
void TestDesktop::longMessageFitsTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageBoxRequest::Buttons>("buttons");

    QStringList numbers;
    for (int i = 0; i < 30000; ++i) {
        // The LL suffix makes the sum 64 bits wide; the numbers are far beyond what 32 bits hold.
        // With 29,999 commas the full list comes to 389,999 characters.
        numbers.append(QString::number(447700000000LL + i));
    }
    QTest::newRow("the duplicate question about 30,000 numbers")
        << QStringLiteral("Click OK to Remove below Duplicate phones or Cancel to Keep\r\n\r\n") +
               numbers.join(QLatin1Char(','))
        << MessageBoxRequest::Buttons::OkCancel;
    // The send confirmation holds the list shortened to 950 characters, without blanks.
    const QString shortened = numbers.join(QLatin1Char(',')).left(950) + QStringLiteral(" ... more");
    // A number and its comma take 13 characters, so 950 hold 73 whole pairs (949) and the first
    // digit of the next number. With the ending and the heading the text has 1008 characters,
    // which must fit without scrolling.
    QTest::newRow("the send confirmation with a 950-character list")
        << QStringLiteral("Total : 30000 phone numbers , Send them now ?\r\n\r\n") + shortened
        << MessageBoxRequest::Buttons::OkCancel;
    QTest::newRow("a short notice") << QStringLiteral("      No duplicate phones found")
                                    << MessageBoxRequest::Buttons::Ok;
}

// Shows the real dialog for a text and checks its size, its buttons, the text as shown and copied,
// and how it wraps and scrolls.
void TestDesktop::longMessageFitsTheScreen() {
    QFETCH(QString, text);
    QFETCH(MessageBoxRequest::Buttons, buttons);
    MessageBoxRequest request{text, QString(), buttons, MessageBoxRequest::Icon::Information};
    // The dialog has no parent, so the unique_ptr is its only owner.
    std::unique_ptr<QDialog> box(QtMessageBoxes::makeDialog(request, nullptr));
    box->show();
    // The frame's size and place are settled only once the window is on the screen, so the
    // measurements below have to wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    // Never larger than the screen, nor than a 1280 x 800 one.
    const QRect screen = box->screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, which also have to be on the screen.
    const QRect frame = box->frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(screen.width())
                                                    .arg(screen.height())));
    // A fixed limit on top of the screen check, so that a run on a large monitor still proves the
    // box fits a small one.
    QVERIFY(frame.width() <= 1280 && frame.height() <= 800);

    // Its buttons are inside the box.
    const QList<QAbstractButton *> shownButtons = box->findChildren<QAbstractButton *>();
    // Counts all buttons in the dialog, including any nested deeper, so an extra one would fail
    // the test as well.
    QCOMPARE(shownButtons.size(), buttons == MessageBoxRequest::Buttons::OkCancel ? 2 : 1);
    for (QAbstractButton *button : shownButtons) {
        QVERIFY(button->isVisible());
        // A button's position is relative to its direct parent, which may be a container inside
        // the dialog, so it is mapped to the dialog before the comparison.
        QVERIFY(box->rect().contains(QRect(button->mapTo(box.get(), QPoint(0, 0)), button->size())));
    }

    // The whole text is there, nothing added to it (a copy of it is the text); it
    // wraps (no sideways scrolling) and scrolls down when long.
    auto *shown = box->findChild<QPlainTextEdit *>(QStringLiteral("messageText"));
    QVERIFY(shown);
    // The text edit gives its line breaks back as a single \n, so the expected text is converted.
    // replace() changes its string in place, hence the temporary copy.
    QCOMPARE(shown->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A zero-width space would let a list without blanks wrap, but it would also travel unseen
    // into whatever the user copies.
    QVERIFY(!shown->toPlainText().contains(QChar(0x200B)));
    shown->selectAll();
    shown->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A maximum of 0 means that the scroll bar has nowhere to go: no part of a line lies outside
    // the view.
    QCOMPARE(shown->horizontalScrollBar()->maximum(), 0);
    QVERIFY(test::runQueuedEvents());  // the layout of a long text finishes in the event loop
    const bool needsScrolling = shown->verticalScrollBar()->maximum() > 0;
    // The limit of 2000 lies between the rows: the full list of some 390,000 characters has to
    // scroll, while the texts of 1008 characters and less must show whole.
    QCOMPARE(needsScrolling, text.size() > 2000);
    // Every line of the list is as wide as the box at most.
    const QTextDocument *doc = shown->document();
    // The document's width may be fractional while the viewport's is a whole number, so one pixel
    // of rounding is allowed.
    QVERIFY(doc->size().width() <= shown->viewport()->width() + 1);
}

// Yes and OK both end the dialog as Accepted, No and Cancel both as Rejected, so callers can treat
// the two pairs of buttons alike.
void TestDesktop::messageBoxKeys_data() {
    QTest::addColumn<MessageBoxRequest::Buttons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter is OK") << MessageBoxRequest::Buttons::OkCancel << int(Qt::Key_Return)
                                 << int(QDialog::Accepted);
    QTest::newRow("Escape is Cancel")
        << MessageBoxRequest::Buttons::OkCancel << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Enter is Yes") << MessageBoxRequest::Buttons::YesNo << int(Qt::Key_Return)
                                  << int(QDialog::Accepted);
    QTest::newRow("Escape is No") << MessageBoxRequest::Buttons::YesNo << int(Qt::Key_Escape)
                                  << int(QDialog::Rejected);
}

// Checks the result a key gives by watching finished(). The dialog is shown without exec(), so the
// test keeps control and can send the key itself.
void TestDesktop::messageBoxKeys() {
    QFETCH(MessageBoxRequest::Buttons, buttons);
    QFETCH(int, key);
    QFETCH(int, result);
    std::unique_ptr<QDialog> box(
        QtMessageBoxes::makeDialog({QStringLiteral("Send them now ?"), {}, buttons}, nullptr));
    QVERIFY(activate(box.get()));
    QSignalSpy finished(box.get(), &QDialog::finished);
    // The key goes to the focused widget, or to the dialog when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(), Qt::Key(key));
    // Exactly one signal: a key handled by both the button and the dialog would finish it twice.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
}

// Enter may agree only where a hasty press does no harm. Where it could send the same text to a
// number twice, it has to answer No.
void TestDesktop::enterOnSendQuestions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("enter");  // what Enter must answer: QDialog::Accepted is Yes
    QTest::newRow("Enter sends a list that was confirmed")
        << int(SendQuestion::Kind::Confirm) << int(QDialog::Accepted);
    QTest::newRow("Enter does not send numbers that got the text within a day")
        << int(SendQuestion::Kind::ConfirmRepeat) << int(QDialog::Rejected);
    QTest::newRow("Enter puts an unfinished send's unsent numbers back")
        << int(SendQuestion::Kind::ResumeOffer) << int(QDialog::Accepted);
    QTest::newRow("Enter keeps numbers that may have been delivered apart")
        << int(SendQuestion::Kind::ResendUnknown) << int(QDialog::Rejected);
}

// Follows a question from the engine's own safe answer, through the box the main window makes of
// it, to the result of a plain Enter.
void TestDesktop::enterOnSendQuestions() {
    QFETCH(int, kind);
    QFETCH(int, enter);
    SendQuestion question;
    // The table carries the kind as an int, so it is turned back into the enum here. The fields
    // below are filled for all kinds alike, whichever of them a question uses.
    question.kind = SendQuestion::Kind(kind);
    question.count = 3;
    question.numbersShown = QStringLiteral("254712000001,254712000002,254712000003");
    question.repeats = 2;
    question.notSent = 50;
    question.total = 120;
    question.started = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
    // The engine names the safe answer; the window's box gives exactly that on Enter.
    QCOMPARE(question.safeDefault() == SendAnswer::Yes, enter == int(QDialog::Accepted));
    std::unique_ptr<QDialog> box(
        QtMessageBoxes::makeDialog(Form1::sendQuestionBox(question, QStringLiteral("3")), nullptr));
    QVERIFY(activate(box.get()));
    // Sized to its text: no empty area below it.
    auto *shown = box->findChild<QPlainTextEdit *>(QStringLiteral("messageText"));
    QVERIFY(shown);
    // The layout has to be finished before the lines are counted, or the height would be compared
    // with a count that is still changing.
    QVERIFY(test::runQueuedEvents());
    const int lines = qCeil(shown->document()->size().height());  // a plain text document counts lines
    // One line more than the text is allowed for margins. With 3 lines and a line spacing of 15
    // pixels, the box may be 60 pixels high at most.
    QVERIFY2(shown->height() <= (lines + 1) * QFontMetrics(shown->font()).lineSpacing(),
             qPrintable(QStringLiteral("%1 lines in %2 pixels").arg(lines).arg(shown->height())));
    QSignalSpy finished(box.get(), &QDialog::finished);
    // There is no fallback to the dialog as in messageBoxKeys(): Enter must work on the control
    // the box itself gave the focus to.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), enter);
}

// Runs the real launcher, first with no program to be found and then with a script under a
// browser's name. PATH and BROWSER belong to the whole process, so they are saved and put back for
// the tests that follow.
void TestDesktop::desktopLauncherFindsWhatIsThere() {
    // A PATH with nothing on it, then one with a stand-in browser that notes its argument.
    QTemporaryDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldBrowser = qgetenv("BROWSER");
    // A browser named in the user's own environment could otherwise be found although PATH leads
    // nowhere.
    qunsetenv("BROWSER");
    qputenv("PATH", QFile::encodeName(bin.path()));
    DesktopLauncher launcher;
    const QString page = QStringLiteral("http://127.0.0.1:9/meridel/register.htm");
    // The outcomes are stored and checked only after PATH is restored, because a failed QVERIFY
    // leaves the function at once.
    const bool openedWithout = launcher.openUrl(page);
    const bool editedWithout = launcher.openInEditor(bin.filePath(QStringLiteral("sentLog.txt")));

    const QString noted = bin.filePath(QStringLiteral("noted.txt"));
    QFile script(bin.filePath(QStringLiteral("x-www-browser")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The shell is named by its full path, as PATH holds nothing but the temporary folder. printf
    // writes the first argument without a line end, so the note can be compared with the address
    // as it is.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(noted) + "'\n");
    // Closing writes the buffered text to the disk, so the script is complete before it is
    // started.
    script.close();
    // Without the execute permission the file would not count as a program when PATH is searched.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const bool openedWith = launcher.openUrl(page);
    qputenv("PATH", oldPath);
    // qgetenv() gives an empty result for an unset variable too, so an empty one is left unset.
    if (!oldBrowser.isEmpty()) {
        qputenv("BROWSER", oldBrowser);
    }
    QVERIFY(!openedWithout);
    QVERIFY(!editedWithout);
    QVERIFY(openedWith);
    // Gives an empty string as long as the file is not there, which lets the comparison below
    // simply try again.
    const auto notedText = [&noted] {
        QFile f(noted);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The script runs as a process of its own and may write after openUrl() has returned, so the
    // note is read repeatedly until it matches or the time is up.
    QTRY_COMPARE(notedText(), page);
}

// Enter in a field goes to the default button, but on a focused button it has to press that
// button. The rows for Append and Replace would catch an Enter that always starts the import.
void TestDesktop::importWindowKeys_data() {
    QTest::addColumn<QString>("focusOn");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");  // the button that answers; empty: none
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter in the sheet box starts the import")
        << "tSheet" << int(Qt::Key_Return) << "cmdParse" << false;
    QTest::newRow("Enter of the number pad in the file box starts the import")
        << "tExcellFile" << int(Qt::Key_Enter) << "cmdParse" << false;
    QTest::newRow("Enter in the last-row box starts the import")
        << "tRow2" << int(Qt::Key_Return) << "cmdParse" << false;
    QTest::newRow("Enter on Start to import starts the import")
        << "cmdParse" << int(Qt::Key_Return) << "cmdParse" << false;
    QTest::newRow("Enter on Append presses Append")
        << "Command2" << int(Qt::Key_Return) << "Command2" << true;
    QTest::newRow("Enter of the number pad on Replace presses Replace")
        << "Command1" << int(Qt::Key_Enter) << "Command1" << true;
    QTest::newRow("Space on Replace presses Replace")
        << "Command1" << int(Qt::Key_Space) << "Command1" << true;
    QTest::newRow("Escape in a box closes the window") << "tCol" << int(Qt::Key_Escape) << "" << true;
    QTest::newRow("Escape on a button closes the window") << "cmdParse" << int(Qt::Key_Escape) << "" << true;
}

// Watches all push buttons of the import window during one key press, so the test sees not only
// that the right one answered but that no other did.
void TestDesktop::importWindowKeys() {
    QFETCH(QString, focusOn);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(bool, closes);
    Windows ws;
    address_Porting *w = ws.form->addressPortingWindow();
    QVERIFY(activate(w));
    // The sheet name is looked for again in path.txt at the end, as proof that the fields were
    // saved on closing.
    ctl<QLineEdit>(w, "tSheet")->setText(QStringLiteral("Sheet1"));
    QVERIFY(ctl<QPushButton>(w, "cmdParse")->isDefault());
    QSignalSpy chosen(w, &address_Porting::numbersChosen);
    QList<QSignalSpy *> spies;
    QStringList names;
    for (QPushButton *button : w->findChildren<QPushButton *>()) {
        // A QSignalSpy can't be copied, so the list holds pointers. Names are stored at the same
        // index, which lets the loop below tell which button a spy belongs to.
        spies.append(new QSignalSpy(button, &QPushButton::clicked));
        names.append(button->objectName());
    }
    QWidget *target = w->findChild<QWidget *>(focusOn);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QStringList answered;
    for (qsizetype i = 0; i < spies.size(); ++i) {
        if (!spies.at(i)->isEmpty()) {
            answered.append(names.at(i));
        }
    }
    // Freed before the comparisons, since a failing one returns from the function and would leave
    // the spies behind.
    qDeleteAll(spies);
    // An Enter that pressed the focused button and the default one as well would give two names
    // here and fail.
    QCOMPARE(answered, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // Replace and Append, whose names begin with "Command", hand the numbers over exactly once;
    // starting the import or leaving with Escape hands over none.
    QCOMPARE(chosen.size(), pressed.startsWith(QLatin1String("Command")) ? 1 : 0);
    // The form is asked first, because the window may be gone once it has closed; && then keeps w
    // from being touched.
    QCOMPARE(ws.form->hasAddressPortingWindow() && w->isVisible(), !closes);
    if (closes) {
        // Closed by a key as by its close box: the fields are kept.
        QVERIFY(ws.tc.readFile(QStringLiteral("path.txt")).contains("Sheet1"));
    }
    QCOMPARE(ws.tc.endProgramCalls, 0);
}

// The letters are unique within each window, and have to stay so: two captions with the same
// letter would make the shortcut ambiguous.
void TestDesktop::mnemonicsFocusTheirInputs_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("input");
    QTest::newRow("Alt+M: the numbers") << "Form1" << int(Qt::Key_M) << "txtMobil";
    QTest::newRow("Alt+X: the text") << "Form1" << int(Qt::Key_X) << "txtMsg";
    QTest::newRow("Alt+C: the country") << "Form1" << int(Qt::Key_C) << "Country_Code";
    QTest::newRow("Alt+G: the log") << "Form1" << int(Qt::Key_G) << "returnLog";
    QTest::newRow("Alt+E: the e-mail") << "logon" << int(Qt::Key_E) << "txtEmail";
    QTest::newRow("Alt+P: the password") << "logon" << int(Qt::Key_P) << "txtPwd";
    QTest::newRow("Alt+S: the sheet") << "address_Porting" << int(Qt::Key_S) << "tSheet";
    QTest::newRow("Alt+L: the column") << "address_Porting" << int(Qt::Key_L) << "tCol";
    QTest::newRow("Alt+F: the first row") << "address_Porting" << int(Qt::Key_F) << "tRow1";
    QTest::newRow("Alt+O: the last row") << "address_Porting" << int(Qt::Key_O) << "tRow2";
}

// Checks both halves of a mnemonic: the caption shows the letter, and Alt with that letter moves
// the focus to the caption's input.
void TestDesktop::mnemonicsFocusTheirInputs() {
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, input);
    Windows ws;
    QWidget *w = ws.window(window);
    // Shortcuts work only in the active window.
    QVERIFY(activate(w));
    QWidget *expected = ws.control(window, input);
    QVERIFY(expected);
    // The caption shows the key: its text marks it with "&".
    bool marked = false;
    for (QLabel *label : w->findChildren<QLabel *>()) {
        if (label->buddy() == expected) {
            marked = label->text().contains(QLatin1Char('&'));
        }
    }
    QVERIFY(marked);
    // The key is sent to the window and not to the input, so it has to find its way by the
    // shortcut.
    QTest::keyClick(w, Qt::Key(key), Qt::AltModifier);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // In an editable combo box the focus may be on the line edit inside, which counts as the box.
    QVERIFY2(focused == expected || expected->isAncestorOf(focused), qPrintable(focused->objectName()));
}

// The empty title is a case of its own: the dialog then chooses its title, and the test measures
// the one it really shows.
void TestDesktop::messageBoxShowsItsWholeTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("the send confirmation") << "Check mobile phones before send";
    QTest::newRow("the default title") << "";
    QTest::newRow("a long title") << "A title much longer than the one line of text the box holds below it";
}

// The text is just "OK?", so the width asked for must come from the title and can't be a
// by-product of a long message.
void TestDesktop::messageBoxShowsItsWholeTitle() {
    QFETCH(QString, title);
    MessageBoxRequest request{QStringLiteral("OK?"), title, MessageBoxRequest::Buttons::OkCancel,
                              MessageBoxRequest::Icon::None};
    std::unique_ptr<QDialog> box(QtMessageBoxes::makeDialog(request, nullptr));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Qt's font for the title bars of inner windows serves as the measure for the title, which the
    // window system draws outside the dialog.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // The title, and room for the window manager's icon and buttons beside it.
    const int needed = metrics.horizontalAdvance(box->windowTitle()) + 100;
    const int screenWidth = box->screen()->availableGeometry().width();
    // A title too long for the screen is excused at nine tenths of its width: on a screen 1280
    // wide the box needs 1152 at most. The product is taken before the division, as 9 / 10 alone
    // would be 0 in whole numbers.
    QVERIFY2(box->width() >= qMin(needed, screenWidth * 9 / 10),
             qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
}

// Opens the About box from its menu action and looks for the facts it has to name, whatever the
// text between them.
void TestDesktop::aboutTellsVersionLicenceAndLibraries() {
    Windows ws;
    QAction *about = ws.form->findChild<QAction *>(QStringLiteral("about"));
    QVERIFY(about);
    about->trigger();
    QCOMPARE(ws.tc.messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = ws.tc.messageBoxes.shown.first();
    QCOMPARE(box.title, QStringLiteral("About Tarnwick"));
    // qVersion() is the version of the Qt library in use at run time, so the box must tell that
    // one and not a number fixed in its text.
    for (const QString &part :
         {QStringLiteral("Tarnwick 1.0"), QStringLiteral("MIT"),
          QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), QStringLiteral("libcurl"),
          QStringLiteral("libzip"), QStringLiteral("libphonenumber")}) {
        QVERIFY2(box.text.contains(part), qPrintable(part));
    }
}

// Follows the number box across its length limit in both directions, since the wrapping depends on
// how long the text is at the moment.
void TestDesktop::aHugeListInTheNumberBoxWrapsAtItsEdge() {
    // A line of a million characters would be drawn whole on every blink of the
    // cursor; wrapped at the edge, only what shows is drawn.
    TestContext t;
    Form1 form(t.context);
    form.Form_Load();
    QCOMPARE(ctl<TextBox>(form, "txtMobil")->lineWrapMode(), QPlainTextEdit::NoWrap);
    QStringList numbers;
    for (int i = 0; i < 20000; ++i) {
        numbers.append(QString::number(254700000000LL + i));
    }
    const QString huge = numbers.join(QLatin1Char(','));
    // Guards the test itself: the 259,999 characters must lie above the limit, or the checks below
    // would say nothing if the limit were raised.
    QVERIFY(huge.size() > TextBox::kLongText);
    ctl<TextBox>(form, "txtMobil")->setText(huge);
    QCOMPARE(ctl<TextBox>(form, "txtMobil")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(ctl<TextBox>(form, "txtMobil")->text(), huge);  // the text itself is untouched
    // The count beside the box has to keep up with a list of this size too.
    QCOMPARE(ctl<QLabel>(form, "totalCount")->text(), QStringLiteral("20000"));
    ctl<TextBox>(form, "txtMobil")->setText(QStringLiteral("254700000001"));
    // Wrapping has to end again with a short text, or one long list would change the box for good.
    QCOMPARE(ctl<TextBox>(form, "txtMobil")->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Pasted too.
    ctl<TextBox>(form, "txtMobil")->setText(QString());
    // Inserting is another way in than setText(), so the box has to react to its changed content
    // and not just to that call. It was emptied first so that it starts below the limit.
    ctl<TextBox>(form, "txtMobil")->insertPlainText(huge);
    QCOMPARE(ctl<TextBox>(form, "txtMobil")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
