// tarnwick-cli import: the numbers of a workbook column, read as the window's import does.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "import/PhoneImport.h"
#include "workbooks/WorkbookReaders.h"

namespace tarnwick::cli {

namespace {

// A row number from 1 to the most rows a sheet holds; nullopt for anything else.
std::optional<int> rowNumber(const QString &text) {
    // toInt() reports an empty text, letters, a fraction or an overflowing number through ok, and
    // the value is then not used. "0" and "-3" do convert and are refused by the range test
    // instead, so a caller gets either a usable row or nullopt.
    bool ok = false;
    const int row = text.trimmed().toInt(&ok);
    return ok && row >= 1 && row <= kMostSheetRows ? std::optional<int>(row) : std::nullopt;
}

// What the text formats leave out, told on stderr as JSON tells it: the rows left
// out as not numbers and the repeats removed, the first few of each.
void tellLeftOut(const ColumnNumbers &result) {
    // skippedCount is the full tally while firstSkipped holds only the first few rows, so the
    // count in the message comes from the one and the examples from the other.
    if (result.skippedCount > 0) {
        QStringList rows;
        for (const SkippedRow &skipped : result.firstSkipped) {
            // The cell's text is put in last, after the row number, so a place marker such as %1
            // inside a cell is printed as it stands and is not filled in.
            rows.append(CliText::tr("row %1 \"%2\"").arg(skipped.row).arg(skipped.text));
        }
        // The dots show that the list is cut: with 12 rows left out and 5 of them kept, the
        // message counts 12, names 5 and ends in "...".
        if (result.skippedCount > rows.size()) {
            rows.append(QStringLiteral("..."));
        }
        // The rows are appended with + and not with arg(), so percent signs in the cells cannot
        // disturb the translated text. The count goes to tr() as %n, which lets a translation
        // choose its plural form.
        err(CliText::tr("%n row(s) left out, not numbers: ", nullptr, int(result.skippedCount)) +
            rows.join(QStringLiteral(", ")));
    }
    if (!result.repeats.isEmpty()) {
        // The repeats arrive as a complete list, unlike the skipped rows, so the cut to
        // kSkippedRowsShown is made here. mid() copes with a shorter list and then returns all of
        // it, and no dots are added.
        QStringList shown = result.repeats.mid(0, kSkippedRowsShown);
        if (result.repeats.size() > shown.size()) {
            shown.append(QStringLiteral("..."));
        }
        err(CliText::tr("%n repeat(s) removed: ", nullptr, int(result.repeats.size())) +
            shown.join(QStringLiteral(", ")));
    }
}

// Turns the options into a ColumnRequest, finds the sheet's name if none was given, has
// readColumnNumbers() read the column and prints the result in the chosen format. The return value
// is the exit status: kUsageError for bad arguments, kImportFailed when the column could not be
// read. A column that was read but held no numbers still ends with kAllAccepted.
int runImport(const QStringList &args) {
    // The options have to be added before parse() runs, since the parser reports an option it was
    // not told of as an error.
    CommandLine cl;
    const auto sheet = cl.add(QStringLiteral("sheet"), QStringLiteral("name"));
    const auto column = cl.add(QStringLiteral("column"), QStringLiteral("letters"));
    const auto rows = cl.add(QStringLiteral("rows"), QStringLiteral("first:last"));
    const auto heading = cl.add(QStringLiteral("heading"));
    const auto containment = cl.add(QStringLiteral("containment"));
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    // Help is answered before the checks for a file and --column, so "import --help" works with
    // nothing else given.
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("import")));
        return kAllAccepted;
    }
    if (p.positionalArguments().size() != 1) {
        return fail(kUsageError, CliText::tr("import takes one workbook file"));
    }
    if (!p.isSet(column)) {
        return fail(kUsageError, CliText::tr("import needs --column"));
    }
    ColumnRequest request;
    request.file = p.positionalArguments().first();
    request.sheet = p.value(sheet);
    request.column = p.value(column);
    request.heading = p.isSet(heading);
    request.containment = p.isSet(containment);
    // Without --rows the request keeps the row values that ColumnRequest starts with.
    if (p.isSet(rows)) {
        // "2:5000" splits into "2" and "5000", "2:" into "2" and an empty text, and "2" into one
        // part only. The part count is therefore tested before range.at(1) is touched, while
        // value(0) would return an empty text if there were no part.
        const QStringList range = p.value(rows).split(QLatin1Char(':'));
        const std::optional<int> first = rowNumber(range.value(0));
        const std::optional<int> last =
            range.size() == 2 && !range.at(1).trimmed().isEmpty() ? rowNumber(range.at(1)) : std::nullopt;
        // An empty part after the colon is a request to read on, but "2:abc" is a mistake. Both
        // leave last empty, so this flag is what tells them apart in the next test.
        const bool toTheEnd = range.size() == 2 && range.at(1).trimmed().isEmpty();
        if (range.size() != 2 || !first || (!last && !toTheEnd)) {
            return fail(kUsageError,
                        CliText::tr("--rows takes FIRST:LAST or FIRST: (on to the column's end), "
                                    "rows from 1 to %1, for example 2:5000")
                            .arg(kMostSheetRows));
        }
        // Equal rows are allowed: 5:5 reads the single row 5.
        if (last && *last < *first) {
            return fail(kUsageError, CliText::tr("--rows: the last row comes before the first"));
        }
        request.firstRow = *first;
        // last is empty for the form "2:", and that empty value is what carries "to the column's
        // end" into the request.
        request.lastRow = last;
    }
    // The format is checked before the workbook is opened, so a mistyped format ends the command
    // without waiting for the file to be read.
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("list");
    if (fmt != QLatin1String("list") && fmt != QLatin1String("csv") && fmt != QLatin1String("json")) {
        return fail(kUsageError, CliText::tr("--format is list, csv or json"));
    }
    // An argument of "" passes the count of one file above, so the empty name is caught here, with
    // the text the window's message box uses.
    if (request.file.isEmpty()) {
        return fail(kUsageError, selectFileFirstBox().text);
    }
    Session s(p.value(cl.folder));
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    if (!p.isSet(sheet)) {
        // A CSV file, or a workbook of one sheet, names its sheet itself; a workbook
        // that cannot be opened is the import error below, with its reason.
        const std::unique_ptr<Workbook> book = reader->open(request.file);
        // A null book gives no names and takes none of the branches below. Control then reaches
        // readColumnNumbers(), whose failure carries the cause to print.
        const QStringList names = book ? book->sheetNames() : QStringList();
        if (names.size() == 1) {
            request.sheet = names.first();
        } else if (names.size() > 1) {
            // At most ten names are listed, with ", ..." after them if there are more, so a
            // workbook of many sheets does not flood the terminal. The total is given separately.
            return fail(kUsageError, CliText::tr("the workbook has %1 sheets (%2): name one with --sheet")
                                         .arg(names.size())
                                         .arg(names.mid(0, 10).join(QStringLiteral(", ")) +
                                              (names.size() > 10 ? QStringLiteral(", ...") : QString())));
        } else if (book) {
            return fail(kUsageError, CliText::tr("import needs --sheet for this workbook"));
        }
    }
    const ColumnNumbers result = readColumnNumbers(reader.get(), request);
    // done, not an empty list of numbers, decides whether the import failed.
    if (!result.done) {
        return fail(kImportFailed,
                    importErrorBox().text + QStringLiteral(" (") + request.file + QLatin1Char(')') +
                        (result.cause.isEmpty() ? QString() : CliText::tr("\nReason: ") + result.cause));
    }
    // In JSON the skipped rows and the repeats are part of the object, so nothing is told on
    // stderr, and the repeats are given in full, where the text formats cut them short.
    if (fmt == QLatin1String("json")) {
        QJsonObject o;
        o.insert(QStringLiteral("numbers"), QJsonArray::fromStringList(result.numbers));
        o.insert(QStringLiteral("repeats"), QJsonArray::fromStringList(result.repeats));
        o.insert(QStringLiteral("count"), int(result.numbers.size()));
        o.insert(QStringLiteral("repeatCount"), int(result.repeats.size()));
        // The key appears only when --heading was given, so a reader of the JSON can tell an empty
        // heading from none asked for.
        if (request.heading) {
            o.insert(QStringLiteral("heading"), result.heading);
        }
        // firstRow is the row asked for, but lastRow is the row the reading reached, because the
        // request may have left the end open.
        o.insert(QStringLiteral("firstRow"), request.firstRow);
        o.insert(QStringLiteral("lastRow"), result.lastRowRead);
        // The rows left out as not numbers: how many, and the first few with their texts.
        QJsonArray skipped;
        for (const SkippedRow &row : result.firstSkipped) {
            QJsonObject r;
            r.insert(QStringLiteral("row"), row.row);
            r.insert(QStringLiteral("text"), row.text);
            r.insert(QStringLiteral("reason"), QStringLiteral("not a number"));
            skipped.append(r);
        }
        o.insert(QStringLiteral("skipped"), skipped);
        // This can be larger than the length of "skipped", which holds only the first rows.
        o.insert(QStringLiteral("skippedCount"), result.skippedCount);
        // toJson() ends its text with a newline, which trimmed() takes off.
        out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
    } else if (fmt == QLatin1String("csv")) {
        // The numbers go out alone and the remarks go to stderr, so the output can be piped into
        // another program.
        outJoined(result.numbers, ',');
        tellLeftOut(result);
    } else {
        // With no numbers nothing is written for the list, not even an empty line, while the rows
        // left out are still told and explain why.
        if (!result.numbers.isEmpty()) {
            outJoined(result.numbers, '\n');
        }
        tellLeftOut(result);
    }
    return kAllAccepted;
}

}  // namespace

// Ties the name, the one-line summary, the help page and runImport() together. The options
// described here are a separate list from those runImport() adds to its parser, so a change to one
// needs the same change in the other. The name must stay equal to the one runImport() passes to
// helpText().
Command importCommand() {
    return {QStringLiteral("import"),
            CliText::tr("Read the numbers of a workbook column."),
            {QStringLiteral("tarnwick-cli import FILE [--sheet S] --column B [--rows FIRST:LAST]\n"
                            "                    [--heading] [--containment] [--format list|csv|json]"),
             CliText::tr("Reads the column of a workbook (.xls, .xlsx, .ods or .csv, the window's\n"
                         "reader) and prints the numbers in it, each once, in row order: one a line\n"
                         "(list), on one line separated by commas (csv), or as a JSON object with the\n"
                         "numbers, the repeats, both counts (count is the number of numbers printed),\n"
                         "the rows read and the rows left out as not numbers (the first five, with\n"
                         "their texts, and how many) (json). Every row of the range is data; a number\n"
                         "is a repeat when the same number came before. Without --rows the whole\n"
                         "column is read. list and csv tell on stderr the rows left out as not\n"
                         "numbers and the repeats removed (the first five of each, and how many).\n"
                         "When the import fails, the reason is printed on a line of its own."),
             {{QStringLiteral("--sheet S"),
               CliText::tr("The worksheet's name; not needed for a .csv file or a workbook of one\n"
                           "sheet.")},
              {QStringLiteral("--column B"), CliText::tr("The column's letters.")},
              {QStringLiteral("--rows F:L"),
               CliText::tr("The first and the last row; F: reads on to the column's last cell.")},
              {QStringLiteral("--heading"), CliText::tr("The first row is a heading, not a number.")},
              {QStringLiteral("--containment"),
               CliText::tr("A number found anywhere in the numbers before it is a repeat, as the\n"
                           "window's import finds repeats (7654321 after 17387654321).")},
              {QStringLiteral("--format F"), CliText::tr("list (the default), csv or json.")}}},
            runImport};
}

}  // namespace tarnwick::cli
