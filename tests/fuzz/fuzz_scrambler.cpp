// The profile scrambler: reading any line back, and scrambling any text.
#include "FuzzSupport.h"
#include "service/Security.h"

using namespace tarnwick;

namespace {

// Only codes 1 to 255 come back out of a scrambled line.
bool readsBack(const QString &text) {
    for (const QChar ch : text) {
        if (ch.unicode() == 0 || ch.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The first byte tells how many of the following bytes make the key (at most
    // 15; the program's own key has 4); the rest is the text.
    const std::size_t keyBytes = std::min<std::size_t>(fuzz::takeByte(data, size) % 16, size);
    const QString key =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(keyBytes));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + keyBytes),
                                           static_cast<qsizetype>(size - keyBytes));

    // The text as a scrambled line.
    const std::optional<QString> plain = Security::UnscrambleText(text, key);
    if (plain && !plain->isEmpty()) {
        FUZZ_CHECK(readsBack(*plain));
        FUZZ_CHECK(plain->size() <= text.count(QLatin1Char('.')));
    }
    Security::ReadCheckTotal(text);

    // The text as a line to scramble: whatever reads back must come back whole.
    const std::optional<QString> scrambled = Security::ScrambleText(text, key);
    if (scrambled) {
        FUZZ_CHECK(scrambled->startsWith(QLatin1Char('.')));
        FUZZ_CHECK(Security::ReadCheckTotal(*scrambled).has_value());
        if (readsBack(text)) {
            const std::optional<QString> back = Security::UnscrambleText(*scrambled, key);
            FUZZ_CHECK(back.has_value());
            FUZZ_CHECK(*back == text);
        }
    }
    return 0;
}
