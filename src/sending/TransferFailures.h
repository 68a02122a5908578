#pragma once

#include <QObject>
#include <QString>

class QNetworkReply;

namespace tarnwick {

class AsyncRead;

// Says why the latest transfer of a channel failed, in words fit for the progress
// log: an HTTP status, a dropped connection, a time-out. Never the address, which
// carries the password.
//
// The channel reports a failure only by its status; the reason is read from the
// channel's network replies as they finish, which happens just before the channel
// raises its completion.
class TransferFailures : public QObject {
    Q_OBJECT

public:
    // Watches the channel's own network access; timeoutMs is the channel's time limit.
    TransferFailures(AsyncRead *channel, int timeoutMs, QObject *parent = nullptr);

    // The reason of the transfer that finished last, then forgets it; a general
    // reason when none was seen.
    QString takeReason();

    // The reason a finished reply failed, or the empty text when it did not.
    static QString reasonOf(const QNetworkReply &reply, int timeoutMs);

private:
    void replyFinished(QNetworkReply *reply);

    int timeoutMs_;
    QString last_;
};

}  // namespace tarnwick
