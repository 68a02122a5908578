/*
 * Brings phone numbers to one digits-only form with international() and does the list's work in
 * that form: load() builds a list from its file, add() and remove() edit a list the caller holds,
 * and leaveOut() filters a send's numbers against a set of listed ones. Nothing is kept between
 * calls, so an edit reaches the file when the caller hands the list to save(). load() converts
 * without a country code; the other three take the code from the caller.
 */
#include "core/DoNotSend.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "core/Blanks.h"
#include "core/NumberList.h"

namespace tarnwick::DoNotSend {

namespace {

constexpr int kMinDigits = 6;
constexpr int kMaxDigits = 15;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Characters people write between the digits of a number.
bool isSpacing(QChar c) {
    switch (c.unicode()) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '-':
        case '.':
        case '/':
        case '(':
        case ')':
            return true;
        default:
            return false;
    }
}

QString digitsOf(QStringView text) {
    QString digits;
    for (QChar c : text) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    return digits;
}

}  // namespace

QString international(QStringView number, QStringView code) {
    QString digits;
    bool plus = false;
    for (QChar c : number) {
        if (isDigit(c)) {
            // The longest input that can pass has 17 digits, "00" and 15 more. This stops a long
            // run of digits early; the exact length is checked on the result.
            if (digits.size() > kMaxDigits + 2) {
                return {};
            }
            digits += c;
        } else if (c == QLatin1Char('+') && !plus && digits.isEmpty()) {
            plus = true;
        } else if (!isSpacing(c)) {
            return {};
        }
    }
    QString result;
    if (plus) {
        result = digits;
    } else if (digits.startsWith(QLatin1String("00"))) {
        // Tested before the single "0" below: with code 254, "00254712345678" would otherwise lose
        // one zero and come out as "2540254712345678".
        result = digits.mid(2);
    } else {
        const QString codeDigits = digitsOf(code);
        if (codeDigits.isEmpty()) {
            if (digits.startsWith(QLatin1Char('0'))) {
                return {};  // a national number: it needs a country
            }
            result = digits;
        } else if (digits.startsWith(codeDigits)) {
            result = digits;
        } else if (digits.startsWith(QLatin1Char('0'))) {
            // With code 254, "0712345678" becomes "254712345678".
            result = codeDigits + digits.mid(1);
        } else {
            result = codeDigits + digits;
        }
    }
    // Also catches input without digits, and a zero left in front, as in "+0712345678".
    if (result.size() < kMinDigits || result.size() > kMaxDigits || result.startsWith(QLatin1Char('0'))) {
        return {};
    }
    return result;
}

List load(const QString &path) {
    List list;
    QFile file(path);
    if (!file.exists()) {
        // The status stays Missing, which usable() accepts, so a first run can send.
        return list;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        list.status = List::Status::Unreadable;
        list.error = file.errorString();
        return list;
    }
    if (file.size() > kMaxFileBytes) {
        list.status = List::Status::TooLong;
        return list;
    }
    // Read to at most one byte past the bound: a file that grows meanwhile is too long too.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        list.status = List::Status::Unreadable;
        list.error = file.errorString();
        return list;
    }
    if (bytes.size() > kMaxFileBytes) {
        list.status = List::Status::TooLong;
        return list;
    }
    list.status = List::Status::Read;
    QSet<QString> seen;
    // The byte order mark would otherwise make the first line no number. kMaxFileBytes has 3 bytes
    // of room for it.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            // A last line without a line end runs to the end of the bytes; start then lies past
            // them and the loop ends.
            end = bytes.size();
        }
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // Measured in bytes before decoding, so an overlong line counts as ignored even when it is
        // blank.
        if (line.size() > kMaxLineChars) {
            ++list.ignoredLines;
            continue;
        }
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decode(line);
        if (trimBlanks(QStringView(text)).isEmpty()) {
            continue;
        }
        // No code is known here: "+254712345678" is understood, while "0712345678" counts as an
        // ignored line.
        const QString number = international(text, {});
        if (number.isEmpty()) {
            ++list.ignoredLines;
            continue;
        }
        // Tested before the limit, so a repeat in a full list does not make it too long.
        if (seen.contains(number)) {
            continue;
        }
        if (list.numbers.size() >= kMaxNumbers) {
            list.status = List::Status::TooLong;
            // A partial list would let some listed numbers through, so none is handed back.
            list.numbers.clear();
            return list;
        }
        seen.insert(number);
        list.numbers.append(number);
    }
    return list;
}

// The numbers are written as given. They must already be in international digits, or load() may
// ignore them or read them differently.
TextFile::Result save(const QString &path, const QStringList &numbers) {
    return TextFile::writeLines(path, numbers);
}

QStringList itemsOf(const QString &text) {
    QStringList items;
    QString current;
    const auto take = [&] {
        const QString item = NumberList::numberOf(current).toString();
        if (!item.isEmpty()) {
            items.append(item);
        }
        current.clear();
    };
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            // "\r\n" ends an item twice; the second one is empty and is dropped.
            take();
        } else {
            current += c;
        }
    }
    take();
    return items;
}

Change add(QStringList &list, const QStringList &items, QStringView code) {
    Change change;
    // Kept in step with list, so an item given twice is added once and then reported as already
    // there.
    QSet<QString> on(list.cbegin(), list.cend());
    for (const QString &item : items) {
        const QString number = international(item, code);
        if (number.isEmpty()) {
            change.invalid.append(item);
        } else if (on.contains(number)) {
            change.already.append(number);
        } else if (list.size() >= kMaxNumbers) {
            // Counting goes on through the remaining items, so invalid and already listed ones are
            // still reported when the list is full.
            ++change.overLimit;
        } else {
            on.insert(number);
            list.append(number);
            change.added.append(number);
        }
    }
    return change;
}

Change remove(QStringList &list, const QStringList &items, QStringView code) {
    Change change;
    QSet<QString> off;
    for (const QString &item : items) {
        const QString number = international(item, code);
        if (number.isEmpty()) {
            change.invalid.append(item);
        } else if (!off.contains(number) && list.contains(number)) {
            // The list stays untouched until all items are sorted, then loses them in one pass. A
            // repeat of a number already taken off is reported nowhere.
            off.insert(number);
            change.added.append(number);
        } else if (!off.contains(number)) {
            change.already.append(number);
        }
    }
    if (!off.isEmpty()) {
        list.removeIf([&](const QString &number) { return off.contains(number); });
    }
    return change;
}

Exclusion leaveOut(const QString &list, QStringView code, const QSet<QString> &listed) {
    Exclusion result;
    if (listed.isEmpty()) {
        result.kept = list;
        return result;
    }
    QStringList kept;
    qsizetype start = 0;
    // "<=" also visits the empty item after a final separator, so "a,b," keeps its last comma when
    // the items are joined again.
    while (start <= list.size()) {
        qsizetype end = start;
        while (end < list.size() && list.at(end) != QLatin1Char(',') && list.at(end) != QLatin1Char(';')) {
            ++end;
        }
        const QStringView item = QStringView(list).mid(start, end - start);
        const QString number = international(NumberList::numberOf(item), code);
        if (!number.isEmpty() && listed.contains(number)) {
            result.excluded.append(number);
        } else {
            // Items that are no phone number stay too, with their text as typed.
            kept.append(item.toString());
        }
        start = end + 1;
    }
    // Joining turns ";" into ",", so a list that loses nothing is returned as it was.
    result.kept = result.excluded.isEmpty() ? list : kept.join(QLatin1Char(','));
    return result;
}

QString leftOutNote(int count) {
    return QCoreApplication::translate(
        "DoNotSend", "%n number(s) are on the do-not-send list and are left out", nullptr, count);
}

}  // namespace tarnwick::DoNotSend
