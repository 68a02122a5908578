#include "core/History.h"

#include "core/Blanks.h"
#include "core/TextFile.h"

namespace tarnwick::History {

QStringList load(const QString &path, const QString &sample) {
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines) {
        return {sample};
    }
    QStringList entries;
    for (const QString &line : *lines) {
        const QString entry = trimBlanks(line);
        if (!entry.isEmpty()) {
            entries.append(entry);
        }
    }
    return entries;
}

TextFile::Result save(const QString &path, const QStringList &entries, int count) {
    return TextFile::writeLines(path, entries.mid(0, qBound(0, count, static_cast<int>(entries.size()))));
}

Insertion add(std::int16_t &count) {
    Insertion insertion;
    if (count >= kLimit) {
        insertion.dropOldest = true;
        count = kLimit - 1;
    }
    insertion.index = count;
    ++count;
    return insertion;
}

void add(QStringList &entries, std::int16_t &count, const QString &entry) {
    const Insertion at = add(count);
    if (at.dropOldest && !entries.isEmpty()) {
        entries.removeFirst();
    }
    entries.insert(qBound(qsizetype(0), qsizetype(at.index), entries.size()), entry);
}

NumbersPick pickNumbers(const QString &entry) {
    const QString text = trimBlanks(entry);
    if (text.contains(QStringLiteral("more"))) {
        return {true, {}};
    }
    return {false, text};
}

TextPick pickText(const QString &entry) {
    const QString text = trimBlanks(entry);
    if (text.startsWith(QLatin1Char('*'))) {
        return {true, text.mid(1)};
    }
    return {false, text};
}

}  // namespace tarnwick::History
