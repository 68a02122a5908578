#pragma once

#include <QDateTime>
#include <QString>

namespace tarnwick {

// Every address of the SMS service, built in one place. Paths and the order of
// the query keys are what the service expects. Every query value is
// percent-encoded as UTF-8, so no typed text ("hi&to=123", "#", "+") can add a
// key or change another value.
namespace ServiceUrls {

// A query value as it goes on the wire.
QString encode(const QString &value);

// The general date-and-time text of the now= values: short date, one blank, long time.
QString nowText(const QDateTime &now);

QString login(const QString &root, const QString &email, const QString &password, const QDateTime &now);
QString send(const QString &root, const QString &email, const QString &password, const QString &numbers,
             int unicodeFlag, const QString &text);
QString creditUpdate(const QString &root, const QString &loginEmail, const QDateTime &now);
QString country(const QString &root, const QDateTime &now);
QString deliveredLog(const QString &root, const QString &email, const QString &password,
                     const QDateTime &now);
QString logout(const QString &root);
QString registration(const QString &root);
QString newUserRegistration(const QString &root);

}  // namespace ServiceUrls
}  // namespace tarnwick
