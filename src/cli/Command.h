#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarnwick::cli {

// One option of a manual page: how it is written and what it does. The text is
// plain English in lines of at most 56 characters.
struct HelpOption {
    QString flags;  // "--to LIST"
    QString text;
};

// A manual page, printed by --help and put into the man page.
struct HelpPage {
    QString synopsis;     // the usage lines, without the program name's indent
    QString description;  // paragraphs separated by empty lines
    QList<HelpOption> options;
};

// A command of tarnwick-cli.
struct Command {
    QString name;
    QString summary;  // one line for the list of commands
    HelpPage help;
    // Runs the command on its arguments (the program and command name first); the exit status.
    std::function<int(const QStringList &)> run;
};

// Every command, in the order the manual lists them; each lives in its own file.
const QList<Command> &commands();
const Command *findCommand(const QString &name);

Command loginCommand();
Command creditCommand();
Command sendCommand();
Command importCommand();
Command dedupeCommand();
Command journalCommand();
Command optoutCommand();

}  // namespace tarnwick::cli
