// The main window's tray icon and window state: hiding to the tray and coming
// back, staying on top, the hand pointer over its links, Exit.
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include "core/WindowRules.h"
#include "platform/Tray.h"
#include "ui/Form1.h"

namespace tarnwick {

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
    if (unloading_) {
        close();
    }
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
