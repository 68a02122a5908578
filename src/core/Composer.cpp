/*
 * Works out the captions around the message box: characters left, the Unicode notice and the
 * number of SMS. The limit lives in AppState: unicodeClicked sets it and messageChanged counts
 * against it.
 */
#include "core/Composer.h"
#include <QCoreApplication>

#include "core/Blanks.h"
#include "core/GsmAlphabet.h"

namespace tarnwick::Composer {

QString charsLeftCaption(int left) {
    return QCoreApplication::translate("Composer", "%1 chars left").arg(left);
}

Counter messageChanged(const AppState &state, const QString &message) {
    // Size is in UTF-16 units, so an emoji outside the basic plane counts two. The result may go
    // negative.
    const qsizetype left = state.MaxChars - message.size();
    return {charsLeftCaption(static_cast<int>(left)), left <= 0};
}

Counter unicodeClicked(AppState &state, bool ticked, const QString &message) {
    state.MaxChars = ticked ? kUnicodeMaxChars : kPlainMaxChars;
    state.UnicodeFlag = ticked ? 1 : 0;
    // Uses the limit just set: ticking the box with 70 characters written gives 65 - 70 = -5.
    const qsizetype left = state.MaxChars - trimBlanks(QStringView(message)).size();
    return {charsLeftCaption(static_cast<int>(left)), false};
}

QString unicodeNotice(const QString &message, bool unicodeTicked) {
    if (unicodeTicked || GsmAlphabet::fits(trimBlanks(QStringView(message)))) {
        return {};
    }
    return QCoreApplication::translate("Composer", "Needs Unicode");
}

QString partsCaption(const QString &message, bool unicodeTicked) {
    const int parts = GsmAlphabet::smsParts(trimBlanks(QStringView(message)), unicodeTicked);
    return parts == 0 ? QString() : QStringLiteral("%1 SMS").arg(parts);
}

bool holdsPlaceholder(const QString &text, const QString &placeholder) {
    return text.contains(placeholder);
}

}  // namespace tarnwick::Composer
