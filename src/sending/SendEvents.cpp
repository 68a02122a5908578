/*
 * Words the questions, notices and refusals of a send for the user, and decides whether sent
 * numbers are new to a history. The text functions keep no state: each builds its string from the
 * values passed in, with the translated parts looked up under the context "SendTexts".
 * confirmation() puts its first line before confirmationDetails(), which adds the notes and, for a
 * repeat, repeatNote().
 */
#include "sending/SendEvents.h"

#include <QCoreApplication>

#include "core/NumberList.h"

namespace tarnwick {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Digits in a fixed order, the same in every language. An invalid time gives an empty string.
QString journalStamp(const QDateTime &t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}  // namespace

bool HistoryAdditions::addsNumbers(const QStringList &history) const {
    // The empty check comes first, so a send without numbers never adds an entry, whatever the
    // history holds.
    return !numbers.isEmpty() && !NumberList::IsInHistory(numbers, history);
}

namespace SendTexts {

QString confirmation(const SendQuestion &question, const QString &totalCaption) {
    return QCoreApplication::translate("SendTexts", "Total : ") + totalCaption +
           QCoreApplication::translate("SendTexts", ". Click OK to send or Cancel") + kCrLf + kCrLf +
           confirmationDetails(question);
}

QString confirmationDetails(const SendQuestion &question) {
    QString box = question.numbersShown;
    for (const QString &note : question.notes) {
        box += kCrLf + kCrLf + note;
    }
    // The kind is tested as well as the count, so repeat counts left in another kind of question
    // are not shown. With 3 repeats and 2 possible repeats both paragraphs appear, the certain
    // ones first.
    if (question.kind == SendQuestion::Kind::ConfirmRepeat && question.repeats > 0) {
        box += kCrLf + kCrLf + repeatNote(question);
    }
    if (question.kind == SendQuestion::Kind::ConfirmRepeat && question.maybeRepeats > 0) {
        box += kCrLf + kCrLf +
               QCoreApplication::translate(
                   "SendTexts",
                   "%1 of these numbers may already have got this text (no readable answer "
                   "within the last 24 hours)")
                   .arg(question.maybeRepeats);
    }
    return box;
}

QString repeatNote(const SendQuestion &question) {
    // Reads repeats and repeatedAt without checking them; confirmationDetails() calls it only when
    // repeats is above zero.
    return QCoreApplication::translate("SendTexts", "%1 of these numbers already got this text at %2")
        .arg(question.repeats)
        .arg(journalStamp(question.repeatedAt));
}

QString resumeOffer(const SendQuestion &question) {
    // Chained arg() calls fill the lowest marker left each time. That works here because the stamp
    // and the counts contain no percent sign that a later call could take for a marker.
    return QCoreApplication::translate(
               "SendTexts",
               "The send of %1 did not finish: %2 of %3 numbers were not sent. Put them back in the number "
               "box?")
        .arg(journalStamp(question.started))
        .arg(question.notSent)
        .arg(question.total);
}

QString noCredit() {
    return QCoreApplication::translate("SendTexts", "No SMS send due to no SMS credits");
}

QString creditShort(const QString &creditCaption, int needed) {
    // arg() binds to the second translated part alone, so a percent sign in the caption is left as
    // it is.
    return QCoreApplication::translate("SendTexts", "Credit left : ") + creditCaption +
           QCoreApplication::translate("SendTexts", " is not enough to send %1 phone numbers").arg(needed);
}

QString sentLogNotWritten(const QString &path, const QString &error) {
    return QCoreApplication::translate("SendTexts", "The sent log could not be written:") + kCrLf + path +
           kCrLf + error;
}

QString emptyInput() {
    return QCoreApplication::translate("SendTexts", "Mobile phone # or SMS text can not be empty !!");
}

QString confirmTitle() {
    return QCoreApplication::translate("SendTexts", "Check mobile phones before send");
}

QString sampleTitle() {
    return QCoreApplication::translate("SendTexts", "Sample Only");
}

QString sampleList() {
    return QCoreApplication::translate("SendTexts", "This is sample file phone numbers") + kCrLf + kCrLf +
           QCoreApplication::translate("SendTexts", "Unable to send.  Click OK to go back");
}

QString journalFailed(const QString &error, const QString &path) {
    // The error and path are joined on rather than put in with arg(), so percent signs in them
    // stay literal.
    return QCoreApplication::translate("SendTexts",
                                       "Nothing was sent: the send journal could not be written (") +
           error + QStringLiteral(")") + kCrLf + path;
}

QString programIncomplete(const QString &why) {
    return QCoreApplication::translate("SendTexts", "Nothing was sent: the program is not complete.") +
           kCrLf + why;
}

QString doNotSendList(const SendResult &result) {
    // The excluded count tells the two causes apart. Without excluded numbers the list itself
    // failed to load, and journalError and journalPath then carry the error and path of that list,
    // not of the journal.
    if (result.excluded > 0) {
        return QCoreApplication::translate(
            "SendTexts", "Nothing was sent: every number of the list is on the do-not-send list");
    }
    return QCoreApplication::translate("SendTexts",
                                       "Nothing was sent: the do-not-send list could not be read (") +
           result.journalError + QStringLiteral(")") + kCrLf + result.journalPath;
}

}  // namespace SendTexts

}  // namespace tarnwick
