#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>

#include "platform/AppContext.h"
#include "sending/BulkSend.h"
#include "sending/RunOutcomes.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tarnwick {

// A small bar of a run's numbers by outcome, one part an outcome, each in its own
// colour and pattern (so that it reads without colour too). The counts are the
// cell's kCountsRole (a list of ints indexed by RunOutcomes::Outcome); the cell's
// tool tip and accessible text say them in words.
class OutcomeBarDelegate : public QStyledItemDelegate {
public:
    static constexpr int kCountsRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The part of bar each outcome takes, indexed by Outcome: widths as the counts
    // are shared, every outcome with numbers at least one pixel wide, together the
    // whole bar without gap or overlap; an outcome without numbers gets an empty
    // rectangle.
    static QList<QRect> segments(const QRect &bar, const RunOutcomes::Counts &counts);
    // Fills rect as the bar draws the outcome's part: its colour, and over it (but
    // for accepted) a pattern of lighter lines or dots.
    static void paintPart(QPainter &painter, const QRect &rect, RunOutcomes::Outcome outcome);
    static QColor colourOf(RunOutcomes::Outcome outcome);
};

// The runs of the send journal: when, which account, the text, and a bar of their
// numbers by outcome; the chosen run's numbers with their outcomes; what the user
// found out about numbers that may have been delivered (settled through the send
// engine, as tarnwick-cli journal settle does); the unsent numbers back into the
// main window's number box for sending again; and the numbers with their outcomes
// as a CSV file. It writes none of the main window's controls: numbers taken back
// are announced through numbersTakenBack().
class SendsWindow : public QDialog {
    Q_OBJECT

public:
    // engine: the main window's send engine, whose journal is read and which settles
    // and takes runs back. isSending: whether a send goes on (nothing is settled or
    // taken back meanwhile).
    SendsWindow(AppContext &context, BulkSend &engine, std::function<bool()> isSending,
                QWidget *parent = nullptr);

    // Reads the journal again; the chosen run stays chosen. Called when a send
    // begins or ends.
    void reload();
    // The id of the chosen run; 0 when none is chosen.
    qint64 chosenRun() const;

    void cmdDelivered_Click();
    void cmdNotDelivered_Click();
    void cmdLetGo_Click();
    void cmdResend_Click();
    void cmdExport_Click();

    // An outcome in the window's words ("may have been delivered").
    static QString outcomeText(RunOutcomes::Outcome outcome);
    // The counts in words, each outcome named: "2 accepted, 1 refused, ...".
    static QString countsText(const RunOutcomes::Counts &counts);

signals:
    // Numbers of a run were taken back for sending again: the main window puts them
    // (with the run's text) into its boxes.
    void numbersTakenBack(const tarnwick::BulkSend::TakenBack &back);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The chosen run's numbers, and the actions it allows.
    void showChosenRun();
    void enableActions();
    void settle(BulkSend::Settle how, const QString &done);
    // The journal, when there is one and it can be read; otherwise nullptr (and the
    // status line says why when it cannot be read).
    SendJournal *journal();
    const SendJournal::Run *chosen() const;
    void tell(const QString &text, bool problem);
    void setStatus(const QString &text);

    AppContext &ctx_;
    BulkSend &engine_;
    std::function<bool()> isSending_;
    QList<SendJournal::Run> runs_;  // as listed: newest first

    QTableWidget *tblRuns;     // the runs: started, account, text, outcomes, state
    QTableWidget *tblNumbers;  // the chosen run's numbers: number, outcome, batch
    QLabel *lblNumbers;        // caption of the numbers, naming the run
    QLabel *lblStatus;         // what the last action did, or why the journal cannot be read
    QPushButton *cmdDelivered;
    QPushButton *cmdNotDelivered;
    QPushButton *cmdLetGo;
    QPushButton *cmdResend;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
};

}  // namespace tarnwick
