// A history file of any content: loaded, its entries picked, one added, saved and
// loaded again.
#include "FuzzSupport.h"
#include "core/Blanks.h"
#include "core/History.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString path = fuzz::writeInput(History::kNumbersFile, data, size);
    QStringList entries = History::load(path, History::kNumbersSample);
    for (const QString &entry : entries) {
        FUZZ_CHECK(!entry.isEmpty() && !entry.startsWith(QLatin1Char(' ')) &&
                   !entry.endsWith(QLatin1Char(' ')));
        FUZZ_CHECK(!entry.contains(QLatin1Char('\n')));
        History::pickNumbers(entry);
        const History::TextPick text = History::pickText(entry);
        FUZZ_CHECK(text.unicode == entry.startsWith(QLatin1Char('*')));
    }

    // Saved and loaded again, the list is the same. A file's leading U+FEFF is read
    // as the byte order mark a text editor writes, so a first entry beginning with
    // one loses it.
    int count = int(entries.size());
    History::add(entries, count, QStringLiteral("17387654321"));
    FUZZ_CHECK(count <= std::max<qsizetype>(entries.size(), History::kLimit));
    const QString saved = fuzz::scratchFolder() + QStringLiteral("/saved-hphone.ini");
    FUZZ_CHECK(History::save(saved, entries, count));
    QStringList expected = entries.mid(0, count);
    if (!expected.isEmpty() && expected.first().startsWith(QChar(0xFEFF))) {
        expected.first() = trimBlanks(expected.first().mid(1));
        if (expected.first().isEmpty()) {
            expected.removeFirst();
        }
    }
    FUZZ_CHECK(History::load(saved, History::kNumbersSample) == expected);
    return 0;
}
