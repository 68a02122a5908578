#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/TextFile.h"
#include "import/MergeRows.h"
#include "import/PhoneImport.h"
#include "platform/AppContext.h"
#include "ui/Controls.h"

namespace tarnwick {

// The spreadsheet import window: modeless, one instance; unloaded when closed.
class address_Porting : public QWidget {
    Q_OBJECT

public:
    // sendGoesOn: whether the main window is sending, when the number box cannot change.
    address_Porting(AppContext &context, std::function<bool()> sendGoesOn, QWidget *parent = nullptr);
    ~address_Porting() override;

    // Load handling: runs each time the window is created.
    void Form_Load();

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
    // "Replace" after an import that took the other columns: the rows, for texts
    // personalised from them (after numbersChosen).
    void rowsChosen(std::shared_ptr<const MergeRows> rows);
    // The import fields ("path.txt") could not be saved when the window closed.
    void saveFailed(const QString &path, const tarnwick::TextFile::Result &result);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *tExcellFile;  // the workbook's path
    QPushButton *eSelect;    // "Selec File": picks the workbook
    LinkLabel *Label1;       // "Load Sample": fills the boxes for the sample workbook
    QLineEdit *tSheet;       // the worksheet's name
    QLineEdit *tCol;         // the column
    QLineEdit *tRow1;        // the first row
    QLineEdit *tRow2;        // the last row
    QPushButton *cmdParse;   // "Start to import"
    QLabel *lTotal;          // caption "non-duplicate count"
    QLabel *lCount;          // the count of non-duplicate numbers
    QLabel *lSame;           // caption "duplicate count"
    QLabel *lScount;         // the count of duplicates
    TextBox *Non_Repeat;     // the non-duplicate numbers of the last import
    TextBox *Repeat;         // the duplicates of the last import
    QLabel *lSkipped;        // the rows the last import left out as not numbers
    QPushButton *Command1;   // "Replace": the numbers replace the main window's
    QPushButton *Command2;   // "Append": the numbers go after the main window's
    QCheckBox *chkColumns;   // the import also takes the rows' other columns, for personalised texts

    std::shared_ptr<const MergeRows> rows_;  // the rows of the last import that took the other columns

    void showFields(const ImportFields &fields);
    ImportFields boxFields() const;

    AppContext &ctx_;
    std::function<bool()> sendGoesOn_;
};

}  // namespace tarnwick
