#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <memory>

#include "core/AppContext.h"
#include "core/TextFile.h"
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

// The main window. Its life is the program's: load runs start-up, closing runs
// shut-down and ends the program. Controls are public: the other windows read
// and write them directly.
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
    // Called by the import window when it unloads itself.
    void addressPortingClosed();

    AppContext &context() { return ctx_; }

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

    // Controls.
    QLabel *Label1;
    TextBox *txtMobil;
    QLabel *Label5;
    QLabel *totalCount;
    QLabel *Label2;
    TextBox *txtMsg;
    QLabel *charLeft;
    // Beside the counter: the SMS the text would take sent whole, and a notice
    // while the text needs Unicode that is not ticked.
    QLabel *lblParts;
    QLabel *lblNeedsUnicode;
    QCheckBox *chkUnicode;
    QLabel *Label3;
    QComboBox *Country_Code;
    QPushButton *cmdSend;
    QPushButton *Command1;
    LinkLabel *phoneFile;
    LinkLabel *iAddress_Clear;
    LinkLabel *Label7;
    QComboBox *Hphone;
    QComboBox *hSent;
    LinkLabel *hPhoneClr;
    LinkLabel *hSentClr;
    LinkLabel *ON_Top;
    QLabel *Label4;
    TextBox *returnLog;
    QLabel *lblCredit0;
    QLabel *lblCredit;
    QLabel *CurrentUsr;
    AsyncRead *AsyncRead1;
    AsyncRead *AsyncRead2;

    // Menus.
    QMenu *Setup;
    QAction *login;
    QMenu *log;
    QAction *checklocal;
    QAction *ShowLog;
    QMenu *mApps;
    QAction *mExit;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildControls();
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
    void ON_Top_Click();
    void Label7_Click();
    void iAddress_Clear_Click();
    void mExit_Click();
    void linkHover();
    void addTrayIcon();
    void removeTrayIcon();
    void restoreFromTray();
    void SetTopMost(bool topMost);
    // Minimising hides the window only where the tray icon is there to bring it back.
    bool hidesToTray() const;

    // ---- sending ----
public:
    // Shown during a batch run: batches answered out of all batches, and the
    // button that ends the run after the batch in flight.
    QProgressBar *sendProgress = nullptr;
    QPushButton *cmdStop = nullptr;
    // True while a send goes on.
    bool isSending() const;
    // Shows the account's credit count (a login reply, a credit update): lblCredit
    // shows the caption, and the count it begins with is what a send may spend.
    void showCredit(const QString &caption);

private:
    friend class FormSendEvents;
    void cmdSend_Click();
    void cmdStop_Click();
    void AsyncRead1_AsyncReadComplete(const AsyncProperty &prop);
    BulkSend *bulkSend_ = nullptr;
    std::int32_t credit_ = 0;  // the credit count lblCredit shows

    // ---- account ----
    void login_Click();
    void ShowLog_Click();
    void showMessage(const QString &text, MessageBoxRequest::Icon icon);
    void AsyncRead2_AsyncReadComplete(const AsyncProperty &prop);

    // ---- import ----
    void phoneFile_Click();
    void Command1_Click();

    AppContext &ctx_;
    logon *logon_ = nullptr;
    address_Porting *addressPorting_ = nullptr;
    bool unloading_ = false;
};

}  // namespace tarnwick
