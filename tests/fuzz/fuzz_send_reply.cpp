// A send batch's reply as the progress log takes it, its outcome, and the tags replies come back with.
#include "FuzzSupport.h"
#include "core/Blanks.h"
#include "sending/BatchOutcome.h"
#include "sending/SendFormat.h"
#include "service/AsyncRead.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString reply = AsyncRead::decode(fuzz::bytesOf(data, size), QStringLiteral("GBK"));

    // One log line: the reply's own line breaks go, every "<br>" becomes CR LF.
    const QString line = trimBlanks(SendFormat::cleanReply(reply));
    const qsizetype pairs = line.count(QStringLiteral("\r\n"));
    FUZZ_CHECK(line.count(QLatin1Char('\r')) == pairs && line.count(QLatin1Char('\n')) == pairs);
    // Taking the line breaks out can join a "<br>", never break one.
    const qsizetype breaks = reply.count(QStringLiteral("<br>"));
    FUZZ_CHECK(pairs >= breaks);
    if (!reply.contains(QLatin1Char('\r')) && !reply.contains(QLatin1Char('\n'))) {
        FUZZ_CHECK(pairs == breaks);
    }

    // Its outcome: a refusal is never taken for an acceptance, nothing unreadable is
    // accepted, and a reply naming another count than the batch's is not either.
    AsyncProperty complete;
    complete.StatusCode = AsyncProperty::kComplete;
    complete.HttpStatus = 200;
    complete.Value = fuzz::bytesOf(data, size);
    const BatchOutcome outcome = classifySendReply(complete, reply, {50, QString()});
    if (reply.trimmed().startsWith(QLatin1Char('-')) || refusesForCredit(reply)) {
        FUZZ_CHECK(outcome == BatchOutcome::Refused);
    }
    if (outcome == BatchOutcome::Accepted) {
        FUZZ_CHECK(isReadableReply(complete.Value, reply));
        const int named = namedMessageCount(reply.trimmed());
        FUZZ_CHECK(named == -1 || named == 50);
    }
    AsyncProperty failed;
    failed.HttpStatus = 0;
    FUZZ_CHECK(classifySendReply(failed, reply) == BatchOutcome::Unknown);

    // The same text taken as a transfer's tag.
    const int batch = SendFormat::batchOfTag(reply);
    FUZZ_CHECK(batch >= -1);
    if (batch >= 0) {
        FUZZ_CHECK(reply.startsWith(QLatin1String("smssend")) && reply.endsWith(QLatin1Char('0')));
    }
    return 0;
}
