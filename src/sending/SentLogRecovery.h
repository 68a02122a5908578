#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/TextFile.h"

namespace tarnwick {

class SendJournal;

// Appends a run's entry to the sent log, telling the send journal before and after:
// should the program stop in between, the next start knows the entry may be torn.
// lastEntry says how to treat a log that does not end where an entry ends.
TextFile::Result writeSentLogEntry(SendJournal &journal, qint64 run, const QString &path,
                                   const QString &entry,
                                   TextFile::LastEntry lastEntry = TextFile::LastEntry::Whole);

// What the start-up recovery of the sent log did.
struct SentLogRecovery {
    int entries = 0;  // entries written
    int numbers = 0;  // accepted numbers they name
    QStringList errors;
};

// The sent-log entry of a run that ended without it (the program was killed or
// crashed), built from the journal: the numbers the service accepted, marked as
// completed after the program stopped; one entry for each text of a personalised run.
QString recoveredSentLogEntry(SendJournal &journal, qint64 run, const QDateTime &now);

}  // namespace tarnwick
