/*
 * Holds many non-blocking client sockets and moves them all forward from one thread. open() only
 * starts the connects; the caller then repeats poll() until settled() is true, and goes on polling
 * to collect replies and notice closes. poll() does not run Qt's event loop, so a server on the
 * same thread needs its own turns in between. Two helpers count and raise the process's
 * descriptors for such floods.
 */
#include "RawClients.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwick::test {

RawClients::~RawClients() {
    // A client marked closed still holds its descriptor until here, so indexes stay valid and the
    // descriptor count does not drop when the server hangs up.
    for (const Client &client : clients_) {
        if (client.fd >= 0) {
            ::close(client.fd);
        }
    }
}

bool RawClients::open(int count, const QByteArray &bytes) {
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port_);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
        Client client;
        client.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (client.fd < 0) {
            // The clients opened before the failure stay in the list and are still polled.
            return false;
        }
        client.pending = bytes;
        if (::connect(client.fd, reinterpret_cast<const sockaddr *>(&server), sizeof server) == 0) {
            client.connected = true;
        } else if (errno != EINPROGRESS) {
            // A connect that fails at once counts as a closed client, not as a failure of open().
            client.closed = true;
        }
        clients_.push_back(client);
    }
    return true;
}

void RawClients::poll() {
    std::vector<pollfd> polls;
    // Closed clients are skipped, so positions differ: with client 1 of 0 to 3 closed, polls[1]
    // belongs to client 2.
    std::vector<size_t> which;
    for (size_t i = 0; i < clients_.size(); ++i) {
        const Client &client = clients_[i];
        if (client.closed) {
            continue;
        }
        short events = POLLIN;
        // Asked for only while there is something to finish or send, as an idle connected socket
        // is nearly always writable.
        if (!client.connected || !client.pending.isEmpty()) {
            events |= POLLOUT;
        }
        polls.push_back({client.fd, events, 0});
        which.push_back(i);
    }
    if (polls.empty() || ::poll(polls.data(), polls.size(), 0) <= 0) {
        return;
    }
    char chunk[4096];
    for (size_t k = 0; k < polls.size(); ++k) {
        Client &client = clients_[which[k]];
        const short revents = polls[k].revents;
        if (revents == 0) {
            continue;
        }
        if (!client.connected && (revents & (POLLOUT | POLLERR | POLLHUP))) {
            // Writability only says that the connect has ended; SO_ERROR says how, with 0 for
            // success.
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(client.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            client.connected = error == 0;
            client.closed = error != 0;
        }
        if (client.connected && !client.pending.isEmpty() && (revents & POLLOUT)) {
            // A send may take part of the bytes: 60 of 100 taken leaves 40 for the next poll().
            // MSG_NOSIGNAL keeps a broken connection from ending the process with SIGPIPE.
            const ssize_t n =
                ::send(client.fd, client.pending.constData(), size_t(client.pending.size()), MSG_NOSIGNAL);
            if (n > 0) {
                client.pending.remove(0, qsizetype(n));
            }
        }
        if (client.connected && (revents & (POLLIN | POLLHUP | POLLERR))) {
            for (;;) {
                const ssize_t n = ::recv(client.fd, chunk, sizeof chunk, MSG_DONTWAIT);
                if (n > 0) {
                    client.received.append(chunk, qsizetype(n));
                    continue;
                }
                // 0 is the server's orderly end. "Nothing more now" and an interrupted call leave
                // the client open for the next poll().
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    client.closed = true;
                }
                break;
            }
        }
    }
}

bool RawClients::settled() const {
    for (const Client &client : clients_) {
        if (!client.closed && (!client.connected || !client.pending.isEmpty())) {
            return false;
        }
    }
    return true;
}

int RawClients::closedCount() const {
    int closed = 0;
    for (const Client &client : clients_) {
        closed += client.closed ? 1 : 0;
    }
    return closed;
}

int openDescriptors(qint64 pid) {
    const QString folder = pid > 0 ? QStringLiteral("/proc/%1/fd").arg(pid) : QStringLiteral("/proc/self/fd");
    // The listing itself holds one descriptor while it reads /proc/self/fd.
    const int listed =
        int(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
    return pid > 0 ? listed : listed - 1;
}

qint64 raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 0;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return qint64(limit.rlim_cur);
}

}  // namespace tarnwick::test
