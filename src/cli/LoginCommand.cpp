// tarnwick-cli login: logs in and keeps the login for the window and the command line.
#include "cli/Command.h"
#include "cli/HelpText.h"
#include "cli/Session.h"
#include "cli/Terminal.h"
#include "core/Blanks.h"

namespace tarnwick::cli {

namespace {

// Takes one of two ways: without --email it tries the stored login, and with it gets a password,
// logs in and then stores both. code carries the status of the last step taken and becomes the
// exit status.
int runLogin(const QStringList &args) {
    CommandLine cl;
    const auto email = cl.add(QStringLiteral("email"), QStringLiteral("E"));
    const auto passwordStdin = cl.add(QStringLiteral("password-stdin"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    if (cl.parser.isSet(cl.help)) {
        out(helpText(QStringLiteral("login")));
        return kAllAccepted;
    }
    if (!cl.parser.positionalArguments().isEmpty()) {
        return fail(kUsageError, CliText::tr("login takes no arguments (the password is never one)"));
    }
    Session s(cl.parser.value(cl.folder));
    int code = kAllAccepted;
    if (!cl.parser.isSet(email)) {
        // A password read for the stored login would have no account to go with, so this
        // combination is refused before standard input is touched.
        if (cl.parser.isSet(passwordStdin)) {
            return fail(kUsageError, CliText::tr("--password-stdin needs --email"));
        }
        code = loginWithProfile(s);
    } else {
        std::optional<QString> password;
        // The option is tested first, so it decides even on a terminal. Input that is piped in
        // without it is refused and not read as a password.
        if (cl.parser.isSet(passwordStdin)) {
            password = readStdinLine();
        } else if (stdinIsTerminal()) {
            password = readSecret(CliText::tr("Password: "));
        } else {
            return fail(kUsageError, CliText::tr("no password: give --password-stdin or run on a terminal"));
        }
        // Only the test for emptiness trims. The password itself goes on as typed, with its
        // leading and trailing blanks.
        if (!password || trimBlanks(*password).isEmpty()) {
            return fail(kUsageError, CliText::tr("no password given"));
        }
        code = login(s, cl.parser.value(email), *password);
        // The login is stored only after it worked, so a mistyped password does not replace a good
        // stored one. If storing fails, its status replaces the success and the line below is not
        // printed.
        if (code == kAllAccepted) {
            code = keepLogin(s, cl.parser.value(email), *password);
        }
    }
    if (code == kAllAccepted) {
        out(CliText::tr("Logged in as %1, %2 credits")
                .arg(s.state.LoginEmail, trimBlanks(s.state.CreditText)));
    }
    return code;
}

}  // namespace

// The description states the rules that runLogin() enforces about where a password may come from,
// so the two must change together.
Command loginCommand() {
    return {QStringLiteral("login"),
            CliText::tr("Log in and keep the login for the window and the command line."),
            {QStringLiteral("tarnwick-cli login [--email E] [--password-stdin]"),
             CliText::tr("Logs in as the login window does and keeps the e-mail and the password in the\n"
                         "profile (profile.ini, readable by the owner only), so the window and the command\n"
                         "line share one login. Without --email the stored login is tried again.\n"
                         "The password is never taken from the command line: it is read from standard\n"
                         "input with --password-stdin, otherwise asked for on the terminal without echo."),
             {{QStringLiteral("--email E"), CliText::tr("The account's e-mail.")},
              {QStringLiteral("--password-stdin"),
               CliText::tr("Read the password from the first line of standard\ninput.")}}},
            runLogin};
}

}  // namespace tarnwick::cli
