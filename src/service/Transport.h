#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace tarnwick {

// One HTTP GET as AsyncRead hands it on.
struct TransferRequest {
    QByteArray url;  // encoded
    int timeoutMs = 60000;
    qint64 maxReplyBytes = 1024 * 1024;
};

// How a transfer ended.
struct TransferResult {
    bool complete = false;  // a reply with a status below 300, whole and within the cap
    int httpStatus = 0;     // the status the server answered with; 0 when no status line arrived
    QByteArray body;
    // Why it failed, in words fit for the user; never the address, which may carry a password.
    QString failureReason;
};

// The transfers of one AsyncRead. Each request goes out once: where the library
// would send it again on its own (a kept connection that closed without a reply,
// which a server that carried the request out and then failed also leaves), the
// transfer stops before the second sending and fails. No redirect is followed and
// no proxy is taken from the environment.
class Transfers {
public:
    using Done = std::function<void(const TransferResult &)>;
    // Ends the transfers in flight; their done is not called.
    virtual ~Transfers() = default;
    // Starts a GET; done runs once, from the event loop, never from inside start.
    virtual void start(const TransferRequest &request, Done done) = 0;
    // Transfers started and not yet ended.
    virtual int inFlight() const = 0;
};

// What carries the transfers: a plugin (tarnwick-transfers.so, on libcurl) opened
// the first time a transfer starts.
class Transport {
public:
    virtual ~Transport() = default;
    // Transfers with connections of their own, driven by the event loop of the
    // thread that asks.
    virtual std::unique_ptr<Transfers> newTransfers() = 0;
};

inline constexpr char kTransportPlugin[] = "tarnwick-transfers.so";

}  // namespace tarnwick

#define TarnwickTransport_iid "org.tarnwick.Transport/1"
Q_DECLARE_INTERFACE(tarnwick::Transport, TarnwickTransport_iid)
