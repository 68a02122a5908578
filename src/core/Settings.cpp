/*
 * Reads the ini file over the defaults set in the struct. Numbers that do not convert or are not
 * positive are dropped silently and the default stays, while an unusable ProfileKey or
 * CreditWitness is reported in the problem field for the caller to act on. load() returns a filled
 * struct in either case.
 */
#include "core/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace tarnwick {

// The default key "kwrt" sums to 107+119+114+116 plus 4 times 4, that is 472. The sum may reach
// 32767-255 = 32512, so 258 letters "z" (126 each, 32508) pass and 259 do not. An empty key
// passes.
QString Settings::profileKeyProblem(const QString &key) {
    constexpr int kLargestCode = 255;
    int sum = 0;
    for (const QChar c : key) {
        if (c.unicode() == 0 || c.unicode() > kLargestCode) {
            return QCoreApplication::translate("Settings",
                                               "it holds a character outside Latin-1 (use letters a to z)");
        }
        sum += c.unicode() + 4;
        // Tested at each character, so a very long key is refused long before the int sum could
        // overflow.
        if (sum + kLargestCode > 32767) {
            return QCoreApplication::translate(
                "Settings",
                "it is too long for the login profile's scrambler (use a few letters, such as four)");
        }
    }
    return {};
}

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
    if (const QString why = profileKeyProblem(s.profileKey); !why.isEmpty()) {
        s.problem =
            QCoreApplication::translate("Settings", "The setting ProfileKey in %1 cannot be used: %2.")
                .arg(iniPath, why);
    }
    bool ok = false;
    const int timeout = ini.value(QStringLiteral("TransferTimeoutMs"), s.transferTimeoutMs).toInt(&ok);
    // Zero, a negative value or text such as "abc" keeps the default of 60000.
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
    const QString witness = ini.value(QStringLiteral("CreditWitness"), QStringLiteral("auto")).toString();
    if (witness.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
        // Only "off", in upper or lower case, turns this on-by-default setting off.
        s.creditWitness = false;
    } else if (witness.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0 && s.problem.isEmpty()) {
        s.problem = QCoreApplication::translate("Settings",
                                                "The setting CreditWitness in %1 cannot be used: it is "
                                                "\"auto\" or \"off\", not \"%2\".")
                        .arg(iniPath, witness);
    }
    return s;
}

}  // namespace tarnwick
