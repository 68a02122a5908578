#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

// A blank is the space character. Trimming removes leading and trailing blanks
// only: line breaks and tabs stay.
inline QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// The same as a new text.
inline QString trimBlanks(const QString &text) {
    return trimBlanks(QStringView(text)).toString();
}

}  // namespace tarnwick
