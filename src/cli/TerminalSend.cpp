#include "cli/TerminalSend.h"

#include <QLockFile>
#include <cstdio>

#include "cli/Terminal.h"
#include "core/History.h"

namespace tarnwick::cli {

TerminalSend::TerminalSend(AppContext &context, const Answers &answers, QObject *parent)
    : QObject(parent), ctx_(context), answers_(answers), terminal_(stdoutIsTerminal()) {
    send_.applySettings(context.settings);
    credit_.applySettings(context.settings);
}

void TerminalSend::loadHistories() {
    phones_ = History::load(ctx_.folder.file(History::kNumbersFile), History::kNumbersSample);
    texts_ = History::load(ctx_.folder.file(History::kTextsFile), History::kTextsSample);
    phoneCount_ = std::int16_t(qMin(phones_.size(), qsizetype(History::kLimit)));
    textCount_ = std::int16_t(qMin(texts_.size(), qsizetype(History::kLimit)));
}

void TerminalSend::addToHistories(const HistoryAdditions &additions) {
    if (additions.addsNumbers(phones_)) {
        History::add(phones_, phoneCount_, additions.numbersEntry);
        addedPhones_.append(additions.numbersEntry);
    }
    if (!additions.textEntry.isEmpty()) {
        History::add(texts_, textCount_, additions.textEntry);
        addedTexts_.append(additions.textEntry);
    }
}

bool TerminalSend::saveAddedHistories() {
    if (addedPhones_.isEmpty() && addedTexts_.isEmpty()) {
        return true;
    }
    // Command lines running at once take turns; each file is replaced whole.
    QLockFile lock(ctx_.folder.file(QStringLiteral("history.lock")));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000)) {
        return false;
    }
    bool ok = true;
    const auto merge = [&](const QString &name, const QString &sample, const QStringList &added) {
        if (added.isEmpty()) {
            return;
        }
        const QString path = ctx_.folder.file(name);
        QStringList entries = History::load(path, sample);
        std::int16_t count = std::int16_t(qMin(entries.size(), qsizetype(History::kLimit)));
        for (const QString &entry : added) {
            History::add(entries, count, entry);
        }
        ok = History::save(path, entries, count) && ok;
    };
    merge(History::kNumbersFile, History::kNumbersSample, addedPhones_);
    merge(History::kTextsFile, History::kTextsSample, addedTexts_);
    addedPhones_.clear();
    addedTexts_.clear();
    return ok;
}

void TerminalSend::logLine(const QString &line) {
    clearBar();
    QString lines = line;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out(lines);
    drawBar();
}

void TerminalSend::creditChanged(std::int32_t credit) {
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
        return question.kind == SendQuestion::Kind::ConfirmRepeat && !answers_.allowRepeats ? SendAnswer::No
                                                                                            : SendAnswer::Yes;
    }
    if (!answers_.canAsk) {
        return SendAnswer::No;
    }
    err(SendTexts::kConfirmTitle);
    QString text = SendTexts::confirmation(question, QString::number(question.count));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    err(text);
    return askYes(QStringLiteral("Send?")) ? SendAnswer::Yes : SendAnswer::No;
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
    if (terminal_) {
        drawBar();
        return;
    }
    out(QStringLiteral("progress: %1/%2 batches, %3 numbers accepted, %4 s")
            .arg(done_)
            .arg(total_)
            .arg(accepted_)
            .arg(elapsed_.elapsed() / 1000));
}

void TerminalSend::creditUpdateDue(const QString &tag, const QString &url) {
    credit_.setPropName(tag);
    credit_.setDataFromURL(url);
}

void TerminalSend::finished(const SendResult &result) {
    clearBar();
    barShown_ = false;
    if (onFinished) {
        onFinished(result);
    }
}

void TerminalSend::clearBar() {
    if (barShown_) {
        std::fputs("\r\033[K", stdout);
        std::fflush(stdout);
    }
}

void TerminalSend::drawBar() {
    if (!barShown_ || total_ <= 0) {
        return;
    }
    constexpr int kWidth = 30;
    const int filled = done_ * kWidth / total_;
    const qint64 secs = elapsed_.elapsed() / 1000;
    const QString bar =
        QStringLiteral("\r[%1%2] %3/%4 batches, %5 accepted, %6:%7")
            .arg(QString(filled, QLatin1Char('#')), QString(kWidth - filled, QLatin1Char('-')))
            .arg(done_)
            .arg(total_)
            .arg(accepted_)
            .arg(secs / 60, 2, 10, QLatin1Char('0'))
            .arg(secs % 60, 2, 10, QLatin1Char('0'));
    std::fputs(bar.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace tarnwick::cli
