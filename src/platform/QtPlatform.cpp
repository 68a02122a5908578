#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>

#include "platform/WorkbookReader.h"
#include "platform/WorkbookReaders.h"

namespace tarnwick {

MessageBoxAnswer QtMessageBoxes::show(const MessageBoxRequest &request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title.isEmpty() ? defaultMessageBoxTitle() : request.title);
    box.setText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (request.icon) {
        case MessageBoxRequest::Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageBoxRequest::Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageBoxRequest::Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    if (request.buttons == MessageBoxRequest::Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    } else if (request.buttons == MessageBoxRequest::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (request.buttons == MessageBoxRequest::Buttons::Ok) {
        return MessageBoxAnswer::Ok;
    }
    return result == QMessageBox::Ok || result == QMessageBox::Yes ? MessageBoxAnswer::Ok
                                                                   : MessageBoxAnswer::Cancel;
}

QString QtFileDialogs::openExistingFile(const QString &title, const QString &startFolder) {
    // No filter: every file is listed; only an existing file can be chosen.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, QString());
}

bool DesktopLauncher::openUrl(const QString &url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool DesktopLauncher::openInEditor(const QString &path) {
    // The user's own choice first ($VISUAL/$EDITOR would need a terminal), then the
    // desktop's handler for text files, then a plain graphical editor.
    for (const char *editor : {"gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(editor));
        if (!program.isEmpty() && QProcess::startDetached(program, {path})) {
            return true;
        }
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtBeeper::beep() {
    QApplication::beep();
}

QtTray::QtTray(const QIcon &icon, QMenu *menu, QObject *parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick && onRestore) {
            onRestore();
        }
    });
}

QtTray::~QtTray() {
    icon_->hide();
}

bool QtTray::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtTray::add(const QString &tooltip) {
    icon_->setToolTip(tooltip);
    if (!isAvailable()) {
        return false;  // nowhere to show it: the window then minimises as usual
    }
    icon_->show();
    return true;
}

void QtTray::remove() {
    icon_->hide();
}

bool QtTray::isShown() const {
    return icon_->isVisible();
}

QtPlatform::QtPlatform() : workbookReader(makeWorkbookReader()) {}

QtPlatform::~QtPlatform() = default;

Platform QtPlatform::platform(Tray *tray) {
    Platform p;
    p.messageBoxes = &messageBoxes;
    p.fileDialogs = &fileDialogs;
    p.launcher = &launcher;
    p.clock = &clock;
    p.beeper = &beeper;
    p.tray = tray;
    p.workbookReader = workbookReader.get();
    return p;
}

}  // namespace tarnwick
