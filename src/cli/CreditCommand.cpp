// tarnwick-cli credit: prints the account's credit count.
#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "core/Blanks.h"

namespace tarnwick::cli {

namespace {

int runCredit(const QStringList &args) {
    CommandLine cl;
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    if (cl.parser.isSet(cl.help)) {
        out(helpText(QStringLiteral("credit")));
        return kAllAccepted;
    }
    Session s(cl.parser.value(cl.folder));
    const int code = loginWithProfile(s);
    if (code == kAllAccepted) {
        out(trimBlanks(s.state.CreditText));
    }
    return code;
}

}  // namespace

Command creditCommand() {
    return {QStringLiteral("credit"),
            QStringLiteral("Print the account's credit count."),
            {QStringLiteral("tarnwick-cli credit"),
             QStringLiteral("Logs in with the stored login and prints the number of SMS credits left."),
             {}},
            runCredit};
}

}  // namespace tarnwick::cli
