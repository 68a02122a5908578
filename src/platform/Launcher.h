#pragma once

#include <QString>

namespace tarnwick {

// Starts other programs without waiting for them: the user's browser and text editor.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens a web page in the user's browser; false when no browser could be started.
    virtual bool openUrl(const QString &url) = 0;
    // Opens a file in the user's text editor; false when no editor could be started.
    virtual bool openInEditor(const QString &path) = 0;
};

}  // namespace tarnwick
