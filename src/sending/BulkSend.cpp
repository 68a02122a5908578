#include "sending/BulkSend.h"

#include <QFile>
#include <vector>

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/TextFile.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "sending/SendChecks.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"
#include "sending/SendWindow.h"
#include "service/ServiceUrls.h"

namespace tarnwick {

using namespace SendFormat;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSendTag = QStringLiteral("smssend");
const QString kJournalFile = QStringLiteral("sendJournal.sqlite");
constexpr qint64 kRepeatWindowSecs = 24 * 3600;

bool isBatchRun(const QString &numbers) {
    return NumberList::CountNumbers(numbers) >= kBatchRunThreshold;
}

// "3, 5-7, 9": batch numbers with runs of consecutive ones joined.
QString batchRanges(const QList<int> &batches) {
    QStringList parts;
    for (qsizetype i = 0; i < batches.size();) {
        qsizetype j = i;
        while (j + 1 < batches.size() && batches.at(j + 1) == batches.at(j) + 1) {
            ++j;
        }
        parts.append(j == i ? QString::number(batches.at(i))
                            : QStringLiteral("%1-%2").arg(batches.at(i)).arg(batches.at(j)));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString journalStamp(const QDateTime &t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}  // namespace

QStringList sendRequests(const QString &numbers) {
    return isBatchRun(numbers) ? batchesOf(numbers) : QStringList{numbers};
}

// What a run took at its start, and what became of each of its batches.
struct BulkSend::Run {
    QString typedText;   // the text box as it was; the records keep it
    QString text;        // the text sent: without leading and trailing blanks
    QString normalised;  // the number box after normalising
    bool unicode = false;
    int countryIndex = -1;
    QString country;
    bool batchRun = false;
    QStringList batches;
    std::vector<std::optional<BatchOutcome>> outcomes;
    qint64 journalId = 0;
    int next = 0;         // index of the batch to send next
    int starting = -1;    // index of the batch SendBatch is starting
    QString inFlightTag;  // completion tag of the batch whose reply the run waits for
    int inFlight = -1;
    int done = 0;
};

BulkSend::BulkSend(AppContext &context, SendWindow &window, QObject *parent)
    : QObject(parent), ctx_(context), window_(window) {}

BulkSend::~BulkSend() = default;

SendJournal &BulkSend::journal() {
    if (!journal_) {
        journal_ = std::make_unique<SendJournal>(ctx_.folder.file(kJournalFile));
        if (journal_->open()) {
            journal_->prune(ctx_.platform.clock->now().addDays(-qMax(1, ctx_.settings.journalDays)));
        }
        for (const QString &notice : journal_->takeNotices()) {
            ctx_.platform.messageBoxes->show(
                {notice, QString(), MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Information});
        }
    }
    return *journal_;
}

QString BulkSend::stamp() const {
    return progressStamp(ctx_.platform.clock->now());
}

void BulkSend::logLine(const QString &line) {
    window_.appendLog(line + kCrLf);
}

void BulkSend::showBox(const QString &text) {
    ctx_.platform.messageBoxes->information(text);
}

BulkSend::BatchStart BulkSend::SendBatch(const QString &numbers, const QString &text, const QString &tag) {
    AppState &s = *ctx_.state;
    std::int32_t credit = creditOf(window_.creditCaption());
    if (credit <= 0) {
        showBox(QStringLiteral("No SMS send due to no SMS credits"));
        return BatchStart::NoCredit;
    }
    const QString cut = textCut(text, s.UnicodeFlag);
    s.BatchNumbers = numbers;
    const QString url =
        ServiceUrls::send(ctx_.settings.serviceRoot, s.Email, s.Password, numbers, s.UnicodeFlag, cut);
    const int batches = batchCount(numbers);
    credit -= batches;
    if (credit < 0) {
        logLine(QStringLiteral("Credits is not enough to send %1 SMS").arg(batches));
        return BatchStart::NotEnoughCredit;
    }
    // Once the request is out the batch may be delivered whatever becomes of the
    // reply: the journal says so before it goes.
    if (run_ && run_->starting >= 0 &&
        !journal().setBatchState(run_->journalId, run_->starting + 1, SendJournal::State::Unknown)) {
        return BatchStart::NotRecorded;
    }
    window_.setCreditCaption(QString::number(credit));
    AsyncRead *channel = window_.sendChannel();
    channel->setPropName(tag + QLatin1Char('0'));
    channel->setDataFromURL(url);
    return BatchStart::Started;
}

void BulkSend::AsyncRead1_AsyncReadComplete(const AsyncProperty &prop) {
    AppState &s = *ctx_.state;
    const QString reply = window_.sendChannel()->DataFromURL();
    if (prop.StatusCode != AsyncProperty::kComplete) {
        // A failed transfer leaves the address (with the password) in the channel:
        // the line names the batch and the reason only.
        const int batch = batchOfTag(prop.PropertyName);
        const QString what =
            batch > 0 ? QStringLiteral("Batch %1").arg(batch) : QStringLiteral("The send request");
        logLine(stamp() + QLatin1Char(' ') + what + QStringLiteral(" failed: ") +
                (prop.FailureReason.isEmpty() ? QStringLiteral("the transfer failed") : prop.FailureReason));
    } else if (!reply.contains(QLatin1String("http"), Qt::CaseInsensitive)) {
        if (refusesForCredit(reply)) {
            logLine(stamp() + QStringLiteral(" Credits is not enough to send [") + s.BatchNumbers +
                    QLatin1Char(']'));
        }
        logLine(stamp() + QLatin1Char(' ') + trimBlanks(cleanReply(reply)));
    }
    s.ReplyDone = kTrue;
    // Only the reply to the batch in flight moves a run on; a late reply to an
    // earlier request is logged and nothing more.
    if (!run_ || run_->inFlightTag.isEmpty() || prop.PropertyName != run_->inFlightTag) {
        return;
    }
    Run &run = *run_;
    const int index = run.inFlight;
    const BatchOutcome outcome =
        classifySendReply(prop, prop.StatusCode == AsyncProperty::kComplete ? reply : QString(),
                          {NumberList::CountNumbers(run.batches.at(index)), ctx_.settings.acceptedReply});
    run.outcomes[std::size_t(index)] = outcome;
    if (!journal().setBatchState(run.journalId, index + 1, SendJournal::stateOf(outcome))) {
        logLine(stamp() + QStringLiteral(" The send journal could not record batch %1: ").arg(index + 1) +
                journal().lastError());
    }
    run.inFlight = -1;
    run.inFlightTag.clear();
    run.next = index + 1;
    if (run.batchRun) {
        window_.batchRunProgress(++run.done);
    }
    if (window_.isClosing()) {
        return;  // windowClosing has recorded the run
    }
    if (outcome == BatchOutcome::Refused && refusesForCredit(reply)) {
        endRun(QStringLiteral("Sending stopped"));
        return;
    }
    sendNext();
}

void BulkSend::stopAfterBatch() {
    if (run_) {
        stopRequested_ = true;
    }
}

QString BulkSend::confirmationText(const QString &normalised, const QString &numbers, const QString &text) {
    QString box = QStringLiteral("Total : ") + window_.totalCountCaption() +
                  QStringLiteral(". Click OK to send or Cancel") + kCrLf + kCrLf +
                  confirmationNumbers(normalised) +
                  SendChecks::confirmationNotes(numbers, text, ctx_.state->UnicodeFlag);
    const QDateTime now = ctx_.platform.clock->now();
    const SendJournal::Repeats repeats =
        journal().acceptedSince(numbers, text, now.addSecs(-kRepeatWindowSecs));
    if (repeats.count > 0) {
        box += kCrLf + kCrLf +
               QStringLiteral("%1 of these numbers already got this text at %2")
                   .arg(repeats.count)
                   .arg(journalStamp(repeats.latest));
    }
    return box;
}

void BulkSend::cmdSend_Click() {
    if (run_) {
        return;
    }
    AppState &s = *ctx_.state;
    MessageBoxes &boxes = *ctx_.platform.messageBoxes;

    const QString typedText = window_.messageText();
    const QString text = trimBlanks(typedText);
    if (text.isEmpty() || trimBlanks(window_.numbersText()).isEmpty()) {
        showBox(QStringLiteral("Mobile phone # or SMS text can not be empty !!"));
        return;
    }
    window_.setNumbersText(trimBlanks(window_.numbersText()));
    window_.setNumbersText(NumberList::AddCountryCode(trimBlanks(window_.numbersText()),
                                                      NumberList::countryCodeOf(window_.countryText())));

    const QString normalised = window_.numbersText();
    const QString numbers = trimBlanks(normalised);
    const int count = NumberList::CountNumbers(numbers);
    if (count > creditOf(window_.creditCaption())) {
        showBox(QStringLiteral("Credit left : ") + trimBlanks(window_.creditCaption()) +
                QStringLiteral(" is not enough to send %1 phone numbers").arg(count));
        return;
    }

    if (!s.ImportFile.isEmpty() && s.ImportFile == ctx_.folder.sampleWorkbook()) {
        boxes.show({QStringLiteral("This is sample file phone numbers") + kCrLf + kCrLf +
                        QStringLiteral("Unable to send.  Click OK to go back"),
                    QStringLiteral("Sample Only"), MessageBoxRequest::Buttons::Ok,
                    MessageBoxRequest::Icon::Information});
        window_.setNumbersText(QString());
        if (s.AccountCountryIndex >= 0 && s.AccountCountryIndex < window_.countryCount()) {
            window_.selectCountry(s.AccountCountryIndex);
        }
        window_.clearImportFields();
        s.ImportFile.clear();
        return;
    }

    const MessageBoxAnswer answer = boxes.show(
        {confirmationText(normalised, numbers, text), QStringLiteral("Check mobile phones before send"),
         MessageBoxRequest::Buttons::OkCancel, MessageBoxRequest::Icon::None});
    if (answer != MessageBoxAnswer::Ok || window_.isClosing()) {
        return;
    }

    auto run = std::make_unique<Run>();
    run->typedText = typedText;
    run->text = text;
    run->normalised = normalised;
    run->unicode = window_.unicodeTicked();
    run->countryIndex = window_.countryIndex();
    run->country = window_.countryText();
    run->batchRun = isBatchRun(numbers);
    run->batches = sendRequests(numbers);
    run->outcomes.resize(std::size_t(run->batches.size()));
    // Nothing goes out that the journal does not know of.
    const std::optional<qint64> id = journal().beginRun(ctx_.platform.clock->now(), s.Email, text,
                                                        run->unicode, run->country, run->batches);
    if (!id) {
        boxes.show({QStringLiteral("Nothing was sent: the send journal could not be written (") +
                        journal().lastError() + QStringLiteral(")") + kCrLf + journal().path(),
                    QString(), MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
        return;
    }
    run->journalId = *id;
    latestJournalRun_ = *id;

    logLine(stamp() + QStringLiteral(" Total sending to %1 phone numbers").arg(count));
    stopRequested_ = false;
    s.PendingNumbers.clear();
    const bool batchRun = run->batchRun;
    const int total = int(run->batches.size());
    run_ = std::move(run);
    window_.setComposerLocked(true);
    if (batchRun) {
        window_.batchRunStarted(total);
    }
    sendNext();
}

void BulkSend::sendNext() {
    Run &run = *run_;
    if (stopRequested_ && run.next < run.batches.size()) {
        endRun(QStringLiteral("Stopped"));
        return;
    }
    if (run.next >= run.batches.size()) {
        endRun(QStringLiteral("Sending finished"));
        return;
    }
    const int index = run.next;
    const QString &batch = run.batches.at(index);
    if (run.batchRun) {
        const int n = NumberList::CountNumbers(batch);
        logLine(stamp() + QStringLiteral(" The %1 sending for %2 phone numbers").arg(index + 1).arg(n));
        if (n > creditOf(window_.creditCaption())) {
            showBox(QStringLiteral("Credit left : ") + trimBlanks(window_.creditCaption()) +
                    QStringLiteral(" is not enough to send %1 phone numbers").arg(n));
            if (!run_ || window_.isClosing()) {
                return;  // the window closed while the box was open
            }
        }
    }
    const QString tag = run.batchRun ? kSendTag + QString::number(index + 1) : kSendTag;
    run.starting = index;
    const BatchStart started = SendBatch(batch, run.text, tag);
    run.starting = -1;
    if (started != BatchStart::Started) {
        // Nothing went out for this batch, so no reply will come: the run ends here.
        if (started == BatchStart::NotRecorded) {
            logLine(stamp() + QStringLiteral(" The send journal could not record batch %1: ").arg(index + 1) +
                    journal().lastError());
        }
        endRun(QStringLiteral("Sending stopped"));
        return;
    }
    run.inFlight = index;
    run.inFlightTag = tag + QLatin1Char('0');
    ctx_.state->ReplyDone = kFalse;
}

void BulkSend::endRun(const QString &why) {
    const std::unique_ptr<Run> run = std::move(run_);
    stopRequested_ = false;

    QStringList accepted;
    QStringList unsent;
    QList<int> unsentBatches;
    QList<int> unknownBatches;
    int notSent = 0;
    int unknown = 0;
    for (int i = 0; i < run->batches.size(); ++i) {
        const std::optional<BatchOutcome> &outcome = run->outcomes[std::size_t(i)];
        if (outcome == BatchOutcome::Accepted) {
            accepted.append(run->batches.at(i));
            continue;
        }
        const int n = NumberList::CountNumbers(run->batches.at(i));
        unsent.append(run->batches.at(i));
        unsentBatches.append(i + 1);
        notSent += n;
        if (outcome == BatchOutcome::Unknown) {
            unknownBatches.append(i + 1);
            unknown += n;
        }
    }

    // A front end without a number box leaves the unsent numbers to the journal.
    const bool keepUnsent = !unsent.isEmpty() && window_.keepsUnsentInJournal();
    window_.saveHistories();
    requestCreditUpdate();
    if (!accepted.isEmpty()) {
        // A whole send keeps the number box as it was; otherwise the accepted batches.
        record(*run, unsent.isEmpty() ? run->normalised : accepted.join(QLatin1Char(',')), notSent);
    }
    if (unsent.isEmpty()) {
        window_.setMessageText(QString());
        window_.setNumbersText(QString());
    } else {
        // The text stays with the numbers it has not reached.
        window_.setMessageText(run->typedText);
        window_.setNumbersText(unsent.join(QLatin1Char(',')));
        const int total = NumberList::CountNumbers(run->normalised);
        QString line = stamp() + QLatin1Char(' ') + why +
                       QStringLiteral(": %1 of %2 phone numbers not sent").arg(notSent).arg(total);
        if (run->batchRun) {
            line += QStringLiteral(" (batches %1)").arg(batchRanges(unsentBatches));
        }
        logLine(line + (keepUnsent ? QStringLiteral(", they are kept in the send journal")
                                   : QStringLiteral(", they are back in the number box")));
        if (unknown > 0) {
            QString maybe = stamp() + QStringLiteral(" %1 of them may have been delivered").arg(unknown);
            if (run->batchRun) {
                maybe += QStringLiteral(" (batches %1)").arg(batchRanges(unknownBatches));
            }
            logLine(maybe + QStringLiteral(": check the delivered log before resending"));
        }
    }
    if (!keepUnsent && !journal().closeRun(run->journalId)) {
        logLine(stamp() + QStringLiteral(" The send journal could not close the run: ") +
                journal().lastError());
    }
    window_.setComposerLocked(false);
    if (run->batchRun) {
        window_.batchRunEnded();
    }
}

void BulkSend::windowClosing() {
    if (!run_) {
        return;
    }
    const std::unique_ptr<Run> run = std::move(run_);
    QStringList accepted;
    int notSent = 0;
    for (int i = 0; i < run->batches.size(); ++i) {
        if (run->outcomes[std::size_t(i)] == BatchOutcome::Accepted) {
            accepted.append(run->batches.at(i));
        } else {
            notSent += NumberList::CountNumbers(run->batches.at(i));
        }
    }
    if (!accepted.isEmpty()) {
        record(*run, accepted.join(QLatin1Char(',')), notSent);
    }
    // The run stays open in the journal: the next start offers the rest back.
}

void BulkSend::offerUnfinishedRuns() {
    if (run_ || !QFile::exists(ctx_.folder.file(kJournalFile))) {
        return;
    }
    SendJournal &j = journal();
    const QList<SendJournal::Run> runs = j.runs(true);
    // Newest first; one Yes fills the number box, older runs wait for the next start.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        const SendJournal::Run &r = *it;
        if (SendJournal::ownerIsRunning(r)) {
            continue;  // another program is sending it right now
        }
        if (r.notSent() == 0) {
            j.closeRun(r.id);
            continue;
        }
        const MessageBoxAnswer answer = ctx_.platform.messageBoxes->show(
            {QStringLiteral("The send of %1 did not finish: %2 of %3 numbers were not sent. "
                            "Put them back in the number box?")
                 .arg(journalStamp(r.started))
                 .arg(r.notSent())
                 .arg(r.total),
             QString(), MessageBoxRequest::Buttons::YesNo, MessageBoxRequest::Icon::Information});
        if (answer == MessageBoxAnswer::Ok) {
            window_.setUnicodeTicked(r.unicode);
            window_.setMessageText(r.text);
            window_.setNumbersText(j.unsentNumbers(r.id));
            j.closeRun(r.id);
            return;
        }
        j.closeRun(r.id);
    }
}

void BulkSend::requestCreditUpdate() {
    AppState &s = *ctx_.state;
    AsyncRead *channel = window_.creditChannel();
    channel->setPropName(QStringLiteral("SendSMSM") + QString::number(s.CreditUpdateSeq));
    channel->setDataFromURL(
        ServiceUrls::creditUpdate(ctx_.settings.serviceRoot, s.LoginEmail, ctx_.platform.clock->now()));
    ++s.CreditUpdateSeq;
}

void BulkSend::record(const Run &run, const QString &numbers, int notSent) {
    // The sent log.
    const QString path = ctx_.folder.file(QStringLiteral("sentLog.txt"));
    const TextFile::Result written =
        TextFile::append(path, sentLogEntry(ctx_.platform.clock->now(), numbers, run.typedText, notSent));
    if (!written) {
        ctx_.platform.messageBoxes->show(
            {QStringLiteral("The sent log could not be written:") + kCrLf + path + kCrLf + written.error,
             QString(), MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
    }
    // The histories and the saved state, from what the run took at its start.
    AppState &s = *ctx_.state;
    if (!numbers.isEmpty() && !NumberList::IsInHistory(numbers, window_.phoneHistory())) {
        window_.addToPhoneHistory(phoneHistoryEntry(numbers));
    }
    if (!run.typedText.isEmpty()) {
        window_.addToTextHistory(textHistoryEntry(run.typedText, run.unicode));
    }
    s.SavedPhones = savedPhonesOf(numbers);
    s.SavedCountryIndex = static_cast<std::int16_t>(run.countryIndex);
    s.SavedText = run.typedText;
    s.SavedUnicode = run.unicode ? 1 : 0;
}

}  // namespace tarnwick
