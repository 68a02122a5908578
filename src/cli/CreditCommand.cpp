// tarnwick-cli credit: prints the account's credit count.
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "cli/TerminalSend.h"
#include "core/Blanks.h"
#include "sending/BulkSend.h"
#include "sending/SendFormat.h"

namespace tarnwick::cli {

namespace {

// Checks every option before the login, so a mistake in the arguments is reported without
// contacting the service. After the login it hands the count to a BulkSend engine, applies the
// sharing flags and prints the count together with the resulting note.
int runCredit(const QStringList &args) {
    CommandLine cl;
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    const auto shared = cl.add(QStringLiteral("shared"));
    const auto notShared = cl.add(QStringLiteral("not-shared"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    // Tested before the remaining checks, so --help works next to a wrong --format value; an
    // option the parser does not know has already ended the command.
    if (cl.parser.isSet(cl.help)) {
        out(helpText(QStringLiteral("credit")));
        return kAllAccepted;
    }
    const QString fmt = cl.parser.isSet(format) ? cl.parser.value(format) : QStringLiteral("text");
    if (fmt != QLatin1String("text") && fmt != QLatin1String("json")) {
        return fail(kUsageError, CliText::tr("--format is text or json"));
    }
    if (!cl.parser.positionalArguments().isEmpty()) {
        return fail(kUsageError, CliText::tr("credit takes no arguments"));
    }
    if (cl.parser.isSet(shared) && cl.parser.isSet(notShared)) {
        return fail(kUsageError, CliText::tr("--shared and --not-shared exclude each other"));
    }
    Session s(cl.parser.value(cl.folder));
    const int code = loginWithProfile(s);
    // Any other status of the login becomes the exit status of the command, and nothing is printed
    // as a count.
    if (code != kAllAccepted) {
        return code;
    }
    // The trimmed text serves twice: it is parsed by creditOf() for the engine and for JSON, and
    // printed as it stands in the text format.
    const QString credits = trimBlanks(s.state.CreditText);
    // The count is checked against what this program's own sends left, like every read.
    TerminalSend front(s.ctx, Answers{});
    BulkSend engine(s.ctx, front.sendChannel(), front);
    // Done before the flags below are applied, so what the user states about sharing is written
    // last.
    engine.setCredit(SendFormat::creditOf(credits));
    if (cl.parser.isSet(shared) || cl.parser.isSet(notShared)) {
        // An empty reason is how the note is cleared: --shared stores a text, --not-shared stores
        // none.
        const QString why = cl.parser.isSet(shared) ? CliText::tr("noted by the user") : QString();
        if (!engine.setShared(s.state.Email, why)) {
            // Ends without printing the credits, although the login succeeded.
            return fail(kUsageError,
                        CliText::tr("the note could not be kept: ") + engine.journal().lastError());
        }
    }
    // Read back after any change, so the output shows the new state: right after --not-shared the
    // JSON says "shared": false. The note is stored and looked up under the same Email.
    const QString note = engine.sharedNote(s.state.Email);
    if (fmt == QLatin1String("json")) {
        QJsonObject result{{QStringLiteral("account"), s.state.LoginEmail},
                           {QStringLiteral("credits"), SendFormat::creditOf(credits)},
                           {QStringLiteral("shared"), !note.isEmpty()}};
        // "shared" is present in both cases, "sharedBecause" only with a note.
        if (!note.isEmpty()) {
            result.insert(QStringLiteral("sharedBecause"), note);
        }
        out(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        out(credits);
        if (!note.isEmpty()) {
            warn(CliText::tr(
                     "others send on this account (%1): its credit count only hints whether a batch in "
                     "doubt went out; tarnwick-cli credit --not-shared clears this note")
                     .arg(note));
        }
    }
    return code;
}

}  // namespace

// The values follow the member order of Command and HelpPage, so a new member in either struct
// must be matched here.
Command creditCommand() {
    return {QStringLiteral("credit"),
            CliText::tr("Print the account's credit count."),
            {QStringLiteral("tarnwick-cli credit [--shared | --not-shared] [--format text|json]"),
             CliText::tr("Logs in with the stored login and prints the number of SMS credits left.\n"
                         "A batch whose answer was lost is settled by the credit count while the\n"
                         "count is what this program's own sends explain; once others are seen\n"
                         "sending on the account, the count is only a hint until the note is cleared."),
             {{QStringLiteral("--format F"),
               CliText::tr("text (the default) or json: an object with the account,\nits credits and whether "
                           "others send on it.")},
              {QStringLiteral("--shared"), CliText::tr("note that others send on this account.")},
              {QStringLiteral("--not-shared"), CliText::tr("clear that note: nobody else sends on it.")}}},
            runCredit};
}

}  // namespace tarnwick::cli
