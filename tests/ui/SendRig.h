// The main window of a logged-in user, talking to the gateway emulator on
// 127.0.0.1 with one account: what the sending tests drive.
#pragma once

#include <QTest>
#include <memory>

#include "Gateway.h"
#include "support/Doubles.h"
#include "support/GatewayAccount.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/logon.h"

namespace tarnwick::test {

using namespace tarnwick::gateway;

// The main window of a logged-in user, talking to an emulator with one account.
struct Rig {
    explicit Rig(GatewayOptions options = {}, int credits = 500, int timeoutMs = 5000) {
        options.passwordIterations = 1;
        gateway = std::make_unique<Gateway>(options);
        gateway->addAccount(kEmail, kPassword, credits, QStringLiteral("Kenya"));
        const quint16 port = gateway->listen();
        t.context.settings.serviceRoot = QStringLiteral("http://127.0.0.1:%1").arg(port);
        t.context.settings.transferTimeoutMs = timeoutMs;
        t.state.Email = kEmail;
        t.state.Password = kPassword;
        t.state.LoginEmail = kEmail;
        form = std::make_unique<Form1>(t.context);
        form->Form_Load();
        ctl<QLabel>(form, "lblCredit0")->show();
        ctl<QLabel>(form, "lblCredit")->show();
        form->showCredit(QString::number(credits));
        form->show();
        QObject::connect(
            gateway.get(), &Gateway::requestReceived, gateway.get(),
            [this](const QString &path, const QUrlQuery &) { events.append(QStringLiteral("in ") + path); });
        QObject::connect(gateway.get(), &Gateway::replySent, gateway.get(),
                         [this](const QString &path, const QUrlQuery &, int) {
                             events.append(QStringLiteral("out ") + path);
                         });
        QObject::connect(ctl<AsyncRead>(form, "AsyncRead1"), &AsyncRead::AsyncReadComplete, form.get(),
                         [this](const AsyncProperty &prop) { sendTags.append(prop.PropertyName); });
        QObject::connect(ctl<AsyncRead>(form->logonWindow(), "AsyncRead1"), &AsyncRead::AsyncReadComplete,
                         form.get(),
                         [this](const AsyncProperty &prop) { creditTags.append(prop.PropertyName); });
    }

    void send(const QString &numbers, const QString &text) {
        ctl<TextBox>(form, "txtMobil")->setText(numbers);
        ctl<TextBox>(form, "txtMsg")->setText(text);
        ctl<QPushButton>(form, "cmdSend")->click();
    }

    // Waits until no batch run goes on and the replies of sends and credit updates are in.
    bool settle(int sends, int creditUpdates = 1) {
        return QTest::qWaitFor(
            [&] {
                return !form->isSending() && sendTags.size() >= sends && creditTags.size() >= creditUpdates;
            },
            20000);
    }

    // No batch run goes on and neither window has a transfer in flight: whatever
    // requests went out have their replies, and no other is on its way.
    bool quiet() const {
        return !form->isSending() && ctl<AsyncRead>(form, "AsyncRead1")->inFlight() == 0 &&
               ctl<AsyncRead>(form, "AsyncRead2")->inFlight() == 0 &&
               ctl<AsyncRead>(form->logonWindow(), "AsyncRead1")->inFlight() == 0;
    }

    // The reply to the latest credit update as the login window received it.
    QString creditReply() {
        return ctl<AsyncRead>(form->logonWindow(), "AsyncRead1")->DataFromURL().trimmed();
    }

    QStringList logLines() const {
        return ctl<TextBox>(form, "returnLog")->text().split(QStringLiteral("\r\n"));
    }

    TestContext t;
    std::unique_ptr<Gateway> gateway;
    std::unique_ptr<Form1> form;
    QStringList events;      // "in <path>" when a request arrives, "out <path>" when its reply leaves
    QStringList sendTags;    // completions on the main window's channel
    QStringList creditTags;  // completions on the login window's channel
};

}  // namespace tarnwick::test
