#pragma once

#include <QDateTime>
#include <QString>

#include <QStringList>
#include <cstdint>
#include "core/MergeTemplate.h"

#include "sending/SendResult.h"

namespace tarnwick {

enum class SendAnswer { Yes, No };

// A question a send asks its front end. The front end answers by its kind and its
// fields; the texts below are how the window words it.
struct SendQuestion {
    enum class Kind {
        Confirm,        // send the list?
        ConfirmRepeat,  // send the list, although some of its numbers got this text within a day?
        ResumeOffer,    // put the numbers of an unfinished run back into the composer?
        ResendUnknown,  // send again numbers that may have been delivered?
    };

    Kind kind = Kind::Confirm;
    // Confirm, ConfirmRepeat: the list about to go out.
    int count = 0;         // numbers in it
    QString numbersShown;  // the list as the confirmation shows it (shortened when long)
    QStringList notes;     // what the confirmation warns of besides the list; may be empty
    int repeats = 0;       // ConfirmRepeat: numbers that got this text within a day
    int maybeRepeats = 0;  // ConfirmRepeat: further numbers whose batch within a day may have been delivered
    QDateTime repeatedAt;  // ConfirmRepeat: start of the latest run that got them
    // ResumeOffer, ResendUnknown: a run of the send journal.
    qint64 run = 0;
    QDateTime started;
    int notSent = 0;  // ResumeOffer: numbers to put back; ResendUnknown: numbers that may have been delivered
    int total = 0;

    // The answer that cannot send a text twice: what Enter in the window and --yes on
    // the command line give. Sending again what got (or may have got) the text
    // already defaults to No; a front end renders it and never picks its own.
    SendAnswer safeDefault() const {
        return kind == Kind::ConfirmRepeat || kind == Kind::ResendUnknown ? SendAnswer::No : SendAnswer::Yes;
    }
};

// Something a front end shows and the send goes on (or ends) after it.
struct SendNotice {
    enum class Kind {
        NoCredit,           // no credits at all: the batch does not go out
        CreditShort,        // the credits are fewer than the batch's numbers (needed, credit)
        SentLogNotWritten,  // the sent log could not be written (path, error)
    };

    Kind kind = Kind::NoCredit;
    int needed = 0;
    std::int32_t credit = 0;
    QString path;
    QString error;
};

// A run has started: its journal run and how it goes out.
struct SendStart {
    qint64 runId = 0;
    int batches = 0;        // requests the run makes
    bool batchRun = false;  // true: batches of 50, each after the reply to the one before
};

// A batch run after each answered batch.
struct SendProgress {
    int done = 0;      // batches answered
    int total = 0;     // batches of the run
    int accepted = 0;  // numbers the service accepted so far
};

// What a send adds to the two histories.
struct HistoryAdditions {
    QString numbers;       // the numbers sent; added unless the numbers history holds them already
    QString numbersEntry;  // how the numbers history shows them
    QString textEntry;     // the texts history's entry; empty: none
    // True when the numbers go into a numbers history holding these entries.
    bool addsNumbers(const QStringList &history) const;
};

// How a send speaks to its front end (the window, the command line, a test). Every
// call comes on the thread that runs the send, in the order the steps happen.
class SendEvents {
public:
    virtual ~SendEvents() = default;

    // What the composer should now hold.
    virtual void showNumbers(const QString &numbers) = 0;
    virtual void showText(const QString &text) = 0;
    virtual void showUnicode(bool unicode) = 0;
    // A personalised send's recipients the composer should now hold, each number with
    // its own text (after showText gave the template and showNumbers the numbers).
    // Only called when takesPersonalTexts(); a front end that cannot hold them has
    // them kept in the send journal instead, never sent with another text.
    virtual bool takesPersonalTexts() const { return false; }
    virtual void showPersonal(const QList<PersonalText> &recipients) { Q_UNUSED(recipients); }

    // One line for the progress log (no line end).
    virtual void logLine(const QString &line) = 0;
    // The credit count after the send took a batch's credits off.
    virtual void creditChanged(std::int32_t credit) = 0;

    virtual void notice(const SendNotice &notice) = 0;
    virtual SendAnswer ask(const SendQuestion &question) = 0;

    // A run begins: nothing may change the composer until finished().
    virtual void sendingStarted(const SendStart &start) = 0;
    // A batch run: one more batch answered.
    virtual void progress(const SendProgress &progress) = 0;

    // The run's end: write both histories to their files (before this send's additions).
    virtual void saveHistories() = 0;
    // The run's end: ask the service for the credits left (the tag and the address of the request).
    virtual void creditUpdateDue(const QString &tag, const QString &url) = 0;
    // The run's end: what the send adds to the histories.
    virtual void addToHistories(const HistoryAdditions &additions) = 0;

    // The send is over (it may have ended before any run began).
    virtual void finished(const SendResult &result) = 0;
};

// The window's words for the questions, notices and results of a send.
namespace SendTexts {

inline const QString kConfirmTitle = QStringLiteral("Check mobile phones before send");
inline const QString kSampleTitle = QStringLiteral("Sample Only");
// The two titles in the user's language.
QString confirmTitle();
QString sampleTitle();

// totalCaption: the count as the front end shows it.
QString confirmation(const SendQuestion &question, const QString &totalCaption);
// What follows the confirmation's first line: the list as shown, then its notes.
QString confirmationDetails(const SendQuestion &question);
// ConfirmRepeat: the note naming the repeats, which the confirmation ends with.
QString repeatNote(const SendQuestion &question);
QString resumeOffer(const SendQuestion &question);
QString noCredit();
// creditCaption: the credit count as the front end shows it.
QString creditShort(const QString &creditCaption, int needed);
QString sentLogNotWritten(const QString &path, const QString &error);
QString emptyInput();
QString sampleList();
QString journalFailed(const QString &error, const QString &path);
// Why a send refused for the do-not-send list (Reason::DoNotSendList) sent nothing.
QString doNotSendList(const SendResult &result);
// Why nothing was sent when a part of the program is missing (Reason::ProgramIncomplete).
QString programIncomplete(const QString &why);

}  // namespace SendTexts

}  // namespace tarnwick
