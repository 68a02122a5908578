#pragma once

#include <QObject>

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/Tray.h"

class QDialog;
class QWidget;
class QSystemTrayIcon;
class QMenu;

namespace tarnwick {

// Message boxes whose text wraps (also at the commas of a number list) and
// scrolls when it is long: a box is never taller or wider than the screen and
// never cuts its text.
class QtMessageBoxes : public MessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest &request) override;
    // The box as show() runs it (not yet shown): OK is the default button, Escape
    // and the close box are Cancel.
    static QDialog *makeDialog(const MessageBoxRequest &request, QWidget *parent);
};

class QtFileDialogs : public FileDialogs {
public:
    QString openExistingFile(const QString &title, const QString &startFolder) override;
    QString saveFile(const QString &title, const QString &suggestedPath) override;
};

// Opens pages and files through the desktop, handing the URL or path over as one
// argument, never through a shell. Pages: $BROWSER, the desktop's default browser
// (xdg-open, when a browser is registered), then the usual browsers. Files: the
// usual graphical text editors, then the desktop's program for text files. Either
// returns false when nothing is there to start.
class DesktopLauncher : public Launcher {
public:
    bool openUrl(const QString &url) override;
    bool openInEditor(const QString &path) override;
};

class QtBeeper : public Beeper {
public:
    void beep() override;
};

class QtTray : public QObject, public Tray {
public:
    // menu: the pop-up menu of the icon (its "Exit" item is the caller's).
    QtTray(const QIcon &icon, QMenu *menu, QObject *parent = nullptr);
    ~QtTray() override;
    bool isAvailable() const override;
    bool add(const QString &tooltip) override;
    void remove() override;
    bool isShown() const override;

private:
    QSystemTrayIcon *icon_;
};

// The real outside world.
struct QtPlatform {
    QtMessageBoxes messageBoxes;
    QtFileDialogs fileDialogs;
    DesktopLauncher launcher;
    SystemClock clock;
    QtBeeper beeper;

    Platform platform(Tray *tray);
};

}  // namespace tarnwick
