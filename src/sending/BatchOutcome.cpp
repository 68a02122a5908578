#include "sending/BatchOutcome.h"

#include <QRegularExpression>

namespace tarnwick {

namespace {

// Characters a text reply holds when it came through as written.
bool isTextCharacter(QChar c) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
        return true;
    }
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        default:
            return c != QChar::ReplacementCharacter;
    }
}

// Characters the byte walk of the reply's decoding gives: one a byte up to 128,
// one a pair from a lead byte of 129 or more (a lead byte at the end counts too,
// so that its loss shows).
qsizetype charactersOf(const QByteArray &bytes) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes.at(i)) > 128) {
            ++i;
        }
        ++count;
    }
    return count;
}

// A web page or an XML document (a sign-in page of a network in between, an error
// page), or a piece of one anywhere in the reply, is no send reply, whatever status
// came with it. The "<br>" of the service's own replies is no markup.
bool holdsMarkup(const QString &text) {
    static const QRegularExpression markup(
        QStringLiteral("<(?:!doctype|\\?xml|!--|(?:html|head|body|title|meta|script|form)\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return markup.match(text).hasMatch();
}

}  // namespace

CreditWitness judgeByCredit(qint64 expectedBefore, int numbers, qint64 countNow) {
    if (countNow == expectedBefore - numbers && numbers > 0) {
        return CreditWitness::CarriedOut;
    }
    return countNow == expectedBefore ? CreditWitness::NotCarriedOut : CreditWitness::Unclear;
}

bool refusesForCredit(const QString &reply) {
    return reply.contains(QLatin1String("credit is not enough"));
}

bool isReadableReply(const QByteArray &bytes, const QString &reply) {
    if (!bytes.isEmpty() && reply.size() != charactersOf(bytes)) {
        return false;  // a pair the code page has no character for, or a cut-off lead byte
    }
    bool asciiWord = false;
    for (const QChar c : reply) {
        if (!isTextCharacter(c)) {
            return false;
        }
        asciiWord = asciiWord || (c.unicode() < 128 && c.isLetterOrNumber());
    }
    return asciiWord;
}

int namedMessageCount(const QString &reply) {
    // A count right before the word for messages, or right after "sent".
    static const QRegularExpression before(
        QStringLiteral("(?<![\\d.,])(\\d{1,9})\\s*(?:SMS|messages?|texts?)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression after(QStringLiteral("\\bsent\\s*:?\\s*(\\d{1,9})(?![\\d.,])"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m1 = before.match(reply);
    const QRegularExpressionMatch m2 = after.match(reply);
    if (m1.hasMatch() && (!m2.hasMatch() || m1.capturedStart() <= m2.capturedStart())) {
        return m1.captured(1).toInt();
    }
    return m2.hasMatch() ? m2.captured(1).toInt() : -1;
}

BatchOutcome classifySendReply(const AsyncProperty &transfer, const QString &reply,
                               const SendReplyCheck &check) {
    if (transfer.StatusCode != AsyncProperty::kComplete) {
        // A 4xx status: the service (or the way to it) turned the request down. A
        // 5xx may come after the service acted, a redirect is not followed, and a
        // time-out, a dropped connection or a reply cut off or too large leave open
        // whether the service carried the request out.
        return transfer.HttpStatus >= 400 && transfer.HttpStatus < 500 ? BatchOutcome::Refused
                                                                       : BatchOutcome::Unknown;
    }
    if (transfer.HttpStatus != 0 && (transfer.HttpStatus < 200 || transfer.HttpStatus > 299)) {
        return transfer.HttpStatus >= 400 && transfer.HttpStatus < 500 ? BatchOutcome::Refused
                                                                       : BatchOutcome::Unknown;
    }
    const QString text = reply.trimmed();
    if (holdsMarkup(text)) {
        return BatchOutcome::Unknown;
    }
    if (text.startsWith(QLatin1Char('-')) || refusesForCredit(text)) {
        return BatchOutcome::Refused;
    }
    if (!isReadableReply(transfer.Value, reply)) {
        return BatchOutcome::Unknown;
    }
    if (check.numbers > 0) {
        const int named = namedMessageCount(text);
        if (named >= 0 && named != check.numbers) {
            return BatchOutcome::Unknown;
        }
    }
    if (!check.acceptedReply.isEmpty()) {
        // The setting stays the same from batch to batch: compile it once.
        thread_local QRegularExpression accepted;
        if (accepted.pattern() != check.acceptedReply) {
            accepted.setPattern(check.acceptedReply);
        }
        if (!accepted.isValid() || !accepted.match(text).hasMatch()) {
            return BatchOutcome::Unknown;
        }
    }
    return BatchOutcome::Accepted;
}

}  // namespace tarnwick
