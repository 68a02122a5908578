#pragma once

#include <QLabel>
#include <QPlainTextEdit>

class QWidget;

namespace tarnwick {

// A multi-line text box whose text uses CR LF line breaks, as the program's
// boxes, log and files do. clicked() fires when the user clicks into it.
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

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A label drawn like a link: blue, underlined Arial. clicked() on a left click,
// hovered() on every mouse move over it.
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
};

// Puts a window in the middle of the whole screen (a window larger than the
// screen gets a negative position).
void CenterForm(QWidget *window);

}  // namespace tarnwick
