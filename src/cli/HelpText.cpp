#include "cli/HelpText.h"

#include <QStringList>

#include "cli/Command.h"

namespace tarnwick::cli {

namespace {

const QString kIndent = QStringLiteral("    ");
constexpr int kFlagsWidth = 19;

const QString kMainSynopsis = QStringLiteral(
    "tarnwick-cli COMMAND [OPTIONS]\n"
    "tarnwick-cli --version");

const QString kMainDescription = QStringLiteral(
    "The command line of Tarnwick. It uses the same account, the same files (login\n"
    "profile, histories, sent log, saved state) and the same send journal as the\n"
    "window, so a list sent from one shows in the other's history.");

const QList<HelpOption> kCommonOptions = {
    {QStringLiteral("--folder DIR"), QStringLiteral("Use DIR as the program folder instead of the one the\n"
                                                    "window uses (~/.local/share/tarnwick when installed,\n"
                                                    "otherwise the program's own folder when it is\n"
                                                    "writable).")},
    {QStringLiteral("-h, --help"), QStringLiteral("Show this text.")},
};

const QList<HelpOption> kExitStatus = {
    {QStringLiteral("0"), QStringLiteral("Done; for send: every number accepted.")},
    {QStringLiteral("1"), QStringLiteral("Usage error, nothing to confirm on, or the send was cancelled.")},
    {QStringLiteral("2"), QStringLiteral("The login or the credits were refused.")},
    {QStringLiteral("3"), QStringLiteral("Some numbers were not sent; the send journal keeps them\n"
                                         "(tarnwick-cli journal --unfinished, tarnwick-cli send --resume).")},
    {QStringLiteral("4"), QStringLiteral("The workbook could not be imported.")},
};

QString indented(const QString &text, const QString &indent) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (!line.isEmpty()) {
            line.prepend(indent);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString section(const QString &title, const QString &body) {
    return title + QLatin1Char('\n') + indented(body, kIndent) + QLatin1Char('\n');
}

QString optionList(const QList<HelpOption> &options, int width) {
    QStringList lines;
    for (const HelpOption &o : options) {
        const QStringList text = o.text.split(QLatin1Char('\n'));
        QString first = o.flags.leftJustified(width - 1) + QLatin1Char(' ') + text.first();
        if (o.flags.size() >= width) {
            lines.append(o.flags);
            first = QString(width, QLatin1Char(' ')) + text.first();
        }
        lines.append(first);
        for (qsizetype i = 1; i < text.size(); ++i) {
            lines.append(QString(width, QLatin1Char(' ')) + text.at(i));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// "Send a text to a list of numbers." as a name line: "send a text to a list of numbers".
QString nameLine(const Command &c) {
    QString what = c.summary;
    if (what.endsWith(QLatin1Char('.'))) {
        what.chop(1);
    }
    if (!what.isEmpty()) {
        what[0] = what.at(0).toLower();
    }
    return QStringLiteral("tarnwick-cli ") + c.name + QStringLiteral(" - ") + what;
}

QString commonSections() {
    return QLatin1Char('\n') +
           section(QStringLiteral("COMMON OPTIONS"), optionList(kCommonOptions, kFlagsWidth)) +
           QLatin1Char('\n') + section(QStringLiteral("EXIT STATUS"), optionList(kExitStatus, 4));
}

}  // namespace

QString helpText(const QString &command) {
    if (command.isEmpty()) {
        QStringList list;
        for (const Command &c : commands()) {
            list.append(c.name.leftJustified(10) + QLatin1Char(' ') + c.summary);
        }
        return section(QStringLiteral("NAME"),
                       QStringLiteral(
                           "tarnwick-cli - send SMS to lists, import and check numbers from a terminal")) +
               QLatin1Char('\n') + section(QStringLiteral("SYNOPSIS"), kMainSynopsis) + QLatin1Char('\n') +
               section(QStringLiteral("DESCRIPTION"), kMainDescription) + QLatin1Char('\n') +
               section(QStringLiteral("COMMANDS"),
                       list.join(QLatin1Char('\n')) +
                           QStringLiteral("\n\ntarnwick-cli COMMAND --help shows the manual of a command.")) +
               commonSections();
    }
    const Command *c = findCommand(command);
    if (!c) {
        return {};
    }
    QString page = section(QStringLiteral("NAME"), nameLine(*c)) + QLatin1Char('\n') +
                   section(QStringLiteral("SYNOPSIS"), c->help.synopsis) + QLatin1Char('\n') +
                   section(QStringLiteral("DESCRIPTION"), c->help.description);
    if (!c->help.options.isEmpty()) {
        page +=
            QLatin1Char('\n') + section(QStringLiteral("OPTIONS"), optionList(c->help.options, kFlagsWidth));
    }
    return page + commonSections();
}

}  // namespace tarnwick::cli
