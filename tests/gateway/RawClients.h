#pragma once

#include <QByteArray>
#include <QList>

#include <vector>

namespace tarnwick::test {

// Many plain client sockets to one port on 127.0.0.1, held open by the test (as a
// flood of slow or silent clients holds them): descriptors, not Qt objects, so
// thousands are cheap. Each one sends the given bytes once connected and then
// nothing; what comes back and whether the server closed it can be looked at.
class RawClients {
public:
    explicit RawClients(quint16 port) : port_(port) {}
    ~RawClients();
    RawClients(const RawClients &) = delete;
    RawClients &operator=(const RawClients &) = delete;

    // Opens `count` more connections, each to send `bytes` (may be empty). False when
    // the system gives no more sockets.
    bool open(int count, const QByteArray &bytes);
    // Takes in what has come: finishes connects, sends what waits to be sent, reads
    // replies and notes closes. Does not block.
    void poll();
    // True when every connection is connected with its bytes sent, or closed.
    bool settled() const;

    int size() const { return int(clients_.size()); }
    int closedCount() const;
    bool isClosed(int i) const { return clients_.at(size_t(i)).closed; }
    const QByteArray &received(int i) const { return clients_.at(size_t(i)).received; }
    int fd(int i) const { return clients_.at(size_t(i)).fd; }

private:
    struct Client {
        int fd = -1;
        QByteArray pending;  // still to send
        QByteArray received;
        bool connected = false;
        bool closed = false;
    };
    quint16 port_;
    std::vector<Client> clients_;
};

// Descriptors open in a process: /proc/<pid>/fd, or this process's own for 0.
int openDescriptors(qint64 pid = 0);

// Raises this process's soft limit of open descriptors up to the hard one; returns
// the limit now in force.
qint64 raiseDescriptorLimit();

}  // namespace tarnwick::test
