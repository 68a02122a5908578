#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "service/AsyncRead.h"
#include "ui/Controls.h"

namespace tarnwick {

class Form1;

// The login window: modeless; its title bar is its status line. Closing it ends
// the program.
class logon : public QWidget {
    Q_OBJECT

public:
    explicit logon(Form1 &main, QWidget *parent = nullptr);
    ~logon() override;

    // Load handling: runs once, when the window is first created.
    void Form_Load();

    QLabel *Label1;
    QLineEdit *txtEmail;
    QLabel *Label2;
    QLineEdit *txtPwd;
    QPushButton *cmdLogon;
    QPushButton *cmdCancel;
    LinkLabel *NewUsers;
    QLabel *lblStatus;
    AsyncRead *AsyncRead1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdLogon_Click();
    void cmdCancel_Click();
    void AsyncRead1_AsyncReadComplete(const AsyncProperty &prop);

    Form1 &main_;
};

}  // namespace tarnwick
