// "profile.ini" of any content: read into the login boxes, written back, and
// read again.
#include "FuzzSupport.h"
#include "core/Blanks.h"
#include "service/UserProfile.h"

using namespace tarnwick;

namespace {

struct Boxes : ProfileBoxes {
    QString emailText;
    QString passwordText;
    QString email() const override { return emailText; }
    void setEmail(const QString &text) override { emailText = text; }
    QString password() const override { return passwordText; }
    void setPassword(const QString &text) override { passwordText = text; }
};

const QString kKey = QStringLiteral("kwrt");  // the program's default key

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString path = fuzz::writeInput(UserProfile::fileName(), data, size);
    Boxes read;
    UserProfile::ReadWriteUserProfile(0, read, path, kKey);

    // What was read saves and reads back as the boxes' texts without blanks around them.
    const QString saved = fuzz::scratchFolder() + QStringLiteral("/saved-profile.ini");
    UserProfile::ReadWriteUserProfile(-1, read, saved, kKey);
    Boxes again;
    UserProfile::ReadWriteUserProfile(0, again, saved, kKey);
    FUZZ_CHECK(again.emailText == trimBlanks(read.emailText));
    FUZZ_CHECK(again.passwordText == trimBlanks(read.passwordText));
    return 0;
}
