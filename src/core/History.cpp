#include "core/History.h"

#include <QFile>
#include <QLockFile>
#include <QStringDecoder>

#include <algorithm>

#include "core/Blanks.h"
#include "core/TextFile.h"

namespace tarnwick::History {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// One line of the file as an entry: UTF-8 without its line end, blanks trimmed.
// A U+FEFF at the start of a line is a character of the entry (only the file's
// first line may begin with a byte order mark, which the caller takes off).
QString entryOf(const QByteArray &line) {
    QByteArray bytes = line;
    if (bytes.endsWith('\r')) {
        bytes.chop(1);
    }
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return trimBlanks(decode(bytes));
}

}  // namespace

std::optional<QStringList> readEntries(const QString &path, int limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QStringList newestFirst;
    if (limit <= 0) {
        return newestFirst;
    }
    // Read backwards a chunk at a time; every complete line seen is an entry
    // (or blank), newest first. What lies before the first line break of what
    // has been read is a line not yet complete.
    qint64 position = file.size();
    const qint64 stop = qMax<qint64>(0, position - kMaxReadBytes);
    QByteArray partial;
    // Blank lines (the empty piece after a final line end among them) are no entries.
    const auto take = [&](const QByteArray &line) {
        const QString entry = entryOf(line);
        if (!entry.isEmpty()) {
            newestFirst.append(entry);
        }
    };
    while (position > stop && newestFirst.size() < limit) {
        const qint64 size = qMin(kChunk, position - stop);
        position -= size;
        if (!file.seek(position)) {
            return std::nullopt;
        }
        QByteArray chunk = file.read(size);
        if (chunk.size() != size) {
            return std::nullopt;
        }
        chunk += partial;
        qsizetype end = chunk.size();
        while (end > 0 && newestFirst.size() < limit) {
            const qsizetype lf = chunk.lastIndexOf('\n', end - 1);
            if (lf < 0) {
                break;
            }
            take(chunk.mid(lf + 1, end - lf - 1));
            end = lf;
        }
        partial = chunk.left(end);
    }
    // The first line of the file, when everything before it was read.
    if (position == 0 && newestFirst.size() < limit && !partial.isEmpty()) {
        if (partial.startsWith("\xEF\xBB\xBF")) {
            partial.remove(0, 3);  // the byte order mark a text editor writes
        }
        take(partial);
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

QStringList load(const QString &path, const QString &sample, int limit) {
    std::optional<QStringList> entries = readEntries(path, limit);
    if (!entries) {
        return {sample};
    }
    return *entries;
}

TextFile::Result save(const QString &path, const QStringList &entries, int count) {
    return TextFile::writeLines(path, entries.mid(0, qBound(0, count, static_cast<int>(entries.size()))));
}

Insertion add(int &count) {
    Insertion insertion;
    if (count >= kLimit) {
        insertion.dropOldest = true;
        count = kLimit - 1;
    }
    insertion.index = count;
    ++count;
    return insertion;
}

void add(QStringList &entries, int &count, const QString &entry) {
    const Insertion at = add(count);
    if (at.dropOldest && !entries.isEmpty()) {
        entries.removeFirst();
    }
    entries.insert(qBound(qsizetype(0), qsizetype(at.index), entries.size()), entry);
}

Store::Store(QString path, QString sample) : path_(std::move(path)), sample_(std::move(sample)) {}

QStringList Store::load() {
    inFile_ = readEntries(path_);
    added_.clear();
    cleared_ = false;
    return inFile_ ? *inFile_ : QStringList{sample_};
}

void Store::added(const QString &entry) {
    added_.append(entry);
}

void Store::cleared() {
    cleared_ = true;
    added_.clear();
}

TextFile::Result Store::save(const QStringList &entries, int count, QStringList *merged) {
    QStringList result = entries.mid(0, qBound(0, count, static_cast<int>(entries.size())));
    // Another program holding the lock for long (or a lock left by a crash that
    // QLockFile cannot tell is stale) must not cost this save: after a while it
    // goes ahead alone.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    lock.tryLock(5000);
    if (!cleared_) {
        const std::optional<QStringList> now = readEntries(path_);
        if (now && now != inFile_) {
            // Another program wrote the file since: its entries, then the ones added here.
            result = *now;
            int resultCount = int(result.size());
            for (const QString &entry : std::as_const(added_)) {
                add(result, resultCount, entry);
            }
            result = result.mid(0, resultCount);
        }
    }
    const TextFile::Result saved = TextFile::writeLines(path_, result);
    if (saved) {
        // What the next save compares with: the file as read back, its lines
        // trimmed and split as a load sees them.
        inFile_ = readEntries(path_);
        added_.clear();
        cleared_ = false;
        if (merged) {
            *merged = result;
        }
    }
    return saved;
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
