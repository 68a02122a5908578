#pragma once

namespace tarnwick {

class MessageBoxes;
class FileDialogs;
class Launcher;
class Clock;
class Beeper;
class Tray;

// The outside world as the windows see it. The program fills it with the real
// implementations; tests fill it with doubles.
struct Platform {
    MessageBoxes *messageBoxes = nullptr;
    FileDialogs *fileDialogs = nullptr;
    Launcher *launcher = nullptr;
    Clock *clock = nullptr;
    Beeper *beeper = nullptr;
    Tray *tray = nullptr;
};

}  // namespace tarnwick
