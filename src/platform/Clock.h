/*
 * Gives the current time through an interface, so callers can be handed another clock.
 */
#pragma once

#include <QDateTime>

namespace tarnwick {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace tarnwick
