// The main window's history lists: the numbers and the texts sent, loaded at the
// start, added to by the sends, saved (merged with what a command line added).
#include "core/History.h"
#include "sending/SendFormat.h"
#include "ui/Form1.h"

namespace tarnwick {

namespace {

QStringList entriesOf(const QComboBox *combo) {
    QStringList entries;
    entries.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i) {
        entries.append(combo->itemText(i));
    }
    return entries;
}

// Adding entries must not change what the combo's edit field shows.
void appendEntries(QComboBox *combo, const QStringList &entries) {
    const QString shown = combo->currentText();
    combo->addItems(entries);
    combo->setEditText(shown);
}

// Shows entries in place of the combo's list; its edit field keeps its text.
void showEntries(QComboBox *combo, int &count, const QStringList &entries) {
    const QString shown = combo->currentText();
    combo->clear();
    combo->addItems(entries);
    combo->setEditText(shown);
    count = combo->count();
}

void loadHistory(QComboBox *combo, int &count, History::Store &store) {
    count = 0;
    appendEntries(combo, store.load());
    count = combo->count();
}

void addHistoryEntry(QComboBox *combo, int &count, const QString &entry) {
    const QString shown = combo->currentText();
    const History::Insertion at = History::add(count);
    if (at.dropOldest && combo->count() > 0) {
        combo->removeItem(0);
    }
    combo->insertItem(qBound(0, at.index, combo->count()), entry);
    combo->setEditText(shown);
}

void clearHistory(QComboBox *combo, int &count) {
    combo->clear();
    combo->clearEditText();
    count = 0;
}

}  // namespace

void Form1::ReadWriteHphone(std::int16_t index) {
    if (index == 0) {
        loadHistory(Hphone, state().HphoneCount, phoneHistory_);
    } else {
        reportFailedSave(phoneHistory_.path(), saveHistory(Hphone, state().HphoneCount, phoneHistory_));
    }
}

void Form1::ReadWriteHsent(std::int16_t index) {
    if (index == 0) {
        loadHistory(hSent, state().HsentCount, textHistory_);
    } else {
        reportFailedSave(textHistory_.path(), saveHistory(hSent, state().HsentCount, textHistory_));
    }
}

TextFile::Result Form1::saveHistory(QComboBox *combo, int &count, History::Store &store) {
    QStringList saved;
    const TextFile::Result result = store.save(entriesOf(combo), count, &saved);
    if (result && saved != entriesOf(combo).mid(0, count)) {
        showEntries(combo, count, saved);  // a command line added entries meanwhile
    }
    return result;
}

void Form1::addToHphone(const QString &entry) {
    addHistoryEntry(Hphone, state().HphoneCount, entry);
    phoneHistory_.added(entry);
}

void Form1::addToHsent(const QString &entry) {
    addHistoryEntry(hSent, state().HsentCount, entry);
    textHistory_.added(entry);
}

void Form1::Hphone_Click() {
    const History::NumbersPick pick = History::pickNumbers(Hphone->currentText());
    if (pick.openSentLog) {
        openSentLog();
        return;
    }
    txtMobil->setText(pick.numbers);
}

void Form1::hSent_Click() {
    const History::TextPick pick = History::pickText(hSent->currentText());
    chkUnicode->setChecked(pick.unicode);
    // A personalised send's template comes back without its mark.
    txtMsg->setText(SendFormat::withoutTemplateMark(pick.text));
}

void Form1::hPhoneClr_Click() {
    clearHistory(Hphone, state().HphoneCount);
    phoneHistory_.cleared();
}

void Form1::hSentClr_Click() {
    clearHistory(hSent, state().HsentCount);
    textHistory_.cleared();
}

}  // namespace tarnwick
