// The logins of the commands that talk to the service: the login window's steps
// from a terminal, and the profile that keeps a login between commands.
#include <QEventLoop>
#include <QTimer>

#include "cli/Session.h"
#include "cli/Terminal.h"
#include "core/Blanks.h"
#include "service/Account.h"
#include "service/ServiceUrls.h"

namespace tarnwick::cli {

AsyncProperty transfer(AsyncRead &channel, const QString &tag, const QString &url) {
    AsyncProperty result;
    QEventLoop loop;
    // Connected before the transfer starts, and relies on completion arriving once the loop runs,
    // since a quit() before exec() is lost. The loop is also the connection's context: it is
    // destroyed before the result it writes to, so a later signal cannot reach a dead variable.
    QObject::connect(&channel, &AsyncRead::AsyncReadComplete, &loop, [&](const AsyncProperty &prop) {
        result = prop;
        loop.quit();
    });
    channel.setPropName(tag);
    channel.setDataFromURL(url);
    loop.exec();
    return result;
}

namespace {

using Account::unreachable;

// A login or a credit read goes out again while the service cannot be reached.
AsyncProperty readWithRetries(AsyncRead &channel, const QString &tag, const QString &url) {
    // One try, then one more after each pause while the service stays unreachable: with n pauses,
    // at most n + 1 transfers. Another kind of failure ends the tries at once. The channel is
    // reused, so it is left with the last transfer's reply.
    AsyncProperty prop = transfer(channel, tag, url);
    for (const int pause : Account::kReadRetryPausesMs) {
        if (!unreachable(prop)) {
            break;
        }
        // A local event loop serves as the pause, so events are still handled while waiting.
        QEventLoop wait;
        QTimer::singleShot(pause, &wait, &QEventLoop::quit);
        wait.exec();
        prop = transfer(channel, tag, url);
    }
    return prop;
}

}  // namespace

int login(Session &s, const QString &email, const QString &password) {
    if (!s.ctx.settings.problem.isEmpty()) {
        return fail(kUsageError, s.ctx.settings.problem);
    }
    // Nothing goes out when the transfers cannot: the reason names the file.
    if (const QString missing = AsyncRead::transportError(); !missing.isEmpty()) {
        return fail(kIncomplete, CliText::tr("the program is not complete: ") + missing);
    }
    AppState &st = s.state;
    // The old address must be copied before the next line overwrites it. The state changes here,
    // before the service has answered, and is not put back if the login fails.
    st.PrevEmail = st.Email;
    st.Email = trimBlanks(email);
    st.Password = trimBlanks(password);
    // Tested after trimming, so a login made only of blanks counts as none. This is also where an
    // empty profile ends up.
    if (st.Email.isEmpty() || st.Password.isEmpty()) {
        return fail(kUsageError, CliText::tr("no login: run tarnwick-cli login --email E first"));
    }
    AsyncRead channel;
    channel.applySettings(s.ctx.settings);
    const QString url = ServiceUrls::login(s.ctx.settings.serviceRoot, st.Email, st.Password, s.clock.now());
    const AsyncProperty prop = readWithRetries(channel, Account::loginTag(), url);
    if (prop.StatusCode != AsyncProperty::kComplete) {
        // Still unreachable after the last retry gives its own exit status, so a script can tell
        // it from a refusal.
        return fail(unreachable(prop) ? kUnreachable : kRefused,
                    CliText::tr("login failed: ") + (prop.FailureReason.isEmpty()
                                                         ? CliText::tr("the service did not answer")
                                                         : prop.FailureReason));
    }
    // A completed transfer is not yet a login: the reply's text decides. It is read from the
    // channel, which therefore has to outlive the transfer.
    switch (Account::applyLoginReply(channel.DataFromURL(), email, st)) {
        case Account::LoginStep::Refused:
            return fail(kRefused, CliText::tr("login refused: wrong e-mail or password"));
        case Account::LoginStep::NoCredits:
        case Account::LoginStep::NoAccountField:
            return fail(kRefused, CliText::tr("login failed: the service's reply was not understood"));
        case Account::LoginStep::Accepted:
            break;
    }
    return kAllAccepted;
}

int keepLogin(Session &s, const QString &email, const QString &password) {
    ProfileFields fields;
    fields.e = email;
    fields.p = password;
    const QString path = s.ctx.folder.file(UserProfile::fileName());
    const QString notKept = UserProfile::whyNotKept(email, password, s.ctx.settings.profileKey);
    // Called even when the login cannot be kept, because that is when an older profile has to go.
    const TextFile::Result saved =
        UserProfile::ReadWriteUserProfile(1, fields, path, s.ctx.settings.profileKey);
    // Comes before the check of the save result: the login itself succeeded, so not remembering it
    // is a warning and the status stays kAllAccepted.
    if (!notKept.isEmpty()) {
        err(CliText::tr("tarnwick-cli: the login will not be remembered: %1; give --email again next time")
                .arg(notKept));
        return kAllAccepted;
    }
    if (!saved) {
        return fail(kNotSaved, CliText::tr("logged in, but the login could not be saved in %1 (%2): "
                                           "the next command would not use it")
                                   .arg(path, saved.error));
    }
    return kAllAccepted;
}

int loginWithProfile(Session &s) {
    // login() makes this check too, but the profile key used below comes from the same settings.
    if (!s.ctx.settings.problem.isEmpty()) {
        return fail(kUsageError, s.ctx.settings.problem);
    }
    ProfileFields fields;
    // With 0 the call fills the fields, where keepLogin() passes 1 to store them. Its result is
    // not looked at: fields left empty make login() report that there is no login.
    UserProfile::ReadWriteUserProfile(0, fields, s.ctx.folder.file(UserProfile::fileName()),
                                      s.ctx.settings.profileKey);
    return login(s, fields.e, fields.p);
}

}  // namespace tarnwick::cli
