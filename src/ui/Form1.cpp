/*
 * Builds the main window and runs its start-up and shut-down. The constructor makes the controls,
 * the menus and the connections in that order, then lets the composer, sending, account and import
 * areas add their own parts. Form_Load fills the finished window with the saved lists and the
 * default country. A close goes from closeEvent to Form_Unload, which can put it off until the
 * batch on its way has ended; finishingSend_ and unloading_ carry that state between the calls.
 * The login and import windows are made when first asked for, connected, and then loaded.
 */
#include "ui/Form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Composer.h"
#include "core/CountryList.h"
#include "core/History.h"
#include "platform/Tray.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

// The icon and pictures compiled into the program.
static void initResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside tarnwick.
    Q_INIT_RESOURCE(tarnwick);
}

#ifndef TARNWICK_VERSION
// Stands in when the build defines no version. The About box shows this value; the window titles
// hold their own "V1.0" text, so a change here does not reach them.
#define TARNWICK_VERSION "1.0"
#endif

namespace tarnwick {

namespace {

// The desktop theme's icon of the program when it is installed, otherwise the
// sizes compiled into the program.
QIcon programIcon() {
    QIcon own;
    // QIcon picks the best match among these sizes for each place it is drawn. A picture that
    // cannot be read gives a null pixmap, which addPixmap ignores, so one missing size does not
    // spoil the others.
    for (int size : {16, 24, 32, 48, 64, 256}) {
        // Read as the PNG files they are, without asking each image plug-in whether it
        // knows the file.
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        own.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return QIcon::fromTheme(QStringLiteral("org.tarnwick.Tarnwick"), own);
}

// The parent owns the label, and the object name lets findChild and style sheets reach it. An "&"
// in the caption marks an Alt key, which works once the label has a buddy (see
// setKeyboardAndNames).
QLabel *makeLabel(const QString &name, const QString &caption, QWidget *parent) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// The box is editable so that the placeholder can stand in its edit line without being an entry of
// the history; NoInsert keeps typed text from becoming one when Enter is pressed.
QComboBox *makeHistoryCombo(const QString &name, const QString &placeholder, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditText(placeholder);
    // The width follows the 20 characters set below instead of the longest entry, so a history
    // entry with hundreds of characters does not stretch the window.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    return combo;
}

}  // namespace

// Buddy labels and names for screen readers, and the order Tab goes through the
// window: the numbers and their commands, the text and its commands, then the
// country, the commands on the right and the log.
void Form1::setKeyboardAndNames() {
    Form1 &f = *this;
    setBuddyLabel(f.Label1, f.txtMobil);
    setBuddyLabel(f.Label2, f.txtMsg);
    setBuddyLabel(f.Label3, f.Country_Code);
    setBuddyLabel(f.Label4, f.returnLog);
    setAccessibleNameOf(f.Hphone, Form1::tr("Numbers history"));
    setAccessibleNameOf(f.hSent, Form1::tr("Texts history"));
    f.hPhoneClr->setAccessibleName(Form1::tr("Clear the numbers history"));
    f.hSentClr->setAccessibleName(Form1::tr("Clear the texts history"));
    f.iAddress_Clear->setAccessibleName(Form1::tr("Clear the numbers"));
    f.Label7->setAccessibleName(Form1::tr("Clear the text"));
    f.totalCount->setAccessibleName(Form1::tr("Total numbers"));
    f.charLeft->setAccessibleName(Form1::tr("Characters left"));
    f.lblCredit->setAccessibleName(Form1::tr("Credit left"));
    QList<QWidget *> order{f.txtMobil, f.phoneFile,  f.iAddress_Clear, f.Hphone,   f.hPhoneClr,    f.txtMsg,
                           f.Label7,   f.chkUnicode, f.hSent,          f.hSentClr, f.Country_Code, f.cmdSend};
    // cmdStop is null until a set-up step creates it. The constructor therefore calls this method
    // last; called earlier, it would leave the button out of the order.
    if (f.cmdStop) {
        order.append(f.cmdStop);
    }
    order << f.Command1 << f.ON_Top << f.returnLog;
    // setTabOrder links two widgets at a time, so the chain is made from neighbouring pairs, front
    // to back: 16 widgets with the stop button give 15 calls. Starting at 1 keeps i - 1 within the
    // list.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
    f.txtMobil->setFocus();
}

// The order of the calls matters. The control pointers have no value before buildControls and
// buildMenus, so the handlers are connected after both. Connecting that late also means that the
// start texts put into the boxes do not run the change handlers.
Form1::Form1(AppContext &context, QWidget *parent)
    : QMainWindow(parent),
      ctx_(context),
      phoneHistory_(context.folder.file(History::kNumbersFile), History::kNumbersSample),
      textHistory_(context.folder.file(History::kTextsFile), History::kTextsSample) {
    // Has to come before programIcon(), which reads its pictures from the compiled-in resources.
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Tarnwick V1.0 - Sending SMS from EXCEL"));
    setWindowIcon(programIcon());
    buildControls();
    buildMenus();
    connectHandlers();
    setupComposer();
    setupSending();
    setupAccount();
    setupImport();
    setKeyboardAndNames();
}

Form1::~Form1() {
    // The tray belongs to the context, not to this window, so its callbacks are emptied here; one
    // called later could reach a window that is gone. The pointer is null where there is no tray.
    if (Tray *tray = ctx_.platform.tray) {
        tray->onRestore = nullptr;
        tray->onExit = nullptr;
    }
    // Both windows are created without a parent, so Qt does not delete them along with this one.
    // For a window that was never opened the pointer is null and the delete does nothing.
    delete logon_;
    delete addressPorting_;
}

void Form1::buildControls() {
    auto *central = new QWidget(this);
    // Without tracking, a widget gets mouse moves only while a button is held. The central widget
    // covers the window's middle, so it needs tracking too; moves it does not handle go on to
    // Form1::mouseMoveEvent.
    central->setMouseTracking(true);
    setMouseTracking(true);
    setCentralWidget(central);

    Label1 = makeLabel(QStringLiteral("Label1"), tr("&Mobile number"), central);
    txtMobil = new TextBox(QStringLiteral("txtMobil"), central);
    txtMobil->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMobil->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMobil->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMobil->setText(Composer::kNumbersStartText);
    Label5 = makeLabel(QStringLiteral("Label5"), tr("Total # :"), central);
    totalCount = makeLabel(QStringLiteral("totalCount"), QStringLiteral("0"), central);
    Label2 = makeLabel(QStringLiteral("Label2"), tr("SMS te&xt"), central);
    txtMsg = new TextBox(QStringLiteral("txtMsg"), central);
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMsg->setText(Composer::kMessageStartText);
    charLeft = makeLabel(QStringLiteral("charLeft"), QString(), central);
    lblParts = makeLabel(QStringLiteral("lblParts"), QString(), central);
    lblParts->setToolTip(
        tr("SMS the text would take if it were sent whole; it goes out as one SMS, cut where "
           "the characters left run out"));
    lblNeedsUnicode = makeLabel(QStringLiteral("lblNeedsUnicode"), QString(), central);
    lblNeedsUnicode->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblNeedsUnicode->setToolTip(
        tr("The text holds characters that plain SMS cannot carry: tick \"Unicode text for local "
           "language\" or the recipients may see garbled characters"));
    chkUnicode = new QCheckBox(tr("Unicode text for local language "), central);
    chkUnicode->setObjectName(QStringLiteral("chkUnicode"));
    Label3 = makeLabel(QStringLiteral("Label3"), tr("Your &country code"), central);
    Country_Code = new QComboBox(central);
    Country_Code->setObjectName(QStringLiteral("Country_Code"));
    Country_Code->setEditable(true);
    // Enter in the edit line does not add the typed text to the list, where countryEntries() would
    // report it as a country.
    Country_Code->setInsertPolicy(QComboBox::NoInsert);
    Country_Code->setMaxVisibleItems(20);
    cmdSend = new QPushButton(tr("Send"), central);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdSend->setDefault(false);
    Command1 = new QPushButton(tr("Check duplicate phones"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    phoneFile = new LinkLabel(QStringLiteral("phoneFile"), tr("Import from excel"), central);
    iAddress_Clear = new LinkLabel(QStringLiteral("iAddress_Clear"), tr("Clear"), central);
    Label7 = new LinkLabel(QStringLiteral("Label7"), tr("Clear"), central);
    Hphone = makeHistoryCombo(QStringLiteral("Hphone"), History::kNumbersPrompt, central);
    hSent = makeHistoryCombo(QStringLiteral("hSent"), History::kTextsPrompt, central);
    hPhoneClr = new LinkLabel(QStringLiteral("hPhoneClr"), tr("Clear"), central);
    hSentClr = new LinkLabel(QStringLiteral("hSentClr"), tr("Clear"), central);
    ON_Top = new LinkLabel(QStringLiteral("ON_Top"), tr("On Top Most"), central);
    Label4 = makeLabel(QStringLiteral("Label4"), tr("Lo&g"), central);
    returnLog = new TextBox(QStringLiteral("returnLog"), central);
    returnLog->setReadOnly(true);
    returnLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblCredit0 = makeLabel(QStringLiteral("lblCredit0"), tr("Credit left"), central);
    lblCredit = makeLabel(QStringLiteral("lblCredit"), QStringLiteral("0"), central);
    lblCredit0->setVisible(false);
    lblCredit->setVisible(false);
    QFont creditFont = lblCredit->font();
    creditFont.setBold(true);
    lblCredit->setFont(creditFont);
    CurrentUsr = makeLabel(QStringLiteral("CurrentUsr"), tr("Not Login"), central);
    AsyncRead1 = new AsyncRead(this);
    AsyncRead1->setObjectName(QStringLiteral("AsyncRead1"));
    AsyncRead2 = new AsyncRead(this);
    AsyncRead2->setObjectName(QStringLiteral("AsyncRead2"));
    for (AsyncRead *reader : {AsyncRead1, AsyncRead2}) {
        reader->applySettings(ctx_.settings);
    }

    // Composer on the left: numbers, then the text.
    auto *numbersBox = new QGroupBox(central);
    // The controls were created as children of the central widget; once they are in this layout
    // they become children of the group box. The same happens with the text's controls below.
    auto *numbers = new QGridLayout(numbersBox);
    auto *numbersHead = new QHBoxLayout;
    numbersHead->addWidget(Label1);
    numbersHead->addStretch();
    numbersHead->addWidget(phoneFile);
    numbersHead->addSpacing(12);
    numbersHead->addWidget(iAddress_Clear);
    numbersHead->addSpacing(12);
    numbersHead->addWidget(Label5);
    numbersHead->addWidget(totalCount);
    numbers->addLayout(numbersHead, 0, 0, 1, 2);
    numbers->addWidget(txtMobil, 1, 0, 1, 2);
    numbers->addWidget(Hphone, 2, 0);
    numbers->addWidget(hPhoneClr, 2, 1);
    // Column 0 takes the spare width: the history box grows with the window while its "Clear" link
    // keeps its own width.
    numbers->setColumnStretch(0, 1);

    auto *textBox = new QGroupBox(central);
    auto *text = new QGridLayout(textBox);
    auto *textHead = new QHBoxLayout;
    textHead->addWidget(Label2);
    textHead->addStretch();
    textHead->addWidget(lblNeedsUnicode);
    textHead->addSpacing(12);
    textHead->addWidget(charLeft);
    textHead->addSpacing(12);
    textHead->addWidget(lblParts);
    textHead->addSpacing(12);
    textHead->addWidget(Label7);
    text->addLayout(textHead, 0, 0, 1, 2);
    text->addWidget(txtMsg, 1, 0, 1, 2);
    text->addWidget(chkUnicode, 2, 0, 1, 2);
    text->addWidget(hSent, 3, 0);
    text->addWidget(hSentClr, 3, 1);
    text->setColumnStretch(0, 1);

    auto *composer = new QVBoxLayout;
    // The heights are shared 3 to 2: of 500 pixels the numbers get about 300 and the text about
    // 200, as long as the minimum sizes allow it.
    composer->addWidget(numbersBox, 3);
    composer->addWidget(textBox, 2);

    // Account, country and commands on the right.
    auto *side = new QVBoxLayout;
    // Kept as a member because the set-up steps, which run after this method, have no other way to
    // the column.
    sideLayout_ = side;
    side->addWidget(CurrentUsr);
    auto *credit = new QHBoxLayout;
    credit->addWidget(lblCredit0);
    credit->addWidget(lblCredit);
    credit->addStretch();
    side->addLayout(credit);
    side->addSpacing(12);
    side->addWidget(Label3);
    side->addWidget(Country_Code);
    side->addSpacing(12);
    side->addWidget(cmdSend);
    side->addWidget(Command1);
    // Takes up the spare height, so the commands stay at the top and the on-top link sits at the
    // bottom.
    side->addStretch();
    side->addWidget(ON_Top);

    auto *top = new QHBoxLayout;
    // Only the composer has a stretch factor, so a wider window gives its extra width to the boxes
    // and not to the commands.
    top->addLayout(composer, 1);
    top->addLayout(side);

    auto *root = new QVBoxLayout(central);
    // The upper part and the log share the height 3 to 1, while the log's caption keeps its own
    // height.
    root->addLayout(top, 3);
    root->addWidget(Label4);
    root->addWidget(returnLog, 1);
    cmdSend->setMinimumHeight(36);
    resize(760, 640);
}

void Form1::buildMenus() {
    Setup = menuBar()->addMenu(tr("&Setup"));
    Setup->setObjectName(QStringLiteral("Setup"));
    login = Setup->addAction(tr("&Setup and Login"));
    login->setObjectName(QStringLiteral("login"));
    log = menuBar()->addMenu(tr("&Log"));
    log->setObjectName(QStringLiteral("log"));
    checklocal = log->addAction(tr("&Check local log file"));
    checklocal->setObjectName(QStringLiteral("checklocal"));
    ShowLog = log->addAction(tr("&Check delivered log on web"));
    ShowLog->setObjectName(QStringLiteral("ShowLog"));
    log->addSeparator();
    doNotSend = log->addAction(tr("&Do-not-send list..."));
    doNotSend->setObjectName(QStringLiteral("doNotSend"));
    sends = log->addAction(tr("&Sends..."));
    sends->setObjectName(QStringLiteral("sends"));
    sharedAccount = log->addAction(tr("Account shared with &other senders"));
    sharedAccount->setObjectName(QStringLiteral("sharedAccount"));
    sharedAccount->setCheckable(true);
    // Not in the menu bar: the tray icon's pop-up menu.
    mApps = new QMenu(tr("&mApps"), this);
    mApps->setObjectName(QStringLiteral("mApps"));
    mExit = mApps->addAction(tr("Exit"));
    mExit->setObjectName(QStringLiteral("mExit"));
    // Ctrl+Q quits through the same shut-down, also while the tray menu is not open.
    mExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The shortcut does not depend on this window being the active one.
    mExit->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut is found through the widgets its action belongs to, and the pop-up menu is not in
    // the menu bar; adding the action to the window as well keeps the key working.
    addAction(mExit);
    Help = menuBar()->addMenu(tr("&Help"));
    Help->setObjectName(QStringLiteral("Help"));
    about = Help->addAction(tr("&About Tarnwick"));
    about->setObjectName(QStringLiteral("about"));
}

void Form1::connectHandlers() {
    connect(txtMobil, &QPlainTextEdit::textChanged, this, &Form1::txtMobil_Change);
    connect(txtMobil, &TextBox::clicked, this, &Form1::txtMobil_Click);
    connect(txtMsg, &QPlainTextEdit::textChanged, this, &Form1::txtMsg_Change);
    connect(txtMsg, &TextBox::clicked, this, &Form1::txtMsg_Click);
    connect(chkUnicode, &QCheckBox::toggled, this, &Form1::chkUnicode_Click);
    // currentIndexChanged also fires when code changes the choice, so the default set in Form_Load
    // runs Country_Code_Click too. The history boxes use activated instead, which fires for the
    // user's choice alone: filling them runs no handler, and choosing the same entry twice runs it
    // twice.
    connect(Country_Code, &QComboBox::currentIndexChanged, this, &Form1::Country_Code_Click);
    connect(Hphone, &QComboBox::activated, this, &Form1::Hphone_Click);
    connect(hSent, &QComboBox::activated, this, &Form1::hSent_Click);
    connect(hPhoneClr, &LinkLabel::clicked, this, &Form1::hPhoneClr_Click);
    connect(hSentClr, &LinkLabel::clicked, this, &Form1::hSentClr_Click);
    connect(ON_Top, &LinkLabel::clicked, this, &Form1::ON_Top_Click);
    connect(Label7, &LinkLabel::clicked, this, &Form1::Label7_Click);
    connect(iAddress_Clear, &LinkLabel::clicked, this, &Form1::iAddress_Clear_Click);
    for (LinkLabel *link : {ON_Top, Label7, iAddress_Clear, hPhoneClr, hSentClr, phoneFile}) {
        connect(link, &LinkLabel::hovered, this, &Form1::linkHover);
    }
    connect(checklocal, &QAction::triggered, this, &Form1::checklocal_Click);
    connect(doNotSend, &QAction::triggered, this, &Form1::doNotSend_Click);
    connect(sends, &QAction::triggered, this, &Form1::sends_Click);
    connect(mExit, &QAction::triggered, this, &Form1::mExit_Click);
    connect(about, &QAction::triggered, this, &Form1::about_Click);
    connect(cmdSend, &QPushButton::clicked, this, &Form1::cmdSend_Click);
    connect(login, &QAction::triggered, this, &Form1::login_Click);
    connect(ShowLog, &QAction::triggered, this, &Form1::ShowLog_Click);
    connect(AsyncRead2, &AsyncRead::AsyncReadComplete, this, &Form1::AsyncRead2_AsyncReadComplete);
    connect(phoneFile, &LinkLabel::clicked, this, &Form1::phoneFile_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

void Form1::Form_Load() {
    AppState &s = state();
    s.PrevEmail.clear();
    // buildControls leaves chkUnicode unticked, so the limit starts as the one for plain text.
    s.MaxChars = Composer::kPlainMaxChars;
    addTrayIcon();
    ReadWriteHphone(0);
    ReadWriteHsent(0);
    // Has to come before the default country is chosen below: an index the box does not have yet
    // would select nothing.
    LoadCountryList();
    setWindowTitle(tr("Tarnwick V1.0 - Sending SMS from EXCEL"));
    returnLog->setText(QString());
    CenterForm(this);
    // The caption itself serves as the test for "no account yet". It must stay the same translated
    // text that buildControls gives the label, or the default country is no longer set.
    if (CurrentUsr->text() == tr("Not Login")) {
        Country_Code->setCurrentIndex(CountryList::kDefaultIndex);
        Country_Code->setEnabled(true);
        Label3->setText(tr("Select your &country"));
    }
    // Once the window is up: a send that a crash or a close cut off is offered back.
    QTimer::singleShot(0, this, [this] {
        // Having this window as the timer's context already cancels the call once the window is
        // destroyed; the test covers a window that has shut down but still exists.
        if (!unloading_) {
            bulkSend_->offerUnfinishedRuns();
        }
    });
}

// Can be entered several times during one close. The first call during a send asks for the batch
// to finish and returns; the call at the send's end does the real work; calls after that return at
// once. A second request while the batch is still running finds finishingSend_ set, skips the
// waiting and shuts down straight away.
void Form1::Form_Unload() {
    if (unloading_) {
        return;
    }
    if (isSending() && !finishingSend_) {
        // The batch on its way ends first (within its transfer's deadline), so that
        // nothing is left in doubt by the close; the send's end comes back here.
        finishingSend_ = true;
        // No new send may start while the window waits to close, and the run is already ending
        // after its batch, so stopping it has no more use.
        cmdSend->setEnabled(false);
        cmdStop->setEnabled(false);
        bulkSend_->shutDownAfterBatch();
        // Returning with unloading_ still false tells closeEvent to keep the window open. If the
        // run ended during the call above, there is nothing to wait for and the shut-down goes on
        // here.
        if (isSending()) {
            return;
        }
    }
    // Set before the steps below, because ending the send or showing a box about a failed save can
    // lead back into this method; such a call then returns at the top instead of saving twice.
    unloading_ = true;
    bulkSend_->shutDown();  // before the histories are saved: it adds to them
    saveAtClose();
    removeTrayIcon();
    // The callback is optional; without one the window is shut down and the program's end is left
    // to others.
    if (ctx_.endProgram) {
        ctx_.endProgram();
    }
}

// Form_Unload returns no result, so unloading_ tells whether the close went through. With no send
// running it is set at once and the close is accepted. During a send the first close is ignored,
// and a second one ends the run and is accepted.
void Form1::closeEvent(QCloseEvent *event) {
    if (finishingSend_ && isSending()) {
        bulkSend_->shutDown();  // asked again while the batch finishes: at once
    }
    Form_Unload();
    if (unloading_) {
        event->accept();
    } else {
        event->ignore();  // the window closes when the batch on its way has ended
    }
}

void Form1::about_Click() {
    // The markers are filled by number, not by their place in the text: %1 is the program's
    // version, %2 the version of the Qt library in use, %3 the licence file. One arg call fills
    // them together, so a path that happens to contain "%1" is not replaced again.
    const QString text =
        tr("Tarnwick %1\r\nA desktop client for a web SMS gateway.\r\n\r\n"
           "Licence: MIT (see %3).\r\n\r\n"
           "Libraries, each under its own licence:\r\n"
           "Qt %2 (LGPL-3)\r\nlibcurl (curl licence)\r\n"
           "libzip (BSD-3-Clause)\r\nlibphonenumber (Apache-2.0) with protobuf (BSD-3-Clause)\r\n"
           "SQLite (public domain)")
            .arg(QStringLiteral(TARNWICK_VERSION), QString::fromLatin1(qVersion()),
                 ctx_.folder.installedLicence().isEmpty() ? tr("the file LICENSE")
                                                          : ctx_.folder.installedLicence());
    // Without a message box service the command does nothing.
    if (ctx_.platform.messageBoxes) {
        ctx_.platform.messageBoxes->show({text, tr("About Tarnwick"), MessageBoxRequest::Buttons::Ok,
                                          MessageBoxRequest::Icon::Information});
    }
}

// Creates the window when there is none, so code that merely wants to know whether it exists
// should ask hasLogonWindow(). The pointer is stored before Form_Load runs, so a call made during
// loading gets the same window and not a second one.
logon *Form1::logonWindow() {
    if (!logon_) {
        logon_ = new logon(ctx_);
        logon_->setWindowIcon(windowIcon());
        // Connected before loading, so that news the login window sends while it loads already
        // reaches this window's controls.
        connectLogon();
        logon_->Form_Load();
    }
    return logon_;
}

address_Porting *Form1::addressPortingWindow() {
    if (!addressPorting_) {
        // The import window gets a function and not a value, so it learns whether a send is
        // running at the moment it asks. The function holds this window's pointer, which stays
        // valid because the destructor deletes the import window first.
        addressPorting_ = new address_Porting(ctx_, [this] { return isSending(); });
        connectAddressPorting();
        addressPorting_->Form_Load();
    }
    return addressPorting_;
}

// Reads the entries from the box itself, so the result is empty while the box is, and text merely
// typed into the edit line is not part of it.
QStringList Form1::countryEntries() const {
    QStringList entries;
    for (int i = 0; i < Country_Code->count(); ++i) {
        entries.append(Country_Code->itemText(i));
    }
    return entries;
}

}  // namespace tarnwick
