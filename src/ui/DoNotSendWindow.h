#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "platform/AppContext.h"

namespace tarnwick {

// The do-not-send list, kept from the window: its numbers, one to add, the chosen
// ones to remove, and the numbers of a workbook column to add. Every change is
// saved at once; a change that cannot be saved is undone and said so.
class DoNotSendWindow : public QDialog {
    Q_OBJECT

public:
    // countryText: the country entry whose code national numbers get ("Kenya +254").
    DoNotSendWindow(AppContext &context, const QString &countryText, QWidget *parent = nullptr);

    // Reads the list from its file again; a list that cannot be read is shown as
    // such and cannot be changed (a save would lose what could not be read).
    void reload();
    void setCountry(const QString &countryText);

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdImport_Click();

    QStringList numbers() const { return numbers_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Saves the list as changed; on failure shows why and takes the file's list back.
    bool saveOrUndo(const QStringList &changed);
    void showList();
    void tell(const QString &text, bool problem = false);

    AppContext &ctx_;
    QString code_;
    QStringList numbers_;
    bool usable_ = false;

    QLabel *lblCountry;       // which country national numbers belong to
    QListWidget *lstNumbers;  // the numbers on the list
    QLabel *lblCount;         // how many numbers the list holds
    QLineEdit *txtNumber;     // numbers to add (or remove): separated by "," or ";"
    QPushButton *cmdAdd;
    QPushButton *cmdRemove;  // removes the chosen numbers, or those typed when none is chosen
    QLineEdit *tSheet;       // the import's worksheet
    QLineEdit *tCol;         // the import's column
    QLineEdit *tRow1;        // the import's first row
    QLineEdit *tRow2;        // the import's last row
    QPushButton *cmdImport;  // asks for the workbook and adds the column's numbers
    QPushButton *cmdClose;
};

}  // namespace tarnwick
