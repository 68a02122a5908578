#pragma once

#include <QString>

namespace tarnwick {

enum class MessageBoxAnswer { Ok, Cancel };

// A modal message box as the program asks for it; the GUI decides how to show it.
struct MessageBoxRequest {
    // Yes and Retry answer Ok; No and "Close anyway" answer Cancel.
    enum class Buttons { Ok, OkCancel, YesNo, RetryCloseAnyway };
    enum class Icon { None, Information, Critical };

    QString text;
    QString title;  // empty: the program's default title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The answer Enter gives: the button that has the focus when the box opens.
    MessageBoxAnswer defaultAnswer = MessageBoxAnswer::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and waits for the user. Closing the box counts as Cancel.
    virtual MessageBoxAnswer show(const MessageBoxRequest &request) = 0;

    MessageBoxAnswer information(const QString &text, const QString &title = {}) {
        return show({text, title, MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::None});
    }
};

// The title a message box carries when its caller gives none.
inline QString defaultMessageBoxTitle() {
    return QStringLiteral("Tarnwick");
}

}  // namespace tarnwick
