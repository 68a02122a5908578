#include "sending/BulkSend.h"

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/TextFile.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "sending/SendChecks.h"
#include "sending/SendFormat.h"
#include "sending/SendWindow.h"
#include "service/ServiceUrls.h"

namespace tarnwick {

using namespace SendFormat;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSendTag = QStringLiteral("smssend");

// The batches a list is cut into, counted the way the run cuts them.
int batchesIn(const QString &numbers) {
    QString pending = numbers;
    int batches = 0;
    while (!pending.isEmpty()) {
        const QString list = pending;
        if (!NumberList::getPhone(list, pending).isEmpty()) {
            ++batches;
        }
    }
    return batches;
}
}  // namespace

BulkSend::BulkSend(AppContext &context, SendWindow &window, QObject *parent)
    : QObject(parent), ctx_(context), window_(window) {}

BulkSend::~BulkSend() = default;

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
        if (reply.contains(QLatin1String("credit is not enough"))) {
            logLine(stamp() + QStringLiteral(" Credits is not enough to send [") + s.BatchNumbers +
                    QLatin1Char(']'));
        }
        logLine(stamp() + QLatin1Char(' ') + trimBlanks(cleanReply(reply)));
    }
    s.ReplyDone = kTrue;
    // Only the reply to the batch in flight moves a run on; a late reply to an
    // earlier single request is logged and nothing more.
    if (running_ && !inFlightTag_.isEmpty() && prop.PropertyName == inFlightTag_) {
        batchAnswered();
    }
}

void BulkSend::stopAfterBatch() {
    if (running_) {
        stopRequested_ = true;
    }
}

void BulkSend::cmdSend_Click() {
    if (running_) {
        return;
    }
    AppState &s = *ctx_.state;
    MessageBoxes &boxes = *ctx_.platform.messageBoxes;

    const QString text = trimBlanks(window_.messageText());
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
    const QString shown = confirmationNumbers(normalised);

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

    const MessageBoxAnswer answer =
        boxes.show({QStringLiteral("Total : ") + window_.totalCountCaption() +
                        QStringLiteral(". Click OK to send or Cancel") + kCrLf + kCrLf + shown +
                        SendChecks::confirmationNotes(numbers, text, s.UnicodeFlag),
                    QStringLiteral("Check mobile phones before send"), MessageBoxRequest::Buttons::OkCancel,
                    MessageBoxRequest::Icon::None});
    if (answer != MessageBoxAnswer::Ok || window_.isClosing()) {
        return;
    }

    logLine(stamp() + QStringLiteral(" Total sending to %1 phone numbers").arg(count));
    text_ = text;
    sentBatches_.clear();
    stopRequested_ = false;
    inFlightTag_.clear();

    if (count < kBatchRunThreshold) {
        if (SendBatch(numbers, text_, kSendTag) != BatchStart::Started) {
            logUnsent(numbers, QStringLiteral("Sending stopped"));
            finish(numbers);
            return;
        }
        sentBatches_.append(numbers);
        finish(QString());
        return;
    }

    running_ = true;
    s.PendingNumbers = numbers;
    batchNumber_ = 1;
    doneBatches_ = 0;
    window_.batchRunStarted(batchesIn(numbers));
    nextBatch();
}

void BulkSend::nextBatch() {
    AppState &s = *ctx_.state;
    while (!s.PendingNumbers.isEmpty()) {
        const QString list = s.PendingNumbers;  // getPhone writes the rest back into PendingNumbers
        const QString batch = NumberList::getPhone(list, s.PendingNumbers);
        if (batch.isEmpty()) {
            continue;
        }
        const int n = NumberList::CountNumbers(batch);
        logLine(stamp() + QStringLiteral(" The %1 sending for %2 phone numbers").arg(batchNumber_).arg(n));
        if (n > creditOf(window_.creditCaption())) {
            showBox(QStringLiteral("Credit left : ") + trimBlanks(window_.creditCaption()) +
                    QStringLiteral(" is not enough to send %1 phone numbers").arg(n));
            if (window_.isClosing()) {
                abandon();
                return;
            }
        }
        const QString tag = kSendTag + QString::number(batchNumber_);
        if (SendBatch(batch, text_, tag) != BatchStart::Started) {
            // Nothing went out for this batch, so no reply will come: the run ends
            // here and the numbers left over wait in the box for a later send.
            QString unsent = batch;
            if (!s.PendingNumbers.isEmpty()) {
                unsent += QLatin1Char(',') + s.PendingNumbers;
            }
            s.PendingNumbers.clear();
            logUnsent(unsent, QStringLiteral("Sending stopped"));
            finish(unsent);
            return;
        }
        sentBatches_.append(batch);
        s.ReplyDone = kFalse;
        inFlightTag_ = tag + QLatin1Char('0');
        return;  // the reply to this batch starts the next one
    }
    finish(QString());
}

void BulkSend::batchAnswered() {
    AppState &s = *ctx_.state;
    inFlightTag_.clear();
    window_.batchRunProgress(++doneBatches_);
    if (window_.isClosing()) {
        abandon();
        return;
    }
    ++batchNumber_;
    if (stopRequested_ && !s.PendingNumbers.isEmpty()) {
        const QString unsent = s.PendingNumbers;
        s.PendingNumbers.clear();
        logUnsent(unsent, QStringLiteral("Stopped"));
        finish(unsent);
        return;
    }
    nextBatch();
}

void BulkSend::logUnsent(const QString &unsent, const QString &why) {
    logLine(stamp() + QLatin1Char(' ') + why +
            QStringLiteral(": %1 phone numbers not sent, they stay in the number box")
                .arg(NumberList::CountNumbers(unsent)));
}

void BulkSend::abandon() {
    ctx_.state->PendingNumbers.clear();
    inFlightTag_.clear();
    if (running_) {
        running_ = false;
        window_.batchRunEnded();
    }
}

void BulkSend::finish(const QString &unsent) {
    window_.saveHistories();
    requestCreditUpdate();
    // A run cut short records the numbers that went out, not the box's leftovers.
    const bool cutShort = !unsent.isEmpty();
    if (!cutShort || !sentBatches_.isEmpty()) {
        const QString numbers = cutShort ? sentBatches_.join(QLatin1Char(',')) : window_.numbersText();
        const QString message = window_.messageText();
        writeSentLog(numbers, message);
        recordSend(numbers, message);
    }
    if (cutShort) {
        // The text stays with the numbers it has not reached yet.
        window_.setNumbersText(unsent);
    } else {
        window_.setMessageText(QString());
        window_.setNumbersText(QString());
    }
    sentBatches_.clear();
    if (running_) {
        running_ = false;
        window_.batchRunEnded();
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

void BulkSend::writeSentLog(const QString &numbers, const QString &message) {
    const QString path = ctx_.folder.file(QStringLiteral("sentLog.txt"));
    if (!TextFile::append(path, sentLogEntry(ctx_.platform.clock->now(), numbers, message))) {
        ctx_.platform.messageBoxes->show({QStringLiteral("The sent log could not be written:") + kCrLf + path,
                                          QString(), MessageBoxRequest::Buttons::Ok,
                                          MessageBoxRequest::Icon::Critical});
    }
}

void BulkSend::recordSend(const QString &numbers, const QString &message) {
    AppState &s = *ctx_.state;
    if (!numbers.isEmpty() && !NumberList::IsInHistory(numbers, window_.phoneHistory())) {
        window_.addToPhoneHistory(phoneHistoryEntry(numbers));
    }
    const bool unicode = window_.unicodeTicked();
    if (!message.isEmpty()) {
        window_.addToTextHistory(textHistoryEntry(message, unicode));
    }
    s.SavedPhones = savedPhonesOf(numbers);
    s.SavedCountryIndex = static_cast<std::int16_t>(window_.countryIndex());
    s.SavedText = message;
    s.SavedUnicode = unicode ? 1 : 0;
}

}  // namespace tarnwick
