#include "sending/BulkSend.h"

#include <QFile>
#include <algorithm>
#include <vector>

#include "core/Blanks.h"
#include "core/DoNotSend.h"
#include "core/NumberList.h"
#include "core/PhoneCheck.h"
#include "core/ProgramFiles.h"
#include "core/TextFile.h"
#include "platform/Clock.h"
#include "sending/SendChecks.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"
#include "sending/TextGroups.h"
#include "service/ServiceUrls.h"

namespace tarnwick {

using namespace SendFormat;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSendTag = QStringLiteral("smssend");
const QString kJournalFile = files::kSendJournal;
constexpr qint64 kRepeatWindowSecs = limits::kRepeatWindowSeconds;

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
    QString typedText;  // the text as typed; the records keep it
    QDateTime started;
    OutgoingText text;   // the text as it goes out
    QString normalised;  // the number list after normalising
    int excluded = 0;    // numbers left out as on the do-not-send list
    bool unicode = false;
    int countryIndex = -1;
    QString country;
    bool batchRun = false;
    QStringList batches;
    QList<OutgoingText> texts;       // a personalised run: each batch's text; empty: text for all
    QList<PersonalText> recipients;  // a personalised run: its recipients in their order
    std::vector<std::optional<BatchOutcome>> outcomes;
    qint64 journalId = 0;
    // The outcome of the last batch (its number and state) when it is not in the
    // journal yet: it goes in with the next batch's mark, one write a batch.
    std::optional<std::pair<int, SendJournal::State>> unwritten;
    int next = 0;         // index of the batch to send next
    int starting = -1;    // index of the batch SendBatch is starting
    QString inFlightTag;  // completion tag of the batch whose reply the run waits for
    int inFlight = -1;
    int done = 0;
    int acceptedNumbers = 0;
    // The service's credit count as this run expects it: taken off by each batch
    // accepted, unknown once a batch's fate is open and the service was not asked.
    std::optional<qint64> expectedCredit;
    std::optional<qint64> creditBefore;  // expected before the batch in flight
    QString witnessTag;                  // tag of the credit read the run waits for
    int witnessFor = -1;                 // index of the batch that read is about; -1: the run's end
    // The batches the credit count settled; they stand while every later read of
    // the count is what this run's own batches explain.
    QList<int> creditVerdicts;
    QString shared;          // why the account's count is a hint only; empty: it is evidence
    bool confirmed = false;  // the count was read once more at the run's end
    QString endWhy;          // how the run ended, while that read is out
};

BulkSend::BulkSend(AppContext &context, AsyncRead &channel, SendEvents &events, QObject *parent)
    : QObject(parent), ctx_(context), channel_(channel), events_(events) {
    // Every completion on the send channel is the engine's: no front end relays one.
    connect(&channel_, &AsyncRead::AsyncReadComplete, this, &BulkSend::handleReply);
}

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
    const QString email = ctx_.state->Email;
    if (run_ || email.isEmpty() || !ctx_.settings.creditWitness ||
        (!journal_ && !QFile::exists(journalFile(ctx_.folder)))) {
        return;  // nothing sent from here yet: nothing to explain the count by
    }
    SendJournal &j = journal();
    const SendJournal::CreditBook book = j.creditBook(email);
    if (book.expected && credit < *book.expected && book.shared.isEmpty()) {
        markShared(tr("the credit count was %1 where this program's own sends leave %2")
                       .arg(credit)
                       .arg(*book.expected));
    } else if (book.expected && credit > *book.expected) {
        logLine(
            stamp() +
            tr(" The credit count grew by %1 since this program last knew it").arg(credit - *book.expected));
    }
    j.setCreditExpected(email, credit);
}

QString BulkSend::sharedNote(const QString &email) {
    if (!journal_ && !QFile::exists(journalFile(ctx_.folder))) {
        return QString();
    }
    return journal().creditBook(email).shared;
}

bool BulkSend::setShared(const QString &email, const QString &why) {
    return journal().setCreditShared(email, why);
}

void BulkSend::markShared(const QString &why) {
    const QString email = run_ ? request_.account.email : ctx_.state->Email;
    if (run_) {
        run_->shared = why;
    }
    if (!journal().setCreditShared(email, why)) {
        logLine(stamp() + tr(" The send journal could not keep the note: ") + journal().lastError());
    }
    logLine(stamp() + tr(" Others seem to send on the account %1: %2. From now on its credit count is "
                         "only a hint about numbers that may have been delivered; clear the note "
                         "once nobody else sends on it")
                          .arg(email, why));
}

SendQuestion BulkSend::resendQuestion(const SendJournal::Run &run) {
    SendQuestion question;
    question.kind = SendQuestion::Kind::ResendUnknown;
    question.run = run.id;
    question.started = run.started;
    question.notSent = run.unknown;
    question.total = run.total;
    question.notes = creditHints(run.id);
    return question;
}

QStringList BulkSend::creditHints(qint64 run) {
    QStringList hints;
    for (const SendJournal::Batch &b : journal().batches(run)) {
        if (b.state == SendJournal::State::Unknown && !b.verdict.isEmpty()) {
            hints.append(tr("Batch %1: %2").arg(b.index).arg(b.verdict));
        }
    }
    return hints;
}

void BulkSend::setRequest(const SendRequest &request) {
    request_ = request;
    credit_ = request.credit;
}

BulkSend::BatchStart BulkSend::SendBatch(const QString &numbers, const QString &text, const QString &tag) {
    return sendBatch(numbers, OutgoingText::of(text, request_.unicode), tag);
}

BulkSend::BatchStart BulkSend::sendBatch(const QString &numbers, const OutgoingText &text,
                                         const QString &tag) {
    AppState &s = *ctx_.state;
    std::int32_t credit = credit_;
    if (credit <= 0) {
        writeOutcome();
        events_.notice(noticeOf(SendNotice::Kind::NoCredit));
        return BatchStart::NoCredit;
    }
    s.BatchNumbers = numbers;
    const QString url = ServiceUrls::send(ctx_.settings.serviceRoot, request_.account.email,
                                          request_.account.password, numbers, text.unicodeFlag, text.sent);
    const int batches = batchCount(numbers);
    credit -= batches;
    if (credit < 0) {
        logLine(tr("Credits is not enough to send %1 SMS").arg(batches));
        return BatchStart::NotEnoughCredit;
    }
    // Once the request is out the batch may be delivered whatever becomes of the
    // reply: the journal says so before it goes.
    if (run_ && run_->starting >= 0) {
        const std::optional<std::pair<int, SendJournal::State>> outcome =
            std::exchange(run_->unwritten, std::nullopt);
        const SendJournal::Marked marked =
            journal().markSending(run_->journalId, run_->starting + 1, outcome);
        if (marked.outcomeKept) {
            logOutcomeKept(outcome->first);
        }
        if (!marked.marked) {
            return BatchStart::NotRecorded;
        }
    }
    credit_ = credit;
    events_.creditChanged(credit_);
    channel_.setPropName(tag + QLatin1Char('0'));
    channel_.setDataFromURL(url);
    return BatchStart::Started;
}

void BulkSend::handleReply(const AsyncProperty &prop) {
    if (run_ && !run_->witnessTag.isEmpty() && prop.PropertyName == run_->witnessTag) {
        settleByCredit(prop);
        return;
    }
    AppState &s = *ctx_.state;
    const QString reply = channel_.DataFromURL();
    if (prop.StatusCode != AsyncProperty::kComplete) {
        // A failed transfer leaves the address (with the password) in the channel:
        // the line names the batch and the reason only.
        const int batch = batchOfTag(prop.PropertyName);
        const QString what = batch > 0 ? tr("Batch %1").arg(batch) : tr("The send request");
        logLine(stamp() + QLatin1Char(' ') + what + tr(" failed: ") +
                (prop.FailureReason.isEmpty() ? tr("the transfer failed") : prop.FailureReason));
    } else if (!reply.contains(QLatin1String("http"), Qt::CaseInsensitive)) {
        if (refusesForCredit(reply)) {
            logLine(stamp() + tr(" Credits is not enough to send [") + s.BatchNumbers + QLatin1Char(']'));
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
    run.inFlight = -1;
    run.inFlightTag.clear();
    run.next = index + 1;
    if (outcome == BatchOutcome::Unknown && !shutDown_ && !shutDownAfterBatch_ && askCreditWitness(index)) {
        return;  // the credit count's reply settles it
    }
    afterBatch(outcome, false);
}

void BulkSend::afterBatch(BatchOutcome outcome, bool settledByCount) {
    Run &run = *run_;
    const int index = run.next - 1;
    const int n = NumberList::CountNumbers(run.batches.at(index));
    if (outcome == BatchOutcome::Accepted) {
        run.acceptedNumbers += n;
    }
    // The service takes credits for what it carries out, and nothing for a refusal.
    if (settledByCount) {
        // settleByCredit took the service's own count
    } else if (run.expectedCredit && outcome == BatchOutcome::Accepted) {
        *run.expectedCredit -= n;
    } else if (outcome == BatchOutcome::Unknown) {
        run.expectedCredit.reset();
    }
    // Written with the next batch's mark, or before the run ends or shows a box.
    run.unwritten = std::pair{index + 1, SendJournal::stateOf(outcome)};
    if (run.batchRun) {
        events_.progress({++run.done, int(run.batches.size()), run.acceptedNumbers});
    }
    if (shutDown_ || !run_) {
        writeOutcome();
        return;  // shutDown has recorded the run
    }
    if (shutDownAfterBatch_) {
        shutDown();  // the batch on its way has ended: the front end goes now
        return;
    }
    // A refusal for credit ends nothing: a smaller batch after it may still fit.
    sendNext();
}

void BulkSend::writeOutcome() {
    if (!run_ || !run_->unwritten) {
        return;
    }
    const auto [batch, state] = *std::exchange(run_->unwritten, std::nullopt);
    // Should the file not take it, the journal keeps it in memory and writes it later.
    if (!journal().setBatchState(run_->journalId, batch, state)) {
        logOutcomeKept(batch);
    }
}

void BulkSend::logOutcomeKept(int batch) {
    logLine(stamp() + tr(" The send journal could not record batch %1 yet (%2); it is kept "
                         "and written as soon as the journal can take it")
                          .arg(batch)
                          .arg(journal().lastError()));
}

bool BulkSend::askCreditWitness(int index) {
    if (!run_->creditBefore || !ctx_.settings.creditWitness) {
        return false;  // the count before the batch is not known: the reply could not tell
    }
    // The journal already holds the batch as unknown (written before it went out).
    askCredit(index);
    return true;
}

void BulkSend::askCredit(int batch) {
    Run &run = *run_;
    const QString email =
        request_.account.loginEmail.isEmpty() ? request_.account.email : request_.account.loginEmail;
    run.witnessFor = batch;
    run.witnessTag =
        batch < 0 ? QStringLiteral("creditconfirm") : QStringLiteral("creditcheck%1").arg(batch + 1);
    channel_.setPropName(run.witnessTag);
    channel_.setDataFromURL(
        ServiceUrls::creditUpdate(ctx_.settings.serviceRoot, email, ctx_.platform.clock->now()));
}

void BulkSend::confirmByCredit(std::optional<qint64> count) {
    Run &run = *run_;
    if (count && run.expectedCredit && *count != *run.expectedCredit) {
        const QString why = tr("the credit count was %1 at the end of the send, where this send's own "
                               "batches leave %2")
                                .arg(*count)
                                .arg(*run.expectedCredit);
        withdrawCreditVerdicts(why);
        markShared(why);
    }
    if (count) {
        run.expectedCredit = *count;
        credit_ = std::int32_t(qBound(qint64(0), *count, qint64(INT32_MAX)));
        events_.creditChanged(credit_);
    }
    if (shutDownAfterBatch_) {
        shutDown();
        return;
    }
    endRun(run.endWhy);
}

void BulkSend::withdrawCreditVerdicts(const QString &why) {
    Run &run = *run_;
    if (run.creditVerdicts.isEmpty()) {
        return;
    }
    writeOutcome();
    QList<int> numbers;
    for (int i : std::exchange(run.creditVerdicts, {})) {
        if (run.outcomes[std::size_t(i)] == BatchOutcome::Accepted) {
            run.acceptedNumbers -= NumberList::CountNumbers(run.batches.at(i));
        }
        run.outcomes[std::size_t(i)] = BatchOutcome::Unknown;
        if (!journal().setBatchState(run.journalId, i + 1, SendJournal::State::Unknown)) {
            logOutcomeKept(i + 1);
        }
        journal().setVerdict(run.journalId, i + 1,
                             tr("the credit count's verdict was withdrawn: %1").arg(why));
        numbers.append(i + 1);
    }
    logLine(stamp() + QLatin1Char(' ') +
            (run.batchRun ? tr("Batches %1 may have been delivered after all: ").arg(batchRanges(numbers))
                          : tr("The send may have been delivered after all: ")) +
            why);
}

void BulkSend::settleByCredit(const AsyncProperty &prop) {
    Run &run = *run_;
    const int index = run.witnessFor;
    run.witnessTag.clear();
    run.witnessFor = -1;
    std::optional<qint64> count;
    if (prop.StatusCode == AsyncProperty::kComplete) {
        bool ok = false;
        const qint64 value = trimBlanks(channel_.DataFromURL()).toLongLong(&ok);
        if (ok) {
            count = value;
        }
    }
    if (index < 0) {
        confirmByCredit(count);
        return;
    }
    const int n = NumberList::CountNumbers(run.batches.at(index));
    BatchOutcome outcome = BatchOutcome::Unknown;
    const QString batch = run.batchRun ? tr("Batch %1").arg(index + 1) : tr("The send");
    // What the count says, kept with the batch whatever becomes of it.
    QString evidence;
    if (!count) {
        logLine(stamp() + QLatin1Char(' ') + batch +
                tr(": the credit count could not be read, so it may have been delivered"));
    } else {
        const CreditWitness witness = judgeByCredit(*run.creditBefore, n, *count);
        if (witness == CreditWitness::Unclear) {
            const QString why = tr("the credit count was %1 after batch %2, where this send's own batches "
                                   "explain only %3 or %4")
                                    .arg(*count)
                                    .arg(index + 1)
                                    .arg(*run.creditBefore - n)
                                    .arg(*run.creditBefore);
            withdrawCreditVerdicts(why);
            if (run.shared.isEmpty()) {
                markShared(why);
            }
            logLine(stamp() + QLatin1Char(' ') + batch +
                    tr(": the credit count (%1, expected %2 or %3) cannot tell whether it went "
                       "out, so it may have been delivered")
                        .arg(*count)
                        .arg(*run.creditBefore - n)
                        .arg(*run.creditBefore));
            evidence = tr("credit count %1 where %2 or %3 was expected")
                           .arg(*count)
                           .arg(*run.creditBefore - n)
                           .arg(*run.creditBefore);
        } else if (!run.shared.isEmpty()) {
            // Others send on the account: a count that moved as this batch would have
            // moved it may be theirs.
            evidence =
                witness == CreditWitness::CarriedOut
                    ? tr("hint: the credit count fell by %1 while it was out (%2 left), as if it went out")
                          .arg(n)
                          .arg(*count)
                    : tr("hint: the credit count did not change while it was out (%1), as if it did not "
                         "go out")
                          .arg(*count);
            logLine(stamp() + QLatin1Char(' ') + batch + tr(" may have been delivered; ") + evidence +
                    tr(", but others send on this account"));
        } else if (witness == CreditWitness::CarriedOut) {
            outcome = BatchOutcome::Accepted;
            run.creditVerdicts.append(index);
            evidence = tr("delivered: confirmed by the credit count (%1 left)").arg(*count);
            logLine(stamp() + QLatin1Char(' ') + batch +
                    tr(" was delivered: confirmed by the credit count (%1 left)").arg(*count));
        } else {
            outcome = BatchOutcome::Refused;
            run.creditVerdicts.append(index);
            evidence = tr("not carried out: the credit count did not change (%1)").arg(*count);
            logLine(stamp() + QLatin1Char(' ') + batch +
                    tr(" was not carried out: the credit count did not change (%1); it can be "
                       "sent again")
                        .arg(*count));
        }
        if (!journal().setVerdict(run.journalId, index + 1, evidence)) {
            logLine(stamp() + tr(" The send journal could not record what the credit count said: ") +
                    journal().lastError());
        }
        // From here on the service's own count is the one to go by.
        run.expectedCredit = *count;
        credit_ = std::int32_t(qBound(qint64(0), *count, qint64(INT32_MAX)));
        events_.creditChanged(credit_);
    }
    if (!count) {
        run.expectedCredit.reset();
    }
    run.outcomes[std::size_t(index)] = outcome;
    afterBatch(outcome, true);
}

void BulkSend::stopAfterBatch() {
    if (run_) {
        stopRequested_ = true;
    }
}

SendPreview BulkSend::preview(const SendRequest &request) {
    if (!request.personal.isEmpty()) {
        return previewPersonal(request);
    }
    SendPreview p;
    p.text = OutgoingText::of(request.text, request.unicode);
    const QString &text = p.text.whole;
    if (text.isEmpty() || trimBlanks(request.numbers).isEmpty()) {
        p.refused.reason = SendResult::Reason::EmptyInput;
        return p;
    }
    p.trimmed = trimBlanks(request.numbers);
    // The numbers on the do-not-send list never go into a request.
    const QString code = NumberList::countryCodeOf(request.country);
    const std::optional<QSet<QString>> listed = doNotSendList(p);
    if (!listed) {
        return p;
    }
    const DoNotSend::Exclusion exclusion = DoNotSend::leaveOut(p.trimmed, code, *listed);
    p.excluded = exclusion.excluded;
    if (!p.excluded.isEmpty()) {
        p.trimmed = trimBlanks(exclusion.kept);
        if (NumberList::CountNumbers(p.trimmed) == 0) {
            p.refused.reason = SendResult::Reason::DoNotSendList;
            p.refused.excluded = int(p.excluded.size());
            return p;
        }
    }
    p.normalised = NumberList::AddCountryCode(trimBlanks(p.trimmed), code);
    const QString numbers = trimBlanks(p.normalised);
    const int count = NumberList::CountNumbers(numbers);
    if (count == 0) {
        p.refused.reason = SendResult::Reason::EmptyInput;  // separators, and no number between them
        return p;
    }
    p.requests = sendRequests(numbers);
    if (refusedForCreditOrSample(request, count, p)) {
        return p;
    }
    SendQuestion &confirm = p.confirmation;
    confirm.kind = SendQuestion::Kind::Confirm;
    confirm.count = count;
    confirm.numbersShown = confirmationNumbers(p.normalised);
    confirm.notes = SendChecks::confirmationNoteList(numbers, p.text);
    if (MergeTemplate::hasPlaceholders(text)) {
        // A template picked from the history, say, without the rows to fill it.
        QStringList names = MergeTemplate::placeholderNames(text).mid(0, 3);
        for (QString &name : names) {
            name = QLatin1Char('{') + name + QLatin1Char('}');
        }
        confirm.notes.append(tr("The text holds placeholders (%1) but is not personalised: every number gets "
                                "them as typed")
                                 .arg(names.join(QStringLiteral(", "))));
    }
    if (!p.excluded.isEmpty()) {
        confirm.notes.prepend(DoNotSend::leftOutNote(int(p.excluded.size())));
    }
    // Only a journal that exists can name repeats: none is created for asking.
    if (journal_ || QFile::exists(journalFile(ctx_.folder))) {
        // The text as it goes out: two texts that differ only after the cut reach the phones the same.
        const SendJournal::Repeats repeats = journal().acceptedSince(
            numbers, p.text.sent, ctx_.platform.clock->now().addSecs(-kRepeatWindowSecs));
        if (repeats.count > 0 || repeats.unknown > 0) {
            confirm.kind = SendQuestion::Kind::ConfirmRepeat;
            confirm.repeats = repeats.count;
            confirm.maybeRepeats = repeats.unknown;
            confirm.repeatedAt = repeats.latest;
        }
    }
    p.startable = true;
    return p;
}

std::optional<QSet<QString>> BulkSend::doNotSendList(SendPreview &p) const {
    const DoNotSend::List doNotSend = DoNotSend::load(ctx_.folder.file(files::kDoNotSend));
    if (!doNotSend.usable()) {
        // Nobody can tell whom to leave out: nothing is sent until the list is mended.
        p.refused.reason = SendResult::Reason::DoNotSendList;
        p.refused.journalPath = ctx_.folder.file(files::kDoNotSend);
        p.refused.journalError = doNotSend.status == DoNotSend::List::Status::TooLong
                                     ? tr("it holds more than %1 numbers").arg(DoNotSend::kMaxNumbers)
                                     : doNotSend.error;
        return std::nullopt;
    }
    return doNotSend.set();
}

bool BulkSend::refusedForCreditOrSample(const SendRequest &request, int count, SendPreview &p) const {
    if (count > request.credit) {
        p.refused.reason = SendResult::Reason::NotEnoughCredit;
        p.refused.needed = count;
        p.refused.credit = request.credit;
        return true;
    }
    if (!request.importedFrom.isEmpty() && request.importedFrom == ctx_.folder.sampleWorkbook()) {
        p.refused.reason = SendResult::Reason::SampleList;
        return true;
    }
    return false;
}

SendPreview BulkSend::previewPersonal(const SendRequest &request) {
    SendPreview p;
    p.text = OutgoingText::of(request.text, request.unicode);  // the template
    const int unicodeFlag = request.unicode ? 1 : 0;
    const QString code = NumberList::countryCodeOf(request.country);
    // The numbers on the do-not-send list never go into a request, whatever their text.
    const std::optional<QSet<QString>> listed = doNotSendList(p);
    if (!listed) {
        return p;
    }
    p.recipients.reserve(request.personal.size());
    QStringList typed;
    typed.reserve(request.personal.size());
    for (const PersonalText &r : request.personal) {
        const QString number = trimBlanks(r.number);
        const QString text = trimBlanks(r.text);
        if (number.isEmpty() || text.isEmpty()) {
            continue;  // nothing to send this recipient: never another recipient's text
        }
        if (!listed->isEmpty()) {
            const QString international = DoNotSend::international(number, code);
            if (listed->contains(international)) {
                p.excluded.append(international);
                continue;
            }
        }
        typed.append(number);
        p.recipients.append({trimBlanks(NumberList::AddCountryCode(number, code)), text});
    }
    if (p.recipients.isEmpty() && !p.excluded.isEmpty() && !trimBlanks(request.text).isEmpty()) {
        p.refused.reason = SendResult::Reason::DoNotSendList;
        p.refused.excluded = int(p.excluded.size());
        return p;
    }
    if (trimBlanks(request.text).isEmpty() || p.recipients.isEmpty()) {
        p.refused.reason = SendResult::Reason::EmptyInput;
        return p;
    }
    p.trimmed = typed.join(QLatin1Char(','));
    QStringList normalised;
    normalised.reserve(p.recipients.size());
    for (const PersonalText &r : p.recipients) {
        normalised.append(r.number);
    }
    p.normalised = normalised.join(QLatin1Char(','));
    for (const TextBatch &b : batchesByText(p.recipients)) {
        p.requests.append(b.numbers);
        p.requestTexts.append(OutgoingText::of(b.text, request.unicode));
    }
    const int count = int(p.recipients.size());
    if (refusedForCreditOrSample(request, count, p)) {
        return p;
    }
    SendQuestion &confirm = p.confirmation;
    confirm.kind = SendQuestion::Kind::Confirm;
    confirm.count = count;
    confirm.numbersShown = confirmationNumbers(p.normalised);
    const QList<TextBatch> groups = groupsByText(p.recipients);
    confirm.notes = SendChecks::personalNoteList(p.normalised, p.recipients, int(groups.size()),
                                                 request.personalSource, unicodeFlag);
    if (!p.excluded.isEmpty()) {
        confirm.notes.prepend(DoNotSend::leftOutNote(int(p.excluded.size())));
    }
    if (journal_ || QFile::exists(journalFile(ctx_.folder))) {
        // Per number and text: a number that got its own text within a day.
        const QDateTime since = ctx_.platform.clock->now().addSecs(-kRepeatWindowSecs);
        for (const TextBatch &g : groups) {
            const SendJournal::Repeats repeats =
                journal().acceptedSince(g.numbers, OutgoingText::of(g.text, request.unicode).sent, since);
            confirm.repeats += repeats.count;
            confirm.maybeRepeats += repeats.unknown;
            if (repeats.latest.isValid() &&
                (!confirm.repeatedAt.isValid() || repeats.latest > confirm.repeatedAt)) {
                confirm.repeatedAt = repeats.latest;
            }
        }
        if (confirm.repeats > 0 || confirm.maybeRepeats > 0) {
            confirm.kind = SendQuestion::Kind::ConfirmRepeat;
        }
    }
    p.startable = true;
    return p;
}

void BulkSend::start(const SendRequest &request) {
    if (run_) {
        finish(resultOf(SendResult::Reason::Busy));
        return;
    }
    const SendPreview p = preview(request);
    if (p.refused.reason == SendResult::Reason::EmptyInput ||
        p.refused.reason == SendResult::Reason::DoNotSendList) {
        finish(p.refused);
        return;
    }
    // Nothing is asked and nothing goes out when the program cannot send or check.
    QString incomplete = AsyncRead::transportError();
    if (incomplete.isEmpty()) {
        PhoneCheck::plans(&incomplete);
    }
    if (!incomplete.isEmpty()) {
        SendResult refused = resultOf(SendResult::Reason::ProgramIncomplete);
        refused.journalError = incomplete;
        finish(refused);
        return;
    }
    setRequest(request);
    // The box shows the list as it goes out (the trimmed list with the country code in
    // front); the trimmed list alone would be replaced before anyone could see it.
    events_.showNumbers(p.normalised);
    if (!p.startable) {
        finish(p.refused);
        return;
    }
    const SendQuestion &confirm = p.confirmation;
    const SendAnswer answer = events_.ask(confirm);
    if (answer != SendAnswer::Yes || shutDown_) {
        SendResult refused;
        refused.reason = confirm.kind == SendQuestion::Kind::ConfirmRepeat && answer == SendAnswer::No
                             ? SendResult::Reason::RepeatDeclined
                             : SendResult::Reason::Cancelled;
        finish(refused);
        return;
    }

    const QString numbers = trimBlanks(p.normalised);
    const int count = confirm.count;
    auto run = std::make_unique<Run>();
    run->typedText = request.text;
    run->started = ctx_.platform.clock->now();
    run->text = p.text;
    run->normalised = p.normalised;
    run->excluded = int(p.excluded.size());
    run->unicode = request.unicode;
    run->countryIndex = request.countryIndex;
    run->country = request.country;
    run->batchRun = isBatchRun(numbers);
    run->batches = p.requests;
    run->texts = p.requestTexts;
    run->recipients = p.recipients;
    // Requests of several texts are told apart by their batch numbers.
    run->batchRun = run->batchRun || run->batches.size() > 1;
    QStringList batchTexts;
    QStringList sentTexts;
    for (const OutgoingText &t : run->texts) {
        batchTexts.append(t.whole);
        sentTexts.append(t.sent);
    }
    run->outcomes.resize(std::size_t(run->batches.size()));
    // Nothing goes out that the journal does not know of.
    const std::optional<qint64> id =
        journal().beginRun(ctx_.platform.clock->now(), request.account.email, run->text.whole, run->unicode,
                           run->country, run->batches, run->text.sent, batchTexts, sentTexts, p.excluded);
    if (!id) {
        SendResult refused = resultOf(SendResult::Reason::JournalFailed);
        refused.journalError = journal().lastError();
        refused.journalPath = journal().path();
        finish(refused);
        return;
    }
    run->journalId = *id;
    run->expectedCredit = credit_;
    if (ctx_.settings.creditWitness) {
        run->shared = journal().creditBook(request.account.email).shared;
    }
    // The numbers a finished run handed back are being sent again (as the list now stands).
    releaseHeldRun();

    logLine(stamp() + tr(" Total sending to %1 phone numbers").arg(count));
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
        endRun(tr("Stopped"));
        return;
    }
    if (run.next >= run.batches.size()) {
        endRun(tr("Sending finished"));
        return;
    }
    const int index = run.next;
    const QString &batch = run.batches.at(index);
    if (run.batchRun) {
        const int n = NumberList::CountNumbers(batch);
        logLine(stamp() + tr(" The %1 sending for %2 phone numbers").arg(index + 1).arg(n));
        if (n > credit_) {
            writeOutcome();
            events_.notice(noticeOf(SendNotice::Kind::CreditShort, n, credit_));
            if (!run_ || shutDown_) {
                return;  // the front end went away while the notice was shown
            }
        }
    }
    const QString tag = run.batchRun ? kSendTag + QString::number(index + 1) : kSendTag;
    run.creditBefore = run.expectedCredit;
    run.starting = index;
    const BatchStart started = sendBatch(batch, run.texts.isEmpty() ? run.text : run.texts.at(index), tag);
    if (!run_ || shutDown_) {
        return;  // the front end went away while the notice was shown
    }
    run.starting = -1;
    if (started != BatchStart::Started) {
        // Nothing went out for this batch, so no reply will come: the run ends here.
        if (started == BatchStart::NotRecorded) {
            logLine(stamp() + tr(" The send journal could not record batch %1: ").arg(index + 1) +
                    journal().lastError());
        }
        endRun(tr("Sending stopped"));
        return;
    }
    run.inFlight = index;
    run.inFlightTag = tag + QLatin1Char('0');
    ctx_.state->ReplyDone = kFalse;
}

void BulkSend::endRun(const QString &why) {
    if (!run_->confirmed && !run_->creditVerdicts.isEmpty() && run_->expectedCredit && !shutDown_) {
        // The count settled batches of this run: read once more that it is still what
        // the run explains before the numbers are handed back.
        run_->confirmed = true;
        run_->endWhy = why;
        writeOutcome();
        askCredit(-1);
        return;
    }
    writeOutcome();
    storeExpectedCredit();
    const std::unique_ptr<Run> run = std::move(run_);
    const bool stopped = stopRequested_;
    stopRequested_ = false;

    SendResult result;
    result.runId = run->journalId;
    result.stopped = stopped;
    result.excluded = run->excluded;
    QStringList accepted;
    QList<int> againBatches;  // never went out, refused, or not carried out
    QList<int> maybeBatches;  // may have been delivered
    int again = 0;
    for (int i = 0; i < run->batches.size(); ++i) {
        const std::optional<BatchOutcome> &outcome = run->outcomes[std::size_t(i)];
        const int n = NumberList::CountNumbers(run->batches.at(i));
        result.total += n;
        if (outcome == BatchOutcome::Accepted) {
            accepted.append(run->batches.at(i));
            result.accepted += n;
        } else if (outcome == BatchOutcome::Unknown) {
            maybeBatches.append(i);
            result.unknown += n;
        } else {
            againBatches.append(i);
            again += n;
            (outcome == BatchOutcome::Refused ? result.refused : result.pending) += n;
        }
    }
    const int notSent = result.notSent();
    result.reason = notSent == 0 ? SendResult::Reason::AllAccepted : SendResult::Reason::NotAllSent;
    result.recipients = run->recipients;

    // A front end without a number box leaves the unsent numbers to the journal.
    // Nor does one that cannot hold each number's own text.
    const bool keepUnsent = notSent > 0 && (request_.keepUnsentInJournal ||
                                            (!run->texts.isEmpty() && !events_.takesPersonalTexts()));
    events_.saveHistories();
    requestCreditUpdate();
    if (!accepted.isEmpty()) {
        // A whole send keeps the number list as it was; otherwise the accepted batches.
        record(*run, notSent == 0 ? run->normalised : accepted.join(QLatin1Char(',')), notSent);
    }
    // Numbers that may have been delivered go out again only when the user says so.
    bool resendMaybe = false;
    if (!maybeBatches.isEmpty() && !keepUnsent && !shutDown_) {
        SendQuestion question;
        question.kind = SendQuestion::Kind::ResendUnknown;
        question.run = run->journalId;
        question.started = run->started;
        question.notSent = result.unknown;
        question.total = result.total;
        question.notes = creditHints(run->journalId);
        resendMaybe = events_.ask(question) == SendAnswer::Yes;
    }
    QStringList back;
    QStringList backTexts;
    QList<int> backBatches = againBatches;
    if (resendMaybe) {
        backBatches.append(maybeBatches);
        std::sort(backBatches.begin(), backBatches.end());
    }
    for (int i : backBatches) {
        back.append(run->batches.at(i));
        if (!run->texts.isEmpty()) {
            backTexts.append(run->texts.at(i).whole);
        }
    }
    result.unsentNumbers = back.join(QLatin1Char(','));
    const auto batchList = [](const QList<int> &indexes) {
        QList<int> numbers;
        for (int i : indexes) {
            numbers.append(i + 1);
        }
        return batchRanges(numbers);
    };
    if (back.isEmpty() || (keepUnsent && !run->texts.isEmpty())) {
        events_.showText(QString());
        events_.showNumbers(QString());
    } else {
        // The text stays with the numbers it has not reached.
        events_.showText(run->typedText);
        events_.showNumbers(result.unsentNumbers);
        if (!run->texts.isEmpty() && !keepUnsent) {
            events_.showPersonal(recipientsOf(back, backTexts));
        }
    }
    const int total = NumberList::CountNumbers(run->normalised);
    if (again > 0) {
        QString line =
            stamp() + QLatin1Char(' ') + why + tr(": %1 of %2 phone numbers not sent").arg(again).arg(total);
        if (run->batchRun) {
            line += tr(" (batches %1)").arg(batchList(againBatches));
        }
        logLine(line + (keepUnsent ? tr(", they are kept in the send journal")
                                   : tr(", they are back in the number box")));
    }
    if (result.unknown > 0) {
        QString maybe = stamp() + QLatin1Char(' ') + (again > 0 ? QString() : why + tr(": ")) +
                        tr("%1 of %2 phone numbers may have been delivered").arg(result.unknown).arg(total);
        if (run->batchRun) {
            maybe += tr(" (batches %1)").arg(batchList(maybeBatches));
        }
        maybe += tr(": check the delivered log before resending; ");
        logLine(maybe + (keepUnsent    ? tr("they are kept apart in the send journal")
                         : resendMaybe ? tr("they are back in the number box, as you chose")
                                       : tr("they are kept apart, not in the number box")));
    }
    if (!keepUnsent) {
        // The numbers handed back keep the run open until they are sent again or
        // cleared; should the program end meanwhile, the next start offers them.
        if (!back.isEmpty()) {
            heldRun_ = run->journalId;
            heldKeepsDoubt_ = false;  // the user answered for the numbers in doubt
        } else if (!journal().closeRun(run->journalId)) {
            logLine(stamp() + tr(" The send journal could not close the run: ") + journal().lastError());
        }
    }
    finish(result);
}

void BulkSend::storeExpectedCredit() {
    // What the next read of the count is checked against; nothing when a batch's fate is open.
    if (ctx_.settings.creditWitness && !request_.account.email.isEmpty()) {
        journal().setCreditExpected(request_.account.email, run_->expectedCredit);
    }
}

void BulkSend::releaseHeldRun() {
    if (heldRun_ == 0) {
        return;
    }
    SendJournal &j = journal();
    const std::optional<SendJournal::Run> held = j.run(heldRun_);
    // Numbers in doubt that nobody chose to send again or to let go keep the run
    // open; the numbers the program held leave it.
    const bool keepOpen = heldKeepsDoubt_ && held && held->unknown > 0;
    const bool done = keepOpen
                          ? j.handOver(heldRun_, {SendJournal::State::Pending, SendJournal::State::Refused})
                          : j.closeRun(heldRun_);
    if (done) {
        heldRun_ = 0;
        heldKeepsDoubt_ = false;
    } else {
        logLine(stamp() + tr(" The send journal could not close the run: ") + j.lastError());
    }
}

void BulkSend::numbersCleared() {
    if (!run_) {
        releaseHeldRun();
    }
}

void BulkSend::shutDownAfterBatch() {
    if (!run_ || (run_->inFlightTag.isEmpty() && run_->witnessTag.isEmpty())) {
        shutDown();
        return;
    }
    shutDownAfterBatch_ = true;
    logLine(stamp() + tr(" Closing once the batch on its way has its answer"));
}

void BulkSend::shutDown() {
    shutDown_ = true;
    shutDownAfterBatch_ = false;
    if (!run_) {
        return;
    }
    writeOutcome();
    storeExpectedCredit();
    const std::unique_ptr<Run> run = std::move(run_);
    SendResult result;
    result.reason = SendResult::Reason::ShutDown;
    result.runId = run->journalId;
    result.excluded = run->excluded;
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
    result.recipients = run->recipients;
    if (!accepted.isEmpty()) {
        record(*run, accepted.join(QLatin1Char(',')), result.notSent());
    }
    // The run stays open in the journal: the next start offers the rest back.
    finish(result);
}

QList<SendJournal::Run> BulkSend::unfinishedRuns() {
    QList<SendJournal::Run> runs;
    if (!journal_ && !QFile::exists(journalFile(ctx_.folder))) {
        return runs;  // none is created for asking
    }
    const QList<SendJournal::Run> all = journal().runs(true);
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        runs.append(*it);
    }
    return runs;
}

BulkSend::TakenBack BulkSend::takeBack(qint64 id, Doubt doubt) {
    TakenBack back;
    SendJournal &j = journal();
    if (run_) {
        back.error = tr("a send is running");
        return back;
    }
    const SendJournal::Claim claim = j.claimRun(id);
    if (!claim.taken) {
        back.error = claim.error;
        return back;
    }
    // Read after the claim: another program may have sent part of it meanwhile.
    const std::optional<SendJournal::Run> run = j.run(id);
    if (!run) {
        back.error = j.lastError();
        return back;
    }
    QList<SendJournal::State> states{SendJournal::State::Pending, SendJournal::State::Refused};
    if (doubt == Doubt::Take) {
        states.append(SendJournal::State::Unknown);
    }
    back.taken = true;
    back.run = *run;
    back.numbers = j.numbersIn(id, states);
    if (run->personal) {
        // Each number with the text its batch carries, never another one.
        QStringList numbers;
        QStringList texts;
        for (const SendJournal::Batch &b : j.batches(id)) {
            if (states.contains(b.state)) {
                numbers.append(b.numbers);
                texts.append(b.text);
            }
        }
        back.personal = recipientsOf(numbers, texts);
    }
    // An earlier held run that was never sent again is let go first.
    if (heldRun_ != 0 && heldRun_ != id) {
        releaseHeldRun();
    }
    heldRun_ = id;
    heldKeepsDoubt_ = doubt == Doubt::Keep;
    return back;
}

QString BulkSend::settle(qint64 id, Settle how) {
    if (run_) {
        return tr("a send is running");
    }
    SendJournal &j = journal();
    if (!j.isOpen()) {
        return j.lastError();
    }
    const SendJournal::Claim claim = j.claimRun(id);
    if (!claim.taken) {
        return claim.error;
    }
    if (how != Settle::LetGo) {
        const SendJournal::State found =
            how == Settle::Delivered ? SendJournal::State::Accepted : SendJournal::State::Refused;
        for (const SendJournal::Batch &b : j.batches(id)) {
            if (b.state != SendJournal::State::Unknown) {
                continue;
            }
            if (!j.setBatchState(id, b.index, found) ||
                !j.setVerdict(id, b.index,
                              how == Settle::Delivered
                                  ? tr("delivered, as the user found in the delivered log")
                                  : tr("not delivered, as the user found in the delivered log"))) {
                return j.lastError();
            }
        }
        const std::optional<SendJournal::Run> run = j.run(id);
        if (run && run->notSent() > 0) {
            return {};  // the rest waits for send --resume
        }
    }
    if (heldRun_ == id) {
        heldRun_ = 0;
    }
    return j.closeRun(id) ? QString() : j.lastError();
}

SentLogRecovery BulkSend::recoverSentLog() {
    SentLogRecovery done;
    const QString path = ctx_.folder.file(files::kSentLog);
    for (const SendJournal::Run &candidate : unfinishedRuns()) {
        if (candidate.logged == SendJournal::LogState::Written || candidate.accepted == 0 ||
            SendJournal::ownerIsRunning(candidate)) {
            continue;
        }
        SendJournal &j = journal();
        if (j.isReadOnly()) {
            break;
        }
        // Taking the run over first: a second program starting now finds it held.
        if (!j.claimRun(candidate.id).taken) {
            continue;
        }
        const std::optional<SendJournal::Run> run = j.run(candidate.id);
        if (!run || run->logged == SendJournal::LogState::Written || run->accepted == 0) {
            continue;
        }
        const TextFile::Result written =
            writeSentLogEntry(j, run->id, path, recoveredSentLogEntry(j, run->id, ctx_.platform.clock->now()),
                              run->logged == SendJournal::LogState::Writing ? TextFile::LastEntry::MayBeTorn
                                                                            : TextFile::LastEntry::Whole);
        if (!written) {
            done.errors.append(written.error);
            continue;
        }
        ++done.entries;
        done.numbers += run->accepted;
        if (run->notSent() == 0) {
            j.closeRun(run->id);
        }
    }
    return done;
}

void BulkSend::offerUnfinishedRuns() {
    if (run_ || shutDown_ || !QFile::exists(journalFile(ctx_.folder))) {
        return;
    }
    SendJournal &j = journal();
    // Sends the program stopped during get their sent-log entries first.
    const SentLogRecovery recovered = recoverSentLog();
    if (recovered.entries > 0) {
        logLine(stamp() +
                tr(" The sent log got the entries of %n send(s) the program stopped during: ", nullptr,
                   int(recovered.entries)) +
                tr("%n phone number(s) the service accepted", nullptr, int(recovered.numbers)));
    }
    for (const QString &error : recovered.errors) {
        SendNotice notice = noticeOf(SendNotice::Kind::SentLogNotWritten);
        notice.path = ctx_.folder.file(files::kSentLog);
        notice.error = error;
        events_.notice(notice);
    }
    // Newest first; one Yes fills the composer, older runs wait for the next start.
    for (const SendJournal::Run &r : unfinishedRuns()) {
        if (SendJournal::ownerIsRunning(r) || r.id == heldRun_) {
            continue;  // another program is sending it right now
        }
        if (r.personal && !events_.takesPersonalTexts()) {
            continue;  // each number needs its own text: left for a front end that holds them
        }
        if (r.notSent() == 0) {
            j.closeRun(r.id);
            continue;
        }
        const int again = r.pending + r.refused;
        if (again > 0) {
            SendQuestion offer;
            offer.kind = SendQuestion::Kind::ResumeOffer;
            offer.run = r.id;
            offer.started = r.started;
            offer.notSent = again;
            offer.total = r.total;
            if (events_.ask(offer) != SendAnswer::Yes) {
                j.closeRun(r.id);  // the user let them go
                continue;
            }
        }
        Doubt doubt = Doubt::LetGo;
        if (r.unknown > 0) {
            if (events_.ask(resendQuestion(r)) == SendAnswer::Yes) {
                doubt = Doubt::Take;
            }
        }
        // Asked again now: a program may have taken the run while the questions were open.
        const TakenBack back = takeBack(r.id, doubt);
        if (!back.taken) {
            logLine(stamp() +
                    tr(" The send of %1 was not put back: %2")
                        .arg(r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), back.error));
            continue;
        }
        if (trimBlanks(back.numbers).isEmpty()) {
            releaseHeldRun();  // nothing to put back: the user let the numbers in doubt go
            continue;
        }
        events_.showUnicode(back.run.unicode);
        events_.showText(back.run.text);
        events_.showNumbers(back.numbers);
        if (back.run.personal) {
            events_.showPersonal(back.personal);
        }
        return;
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
    const QString path = ctx_.folder.file(files::kSentLog);
    // The journal knows while the entry is being written: should the program stop
    // meanwhile, the next start closes the torn piece.
    QString entry;
    if (run.texts.isEmpty()) {
        entry = sentLogEntry(ctx_.platform.clock->now(), numbers, run.typedText, notSent);
    } else {
        // A personalised run: one entry for each text the service accepted.
        QList<PersonalText> accepted;
        for (qsizetype i = 0; i < run.batches.size(); ++i) {
            if (run.outcomes[std::size_t(i)] == BatchOutcome::Accepted) {
                accepted.append({run.batches.at(i), run.texts.at(i).whole});
            }
        }
        const QList<TextBatch> groups = groupsByText(accepted);
        for (qsizetype g = 0; g < groups.size(); ++g) {
            entry += sentLogEntry(ctx_.platform.clock->now(), groups.at(g).numbers, groups.at(g).text,
                                  g + 1 == groups.size() ? notSent : 0);
        }
    }
    const TextFile::Result written = writeSentLogEntry(journal(), run.journalId, path, entry);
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
        additions.textEntry = run.texts.isEmpty() ? textHistoryEntry(run.typedText, run.unicode)
                                                  : templateHistoryEntry(run.typedText, run.unicode);
    }
    events_.addToHistories(additions);
    AppState &s = *ctx_.state;
    s.SavedPhones = savedPhonesOf(numbers);
    s.SavedCountryIndex = static_cast<std::int16_t>(run.countryIndex);
    s.SavedText = run.typedText;
    s.SavedUnicode = run.unicode ? 1 : 0;
}

}  // namespace tarnwick
