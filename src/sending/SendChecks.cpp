/*
 * Builds the warnings shown before a send, as separate paragraphs or as one block to put after the
 * number list. confirmationNoteList() does the checks for a single text; confirmationNotes() only
 * joins its result. personalNoteList() describes the texts of a personalised send, runs the same
 * checks on the longest one, and replaces their Unicode note with one that covers all recipients.
 * That replacement finds the note by its first words, so the wording in both functions must stay
 * in step.
 */
#include "sending/SendChecks.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "core/GsmAlphabet.h"
#include "core/PhoneCheck.h"
#include "sending/SendFormat.h"

namespace tarnwick::SendChecks {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString confirmationNotes(const QString &numbers, const SendFormat::OutgoingText &text) {
    const QStringList notes = confirmationNoteList(numbers, text);
    if (notes.isEmpty()) {
        return {};
    }
    // The leading pair of line ends sets the first note apart from whatever the caller puts before
    // it; without notes nothing is added, so no stray blank lines appear.
    return kCrLf + kCrLf + notes.join(kCrLf + kCrLf);
}

QStringList confirmationNoteList(const QString &numbers, const SendFormat::OutgoingText &text) {
    QStringList notes;

    // count covers all wrong entries, while firstFew holds only those to show. With 7 wrong
    // entries the note says 7, lists five and ends in "...".
    const PhoneCheck::NotNumbers wrong = PhoneCheck::notNumbersIn(numbers, kNotNumbersShown);
    if (wrong.count > 0) {
        QStringList shown;
        for (const QString &item : wrong.firstFew) {
            // An empty entry, as between two commas, would be invisible in the joined list.
            shown.append(item.isEmpty() ? QStringLiteral("(empty)") : item);
        }
        if (wrong.count > shown.size()) {
            shown.append(QStringLiteral("..."));
        }
        const QString head = QCoreApplication::translate(
            "SendChecks", "%n entries do not look like phone numbers: ", nullptr, wrong.count);
        notes.append(head + shown.join(QStringLiteral(", ")));
    }

    // The whole text is tested, not just the part that goes out, so a character beyond the cut
    // also brings this note.
    if (text.unicodeFlag == 0 && !GsmAlphabet::fits(text.whole)) {
        // Starts with the words the personalised check looks for; the command line puts
        // its option in place of the box to tick.
        notes.append(
            QCoreApplication::translate("SendChecks", "%1: %2 or the recipients may see garbled characters")
                .arg(QCoreApplication::translate("SendChecks", "This text needs Unicode"),
                     QCoreApplication::translate("SendChecks", "tick \"Unicode text for local language\"")));
    }

    if (text.isCut()) {
        // This is the nominal limit; the text shown below can be one place shorter when the cut
        // would split a surrogate pair.
        const int limit = text.unicodeFlag != 0 ? SendFormat::kUnicodeTextLimit : SendFormat::kTextLimit;
        notes.append(QCoreApplication::translate(
                         "SendChecks", "The text is longer than %1 characters and is cut; it goes out as:")
                         .arg(limit) +
                     kCrLf + text.sent + QStringLiteral("[cut]"));
    }

    return notes;
}

QStringList personalNoteList(const QString &numbers, const QList<PersonalText> &recipients, int distinctTexts,
                             const QString &source, int unicodeFlag) {
    QStringList notes;
    // Besides having nothing to report, an empty list would make the at(longest) calls below go
    // out of range. The number check is skipped too.
    if (recipients.isEmpty()) {
        return notes;
    }
    // An index, not a length. The strict comparison below keeps the first of several equally long
    // texts.
    qsizetype longest = 0;
    int needUnicode = 0;
    qsizetype firstNeedingUnicode = -1;
    QSet<QString> checked;
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        const QString &text = recipients.at(i).text;
        if (text.size() > recipients.at(longest).text.size()) {
            longest = i;
        }
        if (unicodeFlag == 0 && !GsmAlphabet::fits(text)) {
            ++needUnicode;
            // The index is set on the first hit, so it is valid whenever needUnicode is above
            // zero; the note at the end relies on that.
            if (firstNeedingUnicode < 0) {
                firstNeedingUnicode = i;
            }
        }
    }
    QString head =
        QCoreApplication::translate("SendChecks", "Personalised texts: %n distinct text(s)", nullptr,
                                    distinctTexts) +
        QCoreApplication::translate("SendChecks", " for %n number(s)", nullptr, int(recipients.size()));
    if (!source.isEmpty()) {
        head += QCoreApplication::translate("SendChecks", ", from ") + source;
    }
    QStringList shown;
    for (qsizetype i = 0; i < qMin<qsizetype>(3, recipients.size()); ++i) {
        // Passing each text through OutgoingText::of() shows it trimmed and cut, as in the
        // heading's promise, not as the template produced it.
        shown.append(recipients.at(i).number + QStringLiteral(": ") +
                     SendFormat::OutgoingText::of(recipients.at(i).text, unicodeFlag != 0).sent);
    }
    notes.append(head + QCoreApplication::translate("SendChecks", "; the first as they go out:") + kCrLf +
                 shown.join(kCrLf));
    const PersonalText &l = recipients.at(longest);
    const SendFormat::OutgoingText longestText = SendFormat::OutgoingText::of(l.text, unicodeFlag != 0);
    // The character count is that of the text before trimming and cutting, while the text printed
    // under it is the result of both.
    notes.append(QCoreApplication::translate("SendChecks", "The longest text (%1 characters), to %2:")
                     .arg(l.text.size())
                     .arg(l.number) +
                 kCrLf + longestText.sent);
    QStringList rest = confirmationNoteList(numbers, longestText);
    // The Unicode note of the longest text alone would miss a short text that needs it.
    const QString unicodeNeed = QCoreApplication::translate("SendChecks", "This text needs Unicode");
    // Both sides translate the same words in the same context, so the match also holds in other
    // languages, as long as the translated note still begins with its %1.
    rest.erase(std::remove_if(rest.begin(), rest.end(),
                              [&](const QString &note) { return note.startsWith(unicodeNeed); }),
               rest.end());
    if (needUnicode > 0) {
        rest.append(
            QCoreApplication::translate("SendChecks",
                                        "%n of the texts need(s) Unicode (the first: to %1): %2 or the "
                                        "recipients may see garbled characters",
                                        nullptr, needUnicode)
                .arg(recipients.at(firstNeedingUnicode).number,
                     QCoreApplication::translate("SendChecks", "tick \"Unicode text for local language\"")));
    }
    notes.append(rest);
    return notes;
}

}  // namespace tarnwick::SendChecks
