/*
 * Shows the do-not-send list in a dialog and edits it: numbers typed in, rows removed, or a
 * workbook column added. numbers_ mirrors the file, and reload fills it together with usable_,
 * without which no edit runs. Each edit changes a copy of numbers_, which becomes the window's
 * list only after saveOrUndo has written it. code_ comes from the country text and decides how
 * numbers without an international prefix are read.
 */
#include "ui/DoNotSendWindow.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/DoNotSend.h"
#include "core/NumberList.h"
#include "import/ColumnCells.h"
#include "import/PhoneImport.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

namespace tarnwick {

namespace {
QString listTitle() {
    return QCoreApplication::translate("DoNotSendWindow", "Do-not-send list");
}
}  // namespace

DoNotSendWindow::DoNotSendWindow(AppContext &context, const QString &countryText, QWidget *parent)
    : QDialog(parent), ctx_(context) {
    setObjectName(QStringLiteral("DoNotSendWindow"));
    setWindowTitle(tr("Do-not-send list"));

    auto *intro =
        new QLabel(tr("No send, from this window or from tarnwick-cli, reaches these numbers."), this);
    intro->setWordWrap(true);
    lblCountry = new QLabel(this);
    lblCountry->setObjectName(QStringLiteral("lblCountry"));
    lstNumbers = new QListWidget(this);
    lstNumbers->setObjectName(QStringLiteral("lstNumbers"));
    lstNumbers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Key presses in the list pass through eventFilter, which turns Delete into a removal.
    lstNumbers->installEventFilter(this);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    auto *numbersLabel = new QLabel(tr("&Numbers on the list:"), this);
    numbersLabel->setBuddy(lstNumbers);

    txtNumber = new QLineEdit(this);
    txtNumber->setObjectName(QStringLiteral("txtNumber"));
    txtNumber->setPlaceholderText(tr("0712 345 678, +254722000111"));
    auto *numberLabel = new QLabel(tr("N&umber:"), this);
    numberLabel->setBuddy(txtNumber);
    cmdAdd = new QPushButton(tr("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them. It is switched off for the four buttons here, so Enter in the number box adds
    // through returnPressed alone.
    cmdAdd->setAutoDefault(false);
    cmdRemove = new QPushButton(tr("&Remove"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setAutoDefault(false);

    auto *importBox = new QGroupBox(tr("Add a column of a workbook"), this);
    tSheet = new QLineEdit(importBox);
    tSheet->setObjectName(QStringLiteral("tSheet"));
    tCol = new QLineEdit(importBox);
    tCol->setObjectName(QStringLiteral("tCol"));
    tRow1 = new QLineEdit(importBox);
    tRow1->setObjectName(QStringLiteral("tRow1"));
    tRow2 = new QLineEdit(importBox);
    tRow2->setObjectName(QStringLiteral("tRow2"));
    cmdImport = new QPushButton(tr("&Import from workbook..."), importBox);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdImport->setAutoDefault(false);
    auto *importForm = new QFormLayout(importBox);
    importForm->addRow(tr("&Sheet:"), tSheet);
    importForm->addRow(tr("C&olumn:"), tCol);
    importForm->addRow(tr("&First row:"), tRow1);
    importForm->addRow(tr("&Last row:"), tRow2);
    importForm->addRow(cmdImport);

    cmdClose = new QPushButton(tr("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(numberLabel);
    addRow->addWidget(txtNumber, 1);
    addRow->addWidget(cmdAdd);
    addRow->addWidget(cmdRemove);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose);
    auto *root = new QVBoxLayout(this);
    root->addWidget(intro);
    root->addWidget(lblCountry);
    root->addWidget(numbersLabel);
    root->addWidget(lstNumbers, 1);
    root->addWidget(lblCount);
    root->addLayout(addRow);
    root->addWidget(importBox);
    root->addLayout(closeRow);

    // The focus order departs from the layout: the number box and its two buttons come before the
    // list that stands above them. Each call links a pair, so a new widget has to be put into the
    // chain at both sides.
    setTabOrder(txtNumber, cmdAdd);
    setTabOrder(cmdAdd, cmdRemove);
    setTabOrder(cmdRemove, lstNumbers);
    setTabOrder(lstNumbers, tSheet);
    setTabOrder(tSheet, tCol);
    setTabOrder(tCol, tRow1);
    setTabOrder(tRow1, tRow2);
    setTabOrder(tRow2, cmdImport);
    setTabOrder(cmdImport, cmdClose);

    connect(cmdAdd, &QPushButton::clicked, this, &DoNotSendWindow::cmdAdd_Click);
    connect(txtNumber, &QLineEdit::returnPressed, this, &DoNotSendWindow::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &DoNotSendWindow::cmdRemove_Click);
    connect(cmdImport, &QPushButton::clicked, this, &DoNotSendWindow::cmdImport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    resize(440, 520);
    setCountry(countryText);
    // A list that cannot be read is reported from here, before the dialog itself is shown.
    reload();
    txtNumber->setFocus();
}

// Sets the code and the label from the same text, so the user sees the reading that add, remove
// and import will apply.
void DoNotSendWindow::setCountry(const QString &countryText) {
    code_ = NumberList::countryCodeOf(countryText);
    lblCountry->setText(
        countryText.isEmpty()
            ? tr("Numbers without \"+\" or \"00\" need a country: choose one in the main window.")
            : tr("Numbers without \"+\" or \"00\" are read as numbers of %1.").arg(countryText));
}

// Reads the file afresh and drops what the window held. When the list is unusable, the inputs that
// change it are disabled, so an edit cannot write an incomplete list over the file.
void DoNotSendWindow::reload() {
    const QString path = ctx_.folder.file(DoNotSend::kFileName);
    const DoNotSend::List list = DoNotSend::load(path);
    usable_ = list.usable();
    numbers_ = list.numbers;
    for (QWidget *w : std::initializer_list<QWidget *>{txtNumber, cmdAdd, cmdRemove, cmdImport}) {
        w->setEnabled(usable_);
    }
    // Must come before the branches below: showList writes the plain count, which they then
    // replace or extend.
    showList();
    if (!usable_) {
        lblCount->setText(tr("The list could not be read, so it cannot be changed here."));
        // In the second message both places are filled by one arg call, so a "%2" inside the error
        // text is not taken for a place to fill.
        tell(list.status == DoNotSend::List::Status::TooLong
                 ? tr("The do-not-send list holds more than %1 numbers and is not read:\n%2")
                       .arg(DoNotSend::kMaxNumbers)
                       .arg(path)
                 : tr("The do-not-send list could not be read (%1):\n%2").arg(list.error, path),
             true);
    } else if (list.ignoredLines > 0) {
        lblCount->setText(lblCount->text() + tr("; %n line(s) of the file hold no number and are ignored",
                                                nullptr, int(list.ignoredLines)));
    }
}

// The plus sign is added for display only: 254722000111 in numbers_ is shown as +254722000111.
// Clearing the rows also loses the selection and the current row, so callers that need them must
// restore them afterwards.
void DoNotSendWindow::showList() {
    lstNumbers->clear();
    for (const QString &number : numbers_) {
        lstNumbers->addItem(QLatin1Char('+') + number);
    }
    lblCount->setText(tr("%n number(s)", nullptr, int(numbers_.size())));
}

void DoNotSendWindow::tell(const QString &text, bool problem) {
    ctx_.platform.messageBoxes->show(
        {text, listTitle(), MessageBoxRequest::Buttons::Ok,
         problem ? MessageBoxRequest::Icon::Critical : MessageBoxRequest::Icon::Information});
}

// The one place where an edit takes effect: the file is written first, and numbers_ follows only
// on success. After a failure the list is read again, which may also turn usable_ off, and the
// caller must stop on false.
bool DoNotSendWindow::saveOrUndo(const QStringList &changed) {
    const QString path = ctx_.folder.file(DoNotSend::kFileName);
    const TextFile::Result saved = DoNotSend::save(path, changed);
    if (!saved) {
        tell(TextFile::failureText(path, saved), true);
        reload();
        return false;
    }
    numbers_ = changed;
    showList();
    return true;
}

void DoNotSendWindow::cmdAdd_Click() {
    if (!usable_) {
        return;
    }
    const QStringList items = DoNotSend::itemsOf(txtNumber->text());
    if (items.isEmpty()) {
        return;
    }
    QStringList changed = numbers_;
    // add works on the copy and sorts the items into invalid, added and already listed. One
    // invalid item among three gives up the other two as well, since returning discards the copy.
    const DoNotSend::Change change = DoNotSend::add(changed, items, code_);
    if (!change.invalid.isEmpty()) {
        tell(tr("Not a phone number: %1\nNothing was added.").arg(change.invalid.join(QStringLiteral(", "))));
        return;
    }
    if (change.overLimit > 0) {
        tell(tr("The list holds at most %1 numbers. Nothing was added.").arg(DoNotSend::kMaxNumbers));
        return;
    }
    // When the typed numbers are all on the list already, nothing is written, but the box is still
    // cleared and the last of them is shown.
    if (!change.added.isEmpty() && !saveOrUndo(changed)) {
        return;
    }
    txtNumber->clear();
    // The number just added, chosen and in view.
    const QString shown = QLatin1Char('+') + (change.added.isEmpty() ? change.already : change.added).last();
    // The search text needs the same plus sign that showList puts before a number. Taking last()
    // relies on the checks above: items was not empty, and invalid or over-limit input has already
    // returned.
    const QList<QListWidgetItem *> found = lstNumbers->findItems(shown, Qt::MatchExactly);
    if (!found.isEmpty()) {
        lstNumbers->setCurrentItem(found.first());
        lstNumbers->scrollToItem(found.first());
    }
}

// Selected rows take precedence; the number box is read only when no row is selected. The Delete
// key in the list comes here too.
void DoNotSendWindow::cmdRemove_Click() {
    if (!usable_) {
        return;
    }
    QStringList items;
    for (const QListWidgetItem *item : lstNumbers->selectedItems()) {
        items.append(item->text());
    }
    const bool typed = items.isEmpty();
    if (typed) {
        items = DoNotSend::itemsOf(txtNumber->text());
    }
    if (items.isEmpty()) {
        return;
    }
    // Read before saving, because showList clears the rows and the current row with them.
    const int row = lstNumbers->currentRow();
    QStringList changed = numbers_;
    const DoNotSend::Change change = DoNotSend::remove(changed, items, code_);
    if (!change.invalid.isEmpty()) {
        tell(tr("Not a phone number: %1\nNothing was removed.")
                 .arg(change.invalid.join(QStringLiteral(", "))));
        return;
    }
    // For a removal, change.added holds the numbers taken off and change.already those that were
    // not found. The message appears only when none was found; if some were, the removal goes
    // ahead without naming the rest.
    if (change.added.isEmpty()) {
        tell(tr("Not on the do-not-send list: %1").arg(change.already.join(QStringLiteral(", "))));
        return;
    }
    if (!saveOrUndo(changed)) {
        return;
    }
    // The selection stays near the removed row: with three rows and the last one (row 2) removed,
    // two are left and qBound(0, 2, 1) picks row 1, the new last one.
    if (typed) {
        txtNumber->clear();
    } else if (lstNumbers->count() > 0) {
        lstNumbers->setCurrentRow(qBound(0, row, lstNumbers->count() - 1));
    }
}

void DoNotSendWindow::cmdImport_Click() {
    if (!usable_) {
        return;
    }
    // Checked before the file dialog opens, so the user does not choose a workbook in vain.
    // Trimming serves this test only; the fields are handed on as typed.
    if (tSheet->text().trimmed().isEmpty() || tCol->text().trimmed().isEmpty() ||
        tRow1->text().trimmed().isEmpty() || tRow2->text().trimmed().isEmpty()) {
        tell(tr("Give the sheet, the column and the first and last row of the numbers first."));
        tSheet->setFocus();
        return;
    }
    const QString file = ctx_.platform.fileDialogs->openExistingFile(tr("Workbook of numbers not to send to"),
                                                                     ctx_.folder.path());
    if (file.isEmpty()) {
        return;
    }
    const ImportFields fields{file, tSheet->text(), tCol->text(), tRow1->text(), tRow2->text()};
    const ColumnCells column = readColumnCells(ctx_.workbookReader, fields);
    if (!column.ok) {
        ctx_.platform.messageBoxes->show(importErrorBox(column.cause));
        return;
    }
    // The test accepts a cell when it can be read as a number with the current country code.
    // Unlike typed input, a cell that fails does not stop the rest: what was skipped is told in
    // the closing message.
    const ColumnSplit split = splitColumn(
        column, [this](const QString &text) { return !DoNotSend::international(text, code_).isEmpty(); });
    QStringList changed = numbers_;
    const DoNotSend::Change change = DoNotSend::add(changed, split.numbers, code_);
    if (change.overLimit > 0) {
        tell(tr("The list holds at most %1 numbers. Nothing was added.").arg(DoNotSend::kMaxNumbers));
        return;
    }
    // A column that brings nothing new leaves the file unwritten and still gets its summary, such
    // as 0 added and 5 on the list already.
    if (!change.added.isEmpty() && !saveOrUndo(changed)) {
        return;
    }
    QString text = tr("%n number(s) added; ", nullptr, int(change.added.size())) +
                   tr("%n were on the list already.", nullptr, int(change.already.size()));
    if (const QString skipped = split.skippedText(); !skipped.isEmpty()) {
        text += QLatin1Char('\n') + skipped;
    }
    tell(text);
}

// QLineEdit emits returnPressed and then lets the key travel on to the dialog, so the add has
// already run when Enter is swallowed here. Other keys go to QDialog, which keeps Escape closing
// the window.
void DoNotSendWindow::keyPressEvent(QKeyEvent *event) {
    // Enter adds what the number box holds; it never closes the window by accident.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The type is tested before the cast, which is valid only for key events. Delete is caught for the
// list alone, so in the text boxes it still erases characters.
bool DoNotSendWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lstNumbers && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        cmdRemove_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tarnwick
