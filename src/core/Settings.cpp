#include "core/Settings.h"

#include <QFileInfo>
#include <QSettings>

namespace tarnwick {

Settings Settings::load(const QString &iniPath) {
    Settings s;
    if (!QFileInfo::exists(iniPath)) {
        return s;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    s.serviceRoot = ini.value(QStringLiteral("ServiceRoot"), s.serviceRoot).toString().trimmed();
    while (s.serviceRoot.endsWith(QLatin1Char('/'))) {
        s.serviceRoot.chop(1);
    }
    s.profileKey = ini.value(QStringLiteral("ProfileKey"), s.profileKey).toString();
    bool ok = false;
    const int timeout = ini.value(QStringLiteral("TransferTimeoutMs"), s.transferTimeoutMs).toInt(&ok);
    if (ok && timeout > 0) {
        s.transferTimeoutMs = timeout;
    }
    const qint64 cap = ini.value(QStringLiteral("MaxReplyBytes"), s.maxReplyBytes).toLongLong(&ok);
    if (ok && cap > 0) {
        s.maxReplyBytes = cap;
    }
    s.replyCodePage = ini.value(QStringLiteral("ReplyCodePage"), s.replyCodePage).toString();
    s.acceptedReply = ini.value(QStringLiteral("AcceptedReply"), s.acceptedReply).toString();
    const int days = ini.value(QStringLiteral("JournalDays"), s.journalDays).toInt(&ok);
    if (ok && days > 0) {
        s.journalDays = days;
    }
    return s;
}

}  // namespace tarnwick
