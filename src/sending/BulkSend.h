#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/AppContext.h"
#include "service/AsyncRead.h"

namespace tarnwick {

class SendWindow;

// The Send button's work: checks the list and the credits, asks for confirmation,
// sends one request or a run of batches of 50, then saves the histories, asks the
// service for the credits left and records the send.
//
// A batch run is driven by the replies: each reply starts the next batch, and
// between them control is back in the event loop, so the window stays usable and
// nothing re-enters. One run at a time: Send is ignored while a run goes on.
class BulkSend : public QObject {
    Q_OBJECT

public:
    enum class BatchStart { Started, NoCredit, NotEnoughCredit };

    BulkSend(AppContext &context, SendWindow &window, QObject *parent = nullptr);
    ~BulkSend() override;

    // Click handling of Send.
    void cmdSend_Click();

    // Starts one send request after taking its credits off the credit label. A
    // request that the credits shown cannot pay is not started.
    BatchStart SendBatch(const QString &numbers, const QString &text, const QString &tag);

    // Completion handling of the send channel: logs the reply, and in a batch run
    // starts the next batch once the reply to the batch in flight is in.
    void AsyncRead1_AsyncReadComplete(const AsyncProperty &prop);

    // Ends a batch run after the batch in flight; the numbers not yet sent stay in
    // the number box.
    void stopAfterBatch();

    bool isRunning() const { return running_; }

private:
    void nextBatch();
    void batchAnswered();
    // The finishing steps; unsent: numbers that stay in the number box.
    void finish(const QString &unsent);
    void abandon();
    void requestCreditUpdate();
    void writeSentLog(const QString &numbers, const QString &message);
    void recordSend(const QString &numbers, const QString &message);
    void logLine(const QString &line);
    void logUnsent(const QString &unsent, const QString &why);
    QString stamp() const;
    void showBox(const QString &text);

    AppContext &ctx_;
    SendWindow &window_;

    bool running_ = false;
    bool stopRequested_ = false;
    QString text_;         // the SMS text of the run
    int batchNumber_ = 0;  // number of the batch being cut and sent
    int doneBatches_ = 0;
    QString inFlightTag_;      // tag of the batch whose reply the run waits for
    QStringList sentBatches_;  // the batches that went out in this run
};

}  // namespace tarnwick
