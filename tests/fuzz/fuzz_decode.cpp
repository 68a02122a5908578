// Reply decoding: any bytes the service (or something between) sends back.
#include <QStringList>

#include "FuzzSupport.h"
#include "service/AsyncRead.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The first byte picks the code page; the default one most often.
    static const QStringList codePages = {
        QStringLiteral("GBK"),       QStringLiteral("GBK"),          QStringLiteral("Big5"),
        QStringLiteral("Shift_JIS"), QStringLiteral("windows-1252"), QStringLiteral("no-such-code-page")};
    const QString &codePage = codePages.at(fuzz::takeByte(data, size) % codePages.size());
    const QByteArray bytes = fuzz::bytesOf(data, size);

    const QString text = AsyncRead::decode(bytes, codePage);

    // A byte of 0 to 128 is one character and a pair at most two: never more characters than bytes.
    FUZZ_CHECK(text.size() <= bytes.size());
    bool plain = true;
    for (const char byte : bytes) {
        plain = plain && static_cast<unsigned char>(byte) <= 128;
    }
    if (plain) {
        FUZZ_CHECK(text == QString::fromLatin1(bytes));
    }
    return 0;
}
