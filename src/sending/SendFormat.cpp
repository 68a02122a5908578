/*
 * Holds the text rules of a send: trimming and cutting the message, splitting the numbers into
 * batches, reading a batch number back from a request tag, and laying out log and history entries.
 * The functions keep no state, and those that print a time are given it. Some depend on another's
 * exact layout: recoveredSentLogEntry() inserts into the end of sentLogEntry(), and
 * withoutTemplateMark() undoes the mark set by templateHistoryEntry().
 */
#include "sending/SendFormat.h"

#include "core/Blanks.h"
#include "core/NumberList.h"
#include "core/Numbers.h"

namespace tarnwick::SendFormat {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSendTag = QStringLiteral("smssend");
}  // namespace

std::int32_t creditOf(const QString &caption) {
    return Numbers::leadingNumber(trimBlanks(caption));
}

OutgoingText OutgoingText::of(const QString &typed, bool unicode) {
    OutgoingText out;
    // Trimmed before measuring, so blanks at the ends neither use up the limit nor make the text
    // count as too long.
    out.whole = trimBlanks(typed);
    out.unicodeFlag = unicode ? 1 : 0;
    qsizetype limit = unicode ? kUnicodeTextLimit : kTextLimit;
    // A character outside the basic plane takes two places: it goes whole or not at all.
    if (out.whole.size() > limit && out.whole.at(limit - 1).isHighSurrogate()) {
        // The unit at limit - 1 is the last one kept; a high surrogate there has its other half
        // beyond the cut, so both are dropped.
        --limit;
    }
    out.sent = out.whole.left(limit);
    return out;
}

int batchCount(const QString &numbers) {
    // One more than the commas, so a list without any, even an empty one, gives 1. This is not the
    // size of batchesOf(), which cuts only at every 50th comma.
    return NumberList::CountCommas(numbers) + 1;
}

QString progressStamp(const QDateTime &now) {
    return now.toString(QStringLiteral("MM/dd HH:mm:ss"));
}

QString cleanReply(const QString &reply) {
    QString text = reply;
    text.remove(kCrLf);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // Must follow the removals above, which would otherwise delete the line ends made here. "ok",
    // a line end, then "<br>12" becomes "ok" and "12" on two lines.
    text.replace(QStringLiteral("<br>"), kCrLf);
    return text;
}

QString confirmationNumbers(const QString &numbers) {
    if (numbers.size() <= 950) {
        return numbers;
    }
    // The shortened form has 700 + 16 + 2 + 117 + 2 + 100 = 937 characters, so it is never longer
    // than a list it replaces. The cuts go by position and may fall inside a number.
    return numbers.left(700) + QString(16, QLatin1Char('.')) + kCrLf + QString(117, QLatin1Char(':')) +
           kCrLf + numbers.right(100);
}

QString sentLogEntry(const QDateTime &now, const QString &numbers, const QString &message, int notSent) {
    QString entry = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                    QStringLiteral(" Mobile number counts : ") +
                    QString::number(NumberList::CountNumbers(numbers)) + kCrLf +
                    QStringLiteral("SMS text : ") + message + kCrLf + kCrLf + numbers + kCrLf;
    if (notSent > 0) {
        entry += QStringLiteral("Not sent : %1 phone numbers (see the progress log)").arg(notSent) + kCrLf;
    }
    // recoveredSentLogEntry() counts back over exactly this ending; change the two together.
    return entry + QString(72, QLatin1Char('-')) + kCrLf + kCrLf;
}

QString recoveredSentLogEntry(const QDateTime &now, const QDateTime &started, const QString &numbers,
                              const QString &message, int notSent) {
    QString entry = sentLogEntry(now, numbers, message, notSent);
    // The ending is 72 dashes and two line ends of two characters, 76 in all, so the sentence
    // lands on its own line just above the dashes.
    entry.insert(
        entry.size() - 72 - 2 * kCrLf.size(),
        QStringLiteral("Completed after the program stopped: these numbers were accepted in the send "
                       "of %1, which ended without writing this entry")
                .arg(started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
            kCrLf);
    return entry;
}

QString phoneHistoryEntry(const QString &numbers) {
    QString entry = numbers;
    // Line ends go before the length is tested, so they do not count towards it.
    entry.remove(kCrLf);
    if (entry.size() > kHistoryEntryLength) {
        entry = entry.left(kHistoryEntryLength) + QStringLiteral(" ... more");
    }
    return entry;
}

QString textHistoryEntry(const QString &message, bool unicode) {
    return unicode ? QLatin1Char('*') + message : message;
}

QString savedPhonesOf(const QString &numbers) {
    QString saved = numbers;
    if (saved.endsWith(kCrLf)) {
        // Removes one line end, two characters; further ones before it stay.
        saved.chop(2);
    }
    return saved + QLatin1Char('#');
}

int batchOfTag(const QString &tag) {
    if (!tag.startsWith(kSendTag) || !tag.endsWith(QLatin1Char('0')) || tag.size() < kSendTag.size() + 1) {
        return -1;
    }
    // What stands between the prefix and the final 0 is the batch: "smssend0" gives 0, "smssend30"
    // gives 3 and "smssend100" gives 10. "smssend00" gives -1, since a written batch must be above
    // zero.
    const QString middle = tag.mid(kSendTag.size(), tag.size() - kSendTag.size() - 1);
    if (middle.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int batch = middle.toInt(&ok);
    return ok && batch > 0 ? batch : -1;
}

QString templateHistoryEntry(const QString &templateText, bool unicode) {
    return textHistoryEntry(kTemplateMark + templateText, unicode);
}

QString withoutTemplateMark(const QString &entry, bool *isTemplate) {
    // The Unicode star stands before the template mark, so it is stepped over here and kept in the
    // result.
    const qsizetype at = entry.startsWith(QLatin1Char('*')) ? 1 : 0;
    const bool marked = QStringView(entry).mid(at).startsWith(kTemplateMark);
    if (isTemplate) {
        *isTemplate = marked;
    }
    return marked ? entry.left(at) + entry.mid(at + kTemplateMark.size()) : entry;
}

QStringList batchesOf(const QString &numbers) {
    QStringList batches;
    // A view into the caller's string; text is copied only when a batch is appended.
    const QStringView whole = trimBlanks(QStringView(numbers));
    const qsizetype end = whole.size();
    batches.reserve(int(whole.count(QLatin1Char(',')) / NumberList::kBatchSize + 1));
    qsizetype start = 0;
    while (true) {
        while (start < end && whole.at(start) == QLatin1Char(' ')) {
            ++start;
        }
        // Reached with an empty list, or when nothing follows a batch's closing comma, so no empty
        // batch is added.
        if (start >= end) {
            break;
        }
        // The 50th comma from here ends the batch; without one the rest is the batch.
        qsizetype at = start;
        int commas = 0;
        qsizetype cut = -1;
        while (at < end) {
            const qsizetype comma = whole.indexOf(QLatin1Char(','), at);
            if (comma < 0) {
                break;
            }
            // Commas are counted, not numbers, so empty entries fill a batch too. 120 numbers have
            // 119 commas and give batches of 50, 50 and 20; exactly 50 numbers have 49 and stay in
            // one batch.
            if (++commas == NumberList::kBatchSize) {
                cut = comma;
                break;
            }
            at = comma + 1;
        }
        if (cut < 0) {
            batches.append(whole.mid(start).toString());
            break;
        }
        batches.append(whole.mid(start, cut - start).toString());
        // Steps over the cutting comma, which belongs to neither batch.
        start = cut + 1;
    }
    return batches;
}

}  // namespace tarnwick::SendFormat
