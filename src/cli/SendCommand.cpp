// tarnwick-cli send: one text to a list of numbers, on the window's send engine.
// In four steps: prepare (the options become a send request), confirm (the
// engine's questions answered by their kind), run (the engine sends; Ctrl+C stops
// it), report (the result becomes the output and the exit status).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <limits>
#include <memory>

#include "cli/Command.h"
#include "cli/CountryOption.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "cli/TerminalSend.h"
#include "core/Blanks.h"
#include "core/CountryList.h"
#include "core/DoNotSend.h"
#include "core/MergeTemplate.h"
#include "core/NumberList.h"
#include "core/PhoneCheck.h"
#include "core/SavedState.h"
#include "import/MergeRows.h"
#include "sending/BulkSend.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"
#include "sending/SentLogRecovery.h"
#include "sending/TextGroups.h"
#include "service/Account.h"
#include "workbooks/WorkbookReaders.h"

namespace tarnwick::cli {

namespace {

// The options of a send, parsed.
struct SendOptions {
    // Plain strings as given on the command line. Countries, run numbers and row ranges are still
    // text here; parse checks which options go together, and prepare and prepareMerge turn the
    // values into something usable and refuse those that don't convert.
    QString folder;
    QString to, toFile, text, textFile, country, code;
    // Kept apart from the strings because an option given with an empty value differs from one not
    // given. With --text "" hasText is true and text is empty: parse accepts it as the one source
    // of the text, and the empty text is refused at the end of prepare.
    bool hasTo = false, hasToFile = false, hasText = false, hasTextFile = false;
    bool unicode = false, yes = false, allowRepeat = false, dryRun = false, resume = false;
    bool json = false;           // --format json
    bool resendUnknown = false;  // --resume takes the numbers that may have been delivered too
    // Filled from the first positional argument, not from a value of the option itself.
    QString resumeRun;           // the run number given to --resume; empty: the newest
    // A personalised send: the rows of a worksheet, the text a template over them.
    QString merge, sheet, numberColumn, rows;
    bool keepEmpty = false;  // rows with an empty placeholder value go out with it empty
};

// What prepare makes of the options: the request, and the journal run it resumes.
struct Prepared {
    SendRequest request;
    // An empty text means no country is chosen yet. The options come first, then the journal run
    // for --resume; what is still empty is settled in dryRun from the saved state or in
    // prepareAccount from the account.
    Country country;
    // Set once a run has been taken back from the journal. While it is empty after the search in
    // prepare, no run was found and the command ends with an error.
    std::optional<qint64> resumedRun;
};

// True when "-" uses up standard input for the numbers or the text. The same stream can't then
// answer a confirmation, so parse asks for --yes in that case and runSendCommand tells the front
// that it has no terminal to ask on.
bool readsStdin(const SendOptions &o) {
    return o.toFile == QLatin1String("-") || o.textFile == QLatin1String("-");
}

// Ctrl+C during a send, delivered to the event loop through a pipe.
int gSignalPipe[2] = {-1, -1};
void onSignal(int) {
    // A handler may interrupt the program at any point, so it does no more than write one byte, a
    // call POSIX allows there. The byte's value has no meaning; runSend counts the bytes. A failed
    // write is ignored, as the handler has nobody to report it to.
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &c, 1);
}

// ---- prepare ----

// Parses the options; an exit status when the command ends here (help, usage errors).
std::optional<int> parse(const QStringList &args, SendOptions &o) {
    // Options must be added before p.parse runs, because QCommandLineParser reports an option it
    // doesn't know as an error. A second argument to add names the value the option takes; those
    // without one are plain switches.
    CommandLine cl;
    const auto to = cl.add(QStringLiteral("to"), QStringLiteral("list"));
    const auto toFile = cl.add(QStringLiteral("to-file"), QStringLiteral("file"));
    const auto text = cl.add(QStringLiteral("text"), QStringLiteral("text"));
    const auto textFile = cl.add(QStringLiteral("text-file"), QStringLiteral("file"));
    const auto country = cl.add(QStringLiteral("country"), QStringLiteral("country"));
    const auto code = cl.add(QStringLiteral("code"), QStringLiteral("code"));
    const auto unicode = cl.add(QStringLiteral("unicode"));
    const auto yes = cl.add(QStringLiteral("yes"));
    const auto allowRepeat = cl.add(QStringLiteral("allow-repeat"));
    const auto dryRun = cl.add(QStringLiteral("dry-run"));
    // Added as a switch without a value, so that --resume can stand alone. The run number in
    // "--resume 12" therefore arrives as a positional argument and is picked up further down.
    const auto resume = cl.add(QStringLiteral("resume"));
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    const auto resendUnknown = cl.add(QStringLiteral("resend-unknown"));
    const auto merge = cl.add(QStringLiteral("merge"), QStringLiteral("file"));
    const auto sheet = cl.add(QStringLiteral("sheet"), QStringLiteral("sheet"));
    const auto numberColumn = cl.add(QStringLiteral("number-column"), QStringLiteral("column"));
    const auto rows = cl.add(QStringLiteral("rows"), QStringLiteral("first:last"));
    const auto keepEmpty = cl.add(QStringLiteral("keep-empty"));
    QCommandLineParser &p = cl.parser;
    if (!p.parse(args)) {
        return fail(kUsageError, p.errorText());
    }
    // Help is answered before the rules on combinations, so --help works beside options that would
    // otherwise be refused. It ends the command with the success status.
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("send")));
        return kAllAccepted;
    }
    o.folder = p.value(cl.folder);
    o.hasTo = p.isSet(to);
    o.hasToFile = p.isSet(toFile);
    o.hasText = p.isSet(text);
    o.hasTextFile = p.isSet(textFile);
    o.to = p.value(to);
    o.toFile = p.value(toFile);
    o.text = p.value(text);
    o.textFile = p.value(textFile);
    o.country = p.value(country);
    o.code = p.value(code);
    o.unicode = p.isSet(unicode);
    o.yes = p.isSet(yes);
    o.allowRepeat = p.isSet(allowRepeat);
    o.dryRun = p.isSet(dryRun);
    o.resume = p.isSet(resume);
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("text");
    if (fmt != QLatin1String("text") && fmt != QLatin1String("json")) {
        return fail(kUsageError, QStringLiteral("--format is text or json"));
    }
    o.json = fmt == QLatin1String("json");
    o.resendUnknown = p.isSet(resendUnknown);
    o.merge = p.value(merge);
    o.sheet = p.value(sheet);
    o.numberColumn = p.value(numberColumn);
    o.rows = p.value(rows);
    o.keepEmpty = p.isSet(keepEmpty);
    // The test is on the value of --merge. An empty value counts as no merge here, so the
    // worksheet options are refused with it just as if --merge were absent.
    if (o.merge.isEmpty() && (p.isSet(sheet) || p.isSet(numberColumn) || p.isSet(rows) || o.keepEmpty)) {
        return fail(kUsageError,
                    QStringLiteral("--sheet, --number-column, --rows and --keep-empty go with --merge"));
    }
    if (!o.merge.isEmpty()) {
        if (o.resume || o.hasTo || o.hasToFile) {
            return fail(kUsageError, QStringLiteral("--merge takes the numbers from the worksheet: no --to, "
                                                    "--to-file or --resume with it"));
        }
        if (o.sheet.isEmpty() || o.numberColumn.isEmpty()) {
            return fail(kUsageError, QStringLiteral("--merge needs --sheet and --number-column"));
        }
        // This checks the form alone: "2:5000" splits into two parts and passes, "2" gives one and
        // "2:3:4" gives three, and both are refused. The parts are handed on as text to the
        // import.
        if (!o.rows.isEmpty() && o.rows.split(QLatin1Char(':')).size() != 2) {
            return fail(kUsageError, QStringLiteral("--rows takes FIRST:LAST, for example 2:5000"));
        }
        // Must come after the test above that refuses --to with --merge, or each merge would be
        // refused. With it set, the count of number sources below is 1 and the general rule holds
        // without a special case.
        o.hasTo = true;  // the worksheet gives the numbers
    }
    if (o.resendUnknown && !o.resume) {
        return fail(kUsageError, QStringLiteral("--resend-unknown goes with --resume"));
    }

    const QStringList positional = p.positionalArguments();
    // One positional argument is allowed with --resume, the run number, and none otherwise. A
    // stray word, such as part of an unquoted text, ends the command before anything is sent.
    if (positional.size() > (o.resume ? 1 : 0)) {
        return fail(kUsageError, CliText::tr("unexpected argument: ") + positional.last());
    }
    // value(0) gives an empty string when the list is empty, which stands for a --resume without a
    // run number.
    o.resumeRun = positional.value(0);
    // A resumed run brings its own numbers, text and Unicode setting. The country options are
    // missing from this test on purpose of use: prepare lets them take the place of the run's
    // country.
    if (o.resume && (o.hasTo || o.hasToFile || o.hasText || o.hasTextFile || o.unicode)) {
        return fail(kUsageError, QStringLiteral("--resume takes the numbers and the text from the journal"));
    }
    // Adding the two flags refuses both none (0) and both (2) in one test. The same is done for
    // the text below; --resume is exempt from each as the journal supplies them.
    if (!o.resume && int(o.hasTo) + int(o.hasToFile) != 1) {
        return fail(kUsageError, CliText::tr("give the numbers with one of --to and --to-file"));
    }
    if (!o.resume && int(o.hasText) + int(o.hasTextFile) != 1) {
        return fail(kUsageError, CliText::tr("give the text with one of --text and --text-file"));
    }
    if (p.isSet(country) && p.isSet(code)) {
        return fail(kUsageError, CliText::tr("give the country with --country or --code, not both"));
    }
    if (o.toFile == QLatin1String("-") && o.textFile == QLatin1String("-")) {
        return fail(kUsageError, CliText::tr("standard input can give the numbers or the text, not both"));
    }
    // Refused this early so that a script without --yes learns of it before any login or journal
    // work. A dry run asks nothing and passes. A terminal is not enough when "-" has standard
    // input read as the numbers or the text.
    if (!o.dryRun && !o.yes && (!stdinIsTerminal() || readsStdin(o))) {
        return fail(kUsageError,
                    CliText::tr("nothing sent: there is no terminal to confirm the send on; add --yes"));
    }
    return std::nullopt;
}

// A personalised send: the worksheet's rows, each with its text from the template.
// Only the columns the template names are read, each whole.
std::optional<int> prepareMerge(const SendOptions &o, SendRequest &r) {
    // The rows stay strings because ImportFields takes them so. Without --rows the range is 1 to
    // 32767; with it, parse has made sure that there are exactly two parts, which at(0) and at(1)
    // below rely on.
    const QStringList range = o.rows.isEmpty() ? QStringList{QStringLiteral("1"), QStringLiteral("32767")}
                                               : o.rows.split(QLatin1Char(':'));
    const ImportFields fields{o.merge, o.sheet, o.numberColumn, range.at(0), range.at(1)};
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    // Shared by both reads of the workbook, the headings and the rows, so that either failure
    // gives the same message and status. The reason line is added when the outcome carries a
    // cause.
    const auto importFailed = [&](const ImportOutcome &outcome) {
        return fail(kImportFailed,
                    importErrorBox().text + QStringLiteral(" (") + fields.file + QLatin1Char(')') +
                        (outcome.cause.isEmpty() ? QString() : QStringLiteral("\nReason: ") + outcome.cause));
    };
    QString error;
    QStringList headings;
    bool namesHeadings = false;
    // Finds out whether the headings are needed at all. A text with {B} alone names its column
    // directly, while one with {name} can be resolved only through the range's first row, so one
    // such placeholder is enough to have the headings read.
    for (const QString &name : MergeTemplate::placeholderNames(r.text)) {
        namesHeadings = namesHeadings || !MergeTemplate::isColumnName(name);
    }
    if (namesHeadings) {
        ImportOutcome outcome;
        const std::optional<QStringList> read = readHeadings(reader.get(), fields, outcome);
        if (!read) {
            return importFailed(outcome);
        }
        headings = *read;
    }
    // Parsed after the headings are known, since a placeholder that names a heading is matched
    // against them. For a text with column letters alone the list is empty. The parsed template
    // then says which columns to read from the sheet.
    const std::optional<MergeTemplate> t = MergeTemplate::parse(r.text, headings, &error);
    if (!t) {
        return fail(kUsageError, CliText::tr("the text cannot be personalised: ") + error);
    }
    ImportOutcome outcome;
    const std::optional<MergeRows> rows = readMergeRows(reader.get(), fields, t->columns(), outcome);
    if (!rows) {
        return importFailed(outcome);
    }
    // r.text is still the template with its placeholders at this point and stays so in the
    // request; the finished texts go into r.personal, one for each recipient.
    const Personalised p = personalise(*rows, r.text, o.keepEmpty);
    if (!p.ok) {
        return fail(kUsageError, CliText::tr("the text cannot be personalised: ") + p.error);
    }
    // A warning and not an error: the send goes on either way. The ending tells which of the two
    // happened to these rows, as decided by --keep-empty in the call above.
    if (!p.emptyValues.isEmpty()) {
        warn(leftOutText(p) + (o.keepEmpty
                                   ? CliText::tr("; they get the text with the value empty (--keep-empty)")
                                   : CliText::tr("; they are left out (--keep-empty sends them)")));
    }
    // Possible even when rows were read, for example when each of them has an empty placeholder
    // value and --keep-empty is not given. Ending here gives a clearer reason than the general
    // test for empty input in prepare.
    if (p.recipients.isEmpty()) {
        return fail(kUsageError, CliText::tr("nothing sent: no row of the range gets a text"));
    }
    // The numbers are stored twice: with their texts in r.personal and, in the same order, as the
    // comma list r.numbers. The list is what prepare tests for emptiness, so both have to be
    // filled from the same recipients.
    r.personal = p.recipients;
    QStringList numbers;
    for (const PersonalText &recipient : p.recipients) {
        numbers.append(recipient.number);
    }
    r.numbers = numbers.join(QLatin1Char(','));
    r.importedFrom = fields.file;
    r.personalSource = CliText::tr("%1, sheet %2, %n row(s)", nullptr, int(p.recipients.size()))
                           .arg(fields.file, fields.sheet);
    return std::nullopt;
}

// The numbers, the text and the country of the send: from the options, or for
// --resume from the journal. An exit status when the command ends here.
std::optional<int> prepare(const SendOptions &o, BulkSend &engine, Prepared &prep) {
    SendRequest &r = prep.request;
    r.unicode = o.unicode;
    // The text given or read from its file, without the line ends a file finishes with.
    const auto readText = [&o, &r] {
        // readFile gives no value when the file can't be read, which is kept apart from an empty
        // file. In that case the lambda returns false and leaves r.text as it was, and the caller
        // names the file in its error.
        std::optional<QString> typed = o.hasText ? std::optional<QString>(o.text) : readFile(o.textFile);
        if (!typed) {
            return false;
        }
        // Takes off any run of line ends at the end, so "Hello\r\n\n" becomes "Hello"; breaks
        // inside the text stay. A text typed with --text goes through the same loop. Left in
        // place, a file's last line end would become part of the message.
        while (typed->endsWith(QLatin1Char('\n')) || typed->endsWith(QLatin1Char('\r'))) {
            typed->chop(1);
        }
        r.text = *typed;
        return true;
    };
    // Settled before the numbers are looked at, so a mistyped country stops the command before a
    // journal run is taken back or a workbook opened. With neither option the country stays empty
    // for a later step to fill.
    if (!o.country.isEmpty()) {
        const std::optional<Country> chosen = countryFromName(o.country);
        if (!chosen) {
            return fail(kUsageError,
                        CliText::tr("unknown country: ") + o.country +
                            CliText::tr(" (give its name, its two-letter code or its calling code)"));
        }
        prep.country = *chosen;
    } else if (!o.code.isEmpty()) {
        const std::optional<Country> chosen = countryFromCallingCode(o.code);
        if (!chosen) {
            return fail(kUsageError, CliText::tr("unknown calling code: ") + o.code);
        }
        prep.country = *chosen;
    }
    if (o.resume) {
        SendJournal &journal = engine.journal();
        // Checked first because a closed journal would otherwise look like one without unfinished
        // sends, and the user would be told that there is nothing to resume.
        if (!journal.isOpen()) {
            return fail(kNotAllSent,
                        CliText::tr("the send journal could not be opened: ") + journal.lastError());
        }
        // Starts as true because no conversion takes place when no run number is given; toLongLong
        // sets it to false for text such as "abc". The value 0 then stands for no particular run.
        bool ok = true;
        const qint64 wanted = o.resumeRun.isEmpty() ? 0 : o.resumeRun.toLongLong(&ok);
        if (!ok) {
            return fail(kUsageError, QStringLiteral("--resume takes a run number"));
        }
        // Must outlive the loop, since heldElsewhere points into this list and is read after it.
        const QList<SendJournal::Run> runs = engine.unfinishedRuns();
        const SendJournal::Run *heldElsewhere = nullptr;
        for (const SendJournal::Run &run : runs) {
            const bool held = SendJournal::ownerIsRunning(run);
            // Remembers the first run passed over because its owner is still running. It is used
            // if no other run can be taken, to explain why; a run named by the user is not noted
            // here, as the takeover below answers for it.
            if (held && wanted == 0 && run.notSent() > 0 && !heldElsewhere) {
                heldElsewhere = &run;
            }
            // Without a run number, held runs are passed over; a named run is tried even when
            // held, so that the user hears the reason. Say runs 9 and 8 both have unsent numbers
            // and 9 is held: plain --resume takes 8, while --resume 9 goes to takeBack and prints
            // its error if that refuses.
            if ((wanted == 0 || run.id == wanted) && run.notSent() > 0 && (!held || wanted != 0)) {
                // One owner per run: of two resumes at once, one takes it, the other
                // says who has it. Numbers that may have been delivered stay in the
                // run unless --resend-unknown sends them again.
                const BulkSend::TakenBack back =
                    engine.takeBack(run.id, o.resendUnknown ? BulkSend::Doubt::Take : BulkSend::Doubt::Keep);
                // A refused takeover ends the command instead of moving on to the next run, so the
                // user never gets a different send from the one this search settled on.
                if (!back.taken) {
                    return fail(kNotAllSent, CliText::tr("nothing sent: ") + back.error);
                }
                // Said on standard error while the send goes on with the remaining numbers. With
                // --resend-unknown those numbers are in the list again and the notice would be
                // untrue.
                if (!o.resendUnknown && back.run.unknown > 0) {
                    err(CliText::tr("tarnwick-cli: %n number(s) of send %1 may have been delivered (no "
                                    "readable answer came for them); they are left out: check the delivered "
                                    "log, then add --resend-unknown to send them again",
                                    nullptr, int(back.run.unknown))
                            .arg(run.id));
                }
                prep.resumedRun = run.id;
                r.numbers = back.numbers;
                r.text = back.run.text;
                // A personalised run needs its text for each number back as well; the run's single
                // text is not enough. The source then names the earlier send, as no worksheet is
                // read on this path.
                if (back.run.personal) {
                    r.personal = back.personal;
                    r.personalSource = CliText::tr("send %1").arg(run.id);
                }
                r.unicode = back.run.unicode;
                // A country from the options wins over the one the run was started with.
                if (prep.country.text.isEmpty()) {
                    // indexOf gives -1 when the stored country is not in the list. The text is
                    // still used, and prepareAccount raises a negative index to 0 before storing
                    // it in the saved state.
                    prep.country =
                        Country{back.run.country, int(CountryList::entries().indexOf(back.run.country))};
                }
                // Tested here and not left to the general test below, which would report empty
                // input. The run was found, but nothing in it may be sent without
                // --resend-unknown.
                if (trimBlanks(r.numbers).isEmpty()) {
                    return fail(kNotAllSent, CliText::tr("nothing sent: every number left in send %1 may "
                                                         "have been delivered")
                                                 .arg(run.id));
                }
                // One command resumes one run; further unfinished runs wait for the next --resume.
                break;
            }
        }
        // Comes before the general message because it is the more exact one: there is an
        // unfinished send, but another process owns it.
        if (!prep.resumedRun && heldElsewhere) {
            return fail(kNotAllSent, CliText::tr("nothing sent: send %1 is being sent by another Tarnwick "
                                                 "program (process %2)")
                                         .arg(heldElsewhere->id)
                                         .arg(heldElsewhere->ownerPid));
        }
        if (!prep.resumedRun) {
            return fail(kUsageError, CliText::tr("no unfinished send to resume"));
        }
    } else if (!o.merge.isEmpty()) {
        // The text has to be read first, because prepareMerge takes the placeholders from r.text.
        if (!readText()) {
            return fail(kUsageError, CliText::tr("cannot read the text from ") + o.textFile);
        }
        if (const std::optional<int> code = prepareMerge(o, r)) {
            return code;
        }
    } else {
        // parse has made sure that exactly one source is given, so without --to there is a
        // --to-file. The numbers are read before the text, and the first of the two that fails is
        // the one reported.
        const std::optional<QString> raw = o.hasTo ? std::optional<QString>(o.to) : readFile(o.toFile);
        if (!raw) {
            return fail(kUsageError, CliText::tr("cannot read the numbers from ") + o.toFile);
        }
        r.numbers = listOf(*raw);
        if (!readText()) {
            return fail(kUsageError, CliText::tr("cannot read the text from ") + o.textFile);
        }
    }
    // The last gate for all three ways in, resumed runs included. Input of nothing but blanks
    // counts as empty, so later steps can count on a number list and a text with some content.
    if (trimBlanks(r.numbers).isEmpty() || trimBlanks(r.text).isEmpty()) {
        return fail(kUsageError, SendTexts::emptyInput());
    }
    return std::nullopt;
}

// The numbers of a comma list, as a JSON array.
QJsonArray numbersArray(const QString &list) {
    // Empty parts are dropped and blanks around a number removed: "11, 22,,33" gives
    // ["11","22","33"]. The numbers stay strings, which keeps a leading plus sign or zero.
    QStringList items;
    for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        items.append(item.trimmed());
    }
    return QJsonArray::fromStringList(items);
}

// A count the service gave as a JSON number; anything else as it came.
QJsonValue numberOrText(const QString &value) {
    // Only a whole number that fits 64 bits becomes a JSON number: "120" gives 120, while "12.50"
    // stays the string "12.50". A reader of the output must be ready for both types.
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    return ok ? QJsonValue(n) : QJsonValue(value);
}

// Indented JSON from Qt ends with a line break, which trimmed() takes off before the text goes to
// out.
void printJson(const QJsonObject &o) {
    out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
}

// Prints what the send would do, with every note its confirmation would show;
// nothing is sent and the service is not asked.
int dryRun(Session &s, BulkSend &engine, Prepared &prep, bool json) {
    // There is no login in a dry run, so the account's country can't be asked for. The entry kept
    // in the saved state stands in for it; index 0 and indexes outside the list are refused, and
    // the user has to name the country.
    if (prep.country.text.isEmpty()) {
        const int saved = s.state.SavedCountryIndex;
        if (saved <= 0 || saved >= CountryList::entries().size()) {
            return fail(kUsageError, QStringLiteral("--dry-run needs --country or --code"));
        }
        prep.country = Country{CountryList::entries().at(saved), saved};
    }
    // A copy, so that the made-up credit below stays inside the preview and never reaches prep.
    SendRequest request = prep.request;
    request.country = prep.country.text;
    request.countryIndex = prep.country.index;
    // The largest 32-bit value keeps the preview from stopping for lack of credit, which can't be
    // judged without asking the service.
    request.credit = std::numeric_limits<std::int32_t>::max();  // the credits are the service's to check
    const SendPreview preview = engine.preview(request);
    // The same split as in exitStatusOf: with numbers excluded it is the input that can't be sent,
    // a usage error; with none excluded it is kNotAllSent. The two places have to agree for a dry
    // run to foretell the status of the send.
    if (preview.refused.reason == SendResult::Reason::DoNotSendList) {
        return fail(preview.refused.excluded > 0 ? kUsageError : kNotAllSent,
                    SendTexts::doNotSendList(preview.refused));
    }
    const QStringList &requests = preview.requests;
    QStringList notes = preview.confirmation.notes;
    // In a real send the repeat is a question of its own. Here nobody is asked, so it is added to
    // the notes, or the user would not learn of it.
    if (preview.confirmation.kind == SendQuestion::Kind::ConfirmRepeat) {
        notes.append(SendTexts::repeatNote(preview.confirmation));
    }
    // Changes the entries in place, in the local copy of the notes. Both outputs below use this
    // list, so the JSON notes and the printed ones have the same wording and plain line feeds.
    for (QString &note : notes) {
        note = inCommandLineWords(note).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    const int count = NumberList::CountNumbers(trimBlanks(preview.normalised));
    const bool personal = !preview.requestTexts.isEmpty();
    // Gives the text of request i. A personalised send has one text for each request, at the same
    // index as in requests; an ordinary send has one text for all of them.
    const auto textOf = [&](qsizetype i) {
        return personal ? preview.requestTexts.at(i).sent : preview.text.sent;
    };
    if (json) {
        QJsonArray batches;
        // Batches are numbered from 1 for the reader while the lists count from 0: requests.at(0)
        // is batch 1. The printed form below counts the same way.
        for (int i = 0; i < requests.size(); ++i) {
            QJsonObject batch{{QStringLiteral("batch"), i + 1},
                              {QStringLiteral("count"), NumberList::CountNumbers(requests.at(i))},
                              {QStringLiteral("numbers"), numbersArray(requests.at(i))}};
            if (personal) {
                batch.insert(QStringLiteral("text"), textOf(i));
            }
            batches.append(batch);
        }
        QJsonObject result{{QStringLiteral("dryRun"), true},
                           {QStringLiteral("country"), prep.country.text},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("requests"), batches},
                           {QStringLiteral("repeats"), preview.confirmation.repeats},
                           {QStringLiteral("excluded"), int(preview.excluded.size())},
                           {QStringLiteral("excludedNumbers"), QJsonArray::fromStringList(preview.excluded)},
                           {QStringLiteral("notes"), QJsonArray::fromStringList(notes)}};
        // Listed by recipient as well as by batch. Each text is passed through OutgoingText with
        // the request's Unicode setting, so it appears in its outgoing form and not as typed. An
        // ordinary send has no "recipients" key.
        if (personal) {
            QJsonArray recipients;
            for (const PersonalText &r : preview.recipients) {
                recipients.append(QJsonObject{
                    {QStringLiteral("number"), r.number},
                    {QStringLiteral("text"), SendFormat::OutgoingText::of(r.text, request.unicode).sent}});
            }
            result.insert(QStringLiteral("recipients"), recipients);
        }
        printJson(result);
        return kAllAccepted;
    }
    out(CliText::tr("Dry run: %n phone number(s), ", nullptr, count) +
        CliText::tr("%n request(s), country %1; nothing is sent", nullptr, int(requests.size()))
            .arg(prep.country.text));
    for (const QString &note : notes) {
        out(CliText::tr("Note: ") + note);
    }
    for (int i = 0; i < requests.size(); ++i) {
        out(CliText::tr("Batch %1 (%n number(s)): %2", nullptr, NumberList::CountNumbers(requests.at(i)))
                .arg(i + 1)
                .arg(requests.at(i)));
        // The line breaks are turned into line feeds for the terminal alone; the JSON form above
        // keeps the text as it is sent. The replacement works on a copy, so the preview is not
        // altered.
        if (personal) {
            out(CliText::tr("  Text: ") +
                QString(textOf(i)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }
    if (personal) {
        out(CliText::tr("Texts, one a recipient:"));
        for (const PersonalText &r : preview.recipients) {
            out(r.number + QStringLiteral(": ") +
                SendFormat::OutgoingText::of(r.text, request.unicode)
                    .sent.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }
    return kAllAccepted;
}

// Logs in and completes the request with the account, its credits and its country.
std::optional<int> prepareAccount(Session &s, Prepared &prep) {
    // Any status but kAllAccepted is returned as it is, so the command exits with the reason the
    // login gave.
    if (const int loggedIn = loginWithProfile(s); loggedIn != kAllAccepted) {
        return loggedIn;
    }
    // Reached without a country when neither the options nor a resumed run gave one. The account's
    // country is looked up in the country list, and an account whose country has no entry there
    // ends the command, as the numbers could not get a country code.
    if (prep.country.text.isEmpty()) {
        const auto match = Account::findCountryEntry(CountryList::entries(), s.state.AccountCountry);
        if (!match) {
            return fail(kUsageError, CliText::tr("the account names no country: give --country or --code"));
        }
        prep.country = Country{CountryList::entries().at(*match), *match};
    }
    // The field holds a 16-bit index, and -1 for a country not in the list is stored as 0. The
    // request below keeps the index unchanged, so the two can differ for such a country.
    s.state.AccountCountryIndex = std::int16_t(qMax(prep.country.index, 0));
    SendRequest &r = prep.request;
    r.country = prep.country.text;
    r.countryIndex = prep.country.index;
    r.account = {s.state.Email, s.state.Password, s.state.LoginEmail};
    // The credit arrives as text and the engine needs a number, so it is converted here. The same
    // number is given to the engine by setCredit before the send starts.
    r.credit = SendFormat::creditOf(trimBlanks(s.state.CreditText));
    // No number box to come back to: the numbers not sent wait in the journal.
    r.keepUnsentInJournal = true;
    return std::nullopt;
}

// ---- run ----

// Sends and waits for the result. Ctrl+C, SIGTERM or SIGHUP (the terminal went
// away) stops after the batch on its way; a second one ends the run at once (the
// journal keeps the rest).
SendResult runSend(BulkSend &engine, TerminalSend &front, const Prepared &prep) {
    // Filled by the callback below. It is optional so that a result that arrived during start can
    // be told from one still to come.
    std::optional<SendResult> result;
    QEventLoop loop;
    // The callback holds references to result and loop, which live in this function. That is why
    // onFinished is cleared before the return: a later call would write to variables that are
    // gone.
    front.onFinished = [&](const SendResult &r) {
        result = r;
        loop.quit();
    };

    int interrupts = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    // Non-blocking on both ends: the reading loop below ends when the pipe is empty, and the
    // handler can't hang on a full one. If the pipe can't be made, no handlers are set and the
    // signals keep their present effect, since a handler without a pipe would swallow them.
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
        // Runs in the event loop and not in the signal handler, so it may print and call the
        // engine, which the handler itself may not do.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &front, [&] {
            char c = 0;
            // Empties the pipe and counts one interrupt for each byte. Two signals that arrive
            // before the loop gets here bring the count from 0 straight to 2, so the engine is
            // shut down at once without the first notice.
            while (::read(gSignalPipe[0], &c, 1) == 1) {
                ++interrupts;
            }
            if (interrupts == 1) {
                warn(CliText::tr("stopping after the batch on its way (Ctrl+C again quits now)"));
                engine.stopAfterBatch();
            } else {
                engine.shutDown();
            }
        });
        // The handlers are set after the notifier is connected, so a signal that comes early
        // leaves its byte in the pipe and is dealt with once the event loop runs. All three
        // signals share one handler and one count: a SIGTERM after a Ctrl+C is the second
        // interrupt.
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
    }

    engine.start(prep.request);
    // start may finish before it returns, for example when the request is refused at once. The
    // quit() in the callback has then had no effect, because the loop was not running yet, and
    // entering it now would wait for a result that has already come.
    if (!result) {
        loop.exec();
    }
    front.onFinished = nullptr;
    // Holds a value here: either start set it or the loop was left through the callback, which
    // stores the result before it calls quit().
    return *result;
}

// ---- report ----

QString reasonName(SendResult::Reason reason) {
    // These words are the "result" value of the JSON output, so scripts may compare against them;
    // changing one changes the output format. There is no default branch, which lets a compiler
    // warn when a new reason lacks a word. The empty string at the end covers values outside the
    // enumeration.
    switch (reason) {
        case SendResult::Reason::AllAccepted:
            return QStringLiteral("all-accepted");
        case SendResult::Reason::NotAllSent:
            return QStringLiteral("not-all-sent");
        case SendResult::Reason::ShutDown:
            return QStringLiteral("quit");
        case SendResult::Reason::EmptyInput:
            return QStringLiteral("empty");
        case SendResult::Reason::NotEnoughCredit:
            return QStringLiteral("not-enough-credit");
        case SendResult::Reason::SampleList:
            return QStringLiteral("sample-list");
        case SendResult::Reason::Cancelled:
            return QStringLiteral("cancelled");
        case SendResult::Reason::RepeatDeclined:
            return QStringLiteral("repeat-refused");
        case SendResult::Reason::JournalFailed:
            return QStringLiteral("journal-failed");
        case SendResult::Reason::Busy:
            return QStringLiteral("busy");
        case SendResult::Reason::DoNotSendList:
            return QStringLiteral("do-not-send-list");
        case SendResult::Reason::ProgramIncomplete:
            return QStringLiteral("program-incomplete");
    }
    return {};
}

// The exit status a result stands for, and what the error line says.
int exitStatusOf(const Session &s, const SendResult &result, bool assumeYes, QString &cause) {
    // Several reasons share a status, so the cause is what tells them apart. It is written to the
    // caller's string and stays empty for AllAccepted, where nothing is reported as an error.
    switch (result.reason) {
        case SendResult::Reason::AllAccepted:
            return kAllAccepted;
        case SendResult::Reason::NotAllSent: {
            QStringList parts;
            // Numbers that surely did not go out and numbers in doubt get separate lines, because
            // they need different commands. With 120 in all, 50 accepted, 10 refused, 40 pending
            // and 20 unknown, the first line says 50 of 120 not sent and the second 20 of 120
            // perhaps delivered.
            if (result.refused + result.pending > 0) {
                parts << CliText::tr(
                             "%1 of %2 phone numbers not sent (%3 refused or not carried out, %4 pending); "
                             "they are in the send journal (run %5): tarnwick-cli send --resume")
                             .arg(result.refused + result.pending)
                             .arg(result.total)
                             .arg(result.refused)
                             .arg(result.pending)
                             .arg(result.runId);
            }
            if (result.unknown > 0) {
                parts << CliText::tr(
                             "%1 of %2 phone numbers may have been delivered (no readable answer); check the "
                             "delivered log: tarnwick-cli send --resume %3 --resend-unknown sends them again")
                             .arg(result.unknown)
                             .arg(result.total)
                             .arg(result.runId);
            }
            // The separator carries the program's name, so that the second line starts with it
            // too. With one part nothing is added.
            cause = parts.join(QStringLiteral("\ntarnwick-cli: "));
            return kNotAllSent;
        }
        case SendResult::Reason::ShutDown:
            cause = CliText::tr(
                        "quit during a send: the numbers not sent are in the send journal "
                        "(run %1); tarnwick-cli send --resume sends them")
                        .arg(result.runId);
            return kNotAllSent;
        case SendResult::Reason::NotEnoughCredit:
            cause = SendTexts::creditShort(trimBlanks(s.state.CreditText), result.needed);
            return kRefused;
        case SendResult::Reason::JournalFailed:
            cause = SendTexts::journalFailed(result.journalError, result.journalPath);
            return kNotAllSent;
        case SendResult::Reason::RepeatDeclined:
            // The same reason arises in two ways. With --yes nobody was asked, so the message
            // names the option that would let the send through; otherwise the user declined and
            // knows why.
            cause = assumeYes ? CliText::tr(
                                    "nothing sent: some of these numbers got this text within the "
                                    "last 24 hours; add --allow-repeat to send anyway")
                              : CliText::tr("nothing sent: the send was cancelled");
            return kUsageError;
        case SendResult::Reason::EmptyInput:
            cause = SendTexts::emptyInput();
            return kUsageError;
        case SendResult::Reason::DoNotSendList:
            cause = SendTexts::doNotSendList(result);
            // Kept in step with the check in dryRun, which gives the same statuses for a
            // do-not-send refusal.
            return result.excluded > 0 ? kUsageError : kNotAllSent;
        case SendResult::Reason::SampleList:
            cause = SendTexts::sampleList();
            return kUsageError;
        case SendResult::Reason::ProgramIncomplete:
            // For this reason journalError holds what the program lacks, not a fault of the
            // journal.
            cause = CliText::tr("nothing sent: the program is not complete: ") + result.journalError;
            return kIncomplete;
        case SendResult::Reason::Cancelled:
        case SendResult::Reason::Busy:
            cause = CliText::tr("nothing sent: the send was cancelled");
            return kUsageError;
    }
    // Reached only for a value outside the enumeration; the cases above cover the named reasons
    // and each returns.
    return kUsageError;
}

// Works in a fixed order: wait for the credit answer, save the histories and the state, then
// print. The saving comes before the output, so a warning about it appears first, and the exit
// status is taken from the result alone, whatever the credit answer or the saving did.
int report(Session &s, BulkSend &engine, TerminalSend &front, const SendResult &result, const SendOptions &o,
           const SendRequest &request) {
    const bool ran =
        result.reason == SendResult::Reason::AllAccepted || result.reason == SendResult::Reason::NotAllSent;
    // The credit update after the send; its answer is printed when it comes in time.
    QString creditLeft;
    // Waits only when a request is under way. Without that test a send whose credit answer had
    // already come, or was never asked for, would sit in the loop until the timeout.
    if (ran && front.creditChannel().inFlight() > 0) {
        QEventLoop loop;
        // Bounds the wait. When it fires first, creditLeft stays empty and the report goes on
        // without the credit, since the send itself is already decided.
        QTimer::singleShot(s.ctx.settings.transferTimeoutMs, &loop, &QEventLoop::quit);
        // The loop is also the context object of the connection. When it goes out of scope the
        // connection ends with it, so an answer that comes after the timeout can't reach the local
        // variables captured here.
        QObject::connect(
            &front.creditChannel(), &AsyncRead::AsyncReadComplete, &loop, [&](const AsyncProperty &prop) {
                // An answer with another status, or one that can't be read as a credit, leaves
                // creditLeft empty. The wait ends in each case, because quit() is outside the
                // test.
                if (prop.StatusCode == AsyncProperty::kComplete) {
                    creditLeft =
                        Account::creditFromReply(front.creditChannel().DataFromURL()).value_or(QString());
                }
                loop.quit();
            });
        loop.exec();
        if (!creditLeft.isEmpty()) {
            engine.setCredit(SendFormat::creditOf(creditLeft));
        }
    }
    // A send that was quit midway may have delivered batches, so its histories are saved as well.
    // For results such as a cancelled or refused send this step is skipped and the files stay as
    // they were.
    if (ran || result.reason == SendResult::Reason::ShutDown) {
        // Both saves are run and their results kept before the test. Put straight into the
        // condition, a failure of the first would keep the second from being tried.
        const bool historiesSaved = front.saveAddedHistories();
        const bool stateSaved = bool(SavedState::save(s.ctx.folder.file(SavedState::kFileName), s.state));
        if (!historiesSaved || !stateSaved) {
            warn(CliText::tr("the histories or the saved state could not be written"));
        }
    }
    QString cause;
    const int code = exitStatusOf(s, result, o.yes, cause);
    // The object is printed for each result, also when nothing was sent, so a script can read the
    // reason from it. creditLeft is null when no credit answer was received, which differs from a
    // credit of 0.
    if (o.json) {
        QJsonObject json{
            {QStringLiteral("result"), reasonName(result.reason)},
            {QStringLiteral("exitStatus"), code},
            {QStringLiteral("run"), result.runId},
            {QStringLiteral("total"), result.total},
            {QStringLiteral("accepted"), result.accepted},
            {QStringLiteral("refused"), result.refused},
            {QStringLiteral("unknown"), result.unknown},
            {QStringLiteral("pending"), result.pending},
            {QStringLiteral("excluded"), result.excluded},
            {QStringLiteral("creditLeft"), creditLeft.isEmpty() ? QJsonValue() : numberOrText(creditLeft)}};
        // Whether the list appears depends on the request, and what it holds on the result. A
        // personalised send that ended before anything went out therefore still has the key, even
        // if the list is empty.
        if (!request.personal.isEmpty()) {
            // Each recipient of the run with its text, as it went out: the numbers
            // the do-not-send list left out are not among them.
            QJsonArray recipients;
            for (const PersonalText &r : result.recipients) {
                recipients.append(
                    QJsonObject{{QStringLiteral("number"), r.number}, {QStringLiteral("text"), r.text}});
            }
            json.insert(QStringLiteral("recipients"), recipients);
        }
        printJson(json);
    } else if (ran) {
        if (!creditLeft.isEmpty()) {
            out(CliText::tr("Credit left: ") + creditLeft);
        }
        out(CliText::tr("Sent: %1 of %2 phone numbers accepted").arg(result.accepted).arg(result.total));
        if (result.excluded > 0) {
            out(DoNotSend::leftOutNote(result.excluded));
        }
    }
    // Applies to JSON output too: a status other than success passes through fail with its cause
    // after the object has been printed.
    return code == kAllAccepted ? code : fail(code, cause);
}

// Runs the steps in order and leaves at the first one that returns a status. Everything that can
// be refused from the options, the files or the journal is settled in prepare before
// prepareAccount logs in, and a dry run branches off between the two, so it never gets to the
// login or to runSend.
int runSendCommand(const QStringList &args) {
    SendOptions o;
    if (const std::optional<int> code = parse(args, o)) {
        return *code;
    }
    // A send checks every number (the country options too): not without the numbering plans.
    if (QString missing; !PhoneCheck::plans(&missing)) {
        // The missing part is named by plans, which fills the string when it fails. This stands
        // before prepare because the country options are looked up there.
        return fail(kIncomplete, CliText::tr("the program is not complete: ") + missing);
    }
    Session s(o.folder);
    // Loaded before anything reads the state: the dry run takes its country from it, and the later
    // save in report writes the same object back.
    SavedState::load(s.ctx.folder.file(SavedState::kFileName), s.state);
    // The third answer says whether a question can be put to the user: standard input must be a
    // terminal and must not have been used for the numbers or the text.
    TerminalSend front(s.ctx, Answers{o.yes, o.allowRepeat, stdinIsTerminal() && !readsStdin(o)});
    // The engine works with the front and its channel, so the front is declared first. Locals are
    // destroyed in reverse order, which ends the engine while the front still exists.
    BulkSend engine(s.ctx, front.sendChannel(), front);

    Prepared prep;
    if (const std::optional<int> code = prepare(o, engine, prep)) {
        return *code;
    }
    // Must stay ahead of prepareAccount, which logs in; a dry run promises not to contact the
    // service.
    if (o.dryRun) {
        return dryRun(s, engine, prep, o.json);
    }
    if (const std::optional<int> code = prepareAccount(s, prep)) {
        return *code;
    }
    front.loadHistories();
    front.setCreditCaption(trimBlanks(s.state.CreditText));
    // The login's count, checked against what this program's own sends explain.
    engine.setCredit(prep.request.credit);
    // The recovery is done before the new send starts, so that entries of an earlier, interrupted
    // send are written ahead of the new ones. Without a journal file there is nothing to recover.
    // Errors are printed and don't stop the send.
    if (QFile::exists(BulkSend::journalFile(s.ctx.folder))) {
        // Sends a program stopped during get their sent-log entries first.
        const SentLogRecovery recovered = engine.recoverSentLog();
        for (const QString &error : recovered.errors) {
            err(CliText::tr("tarnwick-cli: the sent log could not be written: ") + error);
        }
    }
    const SendResult result = runSend(engine, front, prep);
    return report(s, engine, front, result, o, prep.request);
}

}  // namespace

// Pairs the help text with the function that runs the command. The option list here is text for
// the reader and is not tied to the options added in parse, so an option that is added, renamed or
// given another default has to be changed in both places. The same goes for figures such as
// 1:32767, which prepareMerge holds separately.
Command sendCommand() {
    return {
        QStringLiteral("send"),
        CliText::tr("Send a text to a list of numbers."),
        {QStringLiteral("tarnwick-cli send (--to LIST | --to-file FILE | --to-file -)\n"
                        "                  (--text T | --text-file F)\n"
                        "                  [--country C | --code N] [--unicode]\n"
                        "                  [--yes] [--allow-repeat] [--dry-run] [--format text|json]\n"
                        "tarnwick-cli send --merge FILE --sheet S --number-column C [--rows A:B]\n"
                        "                  (--text T | --text-file F) [--keep-empty] [other options]\n"
                        "tarnwick-cli send --resume [RUN] [--resend-unknown] [--yes] [--format text|json]"),
         CliText::tr("Sends as the window's Send button does: the country code is put in front of\n"
                     "the numbers that lack it, a list of 50 numbers or more goes out in batches of\n"
                     "50, the credits are checked first, and the sent log, the histories, the saved\n"
                     "state and the send journal are written.\n"
                     "\n"
                     "The confirmation is printed and asked on the terminal. Without a terminal\n"
                     "(a script, cron) nothing is sent unless --yes is given. With --yes, a list that\n"
                     "got the same text within the last 24 hours is refused unless --allow-repeat is\n"
                     "given too.\n"
                     "\n"
                     "Ctrl+C stops after the batch on its way, like the window's Stop button; the\n"
                     "numbers not sent stay in the send journal and --resume sends them. A second\n"
                     "Ctrl+C quits at once (the batch on its way is then marked as unknown).\n"
                     "\n"
                     "Numbers are separated by commas, semicolons or line breaks.\n"
                     "\n"
                     "With --merge each row of the worksheet gets its own text: {B} in the text\n"
                     "stands for the row's cell in column B, {name} for the cell of the column\n"
                     "headed \"name\" in the range's first row; {{ and }} write braces. Rows with\n"
                     "the same text share batches of 50. A row whose placeholder is empty is\n"
                     "named and left out unless --keep-empty is given.\n"
                     "\n"
                     "The progress log, the progress and the messages go to standard error; the\n"
                     "result (the credits left and the numbers accepted) to standard output."),
         {{QStringLiteral("--to LIST"), CliText::tr("The numbers, comma-separated.")},
          {QStringLiteral("--to-file FILE"),
           CliText::tr("Read the numbers from FILE; \"-\" reads standard input.")},
          {QStringLiteral("--text T"), CliText::tr("The text.")},
          {QStringLiteral("--text-file F"),
           CliText::tr("Read the text from F (UTF-8); \"-\" reads standard\ninput.")},
          {QStringLiteral("--country C"),
           CliText::tr("The country whose code goes in front: its name in any\n"
                       "letter case (\"kenya\"), its two-letter code (\"KE\"),\n"
                       "its calling code (\"254\") or the window's entry\n"
                       "(\"Kenya +254\").")},
          {QStringLiteral("--code N"), CliText::tr("The calling code to put in front (\"254\").\n"
                                                   "Neither: the country of the account.")},
          {QStringLiteral("--unicode"), CliText::tr("Send as Unicode (65 characters an SMS).")},
          {QStringLiteral("--yes"), CliText::tr("Do not ask for confirmation.")},
          {QStringLiteral("--allow-repeat"),
           CliText::tr("With --yes, send even when the list got this text within\nthe last 24 hours.")},
          {QStringLiteral("--dry-run"), CliText::tr("Print the requests that would go out and every note\n"
                                                    "the confirmation would show; send nothing and do not\n"
                                                    "contact the service.")},
          {QStringLiteral("--merge FILE"),
           CliText::tr("Personalise: the numbers and the values of the text's\n"
                       "placeholders come from the rows of this workbook.")},
          {QStringLiteral("--sheet S"), CliText::tr("With --merge, the worksheet's name.")},
          {QStringLiteral("--number-column C"), CliText::tr("With --merge, the column of the numbers.")},
          {QStringLiteral("--rows A:B"),
           CliText::tr("With --merge, the first and the last row (the first holds\n"
                       "the headings); the default is 1:32767.")},
          {QStringLiteral("--keep-empty"),
           CliText::tr("With --merge, send rows whose placeholder is empty with\n"
                       "the value left empty.")},
          {QStringLiteral("--resume [RUN]"),
           CliText::tr("Send again the numbers an unfinished send left in the\n"
                       "journal (the newest one, or run RUN). Numbers that may\n"
                       "have been delivered (no readable answer) are left out.")},
          {QStringLiteral("--resend-unknown"),
           CliText::tr("With --resume, send again the numbers that may have been\n"
                       "delivered too (check the delivered log first).")},
          {QStringLiteral("--format F"),
           CliText::tr("text (the default) or json: the result (with --dry-run\n"
                       "the requests and the notes) as one JSON object.")}}},
        runSendCommand};
}

}  // namespace tarnwick::cli
