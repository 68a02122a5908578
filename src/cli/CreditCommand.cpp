// tarnwick-cli credit: prints the account's credit count.
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "core/Blanks.h"
#include "sending/SendFormat.h"

namespace tarnwick::cli {

namespace {

int runCredit(const QStringList &args) {
    CommandLine cl;
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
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
    Session s(cl.parser.value(cl.folder));
    const int code = loginWithProfile(s);
    if (code != kAllAccepted) {
        return code;
    }
    const QString credits = trimBlanks(s.state.CreditText);
    if (fmt == QLatin1String("json")) {
        out(QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("account"), s.state.LoginEmail},
                                          {QStringLiteral("credits"), SendFormat::creditOf(credits)}})
                    .toJson(QJsonDocument::Indented))
                .trimmed());
    } else {
        out(credits);
    }
    return code;
}

}  // namespace

Command creditCommand() {
    return {QStringLiteral("credit"),
            CliText::tr("Print the account's credit count."),
            {QStringLiteral("tarnwick-cli credit [--format text|json]"),
             CliText::tr("Logs in with the stored login and prints the number of SMS credits left."),
             {{QStringLiteral("--format F"),
               CliText::tr("text (the default) or json: an object with the account\nand its credits.")}}},
            runCredit};
}

}  // namespace tarnwick::cli
