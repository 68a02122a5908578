// The account the sending tests use on the gateway emulator, and the numbers they send.
#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick::test {

inline const QString kEmail = QStringLiteral("ann@example.com");
inline const QString kPassword = QStringLiteral("pa&ss w0rd");
inline const QString kStamp = QStringLiteral("03/07 09:05:04");  // the fake clock's time
inline const QString kSendPath = QStringLiteral("/meridel/php/sendsmsenu.php");
inline const QString kCreditPath = QStringLiteral("/meridel/php/creditupdate.php");

inline QStringList numbersFrom(int first, int count) {
    QStringList numbers;
    for (int i = first; i < first + count; ++i) {
        numbers.append(QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    return numbers;
}

inline QString numberList(int count) {
    return numbersFrom(0, count).join(QLatin1Char(','));
}

}  // namespace tarnwick::test
