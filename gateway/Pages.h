#pragma once

#include "AccountStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarnwick::gateway::pages {

// The gateway's HTML pages, UTF-8 encoded. Every value that comes from a request or
// from the database goes through escape().

QString escape(const QString &text);

QByteArray index();
// The registration form; afterRefusal words it for someone whose login was refused.
QByteArray registration(bool afterRefusal, const QString &defaultCountry, int startingCredits);
QByteArray registrationDone(const QString &email, int credits);
QByteArray registrationRefused(const QString &reason);
// messages: newest first.
QByteArray deliveredLog(const QString &email, int credits, const QList<StoredMessage> &messages);
QByteArray loginRefused();
QByteArray loggedOut();
QByteArray notFound(const QString &path);

}  // namespace tarnwick::gateway::pages
