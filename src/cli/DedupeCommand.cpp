// tarnwick-cli dedupe: the window's duplicate check on a list.
#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "core/NumberList.h"
#include "import/DuplicateCheck.h"

namespace tarnwick::cli {

namespace {

int runDedupe(const QStringList &args) {
    CommandLine cl;
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("dedupe")));
        return kAllAccepted;
    }
    if (p.positionalArguments().size() > 1) {
        return fail(kUsageError, QStringLiteral("dedupe takes one list file, or - for standard input"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("list");
    if (fmt != QLatin1String("list") && fmt != QLatin1String("csv")) {
        return fail(kUsageError, QStringLiteral("--format is list or csv"));
    }
    const QString path = p.positionalArguments().value(0, QStringLiteral("-"));
    const std::optional<QString> raw = readFile(path);
    if (!raw) {
        return fail(kUsageError, QStringLiteral("cannot read the list from ") + path);
    }
    const DuplicateSplit split = splitDuplicates(listOf(*raw));
    const QStringList kept = split.kept.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fmt == QLatin1String("csv")) {
        out(kept.join(QLatin1Char(',')));
    } else {
        for (const QString &n : kept) {
            out(n);
        }
    }
    if (split.duplicates.isEmpty()) {
        err(QStringLiteral("No duplicate phones found"));
    } else {
        err(QStringLiteral("%1 duplicate phones removed: %2")
                .arg(NumberList::CountNumbers(split.duplicates))
                .arg(split.duplicates));
    }
    return kAllAccepted;
}

}  // namespace

Command dedupeCommand() {
    return {QStringLiteral("dedupe"),
            QStringLiteral("Remove repeated numbers from a list."),
            {QStringLiteral("tarnwick-cli dedupe [FILE | -] [--format list|csv]"),
             QStringLiteral("Runs the window's duplicate check on the list in FILE (or standard input) and\n"
                            "prints the numbers that are kept, one a line (list) or separated by commas\n"
                            "(csv). The removed numbers are named on standard error."),
             {{QStringLiteral("--format F"), QStringLiteral("list (the default) or csv.")}}},
            runDedupe};
}

}  // namespace tarnwick::cli
