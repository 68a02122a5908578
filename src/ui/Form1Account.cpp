// The account side of the main window: the login menu, the delivered-log pages
// and the country lookup.
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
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
        if (!ctx_.platform.launcher || !ctx_.platform.launcher->openUrl(page)) {
            if (ctx_.platform.messageBoxes) {
                ctx_.platform.messageBoxes->show({QStringLiteral("The web browser could not be started."),
                                                  QString(), MessageBoxRequest::Buttons::Ok,
                                                  MessageBoxRequest::Icon::Critical});
            }
            return;
        }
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
        Label3->setText(QStringLiteral("Your country code"));
    }
}

}  // namespace tarnwick
