#include "sending/SendEvents.h"

#include "core/NumberList.h"

namespace tarnwick {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString journalStamp(const QDateTime &t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}  // namespace

bool HistoryAdditions::addsNumbers(const QStringList &history) const {
    return !numbers.isEmpty() && !NumberList::IsInHistory(numbers, history);
}

namespace SendTexts {

QString confirmation(const SendQuestion &question, const QString &totalCaption) {
    QString box = QStringLiteral("Total : ") + totalCaption + QStringLiteral(". Click OK to send or Cancel") +
                  kCrLf + kCrLf + question.numbersShown;
    for (const QString &note : question.notes) {
        box += kCrLf + kCrLf + note;
    }
    if (question.kind == SendQuestion::Kind::ConfirmRepeat && question.repeats > 0) {
        box += kCrLf + kCrLf + repeatNote(question);
    }
    if (question.kind == SendQuestion::Kind::ConfirmRepeat && question.maybeRepeats > 0) {
        box += kCrLf + kCrLf +
               QStringLiteral(
                   "%1 of these numbers may already have got this text (no readable answer "
                   "within the last 24 hours)")
                   .arg(question.maybeRepeats);
    }
    return box;
}

QString repeatNote(const SendQuestion &question) {
    return QStringLiteral("%1 of these numbers already got this text at %2")
        .arg(question.repeats)
        .arg(journalStamp(question.repeatedAt));
}

QString resumeOffer(const SendQuestion &question) {
    return QStringLiteral(
               "The send of %1 did not finish: %2 of %3 numbers were not sent. Put them back in the number "
               "box?")
        .arg(journalStamp(question.started))
        .arg(question.notSent)
        .arg(question.total);
}

QString noCredit() {
    return QStringLiteral("No SMS send due to no SMS credits");
}

QString creditShort(const QString &creditCaption, int needed) {
    return QStringLiteral("Credit left : ") + creditCaption +
           QStringLiteral(" is not enough to send %1 phone numbers").arg(needed);
}

QString sentLogNotWritten(const QString &path, const QString &error) {
    return QStringLiteral("The sent log could not be written:") + kCrLf + path + kCrLf + error;
}

QString emptyInput() {
    return QStringLiteral("Mobile phone # or SMS text can not be empty !!");
}

QString sampleList() {
    return QStringLiteral("This is sample file phone numbers") + kCrLf + kCrLf +
           QStringLiteral("Unable to send.  Click OK to go back");
}

QString journalFailed(const QString &error, const QString &path) {
    return QStringLiteral("Nothing was sent: the send journal could not be written (") + error +
           QStringLiteral(")") + kCrLf + path;
}

QString doNotSendList(const SendResult &result) {
    if (result.excluded > 0) {
        return QStringLiteral("Nothing was sent: every number of the list is on the do-not-send list");
    }
    return QStringLiteral("Nothing was sent: the do-not-send list could not be read (") +
           result.journalError + QStringLiteral(")") + kCrLf + result.journalPath;
}

}  // namespace SendTexts

}  // namespace tarnwick
