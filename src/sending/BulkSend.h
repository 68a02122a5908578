#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/AppContext.h"
#include "sending/BatchOutcome.h"
#include "service/AsyncRead.h"

namespace tarnwick {

class SendJournal;
class SendWindow;

// The requests a send of a list makes: the whole list in one request below 50
// numbers, otherwise batches of at most 50.
QStringList sendRequests(const QString &numbers);

// The Send button's work: checks the list and the credits, asks for confirmation,
// sends one request or a run of batches of 50, then saves the histories, asks the
// service for the credits left and records what the service accepted.
//
// A run is driven by the replies: each reply starts the next batch, and between
// them control is back in the event loop, so the window stays usable and nothing
// re-enters. One run at a time: Send is ignored while a run goes on.
//
// Every run is kept in the send journal before anything goes out. Each batch ends
// accepted, refused or unknown (it may have gone out), and when a run ends the
// numbers of the batches that were not accepted are back in the number box (or,
// for a front end without one, left in the journal). A run cut off by closing the
// window or by a crash is offered back at the next start.
class BulkSend : public QObject {
    Q_OBJECT

public:
    enum class BatchStart { Started, NoCredit, NotEnoughCredit, NotRecorded };

    BulkSend(AppContext &context, SendWindow &window, QObject *parent = nullptr);
    ~BulkSend() override;

    // Click handling of Send.
    void cmdSend_Click();

    // Starts one send request after taking its credits off the credit label. A
    // request that the credits shown cannot pay is not started.
    BatchStart SendBatch(const QString &numbers, const QString &text, const QString &tag);

    // Completion handling of the send channel: logs the reply, and in a run starts
    // the next batch once the reply to the batch in flight is in.
    void AsyncRead1_AsyncReadComplete(const AsyncProperty &prop);

    // Ends a batch run after the batch in flight; the numbers not yet sent go back
    // to the number box.
    void stopAfterBatch();

    // The window is closing during a run: what the service accepted so far is
    // recorded; the journal keeps the rest for the next start.
    void windowClosing();

    // Offers the numbers of runs that did not finish (closed window, crash) back,
    // one question a run. Nothing is sent.
    void offerUnfinishedRuns();

    bool isRunning() const { return run_ != nullptr; }
    // The journal run of the latest run started; 0 before the first.
    qint64 latestJournalRun() const { return latestJournalRun_; }

    // The send journal of the program folder (opened on first use).
    SendJournal &journal();

private:
    struct Run;

    void sendNext();
    void endRun(const QString &why);
    // The sent-log entry, the history entries and the saved state of what the
    // service accepted.
    void record(const Run &run, const QString &numbers, int notSent);
    void requestCreditUpdate();
    void logLine(const QString &line);
    QString stamp() const;
    void showBox(const QString &text);
    QString confirmationText(const QString &normalised, const QString &numbers, const QString &text);

    AppContext &ctx_;
    SendWindow &window_;
    std::unique_ptr<SendJournal> journal_;
    std::unique_ptr<Run> run_;
    bool stopRequested_ = false;
    qint64 latestJournalRun_ = 0;
};

}  // namespace tarnwick
