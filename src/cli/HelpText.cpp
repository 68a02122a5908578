/*
 * Renders the manuals in two forms from the same data: helpText() as plain text for the terminal
 * and manPage() as roff for the man page. Both read the commands' HelpPage entries through
 * commands(), and both add the shared lists of files, common options and exit statuses kept here.
 * The plain form is laid out with section() and optionList(); the roff form goes through helpers
 * that escape the text and let the formatter fill the lines.
 */
#include "cli/HelpText.h"

#include <QStringList>

#include "cli/Command.h"
#include "cli/Terminal.h"

namespace tarnwick::cli {

namespace {

const QString kIndent = QStringLiteral("    ");
// The column where an option's text starts, inside the section's indent. The indent of 4, these 19
// and a text line of at most 56 characters make 79, which fits a terminal of 80 columns.
constexpr int kFlagsWidth = 19;

const QString kMainSynopsis = QStringLiteral(
    "tarnwick-cli COMMAND [OPTIONS]\n"
    "tarnwick-cli --version");

QString mainDescription() {
    return CliText::tr(
        "The command line of Tarnwick. It uses the same account, the same files (login\n"
        "profile, histories, sent log, saved state) and the same send journal as the\n"
        "window, so a list sent from one shows in the other's history.\n"
        "\n"
        "Results go to standard output; the progress, the progress log and the messages\n"
        "go to standard error. With --format json, send, credit, journal, dedupe,\n"
        "import and optout list print their result as one JSON object.");
}

// Starts in lower case and has no final period because it follows "tarnwick-cli - " in the NAME
// section.
QString title() {
    return CliText::tr("send SMS to lists, import and check numbers from a terminal");
}

// The files of the program folder: the folder the window uses, or the one
// --folder names.
QList<HelpOption> helpFiles() {
    return {
        {QStringLiteral("tarnwick.ini"), CliText::tr("The settings (the service's address, time-outs).")},
        {QStringLiteral("profile.ini"),
         CliText::tr(
             "The login, shared with the window; the password\nscrambled, readable by the owner only.")},
        {QStringLiteral("sendJournal.sqlite"),
         CliText::tr("The send journal: every run and the state of each of\nits batches.")},
        {QStringLiteral("sentLog.txt"), CliText::tr("The sent log: one entry for every send.")},
        {QStringLiteral("hphone.ini, hsent.ini"), CliText::tr("The histories of number lists and of texts.")},
        {QStringLiteral("info.txt"), CliText::tr("The last send's list, text, country and Unicode choice.")},
        {QStringLiteral("doNotSend.txt"),
         CliText::tr("The do-not-send list: numbers every send leaves out,\none a line.")},
    };
}

QList<HelpOption> commonOptions() {
    return {
        {QStringLiteral("--folder DIR"), CliText::tr("Use DIR as the program folder instead of the one the\n"
                                                     "window uses (~/.local/share/tarnwick when installed,\n"
                                                     "otherwise the program's own folder when it is\n"
                                                     "writable).")},
        {QStringLiteral("-h, --help"), CliText::tr("Show this text.")},
    };
}

// The numbers are plain text, not tied to constants such as kUsageError, so a changed or added
// status has to be entered here as well.
QList<HelpOption> exitStatus() {
    return {
        {QStringLiteral("0"), CliText::tr("Done; for send: every number accepted.")},
        {QStringLiteral("1"), CliText::tr("Usage error, nothing to confirm on, or the send was cancelled.")},
        {QStringLiteral("2"), CliText::tr("The login or the credits were refused.")},
        {QStringLiteral("3"),
         CliText::tr("Some numbers were not sent; the send journal keeps them\n"
                     "(tarnwick-cli journal --unfinished, tarnwick-cli send --resume).")},
        {QStringLiteral("4"), CliText::tr("The workbook could not be imported.")},
        {QStringLiteral("5"),
         CliText::tr("login: logged in, but the login could not be saved (profile.ini).")},
        {QStringLiteral("6"),
         CliText::tr("A part of the program is missing or unusable (a plugin, or the library\n"
                     "it opens, such as libcurl); nothing was sent. The message names the file.")},
        {QStringLiteral("7"),
         CliText::tr("The service could not be reached or failed (no connection, no reply in\n"
                     "time, a server error), after three tries a little apart; nothing was sent.")},
    };
}

QString indented(const QString &text, const QString &indent) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // Empty lines stay empty, so the gaps between paragraphs carry no trailing spaces.
        if (!line.isEmpty()) {
            line.prepend(indent);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Ends with one line break; callers add another between sections to get the empty line.
QString section(const QString &title, const QString &body) {
    return title + QLatin1Char('\n') + indented(body, kIndent) + QLatin1Char('\n');
}

// Lays options out in two columns, with the text starting at width and its further lines aligned
// below. For a width of 19, "--to LIST" is padded to 18 characters and followed by a space.
QString optionList(const QList<HelpOption> &options, int width) {
    QStringList lines;
    for (const HelpOption &o : options) {
        const QStringList text = o.text.split(QLatin1Char('\n'));
        QString first = o.flags.leftJustified(width - 1) + QLatin1Char(' ') + text.first();
        // Flags that fill the column get a line of their own, and the text starts on the next one.
        // Padding does not shorten them, so the line built above would push its text out of the
        // column. At width 19, flags of 18 characters still share the line and flags of 19 do not.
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
    // A summary that is empty, or was only a period, has no first character to change.
    if (!what.isEmpty()) {
        what[0] = what.at(0).toLower();
    }
    return QStringLiteral("tarnwick-cli ") + c.name + QStringLiteral(" - ") + what;
}

QString commonSections() {
    // Begins with a line break because it is appended straight after another section. The exit
    // statuses are single digits, so a column of 4 is enough for them.
    return QLatin1Char('\n') +
           section(CliText::tr("COMMON OPTIONS"), optionList(commonOptions(), kFlagsWidth)) +
           QLatin1Char('\n') + section(CliText::tr("EXIT STATUS"), optionList(exitStatus(), 4));
}

// roff text: backslashes and hyphens escaped, no line taken for a request.
QString roff(const QString &text) {
    QString r = text;
    // Backslashes must come first. If hyphens were replaced before them, the backslash added to
    // each hyphen would itself be turned into "\e", and "a-b" would come out as "a\e-b" instead of
    // "a\-b".
    r.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    r.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    QStringList lines = r.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // A period or apostrophe at the start of a line marks a roff request. The "\&" put in
        // front prints nothing but keeps the line as text.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) {
            line.prepend(QStringLiteral("\\&"));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Paragraphs as roff: the lines of a paragraph run on, paragraphs apart.
QString roffParagraphs(const QString &text) {
    QStringList paragraphs;
    // Only an empty line separates paragraphs; single line breaks become spaces, so the formatter
    // can fill lines to the reader's width. "a\nb\n\nc" gives "a b", then .PP, then "c".
    for (const QString &p : text.split(QStringLiteral("\n\n"))) {
        paragraphs.append(roff(p.split(QLatin1Char('\n')).join(QLatin1Char(' '))));
    }
    return paragraphs.join(QStringLiteral("\n.PP\n")) + QLatin1Char('\n');
}

// "--to LIST": the option in bold, its value in italics.
QString roffFlags(const QString &flags) {
    // Works word by word: "-h, --help" gives two bold words, and "LIST" in "--to LIST" is italic.
    // Only the word itself passes through roff(), since escaping the finished string would break
    // the font codes around it.
    QStringList parts;
    for (const QString &word : flags.split(QLatin1Char(' '))) {
        parts.append((word.startsWith(QLatin1Char('-')) ? QStringLiteral("\\fB") : QStringLiteral("\\fI")) +
                     roff(word) + QStringLiteral("\\fR"));
    }
    return parts.join(QLatin1Char(' '));
}

// Each entry is a .TP paragraph, whose next line is the label and whose following text is the
// body. That is why the text is joined into one line. asFlags is false for file names and exit
// statuses, which would otherwise be set in italics as if they were option values.
QString roffOptions(const QList<HelpOption> &options, bool asFlags) {
    QString r;
    for (const HelpOption &o : options) {
        r += QStringLiteral(".TP\n") + (asFlags ? roffFlags(o.flags) : roff(o.flags)) + QLatin1Char('\n') +
             roff(o.text.split(QLatin1Char('\n')).join(QLatin1Char(' '))) + QLatin1Char('\n');
    }
    return r;
}

// Turns line filling off and on again, so every usage line of a synopsis keeps its own line.
QString roffLines(const QString &text) {
    return QStringLiteral(".nf\n") + roff(text) + QStringLiteral("\n.fi\n");
}

}  // namespace

// The literals here are already written in roff, with their hyphens escaped by hand, while
// summaries, synopses and descriptions go through the helpers. The version and the command names
// are inserted as they are, so they must not contain characters special to roff.
QString manPage(const QString &version) {
    QString m = QStringLiteral(".TH TARNWICK\\-CLI 1 \"December 2026\" \"Tarnwick ") + version +
                QStringLiteral("\" \"User Commands\"\n");
    m += QStringLiteral(".SH NAME\ntarnwick\\-cli \\- ") + roff(title()) + QLatin1Char('\n');
    m += QStringLiteral(".SH SYNOPSIS\n") + roffLines(kMainSynopsis);
    m += QStringLiteral(".SH DESCRIPTION\n") + roffParagraphs(mainDescription());
    m += QStringLiteral(".SH COMMANDS\n");
    for (const Command &c : commands()) {
        m += QStringLiteral(".SS ") + c.name + QLatin1Char('\n') + roff(c.summary) + QLatin1Char('\n') +
             QStringLiteral(".PP\n") + roffLines(c.help.synopsis) + QStringLiteral(".PP\n") +
             roffParagraphs(c.help.description);
    }
    m += QStringLiteral(".SH OPTIONS\n");
    // A second pass over the table, so that all options stand together after all descriptions. A
    // command without options gets no heading here.
    for (const Command &c : commands()) {
        if (!c.help.options.isEmpty()) {
            m += QStringLiteral(".SS ") + c.name + QLatin1Char('\n') + roffOptions(c.help.options, true);
        }
    }
    m += QStringLiteral(".SS \"every command\"\n") + roffOptions(commonOptions(), true);
    m += QStringLiteral(
             ".SH FILES\nIn the program folder (the window's, or the one \\fB\\-\\-folder\\fR names):\n") +
         roffOptions(helpFiles(), false);
    m += QStringLiteral(".SH \"EXIT STATUS\"\n") + roffOptions(exitStatus(), false);
    m += QStringLiteral(".SH \"SEE ALSO\"\n.BR tarnwick (1),\n.BR tarnwick\\-gateway (1)\n");
    return m;
}

// An empty name gives the manual of the whole program, a known name that command's manual, and an
// unknown one an empty string.
QString helpText(const QString &command) {
    if (command.isEmpty()) {
        QStringList list;
        for (const Command &c : commands()) {
            list.append(c.name.leftJustified(10) + QLatin1Char(' ') + c.summary);
        }
        // The file list uses a column 4 wider than the options: "hphone.ini, hsent.ini" has 21
        // characters, which fits a width of 23 on one line but not one of 19.
        return section(CliText::tr("NAME"), QStringLiteral("tarnwick-cli - ") + title()) + QLatin1Char('\n') +
               section(CliText::tr("SYNOPSIS"), kMainSynopsis) + QLatin1Char('\n') +
               section(CliText::tr("DESCRIPTION"), mainDescription()) + QLatin1Char('\n') +
               section(CliText::tr("COMMANDS"),
                       list.join(QLatin1Char('\n')) +
                           CliText::tr("\n\ntarnwick-cli COMMAND --help shows the manual of a command.")) +
               QLatin1Char('\n') +
               section(CliText::tr("FILES"),
                       CliText::tr("In the program folder (the window's, or the one --folder names):\n") +
                           optionList(helpFiles(), kFlagsWidth + 4)) +
               commonSections();
    }
    const Command *c = findCommand(command);
    if (!c) {
        return {};
    }
    // Each part supplies its own separating line break, so leaving out OPTIONS for a command that
    // has none leaves no double gap before the common sections.
    QString page = section(CliText::tr("NAME"), nameLine(*c)) + QLatin1Char('\n') +
                   section(CliText::tr("SYNOPSIS"), c->help.synopsis) + QLatin1Char('\n') +
                   section(CliText::tr("DESCRIPTION"), c->help.description);
    if (!c->help.options.isEmpty()) {
        page += QLatin1Char('\n') + section(CliText::tr("OPTIONS"), optionList(c->help.options, kFlagsWidth));
    }
    return page + commonSections();
}

}  // namespace tarnwick::cli
