// tarnwick-cli import: the numbers of a workbook column, read as the window's import does.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "import/PhoneImport.h"
#include "platform/WorkbookReaders.h"

namespace tarnwick::cli {

namespace {

int runImport(const QStringList &args) {
    CommandLine cl;
    const auto sheet = cl.add(QStringLiteral("sheet"), QStringLiteral("name"));
    const auto column = cl.add(QStringLiteral("column"), QStringLiteral("letters"));
    const auto rows = cl.add(QStringLiteral("rows"), QStringLiteral("first:last"));
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("import")));
        return kAllAccepted;
    }
    if (p.positionalArguments().size() != 1) {
        return fail(kUsageError, QStringLiteral("import takes one workbook file"));
    }
    if (!p.isSet(sheet) || !p.isSet(column) || !p.isSet(rows)) {
        return fail(kUsageError, QStringLiteral("import needs --sheet, --column and --rows"));
    }
    const QStringList range = p.value(rows).split(QLatin1Char(':'));
    if (range.size() != 2) {
        return fail(kUsageError, QStringLiteral("--rows takes FIRST:LAST, for example 2:5000"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("list");
    if (fmt != QLatin1String("list") && fmt != QLatin1String("csv") && fmt != QLatin1String("json")) {
        return fail(kUsageError, QStringLiteral("--format is list, csv or json"));
    }
    Session s(p.value(cl.folder));
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    const ImportFields fields{p.positionalArguments().first(), p.value(sheet), p.value(column), range.at(0),
                              range.at(1)};
    QString result;
    const ImportOutcome outcome = importNumbers(reader.get(), fields, result);
    if (outcome.result == ImportOutcome::Result::SelectFileFirst) {
        return fail(kUsageError, selectFileFirstBox().text);
    }
    if (outcome.result == ImportOutcome::Result::Failed) {
        return fail(kImportFailed,
                    importErrorBox().text + QStringLiteral(" (") + fields.file + QLatin1Char(')'));
    }
    const QStringList numbers = listOf(outcome.nonRepeat).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList repeats = listOf(outcome.repeat).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fmt == QLatin1String("json")) {
        QJsonObject o;
        o.insert(QStringLiteral("numbers"), QJsonArray::fromStringList(numbers));
        o.insert(QStringLiteral("repeats"), QJsonArray::fromStringList(repeats));
        o.insert(QStringLiteral("count"), outcome.count ? int(*outcome.count) : int(numbers.size()));
        o.insert(QStringLiteral("repeatCount"), int(outcome.duplicateCount));
        out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
    } else if (fmt == QLatin1String("csv")) {
        out(numbers.join(QLatin1Char(',')));
    } else {
        for (const QString &n : numbers) {
            out(n);
        }
    }
    return kAllAccepted;
}

}  // namespace

Command importCommand() {
    return {QStringLiteral("import"),
            QStringLiteral("Read the numbers of a workbook column."),
            {QStringLiteral("tarnwick-cli import FILE --sheet S --column B --rows FIRST:LAST\n"
                            "                    [--format list|csv|json]"),
             QStringLiteral("Reads the column as the window's import does (.xls, .xlsx, .ods or .csv, the\n"
                            "same reader and the same rules) and prints the new numbers: one a line\n"
                            "(list), on one line separated by commas (csv), or as a JSON object with the\n"
                            "new numbers, the repeats and both counts (json)."),
             {{QStringLiteral("--sheet S"), QStringLiteral("The worksheet's name.")},
              {QStringLiteral("--column B"), QStringLiteral("The column's letters.")},
              {QStringLiteral("--rows F:L"), QStringLiteral("The first and the last row.")},
              {QStringLiteral("--format F"), QStringLiteral("list (the default), csv or json.")}}},
            runImport};
}

}  // namespace tarnwick::cli
