#pragma once

#include <QString>
#include <functional>

namespace tarnwick {

// The notification-area icon of the main window.
class Tray {
public:
    virtual ~Tray() = default;
    // True when the desktop has a notification area to put the icon in.
    virtual bool isAvailable() const = 0;
    // Adds the icon with its tooltip; false when it could not be shown.
    virtual bool add(const QString &tooltip) = 0;
    virtual void remove() = 0;
    virtual bool isShown() const = 0;
    // Called on a left double-click on the icon.
    std::function<void()> onRestore;
    // Called when the user picks "Exit" in the icon's pop-up menu.
    std::function<void()> onExit;
};

}  // namespace tarnwick
