// tarnwick-cli journal: the sends of the send journal.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "sending/BulkSend.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"

#include <QFile>

namespace tarnwick::cli {

namespace {

int runJournal(const QStringList &args) {
    CommandLine cl;
    const auto unfinished = cl.add(QStringLiteral("unfinished"));
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("journal")));
        return kAllAccepted;
    }
    if (!p.positionalArguments().isEmpty()) {
        return fail(kUsageError, CliText::tr("journal takes no arguments"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("table");
    if (fmt != QLatin1String("table") && fmt != QLatin1String("json")) {
        return fail(kUsageError, CliText::tr("--format is table or json"));
    }
    Session s(p.value(cl.folder));
    SendJournal journal(BulkSend::journalFile(s.ctx.folder));
    const bool none = !QFile::exists(journal.path());  // no send yet: an empty list
    if (!none && !journal.openForReading()) {
        return fail(kUsageError, CliText::tr("the send journal could not be opened: ") + journal.lastError());
    }
    const QList<SendJournal::Run> runs = journal.runs(p.isSet(unfinished));
    const auto stateOf = [](const SendJournal::Run &r) {
        return r.closed                         ? QStringLiteral("finished")
               : SendJournal::ownerIsRunning(r) ? QStringLiteral("sending")
                                                : QStringLiteral("unfinished");
    };
    if (fmt == QLatin1String("json")) {
        QJsonArray list;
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
        if (shortText.size() > 40) {
            shortText = shortText.left(37) + QStringLiteral("...");
        }
        const QString state = stateOf(r);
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

Command journalCommand() {
    return {
        QStringLiteral("journal"),
        CliText::tr("List the sends in the send journal."),
        {QStringLiteral("tarnwick-cli journal [--unfinished] [--format table|json]"),
         CliText::tr("Lists every send (run) with its start, account, counts of accepted, refused,\n"
                     "unknown (may have been delivered) and pending numbers, the numbers the\n"
                     "do-not-send list left out (not in the total), and whether it is finished. A\n"
                     "personalised send shows its template, marked [template]. Unfinished runs are\n"
                     "offered again by the window's next start and by tarnwick-cli send --resume."),
         {{QStringLiteral("--unfinished"), CliText::tr("Only the runs with numbers still to send.")},
          {QStringLiteral("--format F"),
           CliText::tr(
               "table (the default) or json: an object whose \"runs\"\nlist every run with its counts.")}}},
        runJournal};
}

}  // namespace tarnwick::cli
