/*
 * Carries Unix signals from the signal handler into the Qt event loop. The handler writes one byte
 * to a socket pair, a notifier wakes on the other end, and the byte becomes a shutdownRequested
 * emission in ordinary code. The session manager's request takes a direct route through a Qt
 * connection. The socket pair and the former handlers are file-wide because a signal handler gets
 * no object pointer.
 */
#include "platform/ShutdownSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace tarnwick {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

// The handler may only do what is safe inside a signal handler: it writes the
// signal's number to a socket whose other end the event loop watches.
int pipeEnds[2] = {-1, -1};
// Entry i belongs to kSignals[i]; it is filled as the handlers go in and read back by the
// destructor.
struct sigaction formerActions[kSignals.size()];

extern "C" void onSignal(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // write() may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject *parent) : QObject(parent) {
    // Non-blocking at both ends: a full socket must not hang the handler, and the read loop must
    // stop once it is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
    } else {
        notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // The handlers go in last, when the socket pair and its notifier are ready for a byte.
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            sigaction(kSignals[i], &action, &formerActions[i]);
        }
    }
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &) { sessionEnding(); });
    }
}

ShutdownSignals::~ShutdownSignals() {
    // Without a socket pair no handlers were installed, so there is nothing to put back.
    if (pipeEnds[0] < 0) {
        return;
    }
    // Handlers go back before the sockets close, so that onSignal cannot write to a closed
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &formerActions[i], nullptr);
    }
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void ShutdownSignals::sessionEnding() {
    emit shutdownRequested(tr("the session ends"));
}

void ShutdownSignals::readSignal() {
    unsigned char byte = 0;
    // Several signals may have arrived before the loop ran; each byte gives its own emission.
    while (::read(pipeEnds[1], &byte, 1) == 1) {
        const int signal = byte;
        emit shutdownRequested(signal == SIGTERM  ? QStringLiteral("SIGTERM")
                               : signal == SIGHUP ? QStringLiteral("SIGHUP")
                                                  : QStringLiteral("SIGINT"));
    }
}

}  // namespace tarnwick
