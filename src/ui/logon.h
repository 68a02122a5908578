#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "core/TextFile.h"
#include "platform/AppContext.h"
#include "service/AsyncRead.h"
#include "ui/Controls.h"

namespace tarnwick {

// The login window: a modeless dialog; its title bar is its status line. Enter
// logs in (Login is the default button), Escape is Cancel. Closing it ends the
// program (the main window does that on windowClosed).
class logon : public QDialog {
    Q_OBJECT

public:
    explicit logon(AppContext &context, QWidget *parent = nullptr);
    ~logon() override;

    // Load handling: runs once, when the window is first created. Fills the boxes
    // from the stored profile and logs in by itself when both are filled.
    void Form_Load();

    // 0 reads "profile.ini" into txtEmail and txtPwd; any other value writes them.
    void ReadWriteUserProfile(std::int16_t Index);

    // Escape: the same as the Cancel button.
    void reject() override;

    // The transfer that carries the login and the credit updates of the sends.
    AsyncRead *transfer() const { return AsyncRead1; }

signals:
    // A login by itself from the stored profile went out: the account label shows.
    void autoLoginStarted();
    // The service answered a login with anything but a refusal: the country can
    // no longer be picked by hand.
    void loginAnswered();
    // A login's tries are over: it was accepted, refused or failed.
    void loginEnded();
    // An accepted login: the credits left, then (once the profile is saved) the
    // account as typed in the box.
    void loggedIn(const QString &credits);
    void accountShown(const QString &account);
    // The login named the account's country (AppState::AccountCountry): the main
    // window picks its entry in the country list and notes where it is.
    void accountCountryNamed(const QString &country);
    // The service's answer to a credit update (blanks around it removed).
    void creditReplied(const QString &credits);
    // Cancel: the main window looks the user's country up.
    void countryLookupWanted();
    // The login window steps aside (nothing stored to log in with, Cancel, a login
    // answered or failed): the main window shows.
    void mainWindowWanted();
    // A file of the login (the stored profile) could not be saved.
    void saveFailed(const QString &path, const tarnwick::TextFile::Result &result);
    // The window was closed: the program ends.
    void windowClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QLabel *Label1;  // caption "Email"
    QLineEdit *txtEmail;
    QLabel *Label2;  // caption "Password"
    QLineEdit *txtPwd;
    QPushButton *cmdLogon;   // "Login"
    QPushButton *cmdCancel;  // "Cancel": hides the window, looks the country up
    LinkLabel *NewUsers;     // "Register to get SMS to test": the registration page
    QLabel *lblStatus;       // a blank line under the buttons
    AsyncRead *AsyncRead1;   // carries the login and the credit updates

    void AutoLogon();
    void startLogin();
    void cmdLogon_Click();
    void cmdCancel_Click();
    void NewUsers_Click();
    void NewUsers_MouseMove();
    void AsyncRead1_AsyncReadComplete(const AsyncProperty &prop);
    // Handles a "logon1" reply; false when the reply cannot be read (the caller
    // then ends through loginFailed).
    // reason: why, in words for the user; empty when it is not known.
    bool loginReply(const QString &reply, QString &reason);
    void loginFailed(const QString &reason);

    AppContext &ctx_;
    int loginRetries_ = 0;  // the latest login's tries after the service could not be reached
};

}  // namespace tarnwick
