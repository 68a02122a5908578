#pragma once

#include <QObject>
#include <memory>

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/Tray.h"

class QWidget;
class QSystemTrayIcon;
class QMenu;

namespace tarnwick {

class QtMessageBoxes : public MessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest &request) override;
};

class QtFileDialogs : public FileDialogs {
public:
    QString openExistingFile(const QString &title, const QString &startFolder) override;
};

// Opens pages and files through the desktop (xdg-open and friends), handing the
// URL or path over as one argument, never through a shell.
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

class WorkbookReader;

// The real outside world.
struct QtPlatform {
    QtMessageBoxes messageBoxes;
    QtFileDialogs fileDialogs;
    DesktopLauncher launcher;
    SystemClock clock;
    QtBeeper beeper;
    std::unique_ptr<WorkbookReader> workbookReader;

    QtPlatform();
    ~QtPlatform();
    Platform platform(Tray *tray);
};

}  // namespace tarnwick
