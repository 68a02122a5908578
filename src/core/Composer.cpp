#include "core/Composer.h"

#include "core/Blanks.h"

namespace tarnwick::Composer {

QString charsLeftCaption(int left) {
    return QString::number(left) + QStringLiteral(" chars left");
}

Counter messageChanged(const AppState &state, const QString &message) {
    const qsizetype left = state.MaxChars - message.size();
    return {charsLeftCaption(static_cast<int>(left)), left <= 0};
}

Counter unicodeClicked(AppState &state, bool ticked, const QString &message) {
    state.MaxChars = ticked ? kUnicodeMaxChars : kPlainMaxChars;
    state.UnicodeFlag = ticked ? 1 : 0;
    const qsizetype left = state.MaxChars - trimBlanks(QStringView(message)).size();
    return {charsLeftCaption(static_cast<int>(left)), false};
}

bool holdsPlaceholder(const QString &text, const QString &placeholder) {
    return text.contains(placeholder);
}

}  // namespace tarnwick::Composer
