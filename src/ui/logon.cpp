/*
 * Logs the user in to the service and lets the main window appear, with or without an account.
 * Form_Load reads the stored profile and either starts a login by itself or asks for the main
 * window at once; AutoLogon and cmdLogon_Click put the email and password into the shared state,
 * from which startLogin builds the request. The answer arrives later in
 * AsyncRead1_AsyncReadComplete, which retries, reports a failure or passes the reply to
 * loginReply. Other parts of the program learn of each step through signals. Hiding the window
 * continues the program, while closing it ends the program.
 */
#include "ui/logon.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "core/Blanks.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "service/Account.h"
#include "service/ServiceUrls.h"
#include "service/UserProfile.h"
#include "ui/Form1.h"

namespace tarnwick {

namespace {

// The login window's two boxes as the profile store sees them.
class LogonBoxes : public ProfileBoxes {
public:
    // Keeps plain pointers and owns nothing, so it must not outlive the two boxes.
    // ReadWriteUserProfile creates one on the stack for a single call.
    LogonBoxes(QLineEdit *email, QLineEdit *password) : email_(email), password_(password) {}
    QString email() const override { return email_->text(); }
    void setEmail(const QString &text) override { email_->setText(text); }
    QString password() const override { return password_->text(); }
    void setPassword(const QString &text) override { password_->setText(text); }

private:
    QLineEdit *email_;
    QLineEdit *password_;
};

// Takes the time from the platform's clock when one is set, otherwise from the system. The login
// request and the window title both get their time here.
QDateTime nowFrom(const AppContext &ctx) {
    return ctx.platform.clock ? ctx.platform.clock->now() : QDateTime::currentDateTime();
}

}  // namespace

logon::logon(AppContext &context, QWidget *parent) : QDialog(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("logon"));
    setModal(false);
    setWindowTitle(tr("Tarnwick"));
    // Without tracking, move events would come only while a mouse button is held, and
    // mouseMoveEvent could not restore the pointer after it leaves the link.
    setMouseTracking(true);
    Label1 = new QLabel(tr("&Email"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The box starts with one blank, not empty, so tests for an empty entry have to trim it first,
    // as those in this class do.
    txtEmail = new QLineEdit(QStringLiteral(" "), this);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    Label2 = new QLabel(tr("&Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPwd = new QLineEdit(QStringLiteral(" "), this);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    cmdLogon = new QPushButton(tr("Login"), this);
    cmdLogon->setObjectName(QStringLiteral("cmdLogon"));
    cmdLogon->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Cancel from becoming the default button in place of Login when it gets the focus.
    cmdCancel->setAutoDefault(false);
    NewUsers = new LinkLabel(QStringLiteral("NewUsers"), tr("Register to get SMS to test"), this);
    lblStatus = new QLabel(QStringLiteral(" "), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    AsyncRead1 = new AsyncRead(this);
    AsyncRead1->setObjectName(QStringLiteral("AsyncRead1"));
    AsyncRead1->applySettings(ctx_.settings);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtEmail, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtPwd, 1, 1, 1, 2);
    grid->addWidget(cmdLogon, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    grid->addWidget(NewUsers, 3, 0, 1, 3);
    grid->addWidget(lblStatus, 4, 0, 1, 3);
    setBuddyLabel(Label1, txtEmail);
    setBuddyLabel(Label2, txtPwd);
    lblStatus->setFocusPolicy(Qt::NoFocus);
    setTabOrder(txtEmail, txtPwd);
    setTabOrder(txtPwd, cmdLogon);
    setTabOrder(cmdLogon, cmdCancel);
    setTabOrder(cmdCancel, NewUsers);
    resize(360, 170);

    connect(cmdLogon, &QPushButton::clicked, this, &logon::cmdLogon_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &logon::cmdCancel_Click);
    connect(NewUsers, &LinkLabel::clicked, this, &logon::NewUsers_Click);
    connect(NewUsers, &LinkLabel::hovered, this, &logon::NewUsers_MouseMove);
    connect(AsyncRead1, &AsyncRead::AsyncReadComplete, this, &logon::AsyncRead1_AsyncReadComplete);
}

logon::~logon() = default;

void logon::Form_Load() {
    AppState &s = *ctx_.state;
    // Credit and country are reset before a login is tried, so values of an earlier account do not
    // linger in the shared state.
    s.CreditText = QStringLiteral("0");
    s.AccountCountry.clear();
    CenterForm(this);
    // The password is cleared before the profile is read, so what the box holds afterwards comes
    // from the profile.
    txtPwd->clear();
    ReadWriteUserProfile(0);
    if (txtEmail->text().contains(QLatin1Char('@'))) {
        NewUsers->hide();
    }
    // Both entries are needed for a login without the user. With an email but no stored password,
    // for example, the main window is asked for at once and this window is not shown from here.
    if (!trimBlanks(txtEmail->text()).isEmpty() && !trimBlanks(txtPwd->text()).isEmpty()) {
        AutoLogon();
    } else {
        emit mainWindowWanted();
    }
}

// Index 0 reads the profile into the boxes; another value stores them. The signal carries the
// result in both directions, so a receiver has to look at it. The reason why a login cannot be
// kept is asked for only when storing, and an empty reason means that there is nothing to tell the
// user.
void logon::ReadWriteUserProfile(std::int16_t Index) {
    const AppContext &ctx = ctx_;
    LogonBoxes boxes(txtEmail, txtPwd);
    const QString path = ctx.folder.file(UserProfile::fileName());
    const QString notKept =
        Index != 0 ? UserProfile::whyNotKept(boxes.email(), boxes.password(), ctx.settings.profileKey)
                   : QString();
    emit saveFailed(path, UserProfile::ReadWriteUserProfile(Index, boxes, path, ctx.settings.profileKey));
    if (!notKept.isEmpty() && ctx.platform.messageBoxes) {
        ctx.platform.messageBoxes->show({tr("You are logged in for this session, but the login will not be "
                                            "remembered: %1. Next time, log in again.")
                                             .arg(notKept),
                                         QString(), MessageBoxRequest::Buttons::Ok,
                                         MessageBoxRequest::Icon::Information});
    }
}

// The login request of the latest attempt, from Email and Password.
void logon::startLogin() {
    // Email and password come from the state, not the boxes, so a retry does not pick up what the
    // user is typing meanwhile. The property name is set before the transfer starts, because the
    // completion handler recognises a login by it.
    const AppContext &ctx = ctx_;
    const AppState &s = *ctx_.state;
    const QString url = ServiceUrls::login(ctx.settings.serviceRoot, s.Email, s.Password, nowFrom(ctx));
    AsyncRead1->setPropName(Account::loginTag());
    AsyncRead1->setDataFromURL(url);
}

void logon::AutoLogon() {
    // Form_Load does not show the window, so it is done here to let the user see the progress in
    // the title.
    show();
    AppState &s = *ctx_.state;
    s.Email = trimBlanks(txtEmail->text());
    s.Password = trimBlanks(txtPwd->text());
    setWindowTitle(tr("Login in progress,please wait ..."));
    loginRetries_ = 0;
    startLogin();
    // The button stays off while the automatic login runs, its retries included; the completion
    // handler turns it on again.
    cmdLogon->setEnabled(false);
    emit autoLoginStarted();
}

void logon::cmdLogon_Click() {
    AppState &s = *ctx_.state;
    // Must come before the next line, which overwrites the email of the attempt before.
    s.PrevEmail = s.Email;
    s.Email = trimBlanks(txtEmail->text());
    s.Password = trimBlanks(txtPwd->text());
    if (s.Email.isEmpty() || s.Password.isEmpty()) {
        setWindowTitle(tr("Email OR Password can not be emprty"));
        return;
    }
    setWindowTitle(tr("Login in progress, please wait ..."));
    // Each new attempt starts with the full number of retries.
    loginRetries_ = 0;
    startLogin();
}

void logon::cmdCancel_Click() {
    // Hidden, not closed, since closeEvent ends the program. No account names a country on this
    // path, so a lookup is asked for instead.
    hide();
    emit countryLookupWanted();
    emit mainWindowWanted();
}

// QDialog calls this on Escape, which thus works as Cancel. The close box does not come through
// here, because closeEvent below does not call the base class.
void logon::reject() {
    cmdCancel_Click();
}

void logon::NewUsers_Click() {
    const AppContext &ctx = ctx_;
    // A missing launcher and a browser that does not open are treated alike: the user is told,
    // provided there is something to show message boxes with.
    if (!ctx.platform.launcher ||
        !ctx.platform.launcher->openUrl(ServiceUrls::registration(ctx.settings.serviceRoot))) {
        if (ctx.platform.messageBoxes) {
            ctx.platform.messageBoxes->show({Form1::noBrowserText(), QString(),
                                             MessageBoxRequest::Buttons::Ok,
                                             MessageBoxRequest::Icon::Critical});
        }
    }
}

void logon::NewUsers_MouseMove() {
    // The hand stays on the window until the pointer crosses its background.
    if (const std::optional<QCursor> hand = loadCursorFile(ctx_.folder.shippedFile(kHandCursorFile))) {
        setCursor(*hand);
    }
}

void logon::mouseMoveEvent(QMouseEvent *event) {
    // Only the background restores the pointer: moves over the boxes, the buttons
    // and the labels reach here too but change nothing.
    if (!childAt(event->position().toPoint())) {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void logon::AsyncRead1_AsyncReadComplete(const AsyncProperty &prop) {
    // A failed transfer leaves DataFromURL holding whatever it held before (the
    // request URL, or another transfer's reply), so it is never read as a reply.
    const bool received = prop.StatusCode == AsyncProperty::kComplete;
    if (prop.PropertyName == Account::loginTag()) {
        QString reason;
        if (!received && Account::unreachable(prop) &&
            loginRetries_ < int(std::size(Account::kReadRetryPausesMs))) {
            // The service may answer the next try: the login changes nothing there.
            QTimer::singleShot(Account::kReadRetryPausesMs[loginRetries_++], this, [this] { startLogin(); });
            return;
        }
        // Reached when the failure is not one to retry or the retries are used up.
        if (!received) {
            reason = prop.FailureReason.isEmpty() ? tr("the transfer failed") : prop.FailureReason;
            loginFailed(reason);
        } else if (!loginReply(AsyncRead1->DataFromURL(), reason)) {
            loginFailed(reason);
        }
        cmdLogon->setEnabled(true);
        emit loginEnded();
        return;
    } else if (received) {
        // A transfer with another name is read as a credit reply; one that holds no credit is
        // passed over without a message.
        if (const auto credit = Account::creditFromReply(AsyncRead1->DataFromURL())) {
            emit creditReplied(*credit);
        }
    }
    cmdLogon->setEnabled(true);
}

// Returns false, with a reason, when the caller should report a failure. True means that the reply
// was dealt with, which includes a refused login whose registration page opened: this window then
// stays as it is, with the error in its title.
bool logon::loginReply(const QString &reply, QString &reason) {
    AppContext &ctx = ctx_;
    AppState &s = *ctx_.state;
    const Account::LoginStep step = Account::applyLoginReply(reply, txtEmail->text(), s);
    if (step == Account::LoginStep::Refused) {
        setWindowTitle(tr("Email OR Password error !!"));
        if (ctx.platform.launcher &&
            ctx.platform.launcher->openUrl(ServiceUrls::newUserRegistration(ctx.settings.serviceRoot))) {
            return true;
        }
        reason = tr("no web browser was found to show the registration page");
        return false;
    }
    // Comes after the refusal has been handled, so a refused login does not emit it, while a reply
    // that could not be read does.
    emit loginAnswered();
    if (step != Account::LoginStep::Accepted) {
        reason = tr("the service's reply could not be read");
        return false;
    }
    emit loggedIn(s.CreditText);
    // Stores the login only now that the service has accepted it. This may show the message that
    // it will not be remembered, so it runs before the window is hidden.
    ReadWriteUserProfile(1);
    emit accountShown(txtEmail->text());
    setWindowTitle(nowFrom(ctx).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') +
                   txtEmail->text() + tr(" login"));
    hide();
    emit accountCountryNamed(s.AccountCountry);
    // Comes last, so the credit, the account and its country have been announced before the main
    // window is asked for.
    emit mainWindowWanted();
    return true;
}

void logon::loginFailed(const QString &reason) {
    // The box keeps its own words and says why after them.
    QString text = tr("Socket login error !! ");
    if (!reason.isEmpty()) {
        text += QStringLiteral("\r\n") + tr("Reason: %1").arg(reason);
    }
    if (MessageBoxes *boxes = ctx_.platform.messageBoxes) {
        boxes->show({text, QString(), MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::None});
    }
    cmdLogon->setEnabled(true);
    // A failed login does not stop the program: the main window is still asked for, and the button
    // is on again for another attempt.
    hide();
    emit mainWindowWanted();
}

void logon::closeEvent(QCloseEvent *event) {
    // Closing the login window ends the program: the main window runs its saves
    // (histories, saved state) and removes the tray icon on windowClosed, so nothing
    // added since the last save is lost.
    event->accept();
    emit windowClosed();
}

}  // namespace tarnwick
