// A do-not-send list file of any content: read within its bounds, saved and read
// again, and applied to the same bytes taken as a send's number list.
#include "FuzzSupport.h"
#include "core/DoNotSend.h"

using namespace tarnwick;

namespace {
bool isInternationalDigits(const QString &number) {
    if (number.size() < 6 || number.size() > 15 || number.startsWith(QLatin1Char('0'))) {
        return false;
    }
    for (QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString path = fuzz::writeInput(DoNotSend::kFileName, data, size);
    const DoNotSend::List list = DoNotSend::load(path);
    FUZZ_CHECK(list.status == DoNotSend::List::Status::Read ||
               list.status == DoNotSend::List::Status::TooLong);
    FUZZ_CHECK(list.numbers.size() <= DoNotSend::kMaxNumbers);
    const QSet<QString> set = list.set();
    FUZZ_CHECK(set.size() == list.numbers.size());  // each number once
    for (const QString &number : list.numbers) {
        FUZZ_CHECK(isInternationalDigits(number));
        FUZZ_CHECK(DoNotSend::international(number, {}) == number);  // already normalised
    }

    // Saved and read again, the list is the same.
    const QString saved = fuzz::scratchFolder() + QStringLiteral("/saved-doNotSend.txt");
    FUZZ_CHECK(DoNotSend::save(saved, list.numbers));
    const DoNotSend::List again = DoNotSend::load(saved);
    FUZZ_CHECK(again.status == DoNotSend::List::Status::Read && again.numbers == list.numbers);
    FUZZ_CHECK(again.ignoredLines == 0);

    // The same bytes as a send's list: what is left out is listed, what is kept is not.
    const QString typed = QString::fromUtf8(fuzz::bytesOf(data, size));
    const DoNotSend::Exclusion exclusion = DoNotSend::leaveOut(typed, u"254", set);
    for (const QString &number : exclusion.excluded) {
        FUZZ_CHECK(set.contains(number));
    }
    if (exclusion.excluded.isEmpty()) {
        FUZZ_CHECK(exclusion.kept == typed);
    } else {
        const DoNotSend::Exclusion twice = DoNotSend::leaveOut(exclusion.kept, u"254", set);
        FUZZ_CHECK(twice.excluded.isEmpty());
    }
    return 0;
}
