#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "core/MergeTemplate.h"

namespace tarnwick {

// How one send ended: what a front end reports and a script's exit status follows.
struct SendResult {
    enum class Reason {
        // The send ran. Nothing more to show: the progress log has said it all.
        AllAccepted,  // the service accepted every number
        NotAllSent,   // some numbers were not accepted (refused, no readable answer, stopped, no credit)
        ShutDown,     // the front end went away during the run; the journal keeps the rest
        // Nothing was sent; the front end tells the user why.
        EmptyInput,       // no text or no numbers
        NotEnoughCredit,  // the credits cannot pay for the list (needed, credit)
        SampleList,       // the numbers are the sample workbook's
        Cancelled,        // the confirmation was answered No
        RepeatDeclined,   // the confirmation naming repeats within a day was answered No
        JournalFailed,    // the send journal could not be written (journalError, journalPath)
        Busy,             // a send is running already: the request is ignored
        // The do-not-send list: every number is on it (excluded), or it cannot be
        // read (journalError says why, journalPath names it), so nobody knows whom to leave out.
        DoNotSendList,
        // A part of the program that sending needs (the transfers' or the numbering
        // plans' plugin, or the library it opens) is missing or unusable: nothing went
        // out; journalError says which file and why.
        ProgramIncomplete,
    };

    Reason reason = Reason::Busy;
    qint64 runId = 0;  // the journal run; 0 when no run started
    // Numbers of the run.
    int total = 0;
    int accepted = 0;
    int refused = 0;
    int unknown = 0;  // no readable answer: they may have been delivered
    int pending = 0;  // never went out
    int notSent() const { return total - accepted; }
    QString unsentNumbers;  // the numbers not accepted, in their order, comma-separated
    bool stopped = false;   // the user stopped the run
    int excluded = 0;       // numbers left out as on the do-not-send list (not in total)
    // A personalised run: each of its recipients as the number went out, with its
    // text; the numbers left out are not among them.
    QList<PersonalText> recipients;

    // NotEnoughCredit: the numbers of the list and the credits there were.
    int needed = 0;
    std::int32_t credit = 0;
    // JournalFailed, DoNotSendList, ProgramIncomplete: why, and the file.
    QString journalError;
    QString journalPath;

    bool sentAnything() const { return runId != 0; }
};

}  // namespace tarnwick
