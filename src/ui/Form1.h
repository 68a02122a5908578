#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <memory>

#include "core/History.h"
#include "core/TextFile.h"
#include "platform/AppContext.h"
#include "platform/MessageBoxes.h"
#include "sending/BulkSend.h"
#include "service/AsyncRead.h"
#include "ui/Controls.h"

class QAction;
class QMenu;
class QVBoxLayout;
class QProgressBar;

namespace tarnwick {

class logon;
class address_Porting;
class DoNotSendWindow;
class SendsWindow;
struct MergeRows;

// The main window. Its life is the program's: load runs start-up, closing runs
// shut-down and ends the program. Its controls are its own: the other windows
// announce what they have to tell through their signals, and only this window
// writes its controls.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Tarnwick V1.0 - Sending SMS from EXCEL");

    explicit Form1(AppContext &context, QWidget *parent = nullptr);
    ~Form1() override;

    // Start-up: runs once, before the window is first shown.
    void Form_Load();
    // Shut-down: saves the histories and the saved state, removes the tray icon
    // and ends the program.
    void Form_Unload();

    // The secondary windows, created (with their load handling) on first reference.
    logon *logonWindow();
    address_Porting *addressPortingWindow();
    bool hasLogonWindow() const { return logon_ != nullptr; }
    bool hasAddressPortingWindow() const { return addressPorting_ != nullptr; }
    // The do-not-send list's window, created on first reference.
    DoNotSendWindow *doNotSendWindow();
    // The window of the send journal's runs, created on first reference.
    SendsWindow *sendsWindow();
    // The entries of the country list, in list order.
    QStringList countryEntries() const;

    AppContext &context() { return ctx_; }
    // The tray icon's pop-up menu ("Exit").
    QMenu *trayMenu() const { return mApps; }

    // ---- composer, lists, saved state (used by sending) ----
    // Adds an entry to a history list, dropping the oldest at 200 entries.
    void addToHphone(const QString &entry);
    void addToHsent(const QString &entry);
    // Saves (index != 0) or loads (0) a history list or the saved state.
    void ReadWriteHphone(std::int16_t index);
    void ReadWriteHsent(std::int16_t index);
    void ReadWriteInfo(std::int16_t index);
    // Opens "sentLog.txt" in the user's text editor; says so when there is none.
    void openSentLog();
    // Tells of a save that failed: in a message box while the program runs, on a
    // line of standard error during shut-down, when no box can be shown any more.
    void reportFailedSave(const QString &path, const TextFile::Result &result);
    // What a message box says when no web browser can be started.
    static QString noBrowserText();
    AppState &state() { return *ctx_.state; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Controls.
    QLabel *Label1;  // caption "Mobile number" above the number box
    TextBox *txtMobil;
    QLabel *Label5;      // caption "Total # :" before the count
    QLabel *totalCount;  // how many numbers the box holds
    QLabel *Label2;      // caption "SMS text" above the text box
    TextBox *txtMsg;
    QLabel *charLeft;  // the characters-left counter
    // Beside the counter: the SMS the text would take sent whole, and a notice
    // while the text needs Unicode that is not ticked.
    QLabel *lblParts;
    QLabel *lblNeedsUnicode;
    QCheckBox *chkUnicode;
    QLabel *Label3;  // the country prompt: "Your country code" or "Select your country"
    QComboBox *Country_Code;
    QPushButton *cmdSend;
    QPushButton *Command1;      // "Check duplicate phones"
    LinkLabel *phoneFile;       // "Import from excel": opens the import window
    LinkLabel *iAddress_Clear;  // "Clear" beside the number box
    LinkLabel *Label7;          // the "Clear" link under the text box
    QComboBox *Hphone;          // the numbers history
    QComboBox *hSent;           // the texts history
    LinkLabel *hPhoneClr;       // "Clear" beside the numbers history
    LinkLabel *hSentClr;        // "Clear" beside the texts history
    LinkLabel *ON_Top;          // the always-on-top switch, "On Top Most" / "No Top Most"
    QLabel *Label4;             // caption "Log" above the progress log
    TextBox *returnLog;         // the progress log of sending
    QLabel *lblCredit0;         // caption "Credit left"
    QLabel *lblCredit;          // the account's credit count
    QLabel *CurrentUsr;         // the account: "Not Login" or "Login account : ..."
    AsyncRead *AsyncRead1;      // carries the send batches
    AsyncRead *AsyncRead2;      // carries the country lookup

    // Menus.
    QMenu *Setup;
    QAction *login;  // "Setup and Login": shows the login window
    QMenu *log;
    QAction *checklocal;  // "Check local log file"
    QAction *ShowLog;     // "Check delivered log on web"
    QAction *doNotSend;   // "Do-not-send list...": the numbers no send may reach
    QAction *sends;       // "Sends...": the runs of the send journal
    // Ticked while others are known to send on the account: its credit count then
    // only hints whether a batch in doubt went out. The user clears or sets it.
    QAction *sharedAccount;
    QMenu *mApps;    // the tray icon's pop-up menu, not in the menu bar
    QAction *mExit;  // "Exit" (also Ctrl+Q)
    QMenu *Help;
    QAction *about;  // "About Tarnwick": version, licence, libraries

    void buildControls();
    void setKeyboardAndNames();
    void buildMenus();
    void connectHandlers();
    // Each area adds its own controls and connections (called by the constructor).
    void setupComposer();
    void setupSending();
    void setupAccount();
    void setupImport();
    // The right-hand column (account, country, commands): areas may add widgets to it.
    QVBoxLayout *sideLayout_ = nullptr;

    // ---- composer, lists, saved state, window conveniences ----
    void UpdateTotalCount();
    void txtMobil_Change();
    void txtMobil_Click();
    void txtMsg_Change();
    void txtMsg_Click();
    void chkUnicode_Click();
    void showTextNotes();
    void LoadCountryList();
    void Country_Code_Click();
    void Hphone_Click();
    void hSent_Click();
    void hPhoneClr_Click();
    void hSentClr_Click();
    void checklocal_Click();
    void doNotSend_Click();
    void sends_Click();
    // A send began or ended: the Sends window, when open, reads the journal again.
    void sendsChanged();
    // The Sends window took a run's numbers back: they go into the boxes, with the
    // run's text, as the start-up offer puts them.
    void takeBackFromSends(const BulkSend::TakenBack &back);
    void ON_Top_Click();
    void Label7_Click();
    void iAddress_Clear_Click();
    void mExit_Click();
    void about_Click();
    void linkHover();
    void addTrayIcon();
    void removeTrayIcon();
    void restoreFromTray();
    void SetTopMost(bool topMost);
    // Minimising hides the window only where the tray icon is there to bring it back.
    bool hidesToTray() const;

    // ---- sending ----
public:
    // The message box that asks a send's question: its buttons, and the answer
    // Enter gives, which is the question's safe default.
    static MessageBoxRequest sendQuestionBox(const SendQuestion &question, const QString &totalCaption);
    // True while a send goes on.
    bool isSending() const;
    // Shows the account's credit count (a login reply, a credit update): lblCredit
    // shows the caption, and the count it begins with is what a send may spend.
    void showCredit(const QString &caption);

private:
    // Shown during a batch run: batches answered out of all batches, and the
    // button that ends the run after the batch in flight.
    QProgressBar *sendProgress = nullptr;
    QPushButton *cmdStop = nullptr;
    friend class FormSendEvents;
    void cmdSend_Click();
    void cmdStop_Click();
    BulkSend *bulkSend_ = nullptr;
    std::int32_t credit_ = 0;  // the credit count lblCredit shows

    // ---- account ----
    void connectLogon();
    void login_Click();
    // The login window's news, shown in this window's controls.
    void showAutoLogin();
    void lockCountryAfterLogin();
    void showLogin(const QString &credits);
    void showAccount(const QString &account);
    void takeAccountCountry(const QString &country);
    void startCountryLookup();
    void ShowLog_Click();
    void showMessage(const QString &text, MessageBoxRequest::Icon icon);
    void AsyncRead2_AsyncReadComplete(const AsyncProperty &prop);

    // ---- import ----
    void connectAddressPorting();
    void takeImportedNumbers(const QString &numbers, int how);
    void selectSampleCountry();
    void phoneFile_Click();
    void Command1_Click();

    // ---- personalised texts ----
    void setupMerge();
    // The import window handed over its rows with their other columns: from now on
    // the text is a template filled from each row, until the user stops it.
    void takeImportedRows(std::shared_ptr<const MergeRows> rows);
    // A send handed back (or a resume offered) numbers with their own texts: they
    // are sent with those texts, which no edit of the template changes.
    void takePersonalTexts(const QList<PersonalText> &recipients);
    // Every number gets the text of the text box again.
    void clearMerge();
    // Each row's text from the text box; the number box, the note and the counter follow.
    void refreshMerge();
    bool isPersonalised() const { return !mergeNumbers_.isNull(); }
    // The number box (and, with fixed texts, the text box) cannot be edited while personalised.
    void applyMergeLock();
    void showMergeNotes();

    QLabel *lblMerge;         // tells that the text is personalised: from which file and sheet, how many rows
    LinkLabel *cmdMergeOff;   // "Stop personalising"
    QCheckBox *chkKeepEmpty;  // rows whose placeholder cell is empty get the text with it empty
    std::shared_ptr<const MergeRows> mergeRows_;  // the rows the template is filled from
    bool mergeFixed_ = false;                     // the recipients' texts are fixed (handed back by a send)
    QString mergeSource_;
    QList<PersonalText> mergeRecipients_;  // each number with its text, as it goes out
    QString mergeNumbers_;                 // the number box's text they stand for; null: not personalised
    QString mergeNote_;                    // what the rows left out, or the template's fault

    // ---- shut-down ----
    // Saves a history list (merged with what a command line added meanwhile) and
    // shows the list as saved.
    TextFile::Result saveHistory(QComboBox *combo, int &count, History::Store &store);
    // The saves of shut-down; while one fails, a box offers to try again or to
    // close anyway.
    void saveAtClose();

    AppContext &ctx_;
    History::Store phoneHistory_;
    History::Store textHistory_;
    logon *logon_ = nullptr;
    address_Porting *addressPorting_ = nullptr;
    DoNotSendWindow *doNotSendWindow_ = nullptr;
    SendsWindow *sendsWindow_ = nullptr;
    bool unloading_ = false;
    bool finishingSend_ = false;  // closing once the batch on its way has ended
};

}  // namespace tarnwick
