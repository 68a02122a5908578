// The credit update's reply: what it puts into the credit label, and the credit
// count a send then reads back from that label.
#include "FuzzSupport.h"
#include "core/Blanks.h"
#include "sending/SendFormat.h"
#include "service/Account.h"
#include "service/AsyncRead.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString reply = AsyncRead::decode(fuzz::bytesOf(data, size), QStringLiteral("GBK"));
    const std::optional<QString> caption = Account::creditFromReply(reply);

    // A reply holding an address (the channel's URL after a failure) never reaches the label.
    FUZZ_CHECK(caption.has_value() != reply.contains(QLatin1String("http"), Qt::CaseInsensitive));
    if (caption) {
        FUZZ_CHECK(*caption == trimBlanks(reply));
        SendFormat::creditOf(*caption);
    }
    SendFormat::creditOf(reply);
    return 0;
}
