/*
 * Holds the values a BulkSend reads and changes during a send, and turns its progress into
 * terminal output. The log and the bar share the screen: appendLog wipes the bar, prints and draws
 * it again, while barShown_ tells whether there is a bar at all. New history entries are marked as
 * added and written by saveAddedHistories, which has to be called after the run. Accepted numbers
 * are counted only once setEngine has been called.
 */
#include "cli/CliSendWindow.h"

#include <cstdio>

#include "cli/Terminal.h"
#include "core/Blanks.h"
#include "core/CountryList.h"
#include "core/History.h"
#include "core/NumberList.h"
#include "sending/BulkSend.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"

namespace tarnwick::cli {

CliSendWindow::CliSendWindow(AppContext &context, QObject *parent)
    : QObject(parent),
      ctx_(context),
      phoneStore_(context.folder.file(History::kNumbersFile), History::kNumbersSample),
      textStore_(context.folder.file(History::kTextsFile), History::kTextsSample),
      terminal_(stdoutIsTerminal()) {
    send_.applySettings(context.settings);
    creditChannel_.applySettings(context.settings);
}

// The flag and the length limit in the shared state have to change together with the tick.
void CliSendWindow::setUnicodeTicked(bool ticked) {
    unicode_ = ticked;
    ctx_.state->UnicodeFlag = ticked ? 1 : 0;
    ctx_.state->MaxChars = std::int16_t(ticked ? SendFormat::kUnicodeTextLimit : SendFormat::kTextLimit);
}

QString CliSendWindow::totalCountCaption() const {
    return QString::number(NumberList::CountNumbers(trimBlanks(numbers_)));
}

int CliSendWindow::countryCount() const {
    return int(CountryList::entries().size());
}

void CliSendWindow::selectCountry(int index) {
    // An index out of range leaves the earlier choice in place; otherwise index and name change
    // together.
    if (index >= 0 && index < countryCount()) {
        countryIndex_ = index;
        country_ = CountryList::entries().at(index);
    }
}

void CliSendWindow::loadHistories() {
    phones_ = phoneStore_.load();
    texts_ = textStore_.load();
    phoneCount_ = int(phones_.size());
    textCount_ = int(texts_.size());
}

void CliSendWindow::addToPhoneHistory(const QString &entry) {
    History::add(phones_, phoneCount_, entry);
    phoneStore_.added(entry);
    phonesAdded_ = true;
}

void CliSendWindow::addToTextHistory(const QString &entry) {
    History::add(texts_, textCount_, entry);
    textStore_.added(entry);
    textsAdded_ = true;
}

bool CliSendWindow::saveAddedHistories() {
    // Only a file this process added to is written; the save keeps what another
    // process (the window, another command line) added meanwhile.
    bool ok = true;
    if (phonesAdded_) {
        // The call stands before "&& ok" so that it runs even after an earlier failure. It may
        // hand back a longer list, so the count is taken anew.
        ok = bool(phoneStore_.save(phones_, phoneCount_, &phones_)) && ok;
        phoneCount_ = int(phones_.size());
        phonesAdded_ = false;
    }
    if (textsAdded_) {
        ok = bool(textStore_.save(texts_, textCount_, &texts_)) && ok;
        textCount_ = int(texts_.size());
        textsAdded_ = false;
    }
    return ok;
}

void CliSendWindow::appendLog(const QString &text) {
    clearBar();
    QString lines = text;
    // Done first so that the loop, which looks only for "\n", can strip "text\r\n\r\n" down to
    // "text".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (lines.endsWith(QLatin1Char('\n'))) {
        lines.chop(1);
    }
    if (!lines.isEmpty()) {
        out(lines);
    }
    drawBar();
}

int CliSendWindow::acceptedSoFar() {
    // Without an engine, a journal run or a matching entry the count is 0.
    if (!engine_ || engine_->latestJournalRun() == 0) {
        return 0;
    }
    const std::optional<SendJournal::Run> run = engine_->journal().run(engine_->latestJournalRun());
    return run ? run->accepted : 0;
}

void CliSendWindow::batchRunStarted(int totalBatches) {
    total_ = totalBatches;
    done_ = 0;
    elapsed_.start();
    barShown_ = terminal_;
    drawBar();
}

void CliSendWindow::batchRunProgress(int doneBatches) {
    done_ = doneBatches;
    if (terminal_) {
        drawBar();
        return;
    }
    out(QStringLiteral("progress: %1/%2 batches, %3 numbers accepted, %4 s")
            .arg(done_)
            .arg(total_)
            .arg(acceptedSoFar())
            .arg(elapsed_.elapsed() / 1000));
}

void CliSendWindow::batchRunEnded() {
    // Wiping comes first, as clearBar does nothing once barShown_ is false.
    clearBar();
    barShown_ = false;
}

void CliSendWindow::clearBar() {
    if (barShown_) {
        // Returns to the start of the line and erases to its end.
        std::fputs("\r\033[K", stdout);
        std::fflush(stdout);
    }
}

void CliSendWindow::drawBar() {
    // Also guards the division by total_ below.
    if (!barShown_ || total_ <= 0) {
        return;
    }
    constexpr int kWidth = 30;
    // Multiplying first keeps the integer division useful: 7 of 20 batches give 7 * 30 / 20 = 10
    // marks and 20 dashes, whereas 7 / 20 would be 0.
    const int filled = done_ * kWidth / total_;
    const qint64 secs = elapsed_.elapsed() / 1000;
    const QString bar =
        QStringLiteral("\r[%1%2] %3/%4 batches, %5 accepted, %6:%7")
            .arg(QString(filled, QLatin1Char('#')), QString(kWidth - filled, QLatin1Char('-')))
            .arg(done_)
            .arg(total_)
            .arg(acceptedSoFar())
            .arg(secs / 60, 2, 10, QLatin1Char('0'))
            .arg(secs % 60, 2, 10, QLatin1Char('0'));
    std::fputs(bar.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace tarnwick::cli
