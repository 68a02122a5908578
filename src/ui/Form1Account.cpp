// The account side of the main window: the login menu, the delivered-log pages
// and the country lookup.
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivatePage.h"
#include "service/Account.h"
#include "ui/Form1.h"
#include "ui/logon.h"

namespace tarnwick {

void Form1::setupAccount() {}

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
    QStringList entries;
    for (int i = 0; i < Country_Code->count(); ++i) {
        entries.append(Country_Code->itemText(i));
    }
    if (const auto match = Account::findCountryEntry(entries, country)) {
        Country_Code->setCurrentIndex(*match);
        Label3->setText(tr("Your country code"));
    }
}

}  // namespace tarnwick
