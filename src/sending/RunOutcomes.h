#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/TextFile.h"
#include "sending/SendJournal.h"

namespace tarnwick {

// What became of each number of one run of the send journal: what the Sends window
// lists and what it and tarnwick-cli journal export write as CSV, so both give the
// same file.
namespace RunOutcomes {

// In the order a run is shown: what went out, what did not, what may have, what
// never went, then what the do-not-send list kept out of every batch.
enum class Outcome { Accepted, Refused, Unknown, Pending, LeftOut };
inline constexpr int kOutcomes = 5;

struct Entry {
    QString number;
    Outcome outcome = Outcome::Pending;
    int batch = 0;  // 1, 2, ...; 0 for a number left out, which is in no batch
};

// The numbers of a run by outcome (in the order above), each outcome's numbers in
// the order they went out. Empty when the journal has no such run.
QList<Entry> of(SendJournal &journal, qint64 run);

// How many numbers of a run each outcome holds, indexed by Outcome.
struct Counts {
    int count[kOutcomes] = {};
    int operator[](Outcome o) const { return count[int(o)]; }
    int total() const;
};
Counts countsOf(const SendJournal::Run &run, int leftOut);

// The outcome as the CSV and scripts write it: "accepted", "refused", "unknown",
// "pending", "excluded" (the words of journal show --format json); never translated.
QString csvName(Outcome outcome);

// The CSV of a run: the header "number,outcome,batch", then one line a number (the
// batch empty for a number left out). Fields holding a comma, a quote or a line
// break are quoted. Lines without their ends: a file gets CR LF after each.
QStringList csvLines(const QList<Entry> &entries);

// Writes the CSV of a run to a file through the program's checked save (the old
// file stays whole when the new one cannot be written).
TextFile::Result saveCsv(const QList<Entry> &entries, const QString &path);

}  // namespace RunOutcomes
}  // namespace tarnwick
