#include "sending/BatchOutcome.h"

#include <QRegularExpression>

namespace tarnwick {

bool refusesForCredit(const QString &reply) {
    return reply.contains(QLatin1String("credit is not enough"));
}

BatchOutcome classifySendReply(const AsyncProperty &transfer, const QString &reply) {
    if (transfer.StatusCode != AsyncProperty::kComplete) {
        // The service answered with an error status: it did not carry the request
        // out. Anything else (time-out, dropped connection, a reply cut off or too
        // large) leaves open whether it did.
        return transfer.HttpStatus >= 400 ? BatchOutcome::Refused : BatchOutcome::Unknown;
    }
    const QString text = reply.trimmed();
    if (text.startsWith(QLatin1Char('-')) || refusesForCredit(text)) {
        return BatchOutcome::Refused;
    }
    // The service's own success reply: "Sent <n> SMS", then more on its next lines.
    static const QRegularExpression sent(QStringLiteral("^Sent\\s+\\d+\\s+SMS\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (sent.match(text).hasMatch()) {
        return BatchOutcome::Accepted;
    }
    return BatchOutcome::Unknown;
}

}  // namespace tarnwick
