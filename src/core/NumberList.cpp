#include "core/NumberList.h"

#include "core/Blanks.h"

namespace tarnwick::NumberList {

int CountNumbers(const QString &list) {
    const QStringView rest = trimBlanks(QStringView(list));
    if (rest.isEmpty()) {
        return 0;
    }
    const int commas = static_cast<int>(rest.count(QLatin1Char(',')));
    int count = 1 + commas;
    const qsizetype last = rest.lastIndexOf(QLatin1Char(','));
    if (last >= 0 && trimBlanks(rest.mid(last + 1)).isEmpty()) {
        --count;
    }
    return count;
}

int CountCommas(const QString &text) {
    return static_cast<int>(text.count(QLatin1Char(',')));
}

QString countryCodeOf(const QString &countryText) {
    const qsizetype plus = countryText.indexOf(QLatin1Char('+'));
    return plus < 0 ? countryText : countryText.mid(plus + 1);
}

namespace {
bool isBlankOrLineBreak(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
}  // namespace

QStringView numberOf(QStringView item) {
    qsizetype begin = 0;
    qsizetype end = item.size();
    while (begin < end && isBlankOrLineBreak(item.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlankOrLineBreak(item.at(end - 1))) {
        --end;
    }
    return item.mid(begin, end - begin);
}

QString AddCountryCode(const QString &list, const QString &code) {
    QString work = list + QLatin1Char(',');
    work.replace(QLatin1Char(';'), QLatin1Char(','));
    QString result;
    result.reserve(work.size() + (work.count(QLatin1Char(',')) * code.size()));
    qsizetype start = 0;
    while (true) {
        const qsizetype comma = work.indexOf(QLatin1Char(','), start);
        if (comma < 0) {
            break;
        }
        const QStringView item = QStringView(work).mid(start, comma - start);
        start = comma + 1;
        // The rules look at the number alone; what stands around it (a blank
        // after a ", ", the line break of a list written one number a line)
        // stays around it.
        const QStringView number = numberOf(item);
        if (number.isEmpty()) {
            // An empty item (two separators in a row, one at the end) is no number:
            // with the code alone it would still cost a credit.
            continue;
        }
        const qsizetype lead = number.isEmpty() ? item.size() : number.data() - item.data();
        result += item.left(lead);
        if (number.startsWith(QLatin1Char('+')) || number.left(code.size()) == code) {
            result += number;
        } else {
            result += code;
            result += number.startsWith(QLatin1Char('0')) ? number.mid(1) : number;
        }
        result += item.mid(lead + number.size());
        result += QLatin1Char(',');
    }
    if (result.endsWith(QLatin1Char(','))) {
        result.chop(1);
    }
    return result;
}

QString getPhone(const QString &list, QString &pending) {
    // The caller may pass the same text as list and pending: work on a copy, so
    // that setting pending cannot pull the text from under the batch.
    const QString whole = list;
    const QStringView rest = trimBlanks(QStringView(whole));
    if (rest.isEmpty()) {
        pending.clear();
        return {};
    }
    qsizetype pos = 0;
    for (int counter = 1; counter <= kBatchSize;) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','), pos);
        if (comma < 0) {
            break;
        }
        ++counter;
        pos = comma + 1;
        if (counter == kBatchSize + 1) {
            QString batch = rest.left(pos - 1).toString();
            pending = rest.mid(pos).toString();
            return batch;
        }
    }
    QString batch = rest.toString();
    pending.clear();
    return batch;
}

bool IsInHistory(const QString &text, const QStringList &history) {
    for (int i = 0; i <= limits::kHistoryEntries; ++i) {
        const QString entry = i < history.size() ? history.at(i) : QString();
        if (entry == text) {
            return true;
        }
    }
    return false;
}

}  // namespace tarnwick::NumberList
