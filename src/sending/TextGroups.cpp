/*
 * Turns a list of recipients, each with a personal text, into comma-separated number lists that
 * share one text, and back again. Both grouping functions map a text to its position in a result
 * list, so texts keep the order of first appearance, which a hash alone would lose. One joins all
 * numbers of a text without a limit, the other also cuts them into requests, and recipientsOf
 * reverses either form.
 */
#include "sending/TextGroups.h"

#include <QHash>

#include "core/NumberList.h"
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
            // The size before the append is the index the new group gets, so it must be taken
            // first.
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
    // Which recipients share each text, texts in the order they first appear.
    QHash<QStringView, qsizetype> groupOf;
    QList<QList<qsizetype>> members;
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        // The keys are views into the recipients' own strings, which saves copying the texts; they
        // hold only while the list stays unchanged.
        const QStringView text = recipients.at(i).text;
        const auto found = groupOf.constFind(text);
        if (found == groupOf.cend()) {
            groupOf.insert(text, members.size());
            members.append(QList<qsizetype>{i});
        } else {
            members[*found].append(i);
        }
    }
    // A text's numbers in one request below 50 numbers, else in batches of 50, as
    // sendRequests cuts a list (the numbers are trimmed, so the cuts are the same).
    QList<TextBatch> batches;
    for (const QList<qsizetype> &group : std::as_const(members)) {
        const QString &text = recipients.at(group.first()).text;
        // A group of 30 gives step 30 and one request; a group of 120 gives step 50 and requests
        // of 50, 50 and 20.
        const qsizetype step = group.size() < NumberList::kBatchSize ? group.size() : NumberList::kBatchSize;
        for (qsizetype from = 0; from < group.size(); from += step) {
            const qsizetype to = qMin(group.size(), from + step);
            // Starts with one character per number for the commas, one more than needed, so the
            // string is allocated once.
            qsizetype length = to - from;
            for (qsizetype k = from; k < to; ++k) {
                length += recipients.at(group.at(k)).number.size();
            }
            QString numbers;
            numbers.reserve(length);
            for (qsizetype k = from; k < to; ++k) {
                if (k > from) {
                    numbers += QLatin1Char(',');
                }
                numbers += recipients.at(group.at(k)).number;
            }
            batches.append({numbers, text});
        }
    }
    return batches;
}

QList<PersonalText> recipientsOf(const QStringList &batches, const QStringList &texts) {
    QList<PersonalText> recipients;
    // Stops at the shorter list: a batch without a text yields no recipients.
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
