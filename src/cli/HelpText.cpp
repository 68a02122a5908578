#include "cli/HelpText.h"

namespace tarnwick::cli {

namespace {

const char *const kCommon = R"(
COMMON OPTIONS
    --folder DIR   Use DIR as the program folder instead of the one the window
                   uses (the program's own folder when it is writable, otherwise
                   the per-user data folder).
    -h, --help     Show this text.
)";

const char *const kExit = R"(
EXIT STATUS
    0   Done; for send: every number accepted.
    1   Usage error, nothing to confirm on, or the send was cancelled.
    2   The login or the credits were refused.
    3   Some numbers were not sent; the send journal keeps them
        (tarnwick-cli journal --unfinished, tarnwick-cli send --resume).
    4   The workbook could not be imported.
    5   login: logged in, but the login could not be saved (profile.ini).
)";

const char *const kMain = R"(NAME
    tarnwick-cli - send SMS to lists, import and check numbers from a terminal

SYNOPSIS
    tarnwick-cli COMMAND [OPTIONS]
    tarnwick-cli --version

DESCRIPTION
    The command line of Tarnwick. It uses the same account, the same files (login
    profile, histories, sent log, saved state) and the same send journal as the
    window, so a list sent from one shows in the other's history.

COMMANDS
    login      Log in and keep the login for the window and the command line.
    credit     Print the account's credit count.
    send       Send a text to a list of numbers.
    import     Read the numbers of a workbook column.
    dedupe     Remove repeated numbers from a list.
    journal    List the sends in the send journal.

    tarnwick-cli COMMAND --help shows the manual of a command.
)";

const char *const kLogin = R"(NAME
    tarnwick-cli login - log in to the SMS service

SYNOPSIS
    tarnwick-cli login [--email E] [--password-stdin]

DESCRIPTION
    Logs in as the login window does and keeps the e-mail and the password in the
    profile (profile.ini, readable by the owner only), so the window and the command
    line share one login. Without --email the stored login is tried again.
    The password is never taken from the command line: it is read from standard
    input with --password-stdin, otherwise asked for on the terminal without echo.

OPTIONS
    --email E          The account's e-mail.
    --password-stdin   Read the password from the first line of standard input.
)";

const char *const kCredit = R"(NAME
    tarnwick-cli credit - print the account's credit count

SYNOPSIS
    tarnwick-cli credit

DESCRIPTION
    Logs in with the stored login and prints the number of SMS credits left.
)";

const char *const kSend = R"(NAME
    tarnwick-cli send - send a text to a list of numbers

SYNOPSIS
    tarnwick-cli send (--to LIST | --to-file FILE | --to-file -)
                      (--text T | --text-file F)
                      [--country "Kenya +254" | --code 254] [--unicode]
                      [--yes] [--allow-repeat] [--dry-run]
    tarnwick-cli send --resume [RUN] [--yes]

DESCRIPTION
    Sends as the window's Send button does: the country code is put in front of
    the numbers that lack it, a list of 50 numbers or more goes out in batches of
    50, the credits are checked first, and the sent log, the histories, the saved
    state and the send journal are written.

    The confirmation is printed and asked on the terminal. Without a terminal
    (a script, cron) nothing is sent unless --yes is given. With --yes, a list that
    got the same text within the last 24 hours is refused unless --allow-repeat is
    given too.

    Ctrl+C stops after the batch on its way, like the window's Stop button; the
    numbers not sent stay in the send journal and --resume sends them. A second
    Ctrl+C quits at once (the batch on its way is then marked as unknown).

    Numbers are separated by commas, semicolons or line breaks.

OPTIONS
    --to LIST          The numbers, comma-separated.
    --to-file FILE     Read the numbers from FILE; "-" reads standard input.
    --text T           The text.
    --text-file F      Read the text from F (UTF-8).
    --country C        The country whose code goes in front, as the window's
                       country list names it ("Kenya +254").
    --code N           The country code to put in front.
                       Neither: the country of the account.
    --unicode          Send as Unicode (65 characters an SMS).
    --yes              Do not ask for confirmation.
    --allow-repeat     With --yes, send even when the list got this text within
                       the last 24 hours.
    --dry-run          Print the requests that would go out; send nothing and
                       do not contact the service.
    --resume [RUN]     Send again the numbers an unfinished send left in the
                       journal (the newest one, or run RUN).
)";

const char *const kImport = R"(NAME
    tarnwick-cli import - read the numbers of a workbook column

SYNOPSIS
    tarnwick-cli import FILE --sheet S --column B --rows FIRST:LAST
                        [--format list|csv|json]

DESCRIPTION
    Reads the column as the window's import does (.xls, .xlsx, .ods or .csv, the
    same reader and the same rules) and prints the new numbers: one a line
    (list), on one line separated by commas (csv), or as a JSON object with the
    new numbers, the repeats and both counts (json).

OPTIONS
    --sheet S          The worksheet's name.
    --column B         The column's letters.
    --rows F:L         The first and the last row.
    --format F         list (the default), csv or json.
)";

const char *const kDedupe = R"(NAME
    tarnwick-cli dedupe - remove repeated numbers from a list

SYNOPSIS
    tarnwick-cli dedupe [FILE | -] [--format list|csv]

DESCRIPTION
    Runs the window's duplicate check on the list in FILE (or standard input) and
    prints the numbers that are kept, one a line (list) or separated by commas
    (csv). The removed numbers are named on standard error.
)";

const char *const kJournal = R"(NAME
    tarnwick-cli journal - list the sends in the send journal

SYNOPSIS
    tarnwick-cli journal [--unfinished]

DESCRIPTION
    Lists every send (run) with its start, account, counts of accepted, refused,
    unknown (may have been delivered) and pending numbers, and whether it is
    finished. Unfinished runs are offered again by the window's next start and by
    tarnwick-cli send --resume.

OPTIONS
    --unfinished       Only the runs with numbers still to send.
)";

}  // namespace

QString helpText(const QString &command) {
    const char *page = nullptr;
    if (command.isEmpty()) {
        page = kMain;
    } else if (command == QLatin1String("login")) {
        page = kLogin;
    } else if (command == QLatin1String("credit")) {
        page = kCredit;
    } else if (command == QLatin1String("send")) {
        page = kSend;
    } else if (command == QLatin1String("import")) {
        page = kImport;
    } else if (command == QLatin1String("dedupe")) {
        page = kDedupe;
    } else if (command == QLatin1String("journal")) {
        page = kJournal;
    } else {
        return {};
    }
    return QString::fromUtf8(page) + QString::fromUtf8(kCommon) + QString::fromUtf8(kExit);
}

}  // namespace tarnwick::cli
