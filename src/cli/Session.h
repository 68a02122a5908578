#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <memory>
#include <optional>

#include "platform/AppContext.h"
#include "platform/Clock.h"
#include "service/AsyncRead.h"
#include "service/UserProfile.h"

namespace tarnwick::cli {

// The program folder, its settings and the outside world as the command line has it.
struct Session {
    AppState state;
    AppContext ctx;
    SystemClock clock;

    explicit Session(const QString &folderOption);
};

// The profile file as the login window's two boxes.
struct ProfileFields : ProfileBoxes {
    QString e;
    QString p;
    QString email() const override { return e; }
    void setEmail(const QString &text) override { e = text; }
    QString password() const override { return p; }
    void setPassword(const QString &text) override { p = text; }
};

// One transfer on a channel, waited for.
AsyncProperty transfer(AsyncRead &channel, const QString &tag, const QString &url);

// Logs in as the login window does. The exit status; the cause of a failure is
// printed. A ProfileKey the scrambler cannot use is refused here, with the reason.
int login(Session &s, const QString &email, const QString &password);
// After an accepted login: the profile holds it (kNotSaved and the cause when it
// cannot be written), or, for a login the profile cannot hold, standard error says
// it will not be remembered and an older profile is removed.
int keepLogin(Session &s, const QString &email, const QString &password);
// Logs in with the login the profile holds.
int loginWithProfile(Session &s);

// A parser with the common options; help is handled by the caller, not by Qt.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show the manual.")};
    QCommandLineOption folder{QStringLiteral("folder"), QStringLiteral("Program folder."),
                              QStringLiteral("dir")};
    CommandLine();
    QCommandLineOption add(const QString &name, const QString &value = {});
};

// The list as the number box would hold it: items separated by ",".
QString listOf(const QString &raw);
// A file's text (UTF-8); "-" reads standard input. nullopt when it cannot be read.
std::optional<QString> readFile(const QString &path);

}  // namespace tarnwick::cli
