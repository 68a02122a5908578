#include "sending/SendChecks.h"

#include <QStringList>

#include "core/GsmAlphabet.h"
#include "core/PhoneCheck.h"
#include "sending/SendFormat.h"

namespace tarnwick::SendChecks {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString confirmationNotes(const QString &numbers, const QString &text, int unicodeFlag) {
    const QStringList notes = confirmationNoteList(numbers, text, unicodeFlag);
    if (notes.isEmpty()) {
        return {};
    }
    return kCrLf + kCrLf + notes.join(kCrLf + kCrLf);
}

QStringList confirmationNoteList(const QString &numbers, const QString &text, int unicodeFlag) {
    QStringList notes;

    const PhoneCheck::NotNumbers wrong = PhoneCheck::notNumbersIn(numbers, kNotNumbersShown);
    if (wrong.count > 0) {
        QStringList shown;
        for (const QString &item : wrong.firstFew) {
            shown.append(item.isEmpty() ? QStringLiteral("(empty)") : item);
        }
        if (wrong.count > shown.size()) {
            shown.append(QStringLiteral("..."));
        }
        const QString head =
            wrong.count == 1 ? QStringLiteral("1 entry does not look like a phone number: ")
                             : QStringLiteral("%1 entries do not look like phone numbers: ").arg(wrong.count);
        notes.append(head + shown.join(QStringLiteral(", ")));
    }

    if (unicodeFlag == 0 && !GsmAlphabet::fits(text)) {
        notes.append(QStringLiteral(
            "This text needs Unicode: tick \"Unicode text for local language\" or the recipients "
            "may see garbled characters"));
    }

    const QString sent = SendFormat::textCut(text, unicodeFlag);
    if (sent.size() < text.size()) {
        const int limit = unicodeFlag != 0 ? SendFormat::kUnicodeTextLimit : SendFormat::kTextLimit;
        notes.append(
            QStringLiteral("The text is longer than %1 characters and is cut; it goes out as:").arg(limit) +
            kCrLf + sent + QStringLiteral("[cut]"));
    }

    return notes;
}

}  // namespace tarnwick::SendChecks
