#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/Controls.h"

namespace tarnwick {

class Form1;

// The spreadsheet import window: modeless, one instance; unloaded when closed.
class address_Porting : public QWidget {
    Q_OBJECT

public:
    explicit address_Porting(Form1 &main, QWidget *parent = nullptr);
    ~address_Porting() override;

    // Load handling: runs each time the window is created.
    void Form_Load();

    QLineEdit *tExcellFile;
    QPushButton *eSelect;
    LinkLabel *Label1;
    QLineEdit *tSheet;
    QLineEdit *tCol;
    QLineEdit *tRow1;
    QLineEdit *tRow2;
    QPushButton *cmdParse;
    QLabel *lTotal;
    QLabel *lCount;
    QLabel *lSame;
    QLabel *lScount;
    TextBox *Non_Repeat;
    TextBox *Repeat;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Form1 &main_;
};

}  // namespace tarnwick
