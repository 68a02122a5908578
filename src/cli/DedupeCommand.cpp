// tarnwick-cli dedupe: the window's duplicate check on a list.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "import/DuplicateCheck.h"

namespace tarnwick::cli {

namespace {

// Works on text alone, with no session and no login. The input becomes one comma-separated list,
// is divided into kept and removed numbers by one of two rules, and only then printed, so all
// three formats show the same result.
int runDedupe(const QStringList &args) {
    CommandLine cl;
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    const auto containment = cl.add(QStringLiteral("containment"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("dedupe")));
        return kAllAccepted;
    }
    if (p.positionalArguments().size() > 1) {
        return fail(kUsageError, CliText::tr("dedupe takes one list file, or - for standard input"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("list");
    if (fmt != QLatin1String("list") && fmt != QLatin1String("csv") && fmt != QLatin1String("json")) {
        return fail(kUsageError, CliText::tr("--format is list, csv or json"));
    }
    // A missing argument is treated like an explicit "-", which means standard input.
    const QString path = p.positionalArguments().value(0, QStringLiteral("-"));
    const std::optional<QString> raw = readFile(path);
    // Only a failed read is an error; an input that was read but is empty goes on and gives two
    // empty lists.
    if (!raw) {
        return fail(kUsageError, CliText::tr("cannot read the list from ") + path);
    }
    QStringList kept;
    QStringList removed;
    if (p.isSet(containment)) {
        // This rule looks forward through the list and keeps the last occurrence, the opposite of
        // the branch below, so the two can keep numbers in a different order.
        const DuplicateSplit split = splitDuplicates(listOf(*raw));
        // Both halves come back as comma-separated text. Splitting an empty text would otherwise
        // give one empty number, which would be counted as a duplicate.
        kept = split.kept.split(QLatin1Char(','), Qt::SkipEmptyParts);
        removed = split.duplicates.split(QLatin1Char(','), Qt::SkipEmptyParts);
    } else {
        // An exact repeat of a number given before goes; the first stays in its place.
        QSet<QString> given;
        // Numbers are compared as text, in the form listOf() gives them. For 1,2,1,1 the kept list
        // is 1,2 and the removed list is 1,1: every further repeat is recorded, so the count is 2.
        for (const QString &number : listOf(*raw).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (given.contains(number)) {
                removed.append(number);
            } else {
                given.insert(number);
                kept.append(number);
            }
        }
    }
    if (fmt == QLatin1String("json")) {
        // The indented form ends with a line break of its own, which trimmed() takes off before
        // out() gets the text.
        out(QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("numbers"), QJsonArray::fromStringList(kept)},
                                          {QStringLiteral("duplicates"), QJsonArray::fromStringList(removed)},
                                          {QStringLiteral("duplicateCount"), int(removed.size())}})
                    .toJson(QJsonDocument::Indented))
                .trimmed());
    } else if (fmt == QLatin1String("csv")) {
        outJoined(kept, ',');
    } else if (!kept.isEmpty()) {
        // An empty result is left out entirely here, so the list format makes no output call for
        // it; csv has no such test.
        outJoined(kept, '\n');
    }
    // Goes through err() in every format, which keeps the report out of the numbers a script reads
    // from standard output.
    if (removed.isEmpty()) {
        err(CliText::tr("No duplicate phones found"));
    } else {
        err(CliText::tr("%n duplicate phone(s) removed: %1", nullptr, int(removed.size()))
                .arg(removed.join(QLatin1Char(','))));
    }
    // Finding duplicates does not change the exit status; a script that needs to know can read
    // duplicateCount from the JSON.
    return kAllAccepted;
}

}  // namespace

Command dedupeCommand() {
    return {QStringLiteral("dedupe"),
            CliText::tr("Remove repeated numbers from a list."),
            {QStringLiteral("tarnwick-cli dedupe [FILE | -] [--containment] [--format list|csv|json]"),
             CliText::tr("Removes the repeats from the list in FILE (or standard input; numbers\n"
                         "separated by commas, semicolons or line breaks): a number given before is\n"
                         "removed, the first stays in its place. Prints the numbers that are kept, one\n"
                         "a line (list), separated by commas (csv), or as a JSON object with the kept\n"
                         "numbers and the removed ones (json). The removed numbers are named on\n"
                         "standard error too."),
             {{QStringLiteral("--containment"),
               CliText::tr("The window's duplicate check instead: a number found anywhere in the\n"
                           "rest of the list after it is removed, so the last stays (7654321\n"
                           "before 17387654321 goes too).")},
              {QStringLiteral("--format F"), CliText::tr("list (the default), csv or json.")}}},
            runDedupe};
}

}  // namespace tarnwick::cli
