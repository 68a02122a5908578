// The main window's number box, message box and country list: what they count and
// note as they change. The rules live in core; this file only moves values between
// them and the controls.
#include <QSignalBlocker>
#include <QTextDocument>

#include "core/Blanks.h"
#include "core/Composer.h"
#include "core/CountryList.h"
#include "core/NumberList.h"
#include "platform/Beeper.h"
#include "sending/BulkSend.h"
#include "ui/Form1.h"

namespace tarnwick {

void Form1::setupComposer() {}

// ---- number box and message box ----

void Form1::UpdateTotalCount() {
    totalCount->setText(QString::number(NumberList::CountNumbers(trimBlanks(txtMobil->text()))));
}

void Form1::txtMobil_Change() {
    UpdateTotalCount();
    if (isPersonalised() && txtMobil->text() != mergeNumbers_) {
        clearMerge();  // other numbers than the rows': they get the text as it is
    }
    if (bulkSend_ && txtMobil->document()->isEmpty()) {
        bulkSend_->numbersCleared();  // numbers a send handed back are let go
    }
}

void Form1::txtMobil_Click() {
    if (Composer::holdsPlaceholder(txtMobil->text(), Composer::kNumbersPlaceholder)) {
        txtMobil->setText(QString());
    }
}

void Form1::txtMsg_Change() {
    const Composer::Counter counter = Composer::messageChanged(state(), txtMsg->text());
    charLeft->setText(counter.caption);
    showTextNotes();
    refreshMerge();
    if (counter.beep && ctx_.platform.beeper) {
        ctx_.platform.beeper->beep();
    }
}

void Form1::txtMsg_Click() {
    if (Composer::holdsPlaceholder(txtMsg->text(), Composer::kMessagePlaceholder)) {
        txtMsg->setText(QString());
    }
}

void Form1::chkUnicode_Click() {
    charLeft->setText(Composer::unicodeClicked(state(), chkUnicode->isChecked(), txtMsg->text()).caption);
    showTextNotes();
    showMergeNotes();
}

void Form1::showTextNotes() {
    const QString text = txtMsg->text();
    lblParts->setText(Composer::partsCaption(text, chkUnicode->isChecked()));
    lblNeedsUnicode->setText(Composer::unicodeNotice(text, chkUnicode->isChecked()));
}

void Form1::Label7_Click() {
    txtMsg->setText(QString());
}

void Form1::iAddress_Clear_Click() {
    txtMobil->setText(QString());
}

// ---- country list ----

void Form1::LoadCountryList() {
    {
        // Filling the list selects nothing by itself; the saved index does.
        const QSignalBlocker quiet(Country_Code);
        Country_Code->addItems(CountryList::entries());
        Country_Code->setCurrentIndex(-1);
    }
    AppState &s = state();
    ReadWriteInfo(0);
    if (s.SavedCountryIndex >= 0 && s.SavedCountryIndex < Country_Code->count()) {
        Country_Code->setCurrentIndex(s.SavedCountryIndex);
    }
    txtMobil->setText(s.SavedPhones);
    if (s.SavedUnicode == 0 || s.SavedUnicode == 1) {
        chkUnicode->setChecked(s.SavedUnicode == 1);
    }
    txtMsg->setText(s.SavedText);
}

void Form1::Country_Code_Click() {
    state().SavedCountryIndex = static_cast<std::int16_t>(Country_Code->currentIndex());
}

}  // namespace tarnwick
