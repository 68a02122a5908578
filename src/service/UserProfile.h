#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/ProgramFiles.h"
#include "core/TextFile.h"

namespace tarnwick {

// The two boxes of the login window that the profile is read into and written from.
class ProfileBoxes {
public:
    virtual ~ProfileBoxes() = default;
    virtual QString email() const = 0;
    virtual void setEmail(const QString &text) = 0;
    virtual QString password() const = 0;
    virtual void setPassword(const QString &text) = 0;
};

// "profile.ini": the e-mail and the password of the last accepted login, each
// scrambled on a line of its own.
namespace UserProfile {

inline QString fileName() {
    return files::kProfile;
}

// Index 0 reads the file into the boxes: the e-mail box first, then the password
// box, each set to its unscrambled line (empty when the line is rejected). Any
// other Index writes both boxes (blanks trimmed), scrambled, over the file. A
// missing or short file, or a line that cannot be read back, just ends the
// operation; what was done stays done. The result is a failure only when the file
// could not be written (the old file is then kept whole); the caller reports it.
TextFile::Result ReadWriteUserProfile(std::int16_t Index, ProfileBoxes &boxes, const QString &path,
                                      const QString &key);

}  // namespace UserProfile
}  // namespace tarnwick
