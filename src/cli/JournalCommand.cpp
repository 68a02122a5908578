// tarnwick-cli journal: the sends of the send journal.
#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "sending/BulkSend.h"
#include "sending/SendJournal.h"

#include <QFile>

namespace tarnwick::cli {

namespace {

int runJournal(const QStringList &args) {
    CommandLine cl;
    const auto unfinished = cl.add(QStringLiteral("unfinished"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("journal")));
        return kAllAccepted;
    }
    if (!p.positionalArguments().isEmpty()) {
        return fail(kUsageError, QStringLiteral("journal takes no arguments"));
    }
    Session s(p.value(cl.folder));
    SendJournal journal(BulkSend::journalFile(s.ctx.folder));
    const bool none = !QFile::exists(journal.path());  // no send yet: an empty list
    if (!none && !journal.openForReading()) {
        return fail(kUsageError,
                    QStringLiteral("the send journal could not be opened: ") + journal.lastError());
    }
    out(QStringLiteral("%1  %2  %3 %4 %5 %6 %7  %8  %9")
            .arg(QStringLiteral("RUN"), 5)
            .arg(QStringLiteral("STARTED"), -19)
            .arg(QStringLiteral("ACCEPTED"), 8)
            .arg(QStringLiteral("REFUSED"), 7)
            .arg(QStringLiteral("UNKNOWN"), 7)
            .arg(QStringLiteral("PENDING"), 7)
            .arg(QStringLiteral("TOTAL"), 6)
            .arg(QStringLiteral("STATE"), -10)
            .arg(QStringLiteral("ACCOUNT / TEXT")));
    for (const SendJournal::Run &r : none ? QList<SendJournal::Run>() : journal.runs(p.isSet(unfinished))) {
        QString shortText = r.text.simplified();
        if (shortText.size() > 40) {
            shortText = shortText.left(37) + QStringLiteral("...");
        }
        const QString state = r.closed                         ? QStringLiteral("finished")
                              : SendJournal::ownerIsRunning(r) ? QStringLiteral("sending")
                                                               : QStringLiteral("unfinished");
        out(QStringLiteral("%1  %2  %3 %4 %5 %6 %7  %8  %9")
                .arg(r.id, 5)
                .arg(r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), -19)
                .arg(r.accepted, 8)
                .arg(r.refused, 7)
                .arg(r.unknown, 7)
                .arg(r.pending, 7)
                .arg(r.total, 6)
                .arg(state, -10)
                .arg(r.email + QStringLiteral(" / ") + shortText));
    }
    return kAllAccepted;
}

}  // namespace

Command journalCommand() {
    return {QStringLiteral("journal"),
            QStringLiteral("List the sends in the send journal."),
            {QStringLiteral("tarnwick-cli journal [--unfinished]"),
             QStringLiteral("Lists every send (run) with its start, account, counts of accepted, refused,\n"
                            "unknown (may have been delivered) and pending numbers, and whether it is\n"
                            "finished. Unfinished runs are offered again by the window's next start and by\n"
                            "tarnwick-cli send --resume."),
             {{QStringLiteral("--unfinished"), QStringLiteral("Only the runs with numbers still to send.")}}},
            runJournal};
}

}  // namespace tarnwick::cli
