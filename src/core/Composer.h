#pragma once

#include <QString>

#include "core/AppState.h"
#include "core/Limits.h"

namespace tarnwick {

// The message composer: the characters-left counter, the Unicode switch and the
// placeholder texts of the two boxes. The limit is only counted, never enforced.
namespace Composer {

inline constexpr std::int16_t kPlainMaxChars = limits::kPlainTextChars;
inline constexpr std::int16_t kUnicodeMaxChars = limits::kUnicodeTextChars;

inline const QString kNumbersPlaceholder = QStringLiteral("Put mobile # here");
inline const QString kMessagePlaceholder = QStringLiteral("Put sms text here");
// The boxes' texts when the window is created.
inline const QString kNumbersStartText =
    QStringLiteral("Put mobile # here. Separate by , or click import from excel\r\n");
inline const QString kMessageStartText = QStringLiteral("Put sms text here\r\n");

// "N chars left".
QString charsLeftCaption(int left);

struct Counter {
    QString caption;
    bool beep = false;
};

// After a change of the message box: counts the text as it is (blanks included,
// a CR LF line break counts two); beeps at 0 or less.
Counter messageChanged(const AppState &state, const QString &message);

// After the Unicode box changed: sets MaxChars and UnicodeFlag, counts the
// message without its leading and trailing blanks, never beeps.
Counter unicodeClicked(AppState &state, bool ticked, const QString &message);

// The notice beside the counter while the text holds characters outside the
// GSM 7-bit alphabet and the Unicode box is not ticked; empty otherwise.
inline const QString kNeedsUnicodeNotice = QStringLiteral("Needs Unicode");
QString unicodeNotice(const QString &message, bool unicodeTicked);

// How many SMS the text (as it is sent: without blanks around it) would take if
// it went out whole: "1 SMS", "3 SMS"; empty for an empty text. UCS-2 when the
// Unicode box is ticked or the text needs it, else 7-bit.
QString partsCaption(const QString &message, bool unicodeTicked);

// True when a click into a box holding this text empties it.
bool holdsPlaceholder(const QString &text, const QString &placeholder);

}  // namespace Composer
}  // namespace tarnwick
