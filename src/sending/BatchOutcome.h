#pragma once

#include <QString>

#include "service/AsyncRead.h"

namespace tarnwick {

// What became of one send request.
enum class BatchOutcome {
    Accepted,  // the service took the batch: "Sent 50 SMS<br>..."
    Refused,   // the service said no ("-...", "credit is not enough", an HTTP error): nothing went out
    Unknown,   // no answer that can be read (time-out, dropped connection, garbled bytes): it may have gone
               // out
};

// Reads a send request's completion: how the transfer ended, and the decoded
// reply text when it completed.
BatchOutcome classifySendReply(const AsyncProperty &transfer, const QString &reply);

// True when a reply refuses the send for lack of credit.
bool refusesForCredit(const QString &reply);

}  // namespace tarnwick
