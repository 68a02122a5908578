#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "import/PhoneImport.h"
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
    QLabel *lSkipped;  // the rows the last import left out as not numbers
    QPushButton *Command1;
    QPushButton *Command2;

    // Event handlers.
    void eSelect_Click();
    void Label1_Click();
    void Label1_MouseMove();
    void tRow1_Change();
    void cmdParse_Click();
    // The import cannot fill the number box during a send.
    bool refuseWhileSending();
    void Command1_Click();
    void Command2_Click();

    // Empties the five input boxes (the send refuses the sample workbook's list).
    void clearFields();

    // How the chosen numbers go into the main window's number box.
    enum class HandOver { Replace, Append };

signals:
    // "Replace" or "Append": the numbers of the last import.
    void numbersChosen(const QString &numbers, address_Porting::HandOver how);
    // "Load Sample" filled the boxes for the sample workbook.
    void sampleLoaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showFields(const ImportFields &fields);
    ImportFields boxFields() const;

    Form1 &main_;
};

}  // namespace tarnwick
