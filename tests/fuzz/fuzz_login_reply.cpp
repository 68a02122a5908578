// The login reply as the login window reads it: decoded bytes, then credits,
// account field and country, and the country's entry in the country list.
#include "FuzzSupport.h"
#include "core/CountryList.h"
#include "sending/SendFormat.h"
#include "service/Account.h"
#include "service/AsyncRead.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString reply = AsyncRead::decode(fuzz::bytesOf(data, size), QStringLiteral("GBK"));
    const Account::LoginReply parsed = Account::parseLoginReply(reply);

    FUZZ_CHECK(parsed.refused == reply.startsWith(QLatin1Char('-')));
    if (parsed.refused) {
        FUZZ_CHECK(!parsed.credits && !parsed.hasAccountField && !parsed.country);
        return 0;
    }
    FUZZ_CHECK(parsed.credits || !parsed.hasAccountField);
    FUZZ_CHECK(parsed.hasAccountField || !parsed.country);
    if (parsed.credits) {
        // The text between the first two "*".
        FUZZ_CHECK(reply.count(QLatin1Char('*')) >= 2);
        FUZZ_CHECK(!parsed.credits->contains(QLatin1Char('*')));
        FUZZ_CHECK(reply.contains(QLatin1Char('*') + *parsed.credits + QLatin1Char('*')));
        // The credit label's caption is what a send counts credits from.
        SendFormat::creditOf(*parsed.credits);
    }
    if (parsed.country) {
        FUZZ_CHECK(!parsed.country->contains(QLatin1Char('%')));
        const QStringList &entries = CountryList::entries();
        if (const auto index = Account::findCountryEntry(entries, *parsed.country)) {
            FUZZ_CHECK(*index >= 1 && *index < entries.size());
            FUZZ_CHECK(entries.at(*index).contains(*parsed.country));
        }
    }
    return 0;
}
