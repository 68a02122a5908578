#pragma once

#include <QString>

#include "service/AsyncRead.h"

namespace tarnwick {

// What became of one send request.
enum class BatchOutcome {
    Accepted,  // the service answered with a text that is no refusal: the batch went out
    Refused,   // the service said no ("-...", "credit is not enough", an HTTP 4xx): nothing went out
    Unknown,   // no answer that can be read (time-out, dropped connection, garbled bytes, a server
               // error, a redirect, a reply naming another count): it may have gone out
};

// What a reply is checked against besides its own shape.
struct SendReplyCheck {
    // Numbers in the batch: a reply that names how many messages it sent must name
    // this many. 0 leaves the count unchecked.
    int numbers = 0;
    // The service's success wording as a regular expression (the AcceptedReply
    // setting). Empty: any readable reply that is no refusal is accepted. Set: a
    // readable reply matching neither it nor a refusal is unknown; a pattern that
    // is not a valid expression matches nothing.
    QString acceptedReply;
};

// Reads a send request's completion: how the transfer ended, and the decoded
// reply text when it completed (the decode of transfer.Value, when that is set).
//
// The service promises a text for the progress log, and names one refusal: a reply
// containing "credit is not enough"; like its login reply, one starting with "-"
// refuses too. Any other readable text that came with a 2xx status is the batch
// taken. Everything else leaves open whether the batch went out.
BatchOutcome classifySendReply(const AsyncProperty &transfer, const QString &reply,
                               const SendReplyCheck &check = {});

// What the service's credit count says of a batch whose reply left its fate open.
// The service takes one credit a number in the same step that carries a batch out.
enum class CreditWitness {
    CarriedOut,     // the count dropped by exactly the batch's numbers
    NotCarriedOut,  // the count did not change: safe to send again
    Unclear,        // anything else (another sender on the account, another price): still unknown
};
CreditWitness judgeByCredit(qint64 expectedBefore, int numbers, qint64 countNow);

// True when a reply refuses the send for lack of credit.
bool refusesForCredit(const QString &reply);

// True when the reply is a text someone wrote, not bytes spoilt on the way: every
// byte became a character (reply is the decode of bytes; empty bytes skip that
// check), no control characters but line breaks and tabs, nothing unassigned or
// private, and at least one ASCII letter or digit (the service words its replies
// in ASCII, counts included).
bool isReadableReply(const QByteArray &bytes, const QString &reply);

// The count of messages a reply says it sent ("Sent 50 SMS", "50 messages
// queued"), or -1 when it names none.
int namedMessageCount(const QString &reply);

}  // namespace tarnwick
