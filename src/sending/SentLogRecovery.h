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

// The runs that ended without their sent-log entry (the program was killed or
// crashed) get it now, built from the journal: the numbers the service accepted,
// marked as completed after the program stopped. A run another running Tarnwick
// program holds is left to it; of two programs starting at once, one writes.
// When the journal says the program was writing the entry as it stopped, the torn
// piece is closed first; otherwise the log is taken as it is.
SentLogRecovery recoverSentLog(SendJournal &journal, const QString &sentLogPath, const QDateTime &now);

}  // namespace tarnwick
