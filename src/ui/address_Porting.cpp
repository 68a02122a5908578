/*
 * Reads phone numbers from a column of a workbook and hands them to the main window, which it
 * reaches through signals. Form_Load, which the constructor does not call, fills the five input
 * boxes from the saved fields; cmdParse_Click runs the import; Command1_Click or Command2_Click
 * sends the result on and closes. The numbers travel in the shared state's ImportResult, while
 * rows_ holds the rows for personalised texts when the last import took them. Closing stores the
 * box contents again, so that the next window starts with them.
 */
#include "ui/address_Porting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPixmap>

#include "core/Blanks.h"
#include "import/ImportWindow.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

namespace tarnwick {

// Qt::Window gives this widget a window of its own even when it has a parent, which then still
// owns it. The signals are connected last, so setting up the boxes here runs no handler.
address_Porting::address_Porting(AppContext &context, std::function<bool()> sendGoesOn, QWidget *parent)
    : QWidget(parent, Qt::Window), ctx_(context), sendGoesOn_(std::move(sendGoesOn)) {
    setObjectName(QStringLiteral("address_Porting"));
    setWindowTitle(tr("Import mobile phone number from EXCEL"));
    // Qt deletes the window once it has closed, so a plain pointer to it must not be kept beyond
    // that. The handlers here that call close() do so as their last step.
    setAttribute(Qt::WA_DeleteOnClose);
    auto line = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    auto label = [this](const QString &name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(name);
        return l;
    };
    tExcellFile = line(QStringLiteral("tExcellFile"));
    eSelect = new QPushButton(tr("Selec File"), this);
    eSelect->setObjectName(QStringLiteral("eSelect"));
    Label1 = new LinkLabel(QStringLiteral("Label1"), tr("Load Sample"), this);
    tSheet = line(QStringLiteral("tSheet"));
    tCol = line(QStringLiteral("tCol"));
    tRow1 = line(QStringLiteral("tRow1"));
    tRow2 = line(QStringLiteral("tRow2"));
    cmdParse = new QPushButton(tr("Start to import"), this);
    cmdParse->setObjectName(QStringLiteral("cmdParse"));
    cmdParse->setDefault(true);
    lTotal = label(QStringLiteral("lTotal"), tr("non-duplicate count"));
    lCount = label(QStringLiteral("lCount"), QStringLiteral("0"));
    lSame = label(QStringLiteral("lSame"), tr("duplicate count"));
    lScount = label(QStringLiteral("lScount"), QStringLiteral("0"));
    Non_Repeat = new TextBox(QStringLiteral("Non_Repeat"), this);
    Non_Repeat->setText(tr("Non duplicate mobile phones") + QStringLiteral("\r\n"));
    Non_Repeat->setAccessibleName(tr("Non duplicate mobile phones"));
    Repeat = new TextBox(QStringLiteral("Repeat"), this);
    Repeat->setText(tr("Duplicate mobile phones") + QStringLiteral("\r\n"));
    Repeat->setAccessibleName(tr("Duplicate mobile phones"));
    for (TextBox *box : {Non_Repeat, Repeat}) {
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    lSkipped = label(QStringLiteral("lSkipped"), QString());
    lSkipped->setWordWrap(true);
    lSkipped->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Command1 = new QPushButton(tr("Replace"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(tr("Append"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    chkColumns = new QCheckBox(tr("Take the other columns too, for personalised texts ({B}, {name})"), this);
    chkColumns->setObjectName(QStringLiteral("chkColumns"));
    chkColumns->setToolTip(
        tr("The first row holds the headings. After \"Replace\" the text is a template: "
           "{B} is the row's cell in column B, {name} the cell under the heading \"name\"."));

    auto *grid = new QGridLayout(this);
    grid->addWidget(tExcellFile, 0, 0, 1, 4);
    grid->addWidget(eSelect, 0, 4);
    grid->addWidget(Label1, 0, 5);
    // Each box has its caption as its buddy label.
    auto caption = [this, grid](const QString &text, QLineEdit *box, int row, int column) {
        auto *l = new QLabel(text, this);
        setBuddyLabel(l, box);
        grid->addWidget(l, row, column);
        grid->addWidget(box, row, column + 1);
    };
    // The last two arguments are the caption's row and column; the box goes one column further, so
    // the caption at 1, 2 has its box at 1, 3. The letter after "&" moves the focus to the box
    // when pressed with Alt.
    caption(tr("&Spreadsheet name"), tSheet, 1, 0);
    caption(tr("Co&lumn name"), tCol, 1, 2);
    caption(tr("&From row #"), tRow1, 2, 0);
    caption(tr("t&o"), tRow2, 2, 2);
    tExcellFile->setAccessibleName(tr("Workbook file"));
    lCount->setAccessibleName(tr("non-duplicate count"));
    lScount->setAccessibleName(tr("duplicate count"));
    // Chains each widget to the one before it, 12 links for 13 widgets. Without this Tab would
    // follow the order of creation, where chkColumns comes last instead of before the import
    // button.
    const QList<QWidget *> order{tExcellFile, eSelect,  Label1,     tSheet, tCol,     tRow1,   tRow2,
                                 chkColumns,  cmdParse, Non_Repeat, Repeat, Command1, Command2};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }
    grid->addWidget(cmdParse, 2, 4, 1, 2);
    grid->addWidget(lTotal, 3, 0);
    grid->addWidget(lCount, 3, 1);
    grid->addWidget(lSame, 3, 2);
    grid->addWidget(lScount, 3, 3);
    grid->addWidget(Non_Repeat, 4, 0, 1, 3);
    grid->addWidget(Repeat, 4, 3, 1, 3);
    grid->addWidget(lSkipped, 5, 0, 1, 4);
    grid->addWidget(Command1, 5, 4);
    grid->addWidget(Command2, 5, 5);
    grid->addWidget(chkColumns, 6, 0, 1, 6);
    resize(640, 480);

    connect(eSelect, &QPushButton::clicked, this, &address_Porting::eSelect_Click);
    connect(Label1, &LinkLabel::clicked, this, &address_Porting::Label1_Click);
    connect(Label1, &LinkLabel::hovered, this, &address_Porting::Label1_MouseMove);
    // textChanged also fires when code changes the text, not just when the user types, so filling
    // tRow1 from stored fields overwrites tRow2 as well.
    connect(tRow1, &QLineEdit::textChanged, this, &address_Porting::tRow1_Change);
    connect(cmdParse, &QPushButton::clicked, this, &address_Porting::cmdParse_Click);
    connect(Command1, &QPushButton::clicked, this, &address_Porting::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &address_Porting::Command2_Click);
}

address_Porting::~address_Porting() = default;

void address_Porting::Form_Load() {
    CenterForm(this);
    AppContext &ctx = ctx_;
    // Index 0 loads the saved fields into the state, from which storedImportFields takes them; the
    // load must therefore come before the boxes are filled.
    ReadWritePath(0, ctx.folder, *ctx.state);
    showFields(storedImportFields(*ctx.state));
}

void address_Porting::closeEvent(QCloseEvent *event) {
    AppContext &ctx = ctx_;
    // The boxes go into the state first, because that is what ReadWritePath is given to write. The
    // signal goes out at each close with the result of the write, good or bad, so a receiver has
    // to look at the result. The window closes in either case.
    keepImportFields(boxFields(), *ctx.state);
    emit saveFailed(ctx.folder.file(kImportPathFile), ReadWritePath(-1, ctx.folder, *ctx.state));
    event->accept();
}

// In this order: setting the first row copies it into the last row, which is
// then set to its own value.
void address_Porting::showFields(const ImportFields &fields) {
    tExcellFile->setText(fields.file);
    tSheet->setText(fields.sheet);
    tCol->setText(fields.column);
    tRow1->setText(fields.firstRow);
    tRow2->setText(fields.lastRow);
}

ImportFields address_Porting::boxFields() const {
    return {tExcellFile->text(), tSheet->text(), tCol->text(), tRow1->text(), tRow2->text()};
}

// Starts the range as a single row: entering 25 as the first row makes the last row 25 too, and
// the user then changes it for a longer range. A last row entered earlier is lost at each change
// of the first.
void address_Porting::tRow1_Change() {
    tRow2->setText(tRow1->text());
}

void address_Porting::eSelect_Click() {
    AppContext &ctx = ctx_;
    const QString chosen =
        ctx.platform.fileDialogs->openExistingFile(tr("Open"), getFilePath(tExcellFile->text()));
    // An empty path means that no file was chosen; the box then keeps the path it had.
    if (chosen.isEmpty()) {
        return;
    }
    tExcellFile->setText(trimBlanks(chosen));
}

void address_Porting::Label1_Click() {
    AppContext &ctx = ctx_;
    const std::optional<ImportFields> sample = sampleImportFields(ctx.folder);
    if (!sample) {
        ctx.platform.messageBoxes->information(
            QCoreApplication::translate("address_Porting", "Unable to find sample file on ") +
            ctx.folder.sampleWorkbook());
        return;
    }
    // The boxes are filled before the signal, so a receiver already finds the sample's fields in
    // place. The import itself still waits for the user.
    showFields(*sample);
    emit sampleLoaded();
}

void address_Porting::Label1_MouseMove() {
    if (const std::optional<QCursor> hand = loadCursorFile(ctx_.folder.shippedFile(kHandCursorFile))) {
        setCursor(*hand);
    }
}

void address_Porting::cmdParse_Click() {
    AppContext &ctx = ctx_;
    // The numbers go into the shared state, from which "Replace" and "Append" send them; the text
    // shown in Non_Repeat is never read back.
    const ImportOutcome outcome = importNumbers(ctx.workbookReader, boxFields(), ctx.state->ImportResult);
    if (outcome.result == ImportOutcome::Result::SelectFileFirst) {
        ctx.platform.messageBoxes->show(selectFileFirstBox());
        return;
    }
    // The lists and counts are shown before the result is checked for failure, so after a failed
    // import the window shows what that import returned, not the lists of the one before.
    lSkipped->setText(skippedRowsText(outcome));
    Non_Repeat->setText(outcome.nonRepeat);
    Repeat->setText(outcome.repeat);
    lScount->setText(QString::number(outcome.duplicateCount));
    // Without a count from this import the label keeps the number it had.
    if (outcome.count) {
        lCount->setText(QString::number(*outcome.count));
    }
    // Dropped before either error return below, so that "Replace" cannot pair this import's
    // numbers with the rows of an earlier one.
    rows_.reset();
    if (outcome.result == ImportOutcome::Result::Failed) {
        ctx.platform.messageBoxes->show(importErrorBox(outcome.cause));
        return;
    }
    if (chkColumns->isChecked()) {
        // Every column with a heading in the first row, each read whole.
        ImportOutcome columns;
        std::optional<MergeRows> rows = readMergeRows(ctx.workbookReader, boxFields(), std::nullopt, columns);
        // Reading the columns is a second pass with its own outcome. When it fails the numbers
        // already imported stay usable, but rows_ remains empty and "Replace" sends numbers alone.
        if (!rows) {
            ctx.platform.messageBoxes->show(importErrorBox(columns.cause));
            return;
        }
        QStringList headings;
        for (int c : rows->columns) {
            // Columns count from 1 and the list of headings from 0: column 2 is shown as {B} with
            // headings entry 1. value() gives an empty text where a column has no entry.
            headings.append(QStringLiteral("{%1} %2").arg(columnLetters(c), rows->headings.value(c - 1)));
        }
        const QString taken =
            tr("Columns for personalised texts: %1").arg(headings.join(QStringLiteral(", ")));
        lSkipped->setText(lSkipped->text().isEmpty() ? taken
                                                     : lSkipped->text() + QStringLiteral("\n") + taken);
        // The rows are moved out here, after the loop above has read them. They are shared and
        // constant, so a receiver can hold them after this window is deleted.
        rows_ = std::make_shared<const MergeRows>(std::move(*rows));
    }
}

// Returns true, after telling the user, when the caller must stop. The window then stays open with
// its import intact, so the same button can be pressed again later. An empty sendGoesOn_ counts as
// no send.
bool address_Porting::refuseWhileSending() {
    if (!sendGoesOn_ || !sendGoesOn_()) {
        return false;
    }
    ctx_.platform.messageBoxes->information(
        tr("The number box cannot change while a send goes on. Try again when it has finished."));
    return true;
}

void address_Porting::Command1_Click() {
    if (refuseWhileSending()) {
        return;
    }
    // The numbers go first and the rows after them, as the rows belong to numbers the receiver
    // must already have. close() comes last because it leads to the deletion of this window.
    emit numbersChosen(ctx_.state->ImportResult, HandOver::Replace);
    if (rows_) {
        emit rowsChosen(rows_);
    }
    close();
}

void address_Porting::Command2_Click() {
    if (refuseWhileSending()) {
        return;
    }
    // The rows stay behind even if the import took them: they cover this import, not the numbers
    // that stood in the main window's box before.
    emit numbersChosen(ctx_.state->ImportResult, HandOver::Append);
    close();
}

void address_Porting::clearFields() {
    for (QLineEdit *box : {tExcellFile, tSheet, tCol, tRow1, tRow2}) {
        box->clear();
    }
}

// Enter in a box starts the import ("Start to import" is the default button);
// on a focused button it presses that button. Escape closes the window, as its
// close box does.
void address_Porting::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Qt gives a default button its Enter key in a QDialog, and this is a plain QWidget,
            // so the key is passed on by hand here.
            if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
                button->click();
            } else {
                cmdParse->click();
            }
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace tarnwick
