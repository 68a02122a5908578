#include "ui/logon.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "ui/Form1.h"

namespace tarnwick {

logon::logon(Form1 &main, QWidget *parent) : QWidget(parent, Qt::Window), main_(main) {
    setObjectName(QStringLiteral("logon"));
    setWindowTitle(QStringLiteral("Tarnwick"));
    setWindowIcon(main.windowIcon());
    Label1 = new QLabel(QStringLiteral("Email"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtEmail = new QLineEdit(QStringLiteral(" "), this);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    Label2 = new QLabel(QStringLiteral("Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPwd = new QLineEdit(QStringLiteral(" "), this);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    cmdLogon = new QPushButton(QStringLiteral("Login"), this);
    cmdLogon->setObjectName(QStringLiteral("cmdLogon"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    NewUsers = new LinkLabel(QStringLiteral("NewUsers"), QStringLiteral("Register to get SMS to test"), this);
    lblStatus = new QLabel(QStringLiteral(" "), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    AsyncRead1 = new AsyncRead(this);
    AsyncRead1->setObjectName(QStringLiteral("AsyncRead1"));
    AsyncRead1->setTimeoutMs(main.context().settings.transferTimeoutMs);
    AsyncRead1->setCodePage(main.context().settings.replyCodePage);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtEmail, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtPwd, 1, 1, 1, 2);
    grid->addWidget(cmdLogon, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    grid->addWidget(NewUsers, 3, 0, 1, 3);
    grid->addWidget(lblStatus, 4, 0, 1, 3);
    setTabOrder(txtEmail, txtPwd);
    setTabOrder(txtPwd, cmdLogon);
    setTabOrder(cmdLogon, cmdCancel);
    resize(360, 170);

    connect(cmdLogon, &QPushButton::clicked, this, &logon::cmdLogon_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &logon::cmdCancel_Click);
    connect(AsyncRead1, &AsyncRead::AsyncReadComplete, this, &logon::AsyncRead1_AsyncReadComplete);
}

logon::~logon() = default;

void logon::Form_Load() { CenterForm(this); }

void logon::closeEvent(QCloseEvent *event) { event->accept(); }

void logon::cmdLogon_Click() {}

void logon::cmdCancel_Click() { hide(); }

void logon::AsyncRead1_AsyncReadComplete(const AsyncProperty &) {}

}  // namespace tarnwick
