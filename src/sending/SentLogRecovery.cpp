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

SentLogRecovery recoverSentLog(SendJournal &journal, const QString &sentLogPath, const QDateTime &now) {
    SentLogRecovery done;
    if (!journal.isOpen() || journal.isReadOnly()) {
        return done;
    }
    for (const SendJournal::Run &candidate : journal.runs(true)) {
        if (candidate.logged == SendJournal::LogState::Written || candidate.accepted == 0 ||
            SendJournal::ownerIsRunning(candidate)) {
            continue;
        }
        // Taking the run over first: a second program starting now finds it held.
        if (!journal.claimRun(candidate.id).taken) {
            continue;
        }
        const std::optional<SendJournal::Run> run = journal.run(candidate.id);
        if (!run || run->logged == SendJournal::LogState::Written || run->accepted == 0) {
            continue;
        }
        QString entry;
        if (!run->personal) {
            const QString numbers = journal.numbersIn(run->id, {SendJournal::State::Accepted});
            entry = SendFormat::recoveredSentLogEntry(now, run->started, numbers, run->text, run->notSent());
        } else {
            // A personalised run: one entry for each text the service accepted.
            QList<PersonalText> accepted;
            for (const SendJournal::Batch &b : journal.batches(run->id)) {
                if (b.state == SendJournal::State::Accepted) {
                    accepted.append({b.numbers, b.text});
                }
            }
            const QList<TextBatch> groups = groupsByText(accepted);
            for (qsizetype g = 0; g < groups.size(); ++g) {
                entry += SendFormat::recoveredSentLogEntry(now, run->started, groups.at(g).numbers,
                                                           groups.at(g).text,
                                                           g + 1 == groups.size() ? run->notSent() : 0);
            }
        }
        const TextFile::Result written =
            writeSentLogEntry(journal, run->id, sentLogPath, entry,
                              run->logged == SendJournal::LogState::Writing ? TextFile::LastEntry::MayBeTorn
                                                                            : TextFile::LastEntry::Whole);
        if (!written) {
            done.errors.append(written.error);
            continue;
        }
        ++done.entries;
        done.numbers += run->accepted;
        if (run->notSent() == 0) {
            journal.closeRun(run->id);
        }
    }
    return done;
}

}  // namespace tarnwick
