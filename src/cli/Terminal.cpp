/*
 * Moves text between the commands and the terminal or a pipe. Results go to standard output, while
 * errors and prompts go to standard error, so redirected output holds results alone. The input
 * functions share one buffered stream, so calls that take single lines can follow one another, but
 * readStdin() leaves nothing for a later one.
 */
#include "cli/Terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tarnwick::cli {

namespace {

void write(FILE *stream, const QString &line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString oneLine(QString text) {
    // simplified() then shrinks each run of blanks to one space: "a\r\n  b" becomes "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

}  // namespace

void out(const QString &line) {
    write(stdout, line);
}

void outJoined(const QStringList &items, char separator) {
    // In pieces of about 64 KiB: a long list needs no copy of its whole text.
    constexpr qsizetype kPiece = 64 * 1024;
    QByteArray piece;
    // The extra room lets a short item cross the limit without the buffer growing.
    piece.reserve(kPiece + 256);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Depends on the item's index, not on the piece being empty, so the separator is kept
        // where a new piece begins. An empty list prints just the line end.
        if (i > 0) {
            piece.append(separator);
        }
        piece.append(items.at(i).toUtf8());
        if (piece.size() >= kPiece) {
            std::fwrite(piece.constData(), 1, std::size_t(piece.size()), stdout);
            piece.clear();
        }
    }
    piece.append('\n');
    std::fwrite(piece.constData(), 1, std::size_t(piece.size()), stdout);
    std::fflush(stdout);
}

void err(const QString &line) {
    write(stderr, line);
}

int fail(int code, const QString &cause) {
    warn(cause);
    return code;
}

void warn(const QString &cause) {
    // One line a part of the cause ("Reason: ..." under the error, one line a kind of
    // unsent numbers), each with the program's name in front.
    const QString prefix = QStringLiteral("tarnwick-cli: ");
    QString text = cause;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bool any = false;
    // For example, "tarnwick-cli: no reply\r\nReason: timeout" prints "tarnwick-cli: no reply" and
    // then "tarnwick-cli: Reason: timeout"; a prefix already there is not doubled.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = oneLine(line);
        if (line.startsWith(prefix)) {
            line = line.mid(prefix.size());
        }
        if (!line.isEmpty()) {
            err(prefix + line);
            any = true;
        }
    }
    // A blank cause still leaves a trace: the bare program name.
    if (!any) {
        err(prefix.trimmed());
    }
}

bool stdinIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool stdoutIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

QString readStdin() {
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, n);
    }
    // Decoded once at the end, so a character whose bytes fall across two reads stays whole.
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::optional<QString> readStdinLine() {
    std::string line;
    // An int, so that EOF stays distinct from every byte value.
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        line.push_back(char(c));
    }
    // An empty line gives an empty string, not nullopt, and a last line without a line end is
    // still returned.
    if (!any) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

std::optional<QString> readSecret(const QString &prompt) {
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    // Fails when input is not a terminal; a piped secret is then read as a plain line.
    const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        // Only the echo goes off; line editing stays. TCSAFLUSH also drops input typed before the
        // switch.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const std::optional<QString> line = readStdinLine();
    // Without this the user's shell would stay silent after the program ends. The newline replaces
    // the one that was not echoed.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputc('\n', stderr);
    }
    return line;
}

bool askYes(const QString &question) {
    std::fputs((question + QStringLiteral(" [y/N] ")).toUtf8().constData(), stderr);
    std::fflush(stderr);
    const std::optional<QString> answer = readStdinLine();
    // End of input counts as no, so a run without input never confirms.
    if (!answer) {
        return false;
    }
    const QString a = answer->trimmed().toLower();
    return a == QLatin1String("y") || a == QLatin1String("yes");
}

}  // namespace tarnwick::cli
