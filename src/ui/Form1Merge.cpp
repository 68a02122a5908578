// Personalised texts in the main window: the text box holds a template, each
// imported row gets it filled with its own values, and the number box shows whom.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Blanks.h"
#include "core/Composer.h"
#include "core/GsmAlphabet.h"
#include "import/MergeRows.h"
#include "ui/Form1.h"

namespace tarnwick {

// Keeps the window's personalised state: who gets which text, and the controls that tell of it.
// Recipients come from imported rows, where refreshMerge fills the template again when the text or
// the empty-value box changes, or as finished texts from an earlier send, which stay fixed. Both
// ways end in applyMergeLock and showMergeNotes, and clearMerge undoes either. mergeNumbers_ ties
// this to the number box, since other numbers there end the personalising. setupMerge must come
// first, as the other methods use the controls it creates.
void Form1::setupMerge() {
    lblMerge = new QLabel(txtMsg->parentWidget());
    lblMerge->setObjectName(QStringLiteral("lblMerge"));
    lblMerge->setWordWrap(true);
    lblMerge->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMerge->setVisible(false);
    cmdMergeOff =
        new LinkLabel(QStringLiteral("cmdMergeOff"), tr("Stop personalising"), txtMsg->parentWidget());
    cmdMergeOff->setVisible(false);
    chkKeepEmpty = new QCheckBox(tr("Send rows with an empty value too"), txtMsg->parentWidget());
    chkKeepEmpty->setObjectName(QStringLiteral("chkKeepEmpty"));
    chkKeepEmpty->setToolTip(
        tr("Rows whose placeholder cell is empty get the text with that value left empty"));
    chkKeepEmpty->setVisible(false);
    if (auto *grid = qobject_cast<QGridLayout *>(txtMsg->parentWidget()->layout())) {
        auto *row = new QHBoxLayout;
        row->addWidget(lblMerge, 1);
        row->addWidget(chkKeepEmpty);
        row->addWidget(cmdMergeOff);
        grid->addLayout(row, grid->rowCount(), 0, 1, 2);
    }
    connect(cmdMergeOff, &LinkLabel::clicked, this, &Form1::clearMerge);
    connect(chkKeepEmpty, &QCheckBox::toggled, this, &Form1::refreshMerge);
}

// rows must not be null, as its file and sheet are read here. mergeFixed_ has to be false before
// refreshMerge, which otherwise returns without filling anything.
void Form1::takeImportedRows(std::shared_ptr<const MergeRows> rows) {
    mergeRows_ = std::move(rows);
    mergeFixed_ = false;
    mergeSource_ = tr("%1, sheet %2").arg(mergeRows_->file, mergeRows_->sheet);
    refreshMerge();
}

void Form1::takePersonalTexts(const QList<PersonalText> &recipients) {
    mergeRows_.reset();
    mergeFixed_ = true;
    mergeRecipients_ = recipients;
    mergeNote_.clear();
    mergeSource_ = tr("an earlier send");
    QStringList numbers;
    for (const PersonalText &r : recipients) {
        numbers.append(r.number);
    }
    // Set before the box is: txtMobil_Change compares the box with mergeNumbers_ and calls
    // clearMerge when they differ, which would drop the recipients just taken.
    mergeNumbers_ = numbers.join(QLatin1Char(','));
    if (txtMobil->text() != mergeNumbers_) {
        txtMobil->setText(mergeNumbers_);
    }
    applyMergeLock();
    showMergeNotes();
}

void Form1::clearMerge() {
    const bool was = isPersonalised();
    mergeRows_.reset();
    mergeFixed_ = false;
    mergeRecipients_.clear();
    mergeNumbers_ = QString();
    mergeNote_.clear();
    if (was) {
        applyMergeLock();
        showTextNotes();
        // Puts the counter back to the plain text; the refreshMerge inside returns at once because
        // mergeRows_ is already empty.
        txtMsg_Change();
    }
    lblMerge->setVisible(false);
    cmdMergeOff->setVisible(false);
    chkKeepEmpty->setVisible(false);
}

void Form1::refreshMerge() {
    if (!mergeRows_ || mergeFixed_) {
        return;
    }
    const Personalised p = personalise(*mergeRows_, txtMsg->text(), chkKeepEmpty->isChecked());
    mergeRecipients_ = p.recipients;
    mergeNote_ = p.ok ? leftOutText(p) : tr("The text cannot be personalised: %1").arg(p.error);
    QStringList numbers;
    numbers.reserve(p.recipients.size());
    for (const PersonalText &r : p.recipients) {
        numbers.append(r.number);
    }
    mergeNumbers_ = numbers.join(QLatin1Char(','));
    // clearMerge leaves mergeNumbers_ null, and joining no numbers gives null as well; the empty
    // but non-null string keeps the two states apart.
    if (mergeNumbers_.isNull()) {
        mergeNumbers_ = QStringLiteral("");  // personalised, with no row to send to
    }
    if (txtMobil->text() != mergeNumbers_) {
        txtMobil->setText(mergeNumbers_);
    }
    applyMergeLock();
    showMergeNotes();
}

void Form1::applyMergeLock() {
    if (isSending()) {
        return;  // the send's lock holds; its end gives the boxes back through here
    }
    txtMobil->setReadOnly(isPersonalised());
    // A template over imported rows stays editable, because each change refills the texts; texts
    // from an earlier send are finished and have no rows to be refilled from.
    txtMsg->setReadOnly(isPersonalised() && mergeFixed_);
}

// The note under the text, and the counter, the SMS parts and the Unicode notice of
// the longest text; the Unicode notice shows when any one text needs it.
void Form1::showMergeNotes() {
    if (!isPersonalised()) {
        return;
    }
    const PersonalText *longest = nullptr;
    const PersonalText *needsUnicode = nullptr;
    for (const PersonalText &r : mergeRecipients_) {
        // Strictly longer, so the first of equals stays: with lengths 40, 52 and 52 the second
        // recipient is named.
        if (!longest || r.text.size() > longest->text.size()) {
            longest = &r;
        }
        if (!needsUnicode && !GsmAlphabet::fits(r.text)) {
            needsUnicode = &r;
        }
    }
    QString note = tr("Personalised: each number gets its own text, from %1, %n row(s)", nullptr,
                      int(mergeRecipients_.size()))
                       .arg(mergeSource_);
    if (longest) {
        note += tr("; the longest (%1 characters) goes to %2").arg(longest->text.size()).arg(longest->number);
    }
    if (!mergeNote_.isEmpty()) {
        note += QStringLiteral("\n") + mergeNote_;
    }
    lblMerge->setText(note);
    lblMerge->setVisible(true);
    cmdMergeOff->setVisible(true);
    chkKeepEmpty->setVisible(!mergeFixed_);
    const QString measured = longest ? longest->text : QString();
    // Replaces the template's own counter, which txtMsg_Change shows first. With no recipients,
    // measured is empty and the counter is that of an empty text.
    charLeft->setText(Composer::messageChanged(state(), measured).caption);
    lblParts->setText(Composer::partsCaption(measured, chkUnicode->isChecked()));
    lblNeedsUnicode->setText(needsUnicode && !chkUnicode->isChecked()
                                 ? Composer::unicodeNotice(needsUnicode->text, false)
                                 : QString());
}

}  // namespace tarnwick
