#include "ui/Controls.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>

namespace tarnwick {

TextBox::TextBox(const QString &objectName, QWidget *parent) : QPlainTextEdit(parent) {
    setObjectName(objectName);
    viewport()->installEventFilter(this);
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

LinkLabel::LinkLabel(const QString &objectName, const QString &caption, QWidget *parent)
    : QLabel(caption, parent) {
    setObjectName(objectName);
    QFont f(QStringLiteral("Arial"));
    f.setUnderline(true);
    setFont(f);
    setStyleSheet(QStringLiteral("color: blue;"));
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

void CenterForm(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect s = screen->geometry();
    const QRect frame = window->frameGeometry();
    const double top = s.height() / 2.0 - frame.height() / 2.0;
    const double left = s.width() / 2.0 - frame.width() / 2.0;
    window->move(s.x() + static_cast<int>(left), s.y() + static_cast<int>(top));
}

}  // namespace tarnwick
