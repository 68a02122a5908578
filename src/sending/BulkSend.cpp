#include "sending/BulkSend.h"

#include <QFile>
#include <vector>

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/TextFile.h"
#include "platform/Clock.h"
#include "sending/SendChecks.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"
#include "service/ServiceUrls.h"

namespace tarnwick {

using namespace SendFormat;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSendTag = QStringLiteral("smssend");
const QString kJournalFile = QStringLiteral("sendJournal.sqlite");
constexpr qint64 kRepeatWindowSecs = 24 * 3600;

SendNotice noticeOf(SendNotice::Kind kind, int needed = 0, std::int32_t credit = 0) {
    SendNotice notice;
    notice.kind = kind;
    notice.needed = needed;
    notice.credit = credit;
    return notice;
}

SendResult resultOf(SendResult::Reason reason) {
    SendResult result;
    result.reason = reason;
    return result;
}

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
}  // namespace

QStringList sendRequests(const QString &numbers) {
    return isBatchRun(numbers) ? batchesOf(numbers) : QStringList{numbers};
}

// What a run took at its start, and what became of each of its batches.
struct BulkSend::Run {
    QString typedText;   // the text as typed; the records keep it
    QString text;        // the text sent: without leading and trailing blanks
    QString normalised;  // the number list after normalising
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
    int acceptedNumbers = 0;
};

BulkSend::BulkSend(AppContext &context, AsyncRead &channel, SendEvents &events, QObject *parent)
    : QObject(parent), ctx_(context), channel_(channel), events_(events) {}

BulkSend::~BulkSend() = default;

QString BulkSend::journalFile(const ProgramFolder &folder) {
    return folder.file(kJournalFile);
}

SendJournal &BulkSend::journal() {
    if (!journal_) {
        journal_ = std::make_unique<SendJournal>(journalFile(ctx_.folder));
        if (journal_->open()) {
            journal_->prune(ctx_.platform.clock->now().addDays(-qMax(1, ctx_.settings.journalDays)));
        }
        // What opening found (a file moved aside) goes into the progress log.
        for (const QString &notice : journal_->takeNotices()) {
            logLine(stamp() + QLatin1Char(' ') + notice);
        }
    }
    return *journal_;
}

QString BulkSend::stamp() const {
    return progressStamp(ctx_.platform.clock->now());
}

void BulkSend::logLine(const QString &line) {
    events_.logLine(line);
}

void BulkSend::finish(SendResult result) {
    events_.finished(result);
}

void BulkSend::setCredit(std::int32_t credit) {
    credit_ = credit;
}

void BulkSend::setRequest(const SendRequest &request) {
    request_ = request;
    credit_ = request.credit;
}

BulkSend::BatchStart BulkSend::SendBatch(const QString &numbers, const QString &text, const QString &tag) {
    AppState &s = *ctx_.state;
    std::int32_t credit = credit_;
    if (credit <= 0) {
        events_.notice(noticeOf(SendNotice::Kind::NoCredit));
        return BatchStart::NoCredit;
    }
    const int unicodeFlag = request_.unicode ? 1 : 0;
    const QString cut = textCut(text, unicodeFlag);
    s.BatchNumbers = numbers;
    const QString url = ServiceUrls::send(ctx_.settings.serviceRoot, request_.account.email,
                                          request_.account.password, numbers, unicodeFlag, cut);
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
    credit_ = credit;
    events_.creditChanged(credit_);
    channel_.setPropName(tag + QLatin1Char('0'));
    channel_.setDataFromURL(url);
    return BatchStart::Started;
}

void BulkSend::handleReply(const AsyncProperty &prop) {
    AppState &s = *ctx_.state;
    const QString reply = channel_.DataFromURL();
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
    if (outcome == BatchOutcome::Accepted) {
        run.acceptedNumbers += NumberList::CountNumbers(run.batches.at(index));
    }
    if (!journal().setBatchState(run.journalId, index + 1, SendJournal::stateOf(outcome))) {
        logLine(stamp() + QStringLiteral(" The send journal could not record batch %1: ").arg(index + 1) +
                journal().lastError());
    }
    run.inFlight = -1;
    run.inFlightTag.clear();
    run.next = index + 1;
    if (run.batchRun) {
        events_.progress({++run.done, int(run.batches.size()), run.acceptedNumbers});
    }
    if (shutDown_ || !run_) {
        return;  // shutDown has recorded the run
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

void BulkSend::start(const SendRequest &request) {
    if (run_) {
        finish(resultOf(SendResult::Reason::Busy));
        return;
    }
    SendResult refused;
    const QString text = trimBlanks(request.text);
    if (text.isEmpty() || trimBlanks(request.numbers).isEmpty()) {
        refused.reason = SendResult::Reason::EmptyInput;
        finish(refused);
        return;
    }
    setRequest(request);
    const QString trimmed = trimBlanks(request.numbers);
    events_.showNumbers(trimmed);
    const QString normalised =
        NumberList::AddCountryCode(trimBlanks(trimmed), NumberList::countryCodeOf(request.country));
    events_.showNumbers(normalised);

    const QString numbers = trimBlanks(normalised);
    const int count = NumberList::CountNumbers(numbers);
    if (count > credit_) {
        refused.reason = SendResult::Reason::NotEnoughCredit;
        refused.needed = count;
        refused.credit = credit_;
        finish(refused);
        return;
    }

    if (!request.importedFrom.isEmpty() && request.importedFrom == ctx_.folder.sampleWorkbook()) {
        refused.reason = SendResult::Reason::SampleList;
        finish(refused);
        return;
    }

    SendQuestion confirm;
    confirm.kind = SendQuestion::Kind::Confirm;
    confirm.count = count;
    confirm.numbersShown = confirmationNumbers(normalised);
    confirm.notes = SendChecks::confirmationNotes(numbers, text, request.unicode ? 1 : 0);
    const SendJournal::Repeats repeats =
        journal().acceptedSince(numbers, text, ctx_.platform.clock->now().addSecs(-kRepeatWindowSecs));
    if (repeats.count > 0) {
        confirm.kind = SendQuestion::Kind::ConfirmRepeat;
        confirm.repeats = repeats.count;
        confirm.repeatedAt = repeats.latest;
    }
    const SendAnswer answer = events_.ask(confirm);
    if (answer != SendAnswer::Yes || shutDown_) {
        refused.reason = confirm.kind == SendQuestion::Kind::ConfirmRepeat && answer == SendAnswer::No
                             ? SendResult::Reason::RepeatDeclined
                             : SendResult::Reason::Cancelled;
        finish(refused);
        return;
    }

    auto run = std::make_unique<Run>();
    run->typedText = request.text;
    run->text = text;
    run->normalised = normalised;
    run->unicode = request.unicode;
    run->countryIndex = request.countryIndex;
    run->country = request.country;
    run->batchRun = isBatchRun(numbers);
    run->batches = sendRequests(numbers);
    run->outcomes.resize(std::size_t(run->batches.size()));
    // Nothing goes out that the journal does not know of.
    const std::optional<qint64> id = journal().beginRun(ctx_.platform.clock->now(), request.account.email,
                                                        text, run->unicode, run->country, run->batches);
    if (!id) {
        refused.reason = SendResult::Reason::JournalFailed;
        refused.journalError = journal().lastError();
        refused.journalPath = journal().path();
        finish(refused);
        return;
    }
    run->journalId = *id;

    logLine(stamp() + QStringLiteral(" Total sending to %1 phone numbers").arg(count));
    stopRequested_ = false;
    ctx_.state->PendingNumbers.clear();
    const SendStart started{*id, int(run->batches.size()), run->batchRun};
    run_ = std::move(run);
    events_.sendingStarted(started);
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
        if (n > credit_) {
            events_.notice(noticeOf(SendNotice::Kind::CreditShort, n, credit_));
            if (!run_ || shutDown_) {
                return;  // the front end went away while the notice was shown
            }
        }
    }
    const QString tag = run.batchRun ? kSendTag + QString::number(index + 1) : kSendTag;
    run.starting = index;
    const BatchStart started = SendBatch(batch, run.text, tag);
    if (!run_ || shutDown_) {
        return;  // the front end went away while the notice was shown
    }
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
    const bool stopped = stopRequested_;
    stopRequested_ = false;

    SendResult result;
    result.runId = run->journalId;
    result.stopped = stopped;
    QStringList accepted;
    QStringList unsent;
    QList<int> unsentBatches;
    QList<int> unknownBatches;
    for (int i = 0; i < run->batches.size(); ++i) {
        const std::optional<BatchOutcome> &outcome = run->outcomes[std::size_t(i)];
        const int n = NumberList::CountNumbers(run->batches.at(i));
        result.total += n;
        if (outcome == BatchOutcome::Accepted) {
            accepted.append(run->batches.at(i));
            result.accepted += n;
            continue;
        }
        unsent.append(run->batches.at(i));
        unsentBatches.append(i + 1);
        if (outcome == BatchOutcome::Unknown) {
            unknownBatches.append(i + 1);
            result.unknown += n;
        } else if (outcome == BatchOutcome::Refused) {
            result.refused += n;
        } else {
            result.pending += n;
        }
    }
    const int notSent = result.notSent();
    result.unsentNumbers = unsent.join(QLatin1Char(','));
    result.reason = unsent.isEmpty() ? SendResult::Reason::AllAccepted : SendResult::Reason::NotAllSent;

    // A front end without a number box leaves the unsent numbers to the journal.
    const bool keepUnsent = !unsent.isEmpty() && request_.keepUnsentInJournal;
    events_.saveHistories();
    requestCreditUpdate();
    if (!accepted.isEmpty()) {
        // A whole send keeps the number list as it was; otherwise the accepted batches.
        record(*run, unsent.isEmpty() ? run->normalised : accepted.join(QLatin1Char(',')), notSent);
    }
    if (unsent.isEmpty()) {
        events_.showText(QString());
        events_.showNumbers(QString());
    } else {
        // The text stays with the numbers it has not reached.
        events_.showText(run->typedText);
        events_.showNumbers(result.unsentNumbers);
        const int total = NumberList::CountNumbers(run->normalised);
        QString line = stamp() + QLatin1Char(' ') + why +
                       QStringLiteral(": %1 of %2 phone numbers not sent").arg(notSent).arg(total);
        if (run->batchRun) {
            line += QStringLiteral(" (batches %1)").arg(batchRanges(unsentBatches));
        }
        logLine(line + (keepUnsent ? QStringLiteral(", they are kept in the send journal")
                                   : QStringLiteral(", they are back in the number box")));
        if (result.unknown > 0) {
            QString maybe =
                stamp() + QStringLiteral(" %1 of them may have been delivered").arg(result.unknown);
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
    finish(result);
}

void BulkSend::shutDown() {
    shutDown_ = true;
    if (!run_) {
        return;
    }
    const std::unique_ptr<Run> run = std::move(run_);
    SendResult result;
    result.reason = SendResult::Reason::ShutDown;
    result.runId = run->journalId;
    QStringList accepted;
    QStringList unsent;
    for (int i = 0; i < run->batches.size(); ++i) {
        const std::optional<BatchOutcome> &outcome = run->outcomes[std::size_t(i)];
        const int n = NumberList::CountNumbers(run->batches.at(i));
        result.total += n;
        if (outcome == BatchOutcome::Accepted) {
            accepted.append(run->batches.at(i));
            result.accepted += n;
            continue;
        }
        unsent.append(run->batches.at(i));
        if (outcome == BatchOutcome::Unknown || (!outcome && i == run->inFlight)) {
            result.unknown += n;  // the batch in flight may have gone out
        } else if (outcome == BatchOutcome::Refused) {
            result.refused += n;
        } else {
            result.pending += n;
        }
    }
    result.unsentNumbers = unsent.join(QLatin1Char(','));
    if (!accepted.isEmpty()) {
        record(*run, accepted.join(QLatin1Char(',')), result.notSent());
    }
    // The run stays open in the journal: the next start offers the rest back.
    finish(result);
}

void BulkSend::offerUnfinishedRuns() {
    if (run_ || shutDown_ || !QFile::exists(journalFile(ctx_.folder))) {
        return;
    }
    SendJournal &j = journal();
    const QList<SendJournal::Run> runs = j.runs(true);
    // Newest first; one Yes fills the composer, older runs wait for the next start.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        const SendJournal::Run &r = *it;
        if (SendJournal::ownerIsRunning(r)) {
            continue;  // another program is sending it right now
        }
        if (r.notSent() == 0) {
            j.closeRun(r.id);
            continue;
        }
        SendQuestion offer;
        offer.kind = SendQuestion::Kind::ResumeOffer;
        offer.run = r.id;
        offer.started = r.started;
        offer.notSent = r.notSent();
        offer.total = r.total;
        if (events_.ask(offer) == SendAnswer::Yes) {
            events_.showUnicode(r.unicode);
            events_.showText(r.text);
            events_.showNumbers(j.unsentNumbers(r.id));
            j.closeRun(r.id);
            return;
        }
        j.closeRun(r.id);
    }
}

void BulkSend::requestCreditUpdate() {
    AppState &s = *ctx_.state;
    const QString tag = QStringLiteral("SendSMSM") + QString::number(s.CreditUpdateSeq);
    const QString url = ServiceUrls::creditUpdate(ctx_.settings.serviceRoot, request_.account.loginEmail,
                                                  ctx_.platform.clock->now());
    ++s.CreditUpdateSeq;
    events_.creditUpdateDue(tag, url);
}

void BulkSend::record(const Run &run, const QString &numbers, int notSent) {
    // The sent log.
    const QString path = ctx_.folder.file(QStringLiteral("sentLog.txt"));
    const TextFile::Result written =
        TextFile::append(path, sentLogEntry(ctx_.platform.clock->now(), numbers, run.typedText, notSent));
    if (!written) {
        SendNotice notice = noticeOf(SendNotice::Kind::SentLogNotWritten);
        notice.path = path;
        notice.error = written.error;
        events_.notice(notice);
    }
    // The histories and the saved state, from what the run took at its start.
    HistoryAdditions additions;
    additions.numbers = numbers;
    additions.numbersEntry = phoneHistoryEntry(numbers);
    if (!run.typedText.isEmpty()) {
        additions.textEntry = textHistoryEntry(run.typedText, run.unicode);
    }
    events_.addToHistories(additions);
    AppState &s = *ctx_.state;
    s.SavedPhones = savedPhonesOf(numbers);
    s.SavedCountryIndex = static_cast<std::int16_t>(run.countryIndex);
    s.SavedText = run.typedText;
    s.SavedUnicode = run.unicode ? 1 : 0;
}

}  // namespace tarnwick
