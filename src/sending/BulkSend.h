#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/AppContext.h"
#include "sending/BatchOutcome.h"
#include "sending/SendEvents.h"
#include "sending/SendFormat.h"
#include "sending/SendJournal.h"
#include "sending/SendRequest.h"
#include "sending/SendResult.h"
#include "sending/SentLogRecovery.h"
#include "service/AsyncRead.h"

namespace tarnwick {

// The requests a send of a list makes: the whole list in one request below 50
// numbers, otherwise batches of at most 50.
QStringList sendRequests(const QString &numbers);

// What a send of a request would do, worked out without doing it: nothing is
// shown, sent or written.
struct SendPreview {
    bool startable = false;  // false: refused says why it would not start
    SendResult refused;
    QString trimmed;       // the number list as typed, trimmed, without the do-not-send numbers
    QString normalised;    // then with the country code in front
    QStringList excluded;  // the numbers left out as on the do-not-send list (international digits)
    QStringList requests;
    // The text as it goes out (one text for every number).
    SendFormat::OutgoingText text;
    // A personalised send: the text of each request as it goes out, and each
    // recipient with its normalised number and the text as typed (trimmed). Empty
    // for one text.
    QList<SendFormat::OutgoingText> requestTexts;
    QList<PersonalText> recipients;
    SendQuestion confirmation;  // the question it would ask (Confirm or ConfirmRepeat)
};

// The send of one text to a list: checks the list and the credits, asks for
// confirmation, sends one request or a run of batches of 50, then saves the
// histories, asks the service for the credits left and records what the service
// accepted.
//
// A front end hands it a request (a value), answers its questions and shows its
// events (SendEvents); the send ends with one SendResult. A run is driven by the
// replies on the send channel: each reply (handleReply) starts the next batch, and
// between them control is back in the event loop, so the front end stays usable and
// nothing re-enters. One run at a time: a request while a run goes on is ignored.
//
// Every run is kept in the send journal before anything goes out. Each batch ends
// accepted, refused or unknown (it may have gone out), and when a run ends the
// numbers of the batches that were not accepted go back to the front end (or, for a
// front end without a number box, stay in the journal). A run cut off by the front
// end going away or by a crash is offered back at the next start.
class BulkSend : public QObject {
    Q_OBJECT

public:
    enum class BatchStart { Started, NoCredit, NotEnoughCredit, NotRecorded };

    // channel: where the send requests and the credit checks of a run go out; the
    // engine handles every completion on it itself.
    BulkSend(AppContext &context, AsyncRead &channel, SendEvents &events, QObject *parent = nullptr);
    ~BulkSend() override;

    // Sends what the request asks for; the events tell how it goes and finished()
    // how it ended (before this returns when nothing goes out).
    void start(const SendRequest &request);

    // The checks and the confirmation a start of the request would make.
    SendPreview preview(const SendRequest &request);

    // The service told the logged-in account's credit count (a login, a credit
    // update). The count is checked against what this program's own sends explain:
    // a fall they do not explain means others use the account (see markShared).
    void setCredit(std::int32_t credit);

    // Why the account's credit count is taken as a hint only (others are known to
    // use it); empty when it is evidence. Kept in the send journal until cleared.
    QString sharedNote(const QString &email);
    // Notes the account as used by others (why), or clears the note (empty why).
    // False when the journal did not take it (lastError of journal() says why).
    bool setShared(const QString &email, const QString &why);
    std::int32_t credit() const { return credit_; }

    // Takes the account, the Unicode choice and the credits of a request without
    // starting a run, for single requests through SendBatch.
    void setRequest(const SendRequest &request);

    // Starts one send request after taking its credits off the credit count. A
    // request that the credits cannot pay is not started.
    BatchStart SendBatch(const QString &numbers, const QString &text, const QString &tag);

    // Ends a batch run after the batch in flight.
    void stopAfterBatch();

    // The front end goes away: a run going on records what the service accepted so
    // far and the journal keeps the rest for the next start. Nothing starts afterwards.
    void shutDown();
    // The front end is going away, but lets the batch on its way end first (its
    // reply, or the transfer's deadline): then as shutDown(), at once when no batch is
    // on its way. finished() tells when. Nothing new goes out meanwhile.
    void shutDownAfterBatch();

    // ---- runs that did not finish: the one way for every front end ----

    // What becomes of a run's numbers that may have been delivered when the rest of
    // it is taken back.
    enum class Doubt {
        Take,   // they come along: the user chose to send them again
        Keep,   // they stay in the run, which stays open for them (nobody was asked)
        LetGo,  // the user answered not to send them again: the run closes with them
    };
    // A run taken over for sending the rest of it again.
    struct TakenBack {
        bool taken = false;
        QString error;                 // when not taken: why, for the user
        SendJournal::Run run;          // the run as the journal holds it
        QString numbers;               // the numbers to send again, in their order
        QList<PersonalText> personal;  // a personalised run: each of them with its text
    };

    // The runs that did not finish (closed window, crash, stop, a command line's
    // send), newest first. A run another running program holds is among them
    // (SendJournal::ownerIsRunning tells).
    QList<SendJournal::Run> unfinishedRuns();
    // Takes run id over for this program (of programs asking at once, one gets it)
    // and hands back the numbers that were never sent or were refused, with those
    // that may have been delivered when doubt is Take. The program then holds the
    // run: the next run it starts carries them, and the held run gives them up when
    // that run begins (closed, or kept open for numbers in doubt it keeps);
    // numbersCleared() lets them go.
    TakenBack takeBack(qint64 id, Doubt doubt);
    // The runs that ended without their sent-log entry (killed, crashed) get it now.
    SentLogRecovery recoverSentLog();
    // What the user found out about a run's numbers that may have been delivered (in
    // the service's delivered log), or that they let the whole run go.
    enum class Settle {
        Delivered,     // they were delivered: accepted from now on
        NotDelivered,  // they were not: they can be sent again (send --resume)
        LetGo,         // nothing more of this run is to be sent: it is closed
    };
    // Records it for run id, taken over for this program first (a run another running
    // program holds is left alone). A run left with nothing to send is closed. Empty
    // when done, else why not, for the user.
    QString settle(qint64 id, Settle how);

    // The question whether to send a journal run's numbers that may have been
    // delivered again, with what the credit count hinted of them; its safe default
    // is No.
    SendQuestion resendQuestion(const SendJournal::Run &run);

    // Offers the numbers of runs that did not finish (closed window, crash) back,
    // one question a run; numbers that may have been delivered get a question of
    // their own. First writes the sent-log entries such runs did not write. Nothing
    // is sent.
    void offerUnfinishedRuns();

    // The front end emptied its number list: the numbers of the run it held are let
    // go (the run stays open only for numbers in doubt it keeps).
    void numbersCleared();

    bool isRunning() const { return run_ != nullptr; }

    // The send journal of the program folder (opened on first use).
    SendJournal &journal();
    static QString journalFile(const ProgramFolder &folder);

private:
    struct Run;

    // A completion on the send channel: logs the reply, and in a run starts the next
    // batch once the reply to the batch in flight is in.
    void handleReply(const AsyncProperty &prop);

    SendPreview previewPersonal(const SendRequest &request);
    // The numbers of the do-not-send list; nullopt (and p refused) when it cannot be read.
    std::optional<QSet<QString>> doNotSendList(SendPreview &p) const;
    // Refuses p when the credits cannot pay for count numbers or the list is the
    // shipped sample's; true when refused.
    bool refusedForCreditOrSample(const SendRequest &request, int count, SendPreview &p) const;
    void finish(SendResult result);
    // A batch ended unknown: asks the service for its credit count once; the reply
    // (handleReply) settles the batch when the count can tell.
    bool askCreditWitness(int index);
    // Asks the service for its credit count on the run's behalf (the reply comes to
    // settleByCredit); for: the batch it is about, or -1 for the run's end.
    void askCredit(int batch);
    void settleByCredit(const AsyncProperty &prop);
    // The run's end: the count must be what the run's own batches explain, or the
    // credit count's verdicts of this run are withdrawn.
    void confirmByCredit(std::optional<qint64> count);
    // The credit count was not what this program's own sends explain: every batch
    // the count settled in this run may have been delivered after all.
    void withdrawCreditVerdicts(const QString &why);
    void markShared(const QString &why);
    // What the credit count hinted for the run's batches in doubt, for a question.
    QStringList creditHints(qint64 run);
    // Records a batch's outcome and goes on with the next batch.
    void afterBatch(BatchOutcome outcome, bool settledByCount);
    // Writes the outcome of the last batch when it still waits for the next batch's
    // journal write: before anything that shows the user a box or ends the run.
    void writeOutcome();
    void logOutcomeKept(int batch);
    // The journal run whose numbers the front end holds is done with.
    void releaseHeldRun();
    void sendNext();
    // SendBatch with the text as it goes out.
    BatchStart sendBatch(const QString &numbers, const SendFormat::OutgoingText &text, const QString &tag);
    void endRun(const QString &why);
    // Keeps the count the run leaves for the next read to be checked against.
    void storeExpectedCredit();
    // The sent-log entry, the history entries and the saved state of what the
    // service accepted.
    void record(const Run &run, const QString &numbers, int notSent);
    void requestCreditUpdate();
    void logLine(const QString &line);
    QString stamp() const;

    AppContext &ctx_;
    AsyncRead &channel_;
    SendEvents &events_;
    SendRequest request_;
    std::int32_t credit_ = 0;
    std::unique_ptr<SendJournal> journal_;
    std::unique_ptr<Run> run_;
    bool stopRequested_ = false;
    bool shutDown_ = false;
    bool shutDownAfterBatch_ = false;
    // The journal run whose unsent numbers the front end's number list holds: it
    // stays open until they are sent again or cleared.
    qint64 heldRun_ = 0;
    // The held run keeps its numbers in doubt open when it gives up the rest.
    bool heldKeepsDoubt_ = false;
};

}  // namespace tarnwick
