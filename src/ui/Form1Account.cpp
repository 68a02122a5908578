// The account side of the main window: the login menu, the delivered-log pages
// and the country lookup.
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivatePage.h"
#include "service/Account.h"
#include "service/ServiceUrls.h"
#include "ui/Form1.h"
#include "ui/logon.h"

namespace tarnwick {

void Form1::setupAccount() {}

void Form1::connectLogon() {
    connect(logon_, &logon::autoLoginStarted, this, &Form1::showAutoLogin);
    connect(logon_, &logon::loginAnswered, this, &Form1::lockCountryAfterLogin);
    connect(logon_, &logon::loggedIn, this, &Form1::showLogin);
    connect(logon_, &logon::accountShown, this, &Form1::showAccount);
    connect(logon_, &logon::accountCountryNamed, this, &Form1::takeAccountCountry);
    connect(logon_, &logon::creditReplied, this, &Form1::showCredit);
    connect(logon_, &logon::countryLookupWanted, this, &Form1::startCountryLookup);
    connect(logon_, &logon::mainWindowWanted, this, &QWidget::show);
    connect(logon_, &logon::saveFailed, this, &Form1::reportFailedSave);
    connect(logon_, &logon::windowClosed, this, &Form1::Form_Unload);
}

void Form1::showAutoLogin() {
    CurrentUsr->setVisible(true);
}

void Form1::lockCountryAfterLogin() {
    Country_Code->setEnabled(false);
    Label3->setText(tr("Your &country code"));
}

void Form1::showLogin(const QString &credits) {
    showCredit(credits);
}

void Form1::showAccount(const QString &account) {
    CurrentUsr->setText(tr("Login account : ") + account);
    lblCredit0->setVisible(true);
    lblCredit->setVisible(true);
    CurrentUsr->setVisible(true);
}

// The entry of the account's country in the list, and where it is (one past the
// end when the list does not have it).
void Form1::takeAccountCountry(const QString &country) {
    const QStringList entries = countryEntries();
    const auto match = Account::findCountryEntry(entries, country);
    if (match) {
        Country_Code->setCurrentIndex(*match);
    }
    state().AccountCountryIndex = static_cast<std::int16_t>(match ? *match : entries.size() + 1);
}

void Form1::startCountryLookup() {
    const QDateTime now = ctx_.platform.clock ? ctx_.platform.clock->now() : QDateTime::currentDateTime();
    AsyncRead2->setPropName(Account::countryTag());
    AsyncRead2->setDataFromURL(ServiceUrls::country(ctx_.settings.serviceRoot, now));
}

void Form1::login_Click() {
    logon *window = logonWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::ShowLog_Click() {
    const QDateTime now = ctx_.platform.clock ? ctx_.platform.clock->now() : QDateTime::currentDateTime();
    const QStringList pages = Account::deliveredLogPages(ctx_.settings.serviceRoot, state(), now);
    for (const QString &page : pages) {
        // The delivered log's address carries the account and its password: the
        // browser is given a private file that forwards it there, never the address.
        QString opened = page;
        if (page.contains(QLatin1Char('?'))) {
            auto *privatePages = findChild<PrivatePages *>();
            if (!privatePages) {
                privatePages = new PrivatePages(this);
            }
            opened = privatePages->write(page);
            if (opened.isEmpty()) {
                showMessage(tr("The delivered log cannot be shown: no private temporary file could be "
                               "written for the browser in %1.")
                                .arg(PrivatePages::folder()),
                            MessageBoxRequest::Icon::Critical);
                return;
            }
        }
        if (!ctx_.platform.launcher || !ctx_.platform.launcher->openUrl(opened)) {
            showMessage(noBrowserText(), MessageBoxRequest::Icon::Critical);
            return;
        }
    }
}

QString Form1::noBrowserText() {
    return tr(
        "The page cannot be shown: no web browser was found.\r\n"
        "Install one (for example Firefox ESR or Chromium), or name one in the BROWSER "
        "environment variable.");
}

void Form1::showMessage(const QString &text, MessageBoxRequest::Icon icon) {
    if (ctx_.platform.messageBoxes) {
        ctx_.platform.messageBoxes->show({text, QString(), MessageBoxRequest::Buttons::Ok, icon});
    }
}

void Form1::AsyncRead2_AsyncReadComplete(const AsyncProperty &prop) {
    // A failed lookup leaves the request URL (or an older reply) in DataFromURL:
    // only a received reply names a country.
    if (prop.StatusCode != AsyncProperty::kComplete) {
        return;
    }
    const QString country = Account::countryFromReply(AsyncRead2->DataFromURL());
    if (const auto match = Account::findCountryEntry(countryEntries(), country)) {
        Country_Code->setCurrentIndex(*match);
        Label3->setText(tr("Your &country code"));
    }
}

}  // namespace tarnwick
