// tarnwick-cli optout: the do-not-send list, which every send leaves out.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/CountryOption.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "core/CountryList.h"
#include "core/DoNotSend.h"
#include "core/NumberList.h"
#include "core/SavedState.h"
#include "import/ColumnCells.h"
#include "import/PhoneImport.h"
#include "workbooks/WorkbookReaders.h"

namespace tarnwick::cli {

namespace {

// The list as read, or the exit status when it cannot be used.
std::optional<int> loadList(const QString &path, DoNotSend::List &list) {
    // The list is returned through the parameter and the optional carries only a failure. Callers
    // return *failed when it holds a value and go on otherwise.
    list = DoNotSend::load(path);
    // A missing file counts as an empty list, so the first "optout add" can start one. An
    // unreadable or overlong file stops the command instead, so that a change is not worked out
    // from a list that was not fully read.
    switch (list.status) {
        case DoNotSend::List::Status::Read:
        case DoNotSend::List::Status::Missing:
            break;
        case DoNotSend::List::Status::Unreadable:
            return fail(kUsageError, CliText::tr("the do-not-send list could not be read (") + list.error +
                                         QStringLiteral("): ") + path);
        case DoNotSend::List::Status::TooLong:
            return fail(kUsageError, CliText::tr("the do-not-send list holds more than %1 numbers: %2")
                                         .arg(DoNotSend::kMaxNumbers)
                                         .arg(path));
    }
    // Lines that hold no number give only a warning, and the numbers that were read remain usable.
    if (list.ignoredLines > 0) {
        warn(CliText::tr("%n line(s) of the do-not-send list hold no phone number and are ignored: %1",
                         nullptr, int(list.ignoredLines))
                 .arg(path));
    }
    return std::nullopt;
}

// The calling code numbers without "+" or "00" get: --country, --code, or the
// country of the last send. Empty when there is none.
std::optional<int> codeOf(const QCommandLineParser &p, const QCommandLineOption &country,
                          const QCommandLineOption &code, Session &s, QString &result) {
    // The optional carries a failure, as in loadList(), and the code itself goes into result. An
    // unknown country or code is a failure, but having no country at all is not.
    if (p.isSet(country) && p.isSet(code)) {
        return fail(kUsageError, CliText::tr("give the country with --country or --code, not both"));
    }
    std::optional<Country> chosen;
    if (p.isSet(country)) {
        chosen = countryFromName(p.value(country));
        if (!chosen) {
            return fail(kUsageError, CliText::tr("unknown country: ") + p.value(country));
        }
    } else if (p.isSet(code)) {
        chosen = countryFromCallingCode(p.value(code));
        if (!chosen) {
            return fail(kUsageError, CliText::tr("unknown calling code: ") + p.value(code));
        }
    } else {
        // The saved state is loaded only when neither option is given, so an explicit country does
        // not depend on what was stored.
        SavedState::load(s.ctx.folder.file(SavedState::kFileName), s.state);
        const int saved = s.state.SavedCountryIndex;
        // Index 0 is treated as no country chosen. The upper bound protects at(), which must not
        // be called past the end, should the stored index not fit the list: with 200 entries, 1 to
        // 199 are accepted.
        if (saved > 0 && saved < CountryList::entries().size()) {
            chosen = Country{CountryList::entries().at(saved), saved};
        }
    }
    // An empty code is a valid result: numbers written with "+" or "00" need none, and the callers
    // add a hint to their messages when national numbers fail for lack of it.
    result = chosen ? NumberList::countryCodeOf(chosen->text) : QString();
    return std::nullopt;
}

// Adds or removes the items; nothing changes when one of them is no number.
int change(const QString &path, const QStringList &items, const QString &code, bool adding) {
    // Works on a list in memory and writes the file only after both checks have passed, which is
    // what makes the messages "nothing changed" true. Both optout add and optout import end here
    // with adding set, and remove without it.
    DoNotSend::List list;
    if (const std::optional<int> failed = loadList(path, list)) {
        return *failed;
    }
    QStringList numbers = list.numbers;
    // Both calls edit numbers in place and report in the same structure. For a removal, added
    // therefore holds the numbers taken off and already those that were not on the list.
    const DoNotSend::Change done =
        adding ? DoNotSend::add(numbers, items, code) : DoNotSend::remove(numbers, items, code);
    // One bad item stops the whole change, and all of them are named at once. The hint about
    // --country or --code is given only when no calling code was known, since otherwise it would
    // not help.
    if (!done.invalid.isEmpty()) {
        return fail(kUsageError,
                    CliText::tr("nothing changed: not a phone number%1: %2")
                        .arg(code.isEmpty() ? CliText::tr(" (a national number needs --country or --code)")
                                            : QString())
                        .arg(done.invalid.join(QStringLiteral(", "))));
    }
    if (done.overLimit > 0) {
        return fail(kUsageError, CliText::tr("nothing changed: the do-not-send list holds at most %1 numbers")
                                     .arg(DoNotSend::kMaxNumbers));
    }
    // When the list stays the same, for example because the number was on it already, the file is
    // not written at all, and a missing file is not created.
    if (!done.added.isEmpty()) {
        const TextFile::Result saved = DoNotSend::save(path, numbers);
        if (!saved) {
            return fail(kNotSaved, TextFile::failureText(path, saved));
        }
    }
    if (adding) {
        // The sentence is put together from three translated pieces because each tr() call takes a
        // single %n, and there are two counts that need their own plural. The last figure is the
        // size after the change.
        out(CliText::tr("Added %n number(s) to the do-not-send list", nullptr, int(done.added.size())) +
            CliText::tr("; %n were on it already", nullptr, int(done.already.size())) +
            CliText::tr("; it holds %1").arg(numbers.size()));
    } else {
        out(CliText::tr("Removed %n number(s) from the do-not-send list", nullptr, int(done.added.size())) +
            CliText::tr("; %n were not on it", nullptr, int(done.already.size())) +
            CliText::tr("; it holds %1").arg(numbers.size()));
    }
    return kAllAccepted;
}

// The first word chooses the action and the remaining ones are its numbers or its file. list is
// dealt with first and returns by itself; add, remove and import then share the calling code and
// end in change(). Options that belong to one action are refused with the others, so that none is
// silently ignored.
int runOptout(const QStringList &args) {
    CommandLine cl;
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    const auto country = cl.add(QStringLiteral("country"), QStringLiteral("country"));
    const auto code = cl.add(QStringLiteral("code"), QStringLiteral("code"));
    const auto sheet = cl.add(QStringLiteral("sheet"), QStringLiteral("name"));
    const auto column = cl.add(QStringLiteral("column"), QStringLiteral("letters"));
    const auto rows = cl.add(QStringLiteral("rows"), QStringLiteral("first:last"));
    QCommandLineParser &p = cl.parser;
    if (!p.parse(args)) {
        return fail(kUsageError, p.errorText());
    }
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("optout")));
        return kAllAccepted;
    }
    QStringList positional = p.positionalArguments();
    if (positional.isEmpty()) {
        return fail(kUsageError, CliText::tr("optout takes add, remove, list or import"));
    }
    // takeFirst() removes the action, so from here on positional holds only what the action works
    // on. The test above ensures that there is a first word.
    const QString action = positional.takeFirst();
    Session s(p.value(cl.folder));
    const QString path = s.ctx.folder.file(DoNotSend::kFileName);
    const bool importing = action == QLatin1String("import");
    // These tests come before the action is known to be valid, so a mistyped action with --rows
    // gets this message and not the one at the end.
    if ((p.isSet(sheet) || p.isSet(column) || p.isSet(rows)) && !importing) {
        return fail(kUsageError, CliText::tr("--sheet, --column and --rows go with optout import"));
    }
    if (p.isSet(format) && action != QLatin1String("list")) {
        return fail(kUsageError, CliText::tr("--format goes with optout list"));
    }

    // Handled before codeOf() because printing the stored numbers needs no calling code, and so
    // the saved state is not loaded for it.
    if (action == QLatin1String("list")) {
        const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("text");
        if (fmt != QLatin1String("text") && fmt != QLatin1String("json")) {
            return fail(kUsageError, CliText::tr("--format is text or json"));
        }
        if (!positional.isEmpty() || p.isSet(country) || p.isSet(code)) {
            return fail(kUsageError, CliText::tr("optout list takes no numbers and no country"));
        }
        DoNotSend::List list;
        if (const std::optional<int> failed = loadList(path, list)) {
            return *failed;
        }
        // The JSON also gives the path and the number of ignored lines. The text form prints bare
        // numbers, and an empty list prints none.
        if (fmt == QLatin1String("json")) {
            out(QString::fromUtf8(
                    QJsonDocument(
                        QJsonObject{{QStringLiteral("file"), path},
                                    {QStringLiteral("count"), int(list.numbers.size())},
                                    {QStringLiteral("numbers"), QJsonArray::fromStringList(list.numbers)},
                                    {QStringLiteral("ignoredLines"), list.ignoredLines}})
                        .toJson(QJsonDocument::Indented))
                    .trimmed());
        } else {
            for (const QString &number : list.numbers) {
                out(number);
            }
        }
        return kAllAccepted;
    }

    QString callingCode;
    // An empty callingCode is not an error here. It matters only once a national number turns up.
    if (const std::optional<int> failed = codeOf(p, country, code, s, callingCode)) {
        return *failed;
    }
    if (action == QLatin1String("add") || action == QLatin1String("remove")) {
        QStringList items;
        // One argument can hold several numbers, as in "0712345678,0712345679", so each is split
        // and all end up in one list. That makes the rule of all or nothing in change() cover the
        // whole command line.
        for (const QString &argument : positional) {
            items.append(DoNotSend::itemsOf(argument));
        }
        // Tested after the splitting, so it covers both no arguments and arguments that yield no
        // items.
        if (items.isEmpty()) {
            return fail(kUsageError, CliText::tr("optout %1 takes one or more numbers").arg(action));
        }
        return change(path, items, callingCode, action == QLatin1String("add"));
    }
    if (importing) {
        if (positional.size() != 1) {
            return fail(kUsageError, CliText::tr("optout import takes one workbook file"));
        }
        // All three are required here, whereas tarnwick-cli import can do without --sheet and
        // --rows.
        if (!p.isSet(sheet) || !p.isSet(column) || !p.isSet(rows)) {
            return fail(kUsageError, CliText::tr("optout import needs --sheet, --column and --rows"));
        }
        // Only the number of parts is checked here. The two halves are handed on as text in
        // fields, and readColumnCells() deals with what they say.
        const QStringList range = p.value(rows).split(QLatin1Char(':'));
        if (range.size() != 2) {
            return fail(kUsageError, CliText::tr("--rows takes FIRST:LAST, for example 2:5000"));
        }
        const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
        // The values are matched to the members by position: the file, the sheet, the column, then
        // the first and the last row.
        const ImportFields fields{positional.first(), p.value(sheet), p.value(column), range.at(0),
                                  range.at(1)};
        const ColumnCells read = readColumnCells(reader.get(), fields);
        if (!read.ok) {
            return fail(kImportFailed, importErrorBox().text + QStringLiteral(" (") + fields.file +
                                           CliText::tr(")\nReason: ") + read.cause);
        }
        // A cell counts as a number when international() can write it out with the calling code in
        // use. "0712 345 678" passes with 254, as 254712345678, but is left out when no code is
        // known.
        const ColumnSplit split = splitColumn(read, [&](const QString &text) {
            return !DoNotSend::international(text, callingCode).isEmpty();
        });
        // Cells that are no numbers, such as a heading, are only warned about here, unlike the
        // arguments of add, where one of them stops everything. They are sorted out before
        // change() sees the items.
        if (const QString skipped = split.skippedText(); !skipped.isEmpty()) {
            warn(skipped + (callingCode.isEmpty()
                                ? CliText::tr(" (national numbers need --country or --code)")
                                : QString()));
        }
        const QStringList &items = split.numbers;
        // Stops before change(), which would otherwise report that 0 numbers were added, and ends
        // with a failing status so that a script notices a wrong column.
        if (items.isEmpty()) {
            return fail(kImportFailed, CliText::tr("the column holds no phone numbers"));
        }
        // The same calling code is passed on as was used to sort the cells, so the items are
        // judged by the same reading both times.
        return change(path, items, callingCode, true);
    }
    // Reached only when the action is none of the four. The word is repeated in the message so
    // that a typing mistake can be seen.
    return fail(kUsageError, CliText::tr("unknown optout action: ") + action +
                                 CliText::tr(" (add, remove, list or import)"));
}

}  // namespace

// Describes the four actions under one name, because runOptout() tells them apart itself. The
// prefixes "import:" and "list:" in the option texts mirror the checks at the start of
// runOptout(), so an option opened to another action needs both changed.
Command optoutCommand() {
    return {
        QStringLiteral("optout"),
        CliText::tr("Keep the do-not-send list."),
        {QStringLiteral("tarnwick-cli optout list [--format text|json]\n"
                        "tarnwick-cli optout add NUMBER... [--country C | --code N]\n"
                        "tarnwick-cli optout remove NUMBER... [--country C | --code N]\n"
                        "tarnwick-cli optout import FILE --sheet S --column C --rows FIRST:LAST\n"
                        "                    [--country C | --code N]"),
         CliText::tr("The do-not-send list holds the numbers that must never get a text. Every\n"
                     "send, of the window and of tarnwick-cli send (--resume too), leaves them out\n"
                     "and says how many it left out. The list is the file doNotSend.txt in the\n"
                     "program folder, one number a line in international digits (254712345678).\n"
                     "\n"
                     "Numbers compare as a send writes them: \"+254712345678\", \"00254712345678\",\n"
                     "\"254712345678\" and, for Kenya, \"0712 345 678\" are one number. A number\n"
                     "without \"+\" or \"00\" gets the calling code of --country or --code, or of\n"
                     "the country of the last send.\n"
                     "\n"
                     "add and remove take numbers as arguments, several in one argument when\n"
                     "separated by commas or semicolons; when one of them is not a phone number,\n"
                     "nothing changes. import adds the numbers of a workbook column, every row\n"
                     "from FIRST to LAST alike (a heading row is named as left out, as is any cell\n"
                     "that is no phone number)."),
         {{QStringLiteral("--country C"),
           CliText::tr("The country whose code national numbers get (as for\nsend).")},
          {QStringLiteral("--code N"), CliText::tr("The calling code national numbers get (\"254\").")},
          {QStringLiteral("--sheet S"), CliText::tr("import: the worksheet's name.")},
          {QStringLiteral("--column C"), CliText::tr("import: the column's letters.")},
          {QStringLiteral("--rows FIRST:LAST"), CliText::tr("import: the rows to read.")},
          {QStringLiteral("--format F"),
           CliText::tr("list: text (the default, one number a line) or json:\nan object with \"numbers\" and "
                       "\"count\".")}}},
        runOptout};
}

}  // namespace tarnwick::cli
