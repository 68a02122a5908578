/*
 * Lists what became of each number in one run of the send journal and renders that list as CSV.
 * of() sorts the numbers of the batches and the excluded numbers into one list per outcome, then
 * joins the lists in enum order; csvLines() and saveCsv() take the result from there. countsOf()
 * instead takes its figures from the run record and reads no batch. An Outcome's value serves as
 * array index in both paths, so kOutcomes must match the enum.
 */
#include "sending/RunOutcomes.h"

namespace tarnwick::RunOutcomes {

namespace {

Outcome outcomeOf(SendJournal::State state) {
    switch (state) {
        case SendJournal::State::Accepted:
            return Outcome::Accepted;
        case SendJournal::State::Refused:
            return Outcome::Refused;
        case SendJournal::State::Unknown:
            return Outcome::Unknown;
        case SendJournal::State::Pending:
            break;
    }
    // Outside the switch, which has no default, so a value matching no case also reads as not yet
    // sent.
    return Outcome::Pending;
}

QString csvField(const QString &value) {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'))) {
        return value;
    }
    QString quoted = value;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QList<Entry> of(SendJournal &journal, qint64 run) {
    QList<Entry> byOutcome[kOutcomes];
    for (const SendJournal::Batch &b : journal.batches(run)) {
        QList<Entry> &list = byOutcome[int(outcomeOf(b.state))];
        // Blank entries are dropped but duplicates stay: "1, ,2,2" gives 1, 2 and 2, all with the
        // batch's state.
        for (const QString &number : b.numbers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = number.trimmed();
            if (!trimmed.isEmpty()) {
                list.append({trimmed, outcomeOf(b.state), b.index});
            }
        }
    }
    for (const QString &number : journal.excludedNumbers(run)) {
        byOutcome[int(Outcome::LeftOut)].append({number, Outcome::LeftOut, 0});
    }
    QList<Entry> entries;
    for (const QList<Entry> &list : byOutcome) {
        entries.append(list);
    }
    return entries;
}

int Counts::total() const {
    int sum = 0;
    for (int n : count) {
        sum += n;
    }
    return sum;
}

Counts countsOf(const SendJournal::Run &run, int leftOut) {
    Counts counts;
    counts.count[int(Outcome::Accepted)] = run.accepted;
    counts.count[int(Outcome::Refused)] = run.refused;
    counts.count[int(Outcome::Unknown)] = run.unknown;
    counts.count[int(Outcome::Pending)] = run.pending;
    counts.count[int(Outcome::LeftOut)] = leftOut;
    return counts;
}

QString csvName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Accepted:
            return QStringLiteral("accepted");
        case Outcome::Refused:
            return QStringLiteral("refused");
        case Outcome::Unknown:
            return QStringLiteral("unknown");
        case Outcome::Pending:
            return QStringLiteral("pending");
        case Outcome::LeftOut:
            break;
    }
    return QStringLiteral("excluded");
}

QStringList csvLines(const QList<Entry> &entries) {
    QStringList lines;
    lines.reserve(entries.size() + 1);
    lines.append(QStringLiteral("number,outcome,batch"));
    for (const Entry &e : entries) {
        // Number 123 accepted in batch 2 gives "123,accepted,2"; left out, it gives
        // "123,excluded,", so every line keeps three fields.
        lines.append(csvField(e.number) + QLatin1Char(',') + csvName(e.outcome) + QLatin1Char(',') +
                     (e.batch > 0 ? QString::number(e.batch) : QString()));
    }
    return lines;
}

TextFile::Result saveCsv(const QList<Entry> &entries, const QString &path) {
    return TextFile::writeLines(path, csvLines(entries));
}

}  // namespace tarnwick::RunOutcomes
