#include "ui/Controls.h"

#include "core/WindowRules.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace tarnwick {

TextBox::TextBox(const QString &objectName, QWidget *parent) : QPlainTextEdit(parent) {
    setObjectName(objectName);
    setTabChangesFocus(true);
    viewport()->installEventFilter(this);
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { fitLongText(document()->characterCount()); });
}

void TextBox::fitLongText(qsizetype characters) {
    const bool longText = characters > kLongText;
    if (longText && !wrappedForLength_ && lineWrapMode() == QPlainTextEdit::NoWrap) {
        // Anywhere: a list without blanks has no other place to break, and finding
        // word boundaries in such a text takes minutes.
        wrappedForLength_ = true;
        wordWrap_ = wordWrapMode();
        setWordWrapMode(QTextOption::WrapAnywhere);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
    } else if (!longText && wrappedForLength_) {
        wrappedForLength_ = false;
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setWordWrapMode(wordWrap_);
    }
}

QString TextBox::text() const {
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void TextBox::setText(const QString &text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (shown == toPlainText()) {
        return;
    }
    // A long text gets its wrapping before it is laid out; a short one gives the box
    // its own wrapping back once it is in (contentsChanged), so the long text it
    // replaces is never laid out again.
    if (shown.size() > kLongText) {
        fitLongText(shown.size());
    }
    setPlainText(shown);
}

void TextBox::appendText(const QString &text) {
    // Added at the end of the document instead of setting the whole text again, so
    // a long log is not laid out anew for every line.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool TextBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == viewport() && event->type() == QEvent::MouseButtonPress) {
        emit clicked();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

namespace {

// A link label as screen readers see it: a link with its caption as the name and
// one action, press.
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        const auto *label = static_cast<const LinkLabel *>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) {
            return label->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString &action) override {
        if (action == QAccessibleActionInterface::pressAction()) {
            emit static_cast<LinkLabel *>(widget())->clicked();
        }
    }
};

QAccessibleInterface *linkLabelAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("tarnwick::LinkLabel") && object && object->isWidgetType()) {
        return new LinkLabelAccessible(static_cast<LinkLabel *>(object));
    }
    return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(const QString &objectName, const QString &caption, QWidget *parent)
    : QLabel(caption, parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(linkLabelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(objectName);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setForegroundRole(QPalette::Link);
    setFocusPolicy(Qt::StrongFocus);
    setMargin(2);  // room for the focus frame
    setMouseTracking(true);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event) {
    emit hovered();
    QLabel::mouseMoveEvent(event);
    event->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!event->isAutoRepeat()) {
                emit clicked();
            }
            event->accept();
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange;  // some styles draw it only then
        frame.backgroundColor = palette().color(backgroundRole());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

void setAccessibleNameOf(QWidget *input, const QString &name) {
    input->setAccessibleName(name);
    // On Linux a combo box tells its value as its name: its edit field carries the name.
    if (auto *combo = qobject_cast<QComboBox *>(input); combo && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(name);
    }
}

void setBuddyLabel(QLabel *label, QWidget *input) {
    label->setBuddy(input);
    if (input->accessibleName().isEmpty()) {
        QString name = label->text();
        name.remove(QLatin1Char('&'));
        setAccessibleNameOf(input, name.trimmed());
    }
}

std::optional<QCursor> loadCursorFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Header: reserved, type (2 = cursor), image count; then the first image's
    // entry, whose planes and bit-count fields hold the hot spot of a cursor.
    const QByteArray head = file.read(14);
    if (head.size() < 14) {
        return std::nullopt;
    }
    auto word = [&head](int at) {
        return static_cast<int>(static_cast<quint8>(head.at(at))) |
               (static_cast<int>(static_cast<quint8>(head.at(at + 1))) << 8);
    };
    const bool isCursor = word(2) == 2;
    file.seek(0);
    QImageReader reader(&file, "ico");
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    const int hotX = isCursor ? qBound(0, word(10), image.width() - 1) : -1;
    const int hotY = isCursor ? qBound(0, word(12), image.height() - 1) : -1;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

namespace {

// Set on a window while it waits for its first showing to be placed again.
const char kPlaceWhenShown[] = "tarnwickPlaceWhenShown";

// Places a window once more when it is first shown: only then is the frame the window
// system draws around it known.
class PlaceWhenShown : public QObject {
public:
    explicit PlaceWhenShown(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            // Once the window system has the window, at the next turn of the event loop.
            watched->removeEventFilter(this);
            auto *window = static_cast<QWidget *>(watched);
            window->setProperty(kPlaceWhenShown, false);
            QTimer::singleShot(0, window, [window] { CenterForm(window); });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void CenterForm(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // The frame around the window (title bar, borders) as the window system draws it;
    // none before the window is first shown.
    const QSize frameExtra = window->frameGeometry().size() - window->size();
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QRect place = WindowRules::centredPlace(screen->availableGeometry(), window->frameGeometry().size(),
                                                  minimum.isValid() ? minimum + frameExtra : frameExtra);
    if (place.size() != window->frameGeometry().size()) {
        window->resize(place.size() - frameExtra);
    }
    window->move(place.topLeft());
    if (!window->isVisible() && !window->property(kPlaceWhenShown).toBool()) {
        window->setProperty(kPlaceWhenShown, true);
        new PlaceWhenShown(window);
    }
}

}  // namespace tarnwick
