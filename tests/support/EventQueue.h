// Waiting for the event loop rather than for a time: work a window or the engine
// queues for later is done when these return.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <memory>

namespace tarnwick::test {

// Runs the event loop until every event posted before the call has been handled,
// and those they post in turn, `handOffs` deep: a call queued behind them marks
// the end of each round. False if a round did not end within ten seconds.
inline bool runQueuedEvents(int handOffs = 3) {
    for (int round = 0; round < handOffs; ++round) {
        const auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return *reached; }, 10000)) {
            return false;
        }
    }
    return true;
}

}  // namespace tarnwick::test
