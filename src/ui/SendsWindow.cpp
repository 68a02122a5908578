/*
 * Lists the journal's sends newest first, each with a bar of its numbers by outcome, and below
 * them the numbers of the chosen send, which can be settled, taken back for resending or saved as
 * CSV. reload() copies the runs into runs_, whose order is the row order of the upper table;
 * choosing a row leads to showChosenRun(), which reads that send's numbers from the journal and
 * ends in enableActions(). The copies do not follow the journal by themselves, so an action that
 * may have changed it ends in reload(). Numbers taken back leave through the numbersTakenBack
 * signal, which the main window answers by filling its own boxes.
 */
#include "ui/SendsWindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "sending/SendFormat.h"
#include "ui/Controls.h"
#include "ui/Form1.h"

namespace tarnwick {

using RunOutcomes::Outcome;

namespace {

// The order in which the legend and countsText() name the outcomes. The bar does not use it: there
// the position in the counts is itself the outcome's value.
constexpr Outcome kOutcomes[] = {Outcome::Accepted, Outcome::Refused, Outcome::Unknown, Outcome::Pending,
                                 Outcome::LeftOut};

// The columns of the two tables, in the order of the headings the constructor hands to table(); a
// column moved here has to move there too.
enum RunColumn { kStarted, kAccount, kText, kBar, kState, kRunColumns };
enum NumberColumn { kNumber, kOutcome, kBatch, kNumberColumns };

// Over the colour, so that the parts differ without it: none, diagonal lines,
// dots, horizontal lines, crossed lines.
Qt::BrushStyle patternOf(Outcome outcome) {
    // No default branch, so that a compiler that checks switches over enums can point out an
    // outcome added later. LeftOut leaves the switch and shares the last return, which also gives
    // a value for anything unlisted.
    switch (outcome) {
        case Outcome::Accepted:
            return Qt::NoBrush;
        case Outcome::Refused:
            return Qt::BDiagPattern;
        case Outcome::Unknown:
            return Qt::Dense5Pattern;
        case Outcome::Pending:
            return Qt::HorPattern;
        case Outcome::LeftOut:
            break;
    }
    return Qt::DiagCrossPattern;
}

// How the legend describes the pattern of each part.
QString patternText(Outcome outcome) {
    // These words are tied to colourOf() and patternOf() only by hand: a colour or pattern changed
    // there needs its words changed here, or the legend's tips describe a bar that is not drawn.
    switch (outcome) {
        case Outcome::Accepted:
            return SendsWindow::tr("green, plain");
        case Outcome::Refused:
            return SendsWindow::tr("red, diagonal lines");
        case Outcome::Unknown:
            return SendsWindow::tr("amber, dotted");
        case Outcome::Pending:
            return SendsWindow::tr("grey, striped");
        case Outcome::LeftOut:
            break;
    }
    return SendsWindow::tr("blue, crossed");
}

// A small sample of one outcome, for the legend and for the rows of the numbers table. It is
// painted by the same paintPart() as the bar, so the two cannot come to differ.
QPixmap swatchOf(Outcome outcome) {
    QPixmap swatch(18, 12);
    // A new pixmap's pixels are undefined until it is filled.
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    OutcomeBarDelegate::paintPart(painter, swatch.rect(), outcome);
    painter.setPen(QColor(0, 0, 0, 90));
    // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width and
    // height, so 18 by 12 is drawn as 17 by 11 to keep the right and bottom edges inside the
    // pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return swatch;
}

// The way back from the list that reload() stores under kCountsRole: position i is outcome i. A
// short list leaves the remaining counts as they were constructed, surplus entries are ignored,
// and a negative entry becomes 0 so that segments() never works with a negative share.
RunOutcomes::Counts countsFrom(const QVariant &value) {
    RunOutcomes::Counts counts;
    const QVariantList list = value.toList();
    for (int i = 0; i < RunOutcomes::kOutcomes && i < list.size(); ++i) {
        counts.count[i] = qMax(0, list.at(i).toInt());
    }
    return counts;
}

// A read-only cell: the flags leave out editing. Without a tip of its own it shows its full text
// as the tip, since a narrow column cuts the text off with dots. The table that receives the item
// through setItem() owns it.
QTableWidgetItem *cell(const QString &text, const QString &tip = QString()) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setToolTip(tip.isEmpty() ? text : tip);
    return item;
}

// The accessible name is given separately because the caption is short and carries the mnemonic
// mark, while a screen reader should say what the button does.
QPushButton *button(const QString &name, const QString &caption, const QString &accessible, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    return b;
}

// What both tables have in common: whole rows, one at a time, nothing editable. It starts without
// rows; the number of columns follows from the headings.
QTableWidget *table(const QString &name, const QStringList &headings, QWidget *parent) {
    auto *t = new QTableWidget(0, int(headings.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headings);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);  // Tab leaves the table, as in every other control
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideRight);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setHighlightSections(false);
    return t;
}

}  // namespace

// ---- the bar ----

QList<QRect> OutcomeBarDelegate::segments(const QRect &bar, const RunOutcomes::Counts &counts) {
    // One rectangle for each outcome, at the outcome's own index. Those without numbers, or
    // without room, stay empty, and paint() skips them.
    QList<QRect> parts(RunOutcomes::kOutcomes);
    const int total = counts.total();
    const int width = bar.width();
    if (total <= 0 || width <= 0) {
        return parts;
    }
    // Each part's share rounded down, at least one pixel for an outcome with numbers;
    // the pixels left over go to the largest remainders, pixels over the width come
    // off the widest parts.
    int widths[RunOutcomes::kOutcomes] = {};
    // Worked in 64 bits, as width times count can pass the range of an int for a large send.
    qint64 remainders[RunOutcomes::kOutcomes] = {};
    int used = 0;
    for (int i = 0; i < RunOutcomes::kOutcomes; ++i) {
        if (counts.count[i] > 0) {
            const qint64 share = qint64(width) * counts.count[i];
            // The lift to one pixel keeps a single refused number visible among thousands, but can
            // make the sum exceed the width. With width 10 and counts 1000, 1, 1, 0, 0 the shares
            // are 9, 0, 0; lifted they are 9, 1, 1, which is 11, and the last loop takes one off
            // the widest, leaving 8, 1, 1.
            widths[i] = qMax(1, int(share / total));
            remainders[i] = share % total;
            used += widths[i];
        }
    }
    // With width 100 and counts 1, 1, 1, 0, 0 each share is 33 with remainder 1, so 99 pixels are
    // used. The one left goes to the first of the equal remainders, giving 34, 33, 33. Only
    // outcomes with numbers are considered, so an absent one never gains a pixel.
    while (used < width) {
        int best = -1;
        for (int i = 0; i < RunOutcomes::kOutcomes; ++i) {
            if (counts.count[i] > 0 && (best < 0 || remainders[i] > remainders[best])) {
                best = i;
            }
        }
        ++widths[best];
        remainders[best] = -1;  // one extra pixel each, then round again
        ++used;
        if (std::all_of(std::begin(remainders), std::end(remainders), [](qint64 r) { return r < 0; })) {
            for (int i = 0; i < RunOutcomes::kOutcomes; ++i) {
                remainders[i] = counts.count[i] > 0 ? 0 : -1;
            }
        }
    }
    // Only the lift to one pixel can lead here. Taking each pixel from the part that is widest at
    // that moment distorts the proportions least and never makes a part with numbers vanish.
    while (used > width) {
        int widest = 0;
        for (int i = 1; i < RunOutcomes::kOutcomes; ++i) {
            if (widths[i] > widths[widest]) {
                widest = i;
            }
        }
        if (widths[widest] <= 1) {
            break;  // more outcomes than pixels: the last ones do not fit
        }
        --widths[widest];
        --used;
    }
    int x = bar.left();
    for (int i = 0; i < RunOutcomes::kOutcomes; ++i) {
        // Cut to what is left of the bar, for the case where the loop above gave up. With width 3
        // and five outcomes of one number each, the first three get a pixel and the other two stay
        // empty, rather than being painted beyond the cell.
        const int w = qMin(widths[i], bar.left() + width - x);
        if (w > 0) {
            parts[i] = QRect(x, bar.top(), w, bar.height());
            x += w;
        }
    }
    return parts;
}

// Chosen by outcome alone, so that bar and legend agree. The pattern laid over it in paintPart()
// carries the same distinction for those who cannot tell the colours apart.
QColor OutcomeBarDelegate::colourOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Accepted:
            return QColor(0x2e, 0x7d, 0x32);  // green
        case Outcome::Refused:
            return QColor(0xc6, 0x28, 0x28);  // red
        case Outcome::Unknown:
            return QColor(0xef, 0x8f, 0x00);  // amber
        case Outcome::Pending:
            return QColor(0x9e, 0x9e, 0x9e);  // grey
        case Outcome::LeftOut:
            break;
    }
    return QColor(0x15, 0x65, 0xc0);  // blue
}

// Paints in two layers: the solid colour first, then the pattern in partly transparent white, so
// that the colour still shows through the lines and dots. Accepted has no pattern and stays plain.
void OutcomeBarDelegate::paintPart(QPainter &painter, const QRect &rect, Outcome outcome) {
    painter.fillRect(rect, colourOf(outcome));
    const Qt::BrushStyle pattern = patternOf(outcome);
    if (pattern != Qt::NoBrush) {
        painter.fillRect(rect, QBrush(QColor(255, 255, 255, 170), pattern));
    }
}

void OutcomeBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
    // The cell's background and selection as the style draws them, without text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyledItemDelegate::paint(painter, background, QModelIndex());
    const QVariant value = index.data(kCountsRole);
    // A cell without stored counts keeps just its background.
    if (!value.isValid()) {
        return;
    }
    // No taller than a line of text and at least three pixels clear of the row's edges. In a row
    // 30 pixels high starting at 0, with a font height of 16, the centre is 14 and the bar starts
    // at 14 - 8 + 1 = 7, which leaves 7 pixels above and 7 below.
    const int height = qMin(option.rect.height() - 6, option.fontMetrics.height());
    QRect bar(option.rect.left() + 4, option.rect.center().y() - height / 2 + 1, option.rect.width() - 8,
              height);
    // A very narrow column or low row makes the size zero or negative once the margins are taken
    // off.
    if (bar.width() <= 0 || bar.height() <= 0) {
        return;
    }
    // The view goes on to paint other cells with the same painter, so the pen set below must not
    // remain in it.
    painter->save();
    const QList<QRect> parts = segments(bar, countsFrom(value));
    for (int i = 0; i < parts.size(); ++i) {
        if (!parts.at(i).isEmpty()) {
            paintPart(*painter, parts.at(i), Outcome(i));
        }
    }
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    painter->restore();
}

// The bar cell has no text to take a width from; 120 pixels is the least at which the view is
// asked to show it.
QSize OutcomeBarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(qMax(size.width(), 120));
    return size;
}

// ---- the window ----

QString SendsWindow::outcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Accepted:
            return tr("accepted");
        case Outcome::Refused:
            return tr("refused");
        case Outcome::Unknown:
            return tr("may have been delivered");
        case Outcome::Pending:
            return tr("not sent yet");
        case Outcome::LeftOut:
            break;
    }
    return tr("left out (do-not-send list)");
}

// The bar in words, for its tip and for screen readers. Outcomes with a count of 0 are named too,
// so the wording has the same shape for every send.
QString SendsWindow::countsText(const RunOutcomes::Counts &counts) {
    QStringList parts;
    for (Outcome o : kOutcomes) {
        parts.append(QStringLiteral("%1 %2").arg(counts[o]).arg(outcomeText(o)));
    }
    return parts.join(QStringLiteral(", "));
}

// The isSending callback is asked each time the buttons are updated, so the window needs no
// sending state of its own. Building ends with a first reload(), which has to come after the
// widgets exist: it fills both tables, may write to the status line and switches the buttons.
SendsWindow::SendsWindow(AppContext &context, BulkSend &engine, std::function<bool()> isSending,
                         QWidget *parent)
    : QDialog(parent), ctx_(context), engine_(engine), isSending_(std::move(isSending)) {
    setObjectName(QStringLiteral("SendsWindow"));
    setWindowTitle(tr("Sends"));

    auto *runsLabel = new QLabel(tr("&Sends in the journal, newest first:"), this);
    tblRuns = table(QStringLiteral("tblRuns"),
                    {tr("Started"), tr("Account"), tr("Text"), tr("Numbers by outcome"), tr("State")}, this);
    // The table does not take ownership of a delegate; having the table as parent is what gets it
    // deleted.
    tblRuns->setItemDelegateForColumn(kBar, new OutcomeBarDelegate(tblRuns));
    tblRuns->horizontalHeader()->setSectionResizeMode(kText, QHeaderView::Stretch);
    setBuddyLabel(runsLabel, tblRuns);
    tblRuns->setAccessibleName(tr("Sends"));
    tblRuns->setAccessibleDescription(
        tr("Each send with its start, account, text, numbers by outcome and state"));

    // The bar's parts in words: colour and pattern, and what each stands for.
    auto *legend = new QHBoxLayout;
    for (Outcome o : kOutcomes) {
        auto *swatch = new QLabel(this);
        swatch->setPixmap(swatchOf(o));
        auto *words = new QLabel(outcomeText(o), this);
        words->setObjectName(QStringLiteral("lblLegend%1").arg(int(o)));
        words->setToolTip(tr("In the bar: %1").arg(patternText(o)));
        swatch->setToolTip(words->toolTip());
        swatch->setAccessibleName(tr("%1: %2").arg(outcomeText(o), patternText(o)));
        legend->addWidget(swatch);
        legend->addWidget(words);
        legend->addSpacing(8);
    }
    legend->addStretch(1);

    lblNumbers = new QLabel(tr("N&umbers of the chosen send:"), this);
    lblNumbers->setObjectName(QStringLiteral("lblNumbers"));
    tblNumbers = table(QStringLiteral("tblNumbers"), {tr("Number"), tr("Outcome"), tr("Batch")}, this);
    tblNumbers->horizontalHeader()->setSectionResizeMode(kOutcome, QHeaderView::Stretch);
    setBuddyLabel(lblNumbers, tblNumbers);
    tblNumbers->setAccessibleName(tr("Numbers of the chosen send"));

    cmdDelivered = button(QStringLiteral("cmdDelivered"), tr("&Delivered"),
                          tr("Delivered: the numbers in doubt were delivered"), this);
    cmdDelivered->setToolTip(
        tr("The delivered log shows the numbers that may have been delivered: record them as accepted"));
    cmdNotDelivered = button(QStringLiteral("cmdNotDelivered"), tr("&Not delivered"),
                             tr("Not delivered: the numbers in doubt can be sent again"), this);
    cmdNotDelivered->setToolTip(
        tr("The delivered log does not show them: they can be sent again (Resend, or tarnwick-cli send "
           "--resume)"));
    cmdLetGo =
        button(QStringLiteral("cmdLetGo"), tr("&Let go"), tr("Let go: send nothing more of this send"), this);
    cmdLetGo->setToolTip(tr("Nothing more of this send is to be sent: it is finished"));
    cmdResend = button(QStringLiteral("cmdResend"), tr("&Resend..."),
                       tr("Resend: put the numbers not sent back into the number box"), this);
    cmdResend->setToolTip(
        tr("Puts the numbers not sent, with the send's text, back into the main window's number box; "
           "numbers that may have been delivered only when you answer Yes"));
    cmdExport = button(QStringLiteral("cmdExport"), tr("&Export CSV..."),
                       tr("Export the numbers and their outcomes as CSV"), this);
    cmdClose = button(QStringLiteral("cmdClose"), tr("Close"), tr("Close"), this);
    // No default button: Enter presses the button with the focus (keyPressEvent).
    for (QPushButton *b : {cmdDelivered, cmdNotDelivered, cmdLetGo, cmdResend, cmdExport, cmdClose}) {
        // Inside a dialog a push button is auto-default unless told otherwise, and would then take
        // Enter by itself before keyPressEvent() could decide.
        b->setAutoDefault(false);
    }

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *actions = new QHBoxLayout;
    actions->addWidget(cmdDelivered);
    actions->addWidget(cmdNotDelivered);
    actions->addWidget(cmdLetGo);
    actions->addSpacing(12);
    actions->addWidget(cmdResend);
    actions->addWidget(cmdExport);
    actions->addStretch(1);
    actions->addWidget(cmdClose);

    auto *root = new QVBoxLayout(this);
    root->addWidget(runsLabel);
    root->addWidget(tblRuns, 3);
    root->addLayout(legend);
    root->addWidget(lblNumbers);
    root->addWidget(tblNumbers, 2);
    root->addWidget(lblStatus);
    root->addLayout(actions);

    const QList<QWidget *> order{tblRuns,  tblNumbers, cmdDelivered, cmdNotDelivered,
                                 cmdLetGo, cmdResend,  cmdExport,    cmdClose};
    // Each call links one neighbouring pair, so the chain starts at the second widget.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }

    // Runs on the user's own choice of a row. reload() blocks this signal while it rebuilds the
    // rows and calls showChosenRun() itself.
    connect(tblRuns, &QTableWidget::itemSelectionChanged, this, &SendsWindow::showChosenRun);
    connect(cmdDelivered, &QPushButton::clicked, this, &SendsWindow::cmdDelivered_Click);
    connect(cmdNotDelivered, &QPushButton::clicked, this, &SendsWindow::cmdNotDelivered_Click);
    connect(cmdLetGo, &QPushButton::clicked, this, &SendsWindow::cmdLetGo_Click);
    connect(cmdResend, &QPushButton::clicked, this, &SendsWindow::cmdResend_Click);
    connect(cmdExport, &QPushButton::clicked, this, &SendsWindow::cmdExport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    resize(760, 520);
    CenterForm(this);  // on the screen's free area, however small the screen
    reload();
    tblRuns->setFocus();
}

// Gives nullptr in two cases that callers treat alike: no journal file yet, which is normal and
// leaves the status line alone, and a journal that cannot be opened, whose error goes to the
// status line.
SendJournal *SendsWindow::journal() {
    // No journal is created for looking: before the first send there is none.
    if (!QFile::exists(BulkSend::journalFile(ctx_.folder))) {
        return nullptr;
    }
    SendJournal &j = engine_.journal();
    if (!j.isOpen()) {
        setStatus(tr("The send journal could not be read: %1").arg(j.lastError()));
        return nullptr;
    }
    return &j;
}

// Points into runs_, so the result is good only until the next reload(). A current row alone is
// not enough: a table can have a current cell with nothing selected, and then no send counts as
// chosen.
const SendJournal::Run *SendsWindow::chosen() const {
    const int row = tblRuns->currentRow();
    const QList<QTableWidgetItem *> selected = tblRuns->selectedItems();
    if (row < 0 || row >= runs_.size() || selected.isEmpty()) {
        return nullptr;
    }
    return &runs_.at(row);
}

// The id outlives a reload where a pointer or a row number does not; 0 stands for no chosen send.
qint64 SendsWindow::chosenRun() const {
    const SendJournal::Run *run = chosen();
    return run ? run->id : 0;
}

void SendsWindow::reload() {
    // Has to be read before runs_ is cleared, as chosenRun() looks the id up there.
    const qint64 was = chosenRun();
    runs_.clear();
    QList<int> leftOut;
    if (SendJournal *j = journal()) {
        const QList<SendJournal::Run> all = j->runs();
        // Walked backwards to put the newest first. runs_ and leftOut grow together, so one row
        // number serves for both.
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            runs_.append(*it);
            leftOut.append(j->excludedCount(it->id));
        }
    }
    // Without this the selection would change while rows are still being replaced, and
    // showChosenRun() would run on a half-filled table. It holds until the end of the method,
    // which is why showChosenRun() is called directly below.
    const QSignalBlocker blocker(tblRuns);
    tblRuns->clearContents();
    tblRuns->setRowCount(int(runs_.size()));
    // The newest send is chosen unless the earlier choice is found again by its id. If send 8 was
    // chosen in 9, 8, 7 and send 10 has since begun, the rows are 10, 9, 8, 7 and the choice moves
    // from row 1 to row 2.
    int chooseRow = runs_.isEmpty() ? -1 : 0;
    for (int row = 0; row < runs_.size(); ++row) {
        const SendJournal::Run &r = runs_.at(row);
        const QString started = r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // simplified() turns line breaks and runs of spaces into single spaces so that the text
        // fits one row; the tip keeps the text as it was written.
        const QString text = (r.personal ? SendFormat::kTemplateMark : QString()) + r.text.simplified();
        const RunOutcomes::Counts counts = RunOutcomes::countsOf(r, leftOut.at(row));
        // The order matters: a closed run is finished whatever its owner is doing, and only an
        // open one is asked whether its owner still runs.
        const QString state = r.closed                         ? tr("finished")
                              : SendJournal::ownerIsRunning(r) ? tr("being sent by another Tarnwick")
                                                               : tr("unfinished");
        tblRuns->setItem(row, kStarted, cell(started, tr("Send %1, started %2").arg(r.id).arg(started)));
        tblRuns->setItem(row, kAccount, cell(r.email));
        tblRuns->setItem(row, kText, cell(text, r.text));
        QTableWidgetItem *bar = cell(QString(), countsText(counts));
        QVariantList values;
        for (int n : counts.count) {
            values.append(n);
        }
        // countsFrom() reads this list by position, so it must keep the order of counts.count.
        bar->setData(OutcomeBarDelegate::kCountsRole, values);
        bar->setData(Qt::AccessibleTextRole, countsText(counts));
        tblRuns->setItem(row, kBar, bar);
        tblRuns->setItem(row, kState, cell(state));
        if (r.id == was) {
            chooseRow = row;
        }
    }
    tblRuns->resizeColumnToContents(kStarted);
    tblRuns->resizeColumnToContents(kAccount);
    tblRuns->setColumnWidth(kBar, 140);
    tblRuns->resizeColumnToContents(kState);
    if (chooseRow >= 0) {
        tblRuns->selectRow(chooseRow);
    }
    showChosenRun();
    // Only an empty status line is filled, so neither an error from journal() nor the result of
    // the last action is overwritten.
    if (runs_.isEmpty() && lblStatus->text().isEmpty()) {
        setStatus(tr("No send yet: the journal lists every send once it begins."));
    }
}

void SendsWindow::showChosenRun() {
    // Emptied first, so that no exit from here leaves the numbers of another send on view.
    tblNumbers->clearContents();
    tblNumbers->setRowCount(0);
    const SendJournal::Run *run = chosen();
    SendJournal *j = run ? journal() : nullptr;
    if (!run || !j) {
        lblNumbers->setText(tr("N&umbers of the chosen send:"));
        enableActions();
        return;
    }
    lblNumbers->setText(tr("N&umbers of send %1 (%2):")
                            .arg(run->id)
                            .arg(run->started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    const QList<RunOutcomes::Entry> entries = RunOutcomes::of(*j, run->id);
    tblNumbers->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const RunOutcomes::Entry &e = entries.at(row);
        tblNumbers->setItem(row, kNumber, cell(e.number));
        QTableWidgetItem *outcome = cell(outcomeText(e.outcome));
        outcome->setIcon(QIcon(swatchOf(e.outcome)));
        tblNumbers->setItem(row, kOutcome, outcome);
        // A batch number of 0 or less means the number was in no batch: the cell stays blank and
        // its tip says so.
        tblNumbers->setItem(row, kBatch,
                            cell(e.batch > 0 ? QString::number(e.batch) : QString(),
                                 e.batch > 0 ? tr("Batch %1").arg(e.batch) : tr("In no batch")));
    }
    tblNumbers->resizeColumnToContents(kNumber);
    if (!entries.isEmpty()) {
        // Gives the keyboard a cell to start from without marking the row as selected.
        tblNumbers->setCurrentCell(0, kNumber, QItemSelectionModel::NoUpdate);
    }
    enableActions();
}

// The counts and the closed mark come from the copy in runs_, whereas the owner and isSending_()
// are asked at this moment. A change in sending therefore shows on the buttons only after a call
// that leads here, such as reload().
void SendsWindow::enableActions() {
    const SendJournal::Run *run = chosen();
    // What the engine would refuse is not offered: a finished run, one another
    // program sends, anything while this program sends.
    const bool open = run && !run->closed && !SendJournal::ownerIsRunning(*run) && !isSending_();
    cmdDelivered->setEnabled(open && run->unknown > 0);
    cmdNotDelivered->setEnabled(open && run->unknown > 0);
    cmdLetGo->setEnabled(open);
    cmdResend->setEnabled(open && run->notSent() > 0);
    // Export only reads, so a finished send, or one still being sent, can be exported too.
    cmdExport->setEnabled(run != nullptr);
}

void SendsWindow::setStatus(const QString &text) {
    lblStatus->setText(text);
    // A screen reader gets the current message instead of a fixed name for the label.
    lblStatus->setAccessibleName(text);
}

// The text also goes to the status line, where it can still be read and copied after the box is
// closed.
void SendsWindow::tell(const QString &text, bool problem) {
    setStatus(text);
    ctx_.platform.messageBoxes->show(
        {text, tr("Sends"), MessageBoxRequest::Buttons::Ok,
         problem ? MessageBoxRequest::Icon::Critical : MessageBoxRequest::Icon::Information});
}

// The shared path of the three settling buttons. The engine answers with an empty string on
// success and with the reason otherwise. The text in done must hold %1, which takes the send's
// number.
void SendsWindow::settle(BulkSend::Settle how, const QString &done) {
    const qint64 id = chosenRun();
    if (id == 0) {
        return;
    }
    if (const QString why = engine_.settle(id, how); !why.isEmpty()) {
        tell(tr("Send %1 was not settled: %2").arg(id).arg(why), true);
    } else {
        setStatus(done.arg(id));
    }
    // Also after a refusal, as the send may have changed since the list was read. The message set
    // above survives, since reload() fills in its own hint only when the status line is empty.
    reload();
}

void SendsWindow::cmdDelivered_Click() {
    settle(BulkSend::Settle::Delivered,
           tr("Send %1: the numbers that may have been delivered are recorded as "
              "delivered."));
}

void SendsWindow::cmdNotDelivered_Click() {
    settle(BulkSend::Settle::NotDelivered,
           tr("Send %1: the numbers that may have been delivered are recorded as not delivered; Resend puts "
              "them back into the number box."));
}

void SendsWindow::cmdLetGo_Click() {
    settle(BulkSend::Settle::LetGo, tr("Send %1 is finished: nothing more of it is sent."));
}

void SendsWindow::cmdResend_Click() {
    const SendJournal::Run *chosenRun = chosen();
    // The button's state already holds the conditions from enableActions(): the run is open,
    // nobody is sending it, and it has numbers not sent.
    if (!chosenRun || !cmdResend->isEnabled()) {
        return;
    }
    // A copy, because a reload() while the question is open would replace runs_ and leave the
    // pointer dangling.
    const SendJournal::Run run = *chosenRun;
    // Numbers that may have been delivered come along only on a Yes to the engine's
    // own question, whose default (Enter) is No; on No they stay in the run, open
    // for Delivered or Not delivered.
    BulkSend::Doubt doubt = BulkSend::Doubt::Keep;
    if (run.unknown > 0) {
        if (ctx_.platform.messageBoxes->show(
                Form1::sendQuestionBox(engine_.resendQuestion(run), QString())) == MessageBoxAnswer::Ok) {
            doubt = BulkSend::Doubt::Take;
        }
    }
    // With 3 numbers in doubt, none pending and none refused, a No leaves nothing to take, and the
    // engine is not called. With 2 pending as well, those 2 are taken and the 3 stay in the run.
    if (doubt != BulkSend::Doubt::Take && run.pending + run.refused == 0) {
        setStatus(
            tr("Nothing of send %1 was put back: its numbers may all have been delivered.").arg(run.id));
        return;
    }
    const BulkSend::TakenBack back = engine_.takeBack(run.id, doubt);
    // Three results are told apart: a refusal with its reason, a success that brings no numbers,
    // and a success with numbers. Only the last reaches the main window, so its boxes are not
    // overwritten for nothing.
    if (!back.taken) {
        tell(tr("The numbers of send %1 were not put back: %2").arg(run.id).arg(back.error), true);
        reload();
        return;
    }
    if (back.numbers.trimmed().isEmpty()) {
        engine_.numbersCleared();  // another program sent them meanwhile: nothing is held
        setStatus(tr("Nothing of send %1 was left to put back.").arg(run.id));
        reload();
        return;
    }
    // The main window's slot runs within this line, so its boxes are already filled when the
    // status line says so.
    emit numbersTakenBack(back);
    setStatus(tr("The numbers of send %1 not sent are back in the number box: press Send to send them.")
                  .arg(run.id));
    reload();
}

void SendsWindow::cmdExport_Click() {
    const qint64 id = chosenRun();
    // With no send chosen, the journal is not even looked up.
    SendJournal *j = id != 0 ? journal() : nullptr;
    if (!j) {
        return;
    }
    // The suggestion is the Documents folder, or the home folder where there is none; for send 12
    // the proposed name is send-12.csv.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    const QString path =
        ctx_.platform.fileDialogs->saveFile(tr("Export the numbers of send %1").arg(id),
                                            QDir(folder).filePath(QStringLiteral("send-%1.csv").arg(id)));
    // An empty path means the dialog was cancelled, which is not reported.
    if (path.isEmpty()) {
        return;
    }
    // Read from the journal after the dialog has closed, not from the table, so the file holds the
    // outcomes as they stand when it is saved.
    const QList<RunOutcomes::Entry> entries = RunOutcomes::of(*j, id);
    const TextFile::Result saved = RunOutcomes::saveCsv(entries, path);
    if (!saved) {
        tell(TextFile::failureText(path, saved), true);
        return;
    }
    const QString numbers = entries.size() == 1 ? tr("1 number") : tr("%1 numbers").arg(entries.size());
    setStatus(tr("%1 of send %2 saved with their outcomes to %3")
                  .arg(numbers)
                  .arg(id)
                  .arg(QDir::toNativeSeparators(path)));
}

void SendsWindow::keyPressEvent(QKeyEvent *event) {
    // Enter presses the button that has the focus and nothing else: no button is the
    // default, so Enter in a list never settles, resends or closes by accident; in
    // the list of sends it goes on to the chosen send's numbers. Escape closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted even when nothing comes of it, and not passed on to QDialog, whose own handling
        // of Enter looks for a default button.
        event->accept();
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled()) {
            b->click();
        } else if (focusWidget() == tblRuns && chosen()) {
            tblNumbers->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tarnwick
