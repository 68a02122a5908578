#include "sending/TextGroups.h"

#include <QHash>

#include "sending/BulkSend.h"

namespace tarnwick {

QList<TextBatch> groupsByText(const QList<PersonalText> &recipients) {
    QList<TextBatch> groups;
    QHash<QString, qsizetype> groupOf;
    groupOf.reserve(16);
    for (const PersonalText &r : recipients) {
        const auto found = groupOf.constFind(r.text);
        qsizetype at = 0;
        if (found == groupOf.cend()) {
            at = groups.size();
            groupOf.insert(r.text, at);
            groups.append({r.number, r.text});
            continue;
        }
        at = *found;
        QString &numbers = groups[at].numbers;
        numbers += QLatin1Char(',');
        numbers += r.number;
    }
    return groups;
}

QList<TextBatch> batchesByText(const QList<PersonalText> &recipients) {
    QList<TextBatch> batches;
    for (const TextBatch &group : groupsByText(recipients)) {
        for (const QString &numbers : sendRequests(group.numbers)) {
            batches.append({numbers, group.text});
        }
    }
    return batches;
}

QList<PersonalText> recipientsOf(const QStringList &batches, const QStringList &texts) {
    QList<PersonalText> recipients;
    for (qsizetype i = 0; i < batches.size() && i < texts.size(); ++i) {
        for (const QString &item : batches.at(i).split(QLatin1Char(','))) {
            const QString number = item.trimmed();
            if (!number.isEmpty()) {
                recipients.append({number, texts.at(i)});
            }
        }
    }
    return recipients;
}

}  // namespace tarnwick
