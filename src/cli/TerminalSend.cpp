/*
 * Shows a running send on standard error and answers its questions through the SendEvents calls.
 * sendingStarted resets the counters and turns the bar on, progress updates them, and finished
 * turns the bar off; logLine and notice wrap their text in clearBar and drawBar so that it never
 * lands on the bar's line. The histories take a path of their own: loadHistories fills the lists,
 * addToHistories extends and flags them, and saveAddedHistories writes the flagged ones.
 */
#include "cli/TerminalSend.h"

#include <cstdio>

#include "cli/Terminal.h"
#include "core/History.h"

namespace tarnwick::cli {

TerminalSend::TerminalSend(AppContext &context, const Answers &answers, QObject *parent)
    : QObject(parent),
      ctx_(context),
      answers_(answers),
      phoneStore_(context.folder.file(History::kNumbersFile), History::kNumbersSample),
      textStore_(context.folder.file(History::kTextsFile), History::kTextsSample),
      terminal_(stderrIsTerminal()) {
    // Both channels take the settings once, here; this class does not pass on later changes to
    // them.
    send_.applySettings(context.settings);
    credit_.applySettings(context.settings);
}

void TerminalSend::loadHistories() {
    phones_ = phoneStore_.load();
    texts_ = textStore_.load();
    phoneCount_ = int(phones_.size());
    textCount_ = int(texts_.size());
}

void TerminalSend::addToHistories(const HistoryAdditions &additions) {
    // The check runs against the list in memory, so loadHistories has to come first. The flag set
    // below is what makes saveAddedHistories write this file.
    if (additions.addsNumbers(phones_)) {
        History::add(phones_, phoneCount_, additions.numbersEntry);
        phoneStore_.added(additions.numbersEntry);
        phonesAdded_ = true;
    }
    if (!additions.textEntry.isEmpty()) {
        History::add(texts_, textCount_, additions.textEntry);
        textStore_.added(additions.textEntry);
        textsAdded_ = true;
    }
}

bool TerminalSend::saveAddedHistories() {
    // Only a file this process added to is written; the save keeps what another
    // process (the window, another command line) added meanwhile.
    bool ok = true;
    if (phonesAdded_) {
        ok = bool(phoneStore_.save(phones_, phoneCount_, &phones_)) && ok;
        // The save gets the list as its output too, so the count is taken again from what it holds
        // afterwards.
        phoneCount_ = int(phones_.size());
        phonesAdded_ = false;
    }
    if (textsAdded_) {
        // The save stands before "&& ok" so that it runs even when saving the numbers failed; the
        // other way round, the texts would be skipped.
        ok = bool(textStore_.save(texts_, textCount_, &texts_)) && ok;
        textCount_ = int(texts_.size());
        textsAdded_ = false;
    }
    return ok;
}

void TerminalSend::logLine(const QString &line) {
    clearBar();
    QString lines = line;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    err(lines);
    drawBar();
}

void TerminalSend::creditChanged(std::int32_t credit) {
    // Kept as text for the CreditShort notice; until the first change it holds what
    // setCreditCaption gave.
    creditCaption_ = QString::number(credit);
}

void TerminalSend::notice(const SendNotice &notice) {
    clearBar();
    switch (notice.kind) {
        case SendNotice::Kind::NoCredit:
            warn(SendTexts::noCredit());
            break;
        case SendNotice::Kind::CreditShort:
            warn(SendTexts::creditShort(creditCaption_, notice.needed));
            break;
        case SendNotice::Kind::SentLogNotWritten:
            warn(SendTexts::sentLogNotWritten(notice.path, notice.error));
            break;
    }
    drawBar();
}

QString inCommandLineWords(QString note) {
    // Looked up in the context "SendChecks" so that the phrase searched for is in the user's
    // language, as the note is. A note without the phrase comes back unchanged.
    const QString tickTheBox =
        QCoreApplication::translate("SendChecks", "tick \"Unicode text for local language\"");
    note.replace(tickTheBox, CliText::tr("add --unicode"));
    return note;
}

SendAnswer TerminalSend::ask(const SendQuestion &question) {
    switch (question.kind) {
        case SendQuestion::Kind::Confirm:
        case SendQuestion::Kind::ConfirmRepeat:
            break;
        case SendQuestion::Kind::ResumeOffer:    // the command line resumes only with --resume
        case SendQuestion::Kind::ResendUnknown:  // numbers that may have been delivered wait for a choice
            return SendAnswer::No;
    }
    if (answers_.assumeYes) {
        // --yes takes the engine's safe default; only --allow-repeat sends a repeat.
        if (question.kind == SendQuestion::Kind::ConfirmRepeat && answers_.allowRepeats) {
            return SendAnswer::Yes;
        }
        return question.safeDefault();
    }
    // Reached only without --yes: with no terminal to ask on, the answer is No and a script does
    // not hang waiting for input.
    if (!answers_.canAsk) {
        return SendAnswer::No;
    }
    err(SendTexts::confirmTitle());
    // In the command line's own words: no OK button here, and no box to tick.
    QString text = CliText::tr("Total: %n phone number(s)", nullptr, question.count) +
                   QStringLiteral("\n\n") + inCommandLineWords(SendTexts::confirmationDetails(question));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    err(text);
    return askYes(CliText::tr("Send?")) ? SendAnswer::Yes : SendAnswer::No;
}

void TerminalSend::sendingStarted(const SendStart &start) {
    if (start.batchRun) {
        total_ = start.batches;
        done_ = 0;
        accepted_ = 0;
        elapsed_.start();
        barShown_ = terminal_;
        drawBar();
    }
    if (onStarted) {
        onStarted(start);
    }
}

void TerminalSend::progress(const SendProgress &progress) {
    done_ = progress.done;
    accepted_ = progress.accepted;
    // Rewriting one line only works on a terminal; in a redirected log each report becomes a line
    // of its own.
    if (terminal_) {
        drawBar();
        return;
    }
    err(CliText::tr("progress: %1/%2 batches, %n number(s) accepted, %3 s", nullptr, accepted_)
            .arg(done_)
            .arg(total_)
            .arg(elapsed_.elapsed() / 1000));
}

void TerminalSend::creditUpdateDue(const QString &tag, const QString &url) {
    credit_.setPropName(tag);
    credit_.setDataFromURL(url);
}

void TerminalSend::finished(const SendResult &result) {
    // The order matters: clearBar does nothing once barShown_ is false, and onFinished may print,
    // so the line is emptied first.
    clearBar();
    barShown_ = false;
    if (onFinished) {
        onFinished(result);
    }
}

void TerminalSend::clearBar() {
    if (barShown_) {
        // Back to the first column, then the terminal's erase-to-end-of-line sequence. barShown_
        // stays set, so the next drawBar paints the bar again.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void TerminalSend::drawBar() {
    // Also keeps the division below from a total of zero.
    if (!barShown_ || total_ <= 0) {
        return;
    }
    constexpr int kWidth = 30;
    // Whole-number share of the width: 7 of 20 batches give 7 * 30 / 20 = 10 marks and 20 dashes.
    const int filled = done_ * kWidth / total_;
    const qint64 secs = elapsed_.elapsed() / 1000;
    const QString bar =
        CliText::tr("\r[%1%2] %3/%4 batches, %5 accepted, %6:%7")
            .arg(QString(filled, QLatin1Char('#')), QString(kWidth - filled, QLatin1Char('-')))
            .arg(done_)
            .arg(total_)
            .arg(accepted_)
            .arg(secs / 60, 2, 10, QLatin1Char('0'))
            .arg(secs % 60, 2, 10, QLatin1Char('0'));
    std::fputs(bar.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace tarnwick::cli
