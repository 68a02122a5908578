// The composer, the history lists, the country list, the saved state and the
// small conveniences of the main window. The rules live in core; this file only
// moves values between them and the controls.
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

#include "core/Blanks.h"
#include "core/Composer.h"
#include "core/CountryList.h"
#include "core/History.h"
#include "core/NumberList.h"
#include "core/ProgramFiles.h"
#include "core/SavedState.h"
#include "core/WindowRules.h"
#include "platform/Beeper.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Tray.h"
#include "sending/BulkSend.h"
#include "sending/SendFormat.h"
#include "ui/DoNotSendWindow.h"
#include "ui/Form1.h"

#include <QTextDocument>

namespace tarnwick {

namespace {

const QString kSentLogFile = files::kSentLog;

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

// ---- country list and saved state ----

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

void Form1::ReadWriteInfo(std::int16_t index) {
    const QString path = ctx_.folder.file(SavedState::kFileName);
    if (index == 0) {
        SavedState::load(path, state());
    } else {
        reportFailedSave(path, SavedState::save(path, state()));
    }
}

void Form1::reportFailedSave(const QString &path, const TextFile::Result &result) {
    if (result) {
        return;
    }
    if (unloading_ || !ctx_.platform.messageBoxes) {
        const QString line =
            tr("tarnwick: %1 could not be saved (%2); %3")
                .arg(QDir::toNativeSeparators(path), result.error,
                     QFileInfo::exists(path) ? tr("its old copy was kept") : tr("it was not created"));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    ctx_.platform.messageBoxes->show({TextFile::failureText(path, result), QString(),
                                      MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
}

void Form1::checklocal_Click() {
    openSentLog();
}

DoNotSendWindow *Form1::doNotSendWindow() {
    if (!doNotSendWindow_) {
        doNotSendWindow_ = new DoNotSendWindow(ctx_, Country_Code->currentText(), this);
    }
    return doNotSendWindow_;
}

void Form1::doNotSend_Click() {
    // National numbers belong to the country selected now; the list as the file holds it now.
    DoNotSendWindow *window = doNotSendWindow();
    window->setCountry(Country_Code->currentText());
    window->reload();
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::openSentLog() {
    const QString path = ctx_.folder.file(kSentLogFile);
    if (!QFileInfo::exists(path)) {
        showMessage(tr("There is no sent log yet: it is started by the first send."),
                    MessageBoxRequest::Icon::Information);
        return;
    }
    if (!ctx_.platform.launcher || !ctx_.platform.launcher->openInEditor(path)) {
        showMessage(tr("The sent log cannot be shown: no text editor was found.\r\n"
                       "Install one (for example Mousepad, gedit or Kate). The sent log is the file %1.")
                        .arg(QDir::toNativeSeparators(path)),
                    MessageBoxRequest::Icon::Critical);
    }
}

// ---- history lists ----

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

void Form1::saveAtClose() {
    for (;;) {
        QList<std::pair<QString, TextFile::Result>> failed;
        const auto keep = [&failed](const QString &path, const TextFile::Result &result) {
            if (!result) {
                failed.append({path, result});
            }
        };
        keep(phoneHistory_.path(), saveHistory(Hphone, state().HphoneCount, phoneHistory_));
        keep(textHistory_.path(), saveHistory(hSent, state().HsentCount, textHistory_));
        const QString infoPath = ctx_.folder.file(SavedState::kFileName);
        keep(infoPath, SavedState::save(infoPath, state()));
        if (failed.isEmpty()) {
            return;
        }
        QString text = tr("Some of what this session keeps could not be saved:");
        for (const auto &[path, result] : std::as_const(failed)) {
            // Also on standard error, for a session started from a terminal or a log.
            const QString line = QStringLiteral("tarnwick: %1 could not be saved (%2); %3")
                                     .arg(QDir::toNativeSeparators(path), result.error,
                                          QFileInfo::exists(path) ? QStringLiteral("its old copy was kept")
                                                                  : QStringLiteral("it was not created"));
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            text += QStringLiteral("\r\n\r\n") + TextFile::failureText(path, result);
        }
        std::fflush(stderr);
        if (!ctx_.platform.messageBoxes) {
            return;
        }
        text += tr(
            "\r\n\r\nFree some space or fix the folder, then Retry; Close anyway loses what was not saved.");
        const MessageBoxAnswer answer =
            ctx_.platform.messageBoxes->show({text, QString(), MessageBoxRequest::Buttons::RetryCloseAnyway,
                                              MessageBoxRequest::Icon::Critical});
        if (answer != MessageBoxAnswer::Ok) {
            return;
        }
    }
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

// ---- window conveniences ----

void Form1::ON_Top_Click() {
    // The caption holds the state; read and written in its untranslated form.
    const QString shown = ON_Top->text();
    const QString caption = shown == tr("No Top Most")   ? WindowRules::kMakeNormal
                            : shown == tr("On Top Most") ? WindowRules::kMakeTopMost
                                                         : shown;
    const WindowRules::TopMostSwitch next = WindowRules::clickTopMost(caption);
    ON_Top->setText(next.caption == WindowRules::kMakeNormal ? tr("No Top Most") : tr("On Top Most"));
    SetTopMost(next.topMost);
}

void Form1::SetTopMost(bool topMost) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) {
        return;
    }
    // Changing the flag takes the window off the screen: put it back as it was.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (shown) {
        show();
    }
}

void Form1::linkHover() {
    // Read on every move, as the pointer file may come and go; without it the
    // pointer stays as it is.
    if (const std::optional<QCursor> hand = loadCursorFile(ctx_.folder.shippedFile(kHandCursorFile))) {
        setCursor(*hand);
    }
}

void Form1::mouseMoveEvent(QMouseEvent *event) {
    unsetCursor();
    QMainWindow::mouseMoveEvent(event);
}

void Form1::mExit_Click() {
    Form_Unload();
    close();
}

// ---- tray icon and window state ----

bool Form1::hidesToTray() const {
    const Tray *tray = ctx_.platform.tray;
    return tray && tray->isAvailable() && tray->isShown();
}

void Form1::addTrayIcon() {
    AppState &s = state();
    s.TrayIcon = WindowRules::trayIconRecord(static_cast<quintptr>(winId()),
                                             static_cast<quintptr>(windowIcon().cacheKey()), windowTitle());
    Tray *tray = ctx_.platform.tray;
    if (!tray) {
        return;
    }
    tray->onRestore = [this] { restoreFromTray(); };
    tray->onExit = [this] { mExit_Click(); };
    tray->add(WindowRules::shownTip(s.TrayIcon));
}

void Form1::removeTrayIcon() {
    if (Tray *tray = ctx_.platform.tray) {
        tray->remove();
    }
}

void Form1::restoreFromTray() {
    // Raised above every other window, then back to normal stacking whatever the
    // always-on-top label says; normal state, in front, centred.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
    showNormal();
    raise();
    activateWindow();
    CenterForm(this);
    show();
}

void Form1::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && hidesToTray()) {
        // Hidden once the minimising is complete: showMinimized() shows the window
        // again right after this event.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && hidesToTray()) {
                hide();
            }
        });
    }
}

}  // namespace tarnwick
