#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

namespace tarnwick {

namespace {

// The text as the box shows it: line breaks as the text box wants them. Nothing is
// added: what the user selects and copies is the text itself.
QString shownText(const QString &text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QScreen *screenFor(QWidget *parent) {
    if (parent && parent->screen()) {
        return parent->screen();
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

QDialog *QtMessageBoxes::makeDialog(const MessageBoxRequest &request, QWidget *parent) {
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("messageBox"));
    dialog->setWindowTitle(request.title.isEmpty() ? defaultMessageBoxTitle() : request.title);

    // A read-only text box: it wraps at blanks, and a number list without blanks
    // where the line is full, so nothing runs off the box; long texts scroll.
    auto *label = new QPlainTextEdit;
    label->setObjectName(QStringLiteral("messageText"));
    label->setPlainText(shownText(request.text));
    label->setReadOnly(true);
    label->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    label->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFrameShape(QFrame::NoFrame);
    label->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    label->setFocusPolicy(Qt::NoFocus);  // Enter and Escape stay with the buttons
    label->viewport()->setAutoFillBackground(false);
    label->setBackgroundVisible(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    label->setPalette(palette);
    QPlainTextEdit *scroll = label;

    auto *body = new QHBoxLayout;
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    if (request.icon == MessageBoxRequest::Icon::Information) {
        picture = QStyle::SP_MessageBoxInformation;
    } else if (request.icon == MessageBoxRequest::Icon::Critical) {
        picture = QStyle::SP_MessageBoxCritical;
    }
    if (picture != QStyle::SP_CustomBase) {
        auto *icon = new QLabel;
        const int extent = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
        icon->setPixmap(dialog->style()->standardIcon(picture, nullptr, dialog).pixmap(extent, extent));
        icon->setAlignment(Qt::AlignTop);
        body->addWidget(icon);
    }
    body->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox;
    buttons->setObjectName(QStringLiteral("messageButtons"));
    const bool yesNo = request.buttons == MessageBoxRequest::Buttons::YesNo;
    const bool retry = request.buttons == MessageBoxRequest::Buttons::RetryCloseAnyway;
    QPushButton *ok = retry ? buttons->addButton(QDialogButtonBox::Retry)
                            : buttons->addButton(yesNo ? QDialogButtonBox::Yes : QDialogButtonBox::Ok);
    QPushButton *cancel = nullptr;
    if (yesNo) {
        cancel = buttons->addButton(QDialogButtonBox::No);
    } else if (retry) {
        cancel = buttons->addButton(QObject::tr("Close anyway"), QDialogButtonBox::RejectRole);
    } else if (request.buttons == MessageBoxRequest::Buttons::OkCancel) {
        cancel = buttons->addButton(QDialogButtonBox::Cancel);
    }
    // Enter presses the button that has the focus, so the default answer gets both.
    QPushButton *chosen = cancel && request.defaultAnswer == MessageBoxAnswer::Cancel ? cancel : ok;
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    // Only once the buttons are in the dialog does it take the default button and
    // the focus from them; set earlier, the first button would get the focus.
    chosen->setDefault(true);
    chosen->setFocus();

    // Wide enough for a readable line, at most 600 pixels or nine tenths of the
    // screen; as tall as the text needs, at most four fifths of the screen: the
    // rest scrolls.
    const QRect screen = screenFor(parent) ? screenFor(parent)->availableGeometry() : QRect(0, 0, 800, 600);
    const int scrollBar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int maxTextWidth = qMax(200, qMin(600, screen.width() * 9 / 10 - 120));
    QTextDocument measure;
    measure.setDefaultFont(label->font());
    measure.setDocumentMargin(label->document()->documentMargin());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    measure.setDefaultTextOption(wrapping);
    measure.setPlainText(label->toPlainText().left(20000));  // enough to know it scrolls
    const int textWidth = qBound(qMin(260, maxTextWidth), qCeil(measure.idealWidth()), maxTextWidth);
    measure.setTextWidth(textWidth);
    const int textHeight = qCeil(measure.size().height());
    const int maxTextHeight = qMax(80, screen.height() * 4 / 5 - 120);
    scroll->setMinimumWidth(textWidth + scrollBar + 4);
    // Wide enough that the title bar shows the whole title (with room for the
    // window manager's buttons), within nine tenths of the screen.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + 160;
    dialog->setMinimumWidth(qMin(titleWidth, screen.width() * 9 / 10));
    // As tall as the text, no taller: a short question leaves no empty area below it.
    scroll->setMinimumHeight(qMin(textHeight, maxTextHeight) + 4);
    scroll->setMaximumHeight(qMin(textHeight, maxTextHeight) + 4);
    dialog->setMaximumSize(screen.size());
    dialog->adjustSize();
    dialog->resize(dialog->size().boundedTo(screen.size()));
    dialog->move(screen.center() - dialog->rect().center());
    return dialog;
}

MessageBoxAnswer QtMessageBoxes::show(const MessageBoxRequest &request) {
    QDialog *dialog = makeDialog(request, QApplication::activeWindow());
    const int result = dialog->exec();
    delete dialog;
    if (request.buttons == MessageBoxRequest::Buttons::Ok) {
        return MessageBoxAnswer::Ok;
    }
    return result == QDialog::Accepted ? MessageBoxAnswer::Ok : MessageBoxAnswer::Cancel;
}

QString QtFileDialogs::openExistingFile(const QString &title, const QString &startFolder) {
    // No filter: every file is listed; only an existing file can be chosen.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, QString());
}

QString QtFileDialogs::saveFile(const QString &title, const QString &suggestedPath) {
    // The dialog asks before it replaces an existing file.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedPath, QString());
}

namespace {

// Starts the first of these programs found on the PATH with the one argument.
bool startFirst(const QStringList &programs, const QString &argument) {
    for (const QString &name : programs) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && QProcess::startDetached(program, {argument})) {
            return true;
        }
    }
    return false;
}

// Whether the desktop names a program for this MIME type, so that xdg-open has
// something to start (it fails quietly when nothing is registered).
bool desktopHandles(const QString &mimeType) {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        return false;
    }
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
}

bool openWithDesktop(const QString &mimeType, const QString &argument) {
    return desktopHandles(mimeType) && startFirst({QStringLiteral("xdg-open")}, argument);
}

}  // namespace

bool DesktopLauncher::openUrl(const QString &url) {
    QStringList chosen;
    for (const QString &browser :
         qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        chosen.append(browser.trimmed());
    }
    if (startFirst(chosen, url)) {
        return true;
    }
    const QString type =
        QUrl(url).isLocalFile() ? QStringLiteral("text/html") : QStringLiteral("x-scheme-handler/https");
    if (openWithDesktop(type, url)) {
        return true;
    }
    return startFirst(
        {QStringLiteral("x-www-browser"), QStringLiteral("firefox-esr"), QStringLiteral("firefox"),
         QStringLiteral("chromium"), QStringLiteral("google-chrome"), QStringLiteral("epiphany-browser"),
         QStringLiteral("epiphany"), QStringLiteral("falkon"), QStringLiteral("konqueror")},
        url);
}

bool DesktopLauncher::openInEditor(const QString &path) {
    // A graphical editor ($VISUAL and $EDITOR would need a terminal), then the
    // desktop's program for text files.
    if (startFirst({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
                    QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"),
                    QStringLiteral("pluma"), QStringLiteral("featherpad"), QStringLiteral("geany"),
                    QStringLiteral("leafpad")},
                   path)) {
        return true;
    }
    return openWithDesktop(QStringLiteral("text/plain"), path);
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

Platform QtPlatform::platform(Tray *tray) {
    Platform p;
    p.messageBoxes = &messageBoxes;
    p.fileDialogs = &fileDialogs;
    p.launcher = &launcher;
    p.clock = &clock;
    p.beeper = &beeper;
    p.tray = tray;
    return p;
}

}  // namespace tarnwick
