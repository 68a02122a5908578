#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick::cli {

// What a script can tell from the exit status.
enum ExitCode {
    kAllAccepted = 0,   // done; a send: every number accepted
    kUsageError = 1,    // wrong options, nothing to confirm on, cancelled
    kRefused = 2,       // the login or the credits were refused
    kNotAllSent = 3,    // some numbers not sent: the send journal keeps them
    kImportFailed = 4,  // the workbook could not be read
    kNotSaved = 5,      // a file the command must write (the login profile) could not be written
    kIncomplete = 6,    // a part of the program (a plugin, or a library it opens) is missing or unusable
    kUnreachable = 7,   // the service could not be reached or failed (no connection, no reply, a 5xx)
};

// The command line's texts for its user: CliText::tr("...") gives the text in the
// user's language when a catalogue for it is installed. What scripts read (JSON
// keys and values, option names) is never translated.
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(TarnwickCli)
};

// Standard output and standard error, UTF-8, each line flushed at once.
void out(const QString &line);
void err(const QString &line);
// The items on standard output with the separator between them, as one line.
void outJoined(const QStringList &items, char separator);
// The error on standard error: each line of the cause (a "Reason: ..." under it,
// say) on a line of its own with the program name in front; blanks inside a line
// are tidied.
int fail(int code, const QString &cause);
// The same line on standard error, for something that does not end the program.
void warn(const QString &cause);

bool stdinIsTerminal();
bool stdoutIsTerminal();
bool stderrIsTerminal();
// Standard input to its end, as UTF-8.
QString readStdin();
// One line of standard input without its line end; nullopt at the end of input.
std::optional<QString> readStdinLine();
// Asks on standard error and reads the answer from the terminal without echoing it.
std::optional<QString> readSecret(const QString &prompt);
// Asks a yes/no question on standard error; only "y" or "yes" is a yes.
bool askYes(const QString &question);

}  // namespace tarnwick::cli
