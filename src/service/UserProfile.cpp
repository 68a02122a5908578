/*
 * Moves the e-mail and password between the login boxes and a two-line scrambled file, the e-mail
 * on the first line. Reading and writing share one function and must use the same key; the writing
 * side also asks whyNotKept whether the pair would survive being read back.
 */
#include "service/UserProfile.h"

#include <QFile>
#include <QFileDevice>

#include "core/Blanks.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "service/Account.h"
#include "service/Security.h"

namespace tarnwick::UserProfile {

QString whyNotKept(const QString &email, const QString &password, const QString &key) {
    // Unscrambling gives back only codes 1 to 255, so other characters are refused first. The
    // trial scramble then catches a sum that leaves its range.
    const auto fits = [&key](const QString &text) {
        for (const QChar c : text) {
            if (c.unicode() == 0 || c.unicode() > 255) {
                return false;
            }
        }
        return Security::ScrambleText(text, key).has_value();
    };
    if (!fits(trimBlanks(email))) {
        return QStringLiteral(
            "the e-mail address holds characters the saved login cannot keep "
            "(it keeps Latin-1 characters only)");
    }
    if (!fits(trimBlanks(password))) {
        return QStringLiteral(
            "the password holds characters the saved login cannot keep "
            "(it keeps Latin-1 characters only)");
    }
    return {};
}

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
        // The box is filled before the second line is tried, so an unreadable second line leaves
        // the password box as it was.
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
    // Tested before the texts, so a bad key leaves the file alone instead of reaching the removal
    // below.
    if (!Settings::profileKeyProblem(key).isEmpty()) {
        return nothingWritten;  // a key that scrambles nothing (the settings refuse it at start)
    }
    if (!email || !password || !whyNotKept(boxes.email(), boxes.password(), key).isEmpty()) {
        // The old file goes too, so a later read cannot bring back an earlier login.
        QFile::remove(path);
        return nothingWritten;
    }
    // Owner only: the file holds the password, if scrambled.
    return TextFile::writeLines(path, {*email, *password}, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace tarnwick::UserProfile
