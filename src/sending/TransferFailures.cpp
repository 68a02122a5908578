/*
 * Keeps the reason of a channel's latest finished transfer until takeReason collects it. The
 * constructor connects to the network managers the channel owns, each finished reply passes
 * through reasonOf, and the result replaces the one before. Managers added to the channel later
 * are not watched.
 */
#include "sending/TransferFailures.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "service/AsyncRead.h"

namespace tarnwick {

TransferFailures::TransferFailures(AsyncRead *channel, int timeoutMs, QObject *parent)
    : QObject(parent), timeoutMs_(timeoutMs) {
    // Without a channel nothing is connected, and takeReason gives its general reason.
    if (!channel) {
        return;
    }
    const auto managers = channel->findChildren<QNetworkAccessManager *>(Qt::FindDirectChildrenOnly);
    for (QNetworkAccessManager *manager : managers) {
        connect(manager, &QNetworkAccessManager::finished, this, &TransferFailures::replyFinished);
    }
}

QString TransferFailures::takeReason() {
    QString reason = last_.isEmpty() ? QStringLiteral("the transfer failed") : last_;
    last_.clear();
    return reason;
}

void TransferFailures::replyFinished(QNetworkReply *reply) {
    // A successful reply stores the empty text, so an earlier failure does not outlive it.
    last_ = reasonOf(*reply, timeoutMs_);
}

QString TransferFailures::reasonOf(const QNetworkReply &reply, int timeoutMs) {
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) {
        return {};
    }
    // Error strings of the network layer name the address: only codes and the
    // server's status go into the reason.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the error code, because Qt reports HTTP error statuses as network errors too.
    // Without a response the attribute is empty and reads as 0.
    if (status >= 400) {
        // The server chooses this phrase, so line breaks are folded into blanks and its length is
        // capped.
        const QString phrase =
            QString::fromLatin1(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())
                .simplified()
                .left(60);
        return (QStringLiteral("HTTP %1 %2").arg(status).arg(phrase)).trimmed();
    }
    switch (error) {
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("the connection was closed without a reply");
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            // Rounds up to whole seconds: 1500 ms becomes 2499 / 1000 = 2.
            return QStringLiteral("no reply within %1 s").arg((timeoutMs + 999) / 1000);
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("the service refused the connection");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("the service's host was not found");
        default:
            return QStringLiteral("network error %1").arg(int(error));
    }
}

}  // namespace tarnwick
