// tarnwick-cli journal: the sends of the send journal.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "cli/TerminalSend.h"
#include "sending/BulkSend.h"
#include "sending/RunOutcomes.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"

#include <QFile>
#include <cstdio>

namespace tarnwick::cli {

namespace {

// journal show N: a run's numbers by outcome.
int showRun(SendJournal &journal, qint64 id, bool json) {
    // The run is looked up first, because the heading lines need its start, account and state, and
    // an unknown id ends here before anything is printed.
    const std::optional<SendJournal::Run> run = journal.run(id);
    if (!run) {
        return fail(kUsageError, CliText::tr("there is no send %1 in the journal").arg(id));
    }
    // The numbers by outcome as the Sends window and journal export have them.
    QStringList numbers[RunOutcomes::kOutcomes];
    // The outcome's enum value serves as the index into the array, so kOutcomes must stay larger
    // than the highest value. Within an outcome the numbers keep the order in which
    // RunOutcomes::of() gives them.
    for (const RunOutcomes::Entry &e : RunOutcomes::of(journal, id)) {
        numbers[int(e.outcome)].append(e.number);
    }
    const QStringList &excluded = numbers[int(RunOutcomes::Outcome::LeftOut)];
    // What an outcome rests on when not on the service's answer (the credit count, the user).
    QStringList verdicts;
    QJsonArray verdictList;
    // Both forms of the verdicts, lines for the terminal and objects for JSON, are built in one
    // pass. A batch with an empty verdict is passed over, so the lists name only batches that have
    // something to explain.
    for (const SendJournal::Batch &b : journal.batches(id)) {
        if (!b.verdict.isEmpty()) {
            verdicts.append(CliText::tr("batch %1: %2").arg(b.index).arg(b.verdict));
            verdictList.append(
                QJsonObject{{QStringLiteral("batch"), b.index}, {QStringLiteral("verdict"), b.verdict}});
        }
    }
    // The order here fixes the order of the printed lines. LeftOut is missing on purpose of the
    // loops below: both outputs handle those numbers separately as "excluded" or "left out".
    const QList<RunOutcomes::Outcome> sent{RunOutcomes::Outcome::Accepted, RunOutcomes::Outcome::Refused,
                                           RunOutcomes::Outcome::Unknown, RunOutcomes::Outcome::Pending};
    if (json) {
        QJsonObject o{{QStringLiteral("run"), id},
                      {QStringLiteral("started"), run->started.toString(Qt::ISODate)},
                      {QStringLiteral("account"), run->email},
                      {QStringLiteral("text"), run->text},
                      {QStringLiteral("finished"), run->closed},
                      {QStringLiteral("excluded"), QJsonArray::fromStringList(excluded)},
                      {QStringLiteral("verdicts"), verdictList}};
        // The keys come from csvName(), so the JSON uses the same outcome words as the exported
        // CSV, untranslated. An outcome without numbers still gets its key, with an empty array.
        for (const RunOutcomes::Outcome outcome : sent) {
            o.insert(RunOutcomes::csvName(outcome), QJsonArray::fromStringList(numbers[int(outcome)]));
        }
        out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
        return kAllAccepted;
    }
    // Runs parallel to the list sent: entry i here is the heading of sent.at(i). An outcome added
    // to or moved in one list needs the same change in the other, or numbers appear under the
    // wrong heading and words.at() can run past its end.
    const QStringList words{CliText::tr("accepted"), CliText::tr("refused or not carried out"),
                            CliText::tr("may have been delivered"), CliText::tr("never sent")};
    // The id fills %1, then the three-text form of arg() fills %2, %3 and %4 in one step. Text
    // inside the account name that looks like a place marker is therefore not replaced.
    out(CliText::tr("Send %1 of %2, %3: %4")
            .arg(id)
            .arg(run->started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), run->email,
                 run->closed ? CliText::tr("finished") : CliText::tr("unfinished")));
    // An outcome with no numbers is printed too, as "(0): ", so the output has the same lines for
    // every run.
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QStringList &these = numbers[int(sent.at(i))];
        out(QStringLiteral("%1 (%2): %3")
                .arg(words.at(i))
                .arg(these.size())
                .arg(these.join(QLatin1Char(','))));
    }
    out(QStringLiteral("%1 (%2): %3")
            .arg(CliText::tr("left out"))
            .arg(excluded.size())
            .arg(excluded.join(QLatin1Char(','))));
    for (const QString &verdict : verdicts) {
        out(verdict);
    }
    return kAllAccepted;
}

// journal export N [FILE]: a run's numbers and their outcomes as CSV, the file the
// window's Sends window exports; on standard output without FILE (or with "-").
int exportRun(SendJournal &journal, qint64 id, const QString &file) {
    // Checked before anything is written, so an unknown id neither puts a header on standard
    // output nor touches FILE.
    if (!journal.run(id)) {
        return fail(kUsageError, CliText::tr("there is no send %1 in the journal").arg(id));
    }
    const QList<RunOutcomes::Entry> entries = RunOutcomes::of(journal, id);
    if (file.isEmpty() || file == QLatin1String("-")) {
        // Byte for byte the file: CR LF after every line.
        const QByteArray bytes =
            (RunOutcomes::csvLines(entries).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        // fwrite() can report success while the bytes still sit in the stream's buffer, so a full
        // disk may show only at fflush(). Both are checked, and the command reports kNotSaved
        // instead of ending well with a truncated CSV.
        if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) !=
                std::size_t(bytes.size()) ||
            std::fflush(stdout) != 0) {
            return fail(kNotSaved, CliText::tr("the CSV could not be written to standard output"));
        }
        return kAllAccepted;
    }
    // The result tests false when the file was not saved, and failureText() turns it into the
    // message that names the file.
    const TextFile::Result saved = RunOutcomes::saveCsv(entries, file);
    if (!saved) {
        return fail(kNotSaved, TextFile::failureText(file, saved));
    }
    return kAllAccepted;
}

// One function serves four forms: no words lists the runs, and show, settle and export work on one
// run. All arguments are checked first. Then settle goes through the sending engine, while the
// other three open the journal for reading only. An unknown run and a journal that cannot be
// opened are reported as kUsageError too.
int runJournal(const QStringList &args) {
    CommandLine cl;
    const auto unfinished = cl.add(QStringLiteral("unfinished"));
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    const auto delivered = cl.add(QStringLiteral("delivered"));
    const auto notDelivered = cl.add(QStringLiteral("not-delivered"));
    const auto clear = cl.add(QStringLiteral("clear"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("journal")));
        return kAllAccepted;
    }
    const QStringList words = p.positionalArguments();
    // value(0) gives an empty text when there are no words, so an empty action stands for the
    // plain listing in the tests below.
    const QString action = words.value(0);
    const bool exporting = action == QLatin1String("export");
    // "show 12" and "settle 12" have two words, and only export may have a third, its file. "show"
    // alone is refused here, so below this test there are either no words or a word in the place
    // of the run number.
    if (!words.isEmpty() &&
        ((words.size() != 2 && !(exporting && words.size() == 3)) ||
         (action != QLatin1String("show") && action != QLatin1String("settle") && !exporting))) {
        return fail(kUsageError,
                    CliText::tr("journal takes nothing, show RUN, settle RUN or export RUN [FILE]"));
    }
    // For the plain listing there is no second word, and converting the empty text sets numeric to
    // false. The test below therefore applies only if words were given. Ids start at 1, so "0" and
    // "-4" are refused like "abc".
    bool numeric = true;
    const qint64 id = words.value(1).toLongLong(&numeric);
    if (!words.isEmpty() && (!numeric || id <= 0)) {
        return fail(kUsageError, CliText::tr("not a run number: ") + words.value(1));
    }
    // Counts the settling options given, so that one test covers both none and too many.
    const int settles = int(p.isSet(delivered)) + int(p.isSet(notDelivered)) + int(p.isSet(clear));
    // "settle 5" without an option fails because true differs from false, and "show 5 --clear"
    // fails the other way round. Two options with show make both sides false, so that case needs
    // the separate test for more than one.
    if ((action == QLatin1String("settle")) != (settles == 1) || settles > 1) {
        return fail(kUsageError,
                    CliText::tr("settle RUN takes one of --delivered, --not-delivered and --clear"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("table");
    if (fmt != QLatin1String("table") && fmt != QLatin1String("json")) {
        return fail(kUsageError, CliText::tr("--format is table or json"));
    }
    Session s(p.value(cl.folder));
    if (action == QLatin1String("settle")) {
        // Through the engine: the run is taken over first, as a resume takes it.
        TerminalSend front(s.ctx, Answers{});
        // The engine is given both the channel and front itself, so front is declared first:
        // locals are destroyed in reverse order, and front then outlives the engine.
        BulkSend engine(s.ctx, front.sendChannel(), front);
        // Exactly one of the three options is set by now, so the last branch can only mean
        // --clear.
        const BulkSend::Settle how = p.isSet(delivered)      ? BulkSend::Settle::Delivered
                                     : p.isSet(notDelivered) ? BulkSend::Settle::NotDelivered
                                                             : BulkSend::Settle::LetGo;
        // settle() returns an empty text on success and otherwise the reason, which is added to
        // the message.
        if (const QString why = engine.settle(id, how); !why.isEmpty()) {
            return fail(kNotAllSent, CliText::tr("send %1 was not settled: ").arg(id) + why);
        }
        return kAllAccepted;
    }
    SendJournal journal(BulkSend::journalFile(s.ctx.folder));
    const bool none = !QFile::exists(journal.path());  // no send yet: an empty list
    // Only an existing file is opened. Without one the listing goes on with an unopened journal,
    // so it relies on runs() returning an empty list in that case.
    if (!none && !journal.openForReading()) {
        return fail(kUsageError, CliText::tr("the send journal could not be opened: ") + journal.lastError());
    }
    if (action == QLatin1String("show") || exporting) {
        // No journal file means no run can exist, so show and export give the same message as for
        // an unknown number.
        if (none) {
            return fail(kUsageError, CliText::tr("there is no send %1 in the journal").arg(id));
        }
        // value(2) is empty when no FILE was given, which exportRun() takes as standard output.
        return exporting ? exportRun(journal, id, words.value(2))
                         : showRun(journal, id, fmt == QLatin1String("json"));
    }
    const QList<SendJournal::Run> runs = journal.runs(p.isSet(unfinished));
    // The order of the tests matters: a closed run is finished whoever owned it, so the owner is
    // asked about only for open runs. An open run whose owner still runs is "sending"; without one
    // it is "unfinished". The words are not translated, as the JSON uses them as values.
    const auto stateOf = [](const SendJournal::Run &r) {
        return r.closed                         ? QStringLiteral("finished")
               : SendJournal::ownerIsRunning(r) ? QStringLiteral("sending")
                                                : QStringLiteral("unfinished");
    };
    if (fmt == QLatin1String("json")) {
        QJsonArray list;
        // Here the text is given whole, with "personal" as a field of its own, where the table
        // shortens the text and puts a mark in front. The excluded count is asked of the journal
        // run by run.
        for (const SendJournal::Run &r : runs) {
            list.append(QJsonObject{{QStringLiteral("run"), r.id},
                                    {QStringLiteral("started"), r.started.toString(Qt::ISODate)},
                                    {QStringLiteral("account"), r.email},
                                    {QStringLiteral("text"), r.text},
                                    {QStringLiteral("unicode"), r.unicode},
                                    {QStringLiteral("country"), r.country},
                                    {QStringLiteral("total"), r.total},
                                    {QStringLiteral("accepted"), r.accepted},
                                    {QStringLiteral("refused"), r.refused},
                                    {QStringLiteral("unknown"), r.unknown},
                                    {QStringLiteral("pending"), r.pending},
                                    {QStringLiteral("excluded"), journal.excludedCount(r.id)},
                                    {QStringLiteral("personal"), r.personal},
                                    {QStringLiteral("state"), stateOf(r)}});
        }
        out(QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("runs"), list}}).toJson(QJsonDocument::Indented))
                .trimmed());
        return kAllAccepted;
    }
    // The second argument of arg() is the least width, negative for text set to the left. The
    // widths must match those of the rows below: 19 is the length of "yyyy-MM-dd HH:mm:ss" and 10
    // that of "unfinished". A longer text is not cut but pushes the columns after it to the right.
    out(QStringLiteral("%1  %2  %3 %4 %5 %6 %7 %8  %9  %10")
            .arg(CliText::tr("RUN"), 5)
            .arg(CliText::tr("STARTED"), -19)
            .arg(CliText::tr("ACCEPTED"), 8)
            .arg(CliText::tr("REFUSED"), 7)
            .arg(CliText::tr("UNKNOWN"), 7)
            .arg(CliText::tr("PENDING"), 7)
            .arg(CliText::tr("TOTAL"), 6)
            .arg(CliText::tr("EXCLUDED"), 8)
            .arg(CliText::tr("STATE"), -10)
            .arg(CliText::tr("ACCOUNT / TEXT")));
    for (const SendJournal::Run &r : runs) {
        // A personalised send's text is its template, marked as the text history marks it.
        QString shortText = (r.personal ? SendFormat::kTemplateMark : QString()) + r.text.simplified();
        // Keeps the text, mark included, to 40 characters: one of 41 becomes its first 37 and
        // three dots. simplified() has already turned line breaks into spaces, so a run stays on
        // one line.
        if (shortText.size() > 40) {
            shortText = shortText.left(37) + QStringLiteral("...");
        }
        const QString state = stateOf(r);
        // The account and the text are filled in last, because a message may itself contain
        // something like %1, which a later arg() would replace.
        out(QStringLiteral("%1  %2  %3 %4 %5 %6 %7 %8  %9  %10")
                .arg(r.id, 5)
                .arg(r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), -19)
                .arg(r.accepted, 8)
                .arg(r.refused, 7)
                .arg(r.unknown, 7)
                .arg(r.pending, 7)
                .arg(r.total, 6)
                .arg(journal.excludedCount(r.id), 8)
                .arg(state, -10)
                .arg(r.email + QStringLiteral(" / ") + shortText));
    }
    return kAllAccepted;
}

}  // namespace

// Describes all four forms in one entry, since runJournal() chooses among them by the first word.
// The option list does not say by itself which form an option belongs to, so the settling options
// carry the prefix "settle:". New options have to be added both here and to the parser in
// runJournal().
Command journalCommand() {
    return {
        QStringLiteral("journal"),
        CliText::tr("List the sends in the send journal."),
        {QStringLiteral("tarnwick-cli journal [--unfinished] [--format table|json]\n"
                        "tarnwick-cli journal show RUN [--format table|json]\n"
                        "tarnwick-cli journal settle RUN (--delivered | --not-delivered | --clear)\n"
                        "tarnwick-cli journal export RUN [FILE]"),
         CliText::tr("Lists every send (run) with its start, account, counts of accepted, refused,\n"
                     "unknown (may have been delivered) and pending numbers, the numbers the\n"
                     "do-not-send list left out (not in the total), and whether it is finished. A\n"
                     "personalised send shows its template, marked [template]. Unfinished runs are\n"
                     "offered again by the window's next start and by tarnwick-cli send --resume.\n"
                     "\n"
                     "show RUN lists the numbers of one run by outcome. settle RUN records what the\n"
                     "service's delivered log says of the numbers that may have been delivered:\n"
                     "--delivered (they were: accepted), --not-delivered (they were not: send\n"
                     "--resume RUN sends them), or --clear (nothing more of the run is sent).\n"
                     "\n"
                     "export RUN writes the numbers of one run with their outcomes as CSV, the\n"
                     "file the window's Sends window exports: a header line, then one line a number\n"
                     "(number,outcome,batch), the outcome accepted, refused, unknown, pending or\n"
                     "excluded (left out as on the do-not-send list, in no batch), every line ended\n"
                     "by CR LF. It goes to FILE (replaced whole, or left as it was when it cannot\n"
                     "be written; readable by the owner only), or to standard output without FILE."),
         {{QStringLiteral("--unfinished"), CliText::tr("Only the runs with numbers still to send.")},
          {QStringLiteral("--delivered"), CliText::tr("settle: the numbers in doubt were delivered.")},
          {QStringLiteral("--not-delivered"), CliText::tr("settle: they were not; they can be sent again.")},
          {QStringLiteral("--clear"), CliText::tr("settle: let the rest of the run go.")},
          {QStringLiteral("--format F"),
           CliText::tr(
               "table (the default) or json: an object whose \"runs\"\nlist every run with its counts.")}}},
        runJournal};
}

}  // namespace tarnwick::cli
