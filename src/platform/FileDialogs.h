#pragma once

#include <QString>

namespace tarnwick {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks for one existing file, starting in startFolder, listing all files.
    // Returns its full path, or an empty text when the user cancels.
    virtual QString openExistingFile(const QString &title, const QString &startFolder) = 0;
    // Asks where to save a file, suggesting suggestedPath (a folder and a name); an
    // existing file is replaced only after the user agreed. Returns the full path, or
    // an empty text when the user cancels.
    virtual QString saveFile(const QString &title, const QString &suggestedPath) = 0;
};

}  // namespace tarnwick
