#include "sending/SentLogRecovery.h"

#include "sending/SendFormat.h"
#include "sending/SendJournal.h"
#include "sending/TextGroups.h"

namespace tarnwick {

TextFile::Result writeSentLogEntry(SendJournal &journal, qint64 run, const QString &path,
                                   const QString &entry, TextFile::LastEntry lastEntry) {
    // Should the journal not take the mark, the entry still goes out: the sent log
    // matters more than knowing later that it may be torn.
    journal.setLogState(run, SendJournal::LogState::Writing);
    const TextFile::Result written = TextFile::append(path, entry, lastEntry);
    if (written) {
        journal.setLogState(run, SendJournal::LogState::Written);
    }
    return written;
}

QString recoveredSentLogEntry(SendJournal &journal, qint64 id, const QDateTime &now) {
    const std::optional<SendJournal::Run> run = journal.run(id);
    if (!run) {
        return {};
    }
    if (!run->personal) {
        const QString numbers = journal.numbersIn(run->id, {SendJournal::State::Accepted});
        return SendFormat::recoveredSentLogEntry(now, run->started, numbers, run->text, run->notSent());
    }
    // A personalised run: one entry for each text the service accepted.
    QList<PersonalText> accepted;
    for (const SendJournal::Batch &b : journal.batches(run->id)) {
        if (b.state == SendJournal::State::Accepted) {
            accepted.append({b.numbers, b.text});
        }
    }
    QString entry;
    const QList<TextBatch> groups = groupsByText(accepted);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        entry += SendFormat::recoveredSentLogEntry(now, run->started, groups.at(g).numbers, groups.at(g).text,
                                                   g + 1 == groups.size() ? run->notSent() : 0);
    }
    return entry;
}

}  // namespace tarnwick
