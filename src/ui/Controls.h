#pragma once

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <optional>

#include "core/ProgramFiles.h"

class QWidget;

namespace tarnwick {

// A multi-line text box whose text uses CR LF line breaks, as the program's
// boxes, log and files do. clicked() fires when the user clicks into it. Tab and
// Shift+Tab move the focus on, as in a one-line box.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(const QString &objectName, QWidget *parent = nullptr);

    // The text with CR LF line breaks.
    QString text() const;
    // Replaces the text; change handling runs when the text differs.
    void setText(const QString &text);
    // Appends to the end of the text and scrolls there.
    void appendText(const QString &text);

    // Above this many characters a box that does not wrap wraps at its edge after
    // all: a line of hundreds of thousands of characters is drawn whole on every
    // repaint (each blink of the cursor), and the window stops answering.
    static constexpr qsizetype kLongText = 100000;

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitLongText(qsizetype characters);

    bool wrappedForLength_ = false;
    QTextOption::WrapMode wordWrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
};

// A label drawn like a link: underlined, in the palette's link colour. clicked() on
// a left click, and on Enter or Space while it has the keyboard focus (Tab reaches
// it; a focus frame shows it). hovered() on every mouse move over it (the move
// stops at the label, so the window's own mouse-move handling sees only moves
// over its background). Screen readers see it as a link that can be pressed.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Gives a label's buddy (and the label's text, without "&", as the buddy's name
// for screen readers when it has none of its own).
void setBuddyLabel(QLabel *label, QWidget *input);
// The name screen readers give an input that has no caption beside it.
void setAccessibleNameOf(QWidget *input, const QString &name);

// A mouse pointer read from a Windows cursor file (.cur), with its hot spot;
// nullopt when the file is missing or unreadable.
std::optional<QCursor> loadCursorFile(const QString &path);

// The hand pointer shipped with the program, shown over link-like labels.
inline const QString kHandCursorFile = files::kHandCursor;

// Puts a window in the middle of the whole screen (a window larger than the
// screen gets a negative position).
void CenterForm(QWidget *window);

}  // namespace tarnwick
