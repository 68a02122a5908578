/*
 * Builds the request addresses of the SMS service as plain strings: a root, a fixed path and,
 * where the request takes them, query values. Each path starts with its own slash, so a root that
 * ends in one would give a double slash. The callers hand in the time, so nothing here reads the
 * clock or keeps state.
 */
#include "service/ServiceUrls.h"

#include <QLocale>
#include <QUrl>

namespace tarnwick::ServiceUrls {

// The percent-encoded form is pure ASCII, so the Latin-1 conversion loses nothing: "a b&c" becomes
// "a%20b%26c".
QString encode(const QString &value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The date takes the form of the system's locale, while the time is fixed at 24 hours, as in
// 14:05:00. The blank is left raw, so callers must encode the result.
QString nowText(const QDateTime &now) {
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString login(const QString &root, const QString &email, const QString &password, const QDateTime &now) {
    return root + QStringLiteral("/meridel/php/sms_logon.php?email=") + encode(email) +
           QStringLiteral("&pwd=") + encode(password) + QStringLiteral("&now=") + encode(nowText(now));
}

// The numbers are encoded as one value, so a comma between two of them travels as %2C.
QString send(const QString &root, const QString &email, const QString &password, const QString &numbers,
             int unicodeFlag, const QString &text) {
    return root + QStringLiteral("/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email=") + encode(email) +
           QStringLiteral("&pwd=") + encode(password) + QStringLiteral("&to=") + encode(numbers) +
           QStringLiteral("&unicode=") + QString::number(unicodeFlag) + QStringLiteral("&text=") +
           encode(text);
}

QString creditUpdate(const QString &root, const QString &loginEmail, const QDateTime &now) {
    return root + QStringLiteral("/meridel/php/creditupdate.php?email=") + encode(loginEmail) +
           QStringLiteral("&send=0&now=") + encode(nowText(now));
}

QString country(const QString &root, const QDateTime &now) {
    return root + QStringLiteral("/meridel/php/get_country2.php?now=") + encode(nowText(now));
}

// Here now= carries the time alone, without the date.
QString deliveredLog(const QString &root, const QString &email, const QString &password,
                     const QDateTime &now) {
    return root + QStringLiteral("/meridel/php/login_e1.php?email=") + encode(email) +
           QStringLiteral("&pwd=") + encode(password) + QStringLiteral("&now=") +
           encode(now.time().toString(QStringLiteral("HH:mm:ss")));
}

QString logout(const QString &root) {
    return root + QStringLiteral("/meridel/php/logout_e1.php");
}

QString registration(const QString &root) {
    return root + QStringLiteral("/meridel/register.htm");
}

QString newUserRegistration(const QString &root) {
    return root + QStringLiteral("/meridel/smsregister_new.htm");
}

}  // namespace tarnwick::ServiceUrls
