#include "service/UserProfile.h"

#include <QFileDevice>

#include "core/Blanks.h"
#include "core/TextFile.h"
#include "service/Account.h"
#include "service/Security.h"

namespace tarnwick::UserProfile {

TextFile::Result ReadWriteUserProfile(std::int16_t Index, ProfileBoxes &boxes, const QString &path,
                                      const QString &key) {
    const TextFile::Result nothingWritten{true, {}};
    if (Index == 0) {
        const auto lines = TextFile::readLines(path);
        if (!lines || lines->size() < 2) {
            return nothingWritten;
        }
        const auto email = Security::UnscrambleText(lines->at(0), key);
        if (!email) {
            return nothingWritten;
        }
        boxes.setEmail(*email);
        const auto password = Security::UnscrambleText(lines->at(1), key);
        if (!password) {
            return nothingWritten;
        }
        boxes.setPassword(*password);
        return nothingWritten;
    }
    const auto email = Security::ScrambleText(trimBlanks(boxes.email()), key);
    const auto password = Security::ScrambleText(trimBlanks(boxes.password()), key);
    if (!email || !password) {
        return nothingWritten;
    }
    // Owner only: the file holds the password, if scrambled.
    return TextFile::writeLines(path, {*email, *password}, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace tarnwick::UserProfile
