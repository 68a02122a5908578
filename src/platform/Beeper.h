/*
 * Interface for an audible signal, independent of how it is made.
 */
#pragma once

namespace tarnwick {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

}  // namespace tarnwick
