#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/MessageBoxes.h"

namespace tarnwick::cli {

// What a script can tell from the exit status.
enum ExitCode {
    kAllAccepted = 0,   // done; a send: every number accepted
    kUsageError = 1,    // wrong options, nothing to confirm on, cancelled
    kRefused = 2,       // the login or the credits were refused
    kNotAllSent = 3,    // some numbers not sent: the send journal keeps them
    kImportFailed = 4,  // the workbook could not be read
    kNotSaved = 5,      // a file the command must write (the login profile) could not be written
};

// Standard output and standard error, UTF-8, each line flushed at once.
void out(const QString &line);
void err(const QString &line);
// One error line: the program name, then the cause; line breaks become blanks.
int fail(int code, const QString &cause);

bool stdinIsTerminal();
bool stdoutIsTerminal();
// Standard input to its end, as UTF-8.
QString readStdin();
// One line of standard input without its line end; nullopt at the end of input.
std::optional<QString> readStdinLine();
// Asks on standard error and reads the answer from the terminal without echoing it.
std::optional<QString> readSecret(const QString &prompt);
// Asks a yes/no question on standard error; only "y" or "yes" is a yes.
bool askYes(const QString &question);

// The message boxes of the sending logic, answered on a terminal: a plain box is
// printed on standard error; a question is printed and asked, or answered Yes
// with --yes, or answered Cancel when there is nobody to ask.
class TerminalMessageBoxes : public MessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest &request) override;

    bool assumeYes = false;
    bool canAsk = false;
    // With --yes a confirmation naming numbers that got the same text within a
    // day is answered Cancel unless repeats are allowed.
    bool allowRepeats = false;
    // Every box shown, in order.
    QList<MessageBoxRequest> shown;
    bool refusedRepeat = false;
};

}  // namespace tarnwick::cli
