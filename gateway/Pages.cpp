/*
 * Builds the gateway's HTML pages as UTF-8 byte arrays. Each public page function puts together a
 * body fragment and hands it to page(), which adds the shared head, style and heading. Escaping is
 * split: page() escapes the title but inserts the body as it is, so a function that puts
 * caller-supplied text into a body must pass it through escape() first. The functions keep no
 * state and can be called in any order.
 */
#include "Pages.h"

namespace tarnwick::gateway::pages {

namespace {

// The title is plain text and the body finished HTML; escaping the body here would show its tags
// as text.
QByteArray page(const QString &title, const QString &body) {
    // Both values go into one arg() call, which fills the places in a single pass: a "%2" inside
    // the title stays as typed instead of pulling in the body.
    const QString html = QStringLiteral(
                             "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                             "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
                             "td,th{border:1px solid #999;padding:2px 8px;text-align:left}</style>\n"
                             "</head><body>\n<h1>%1</h1>\n%2\n</body></html>\n")
                             .arg(escape(title), body);
    // The encoding must match the charset named in the head.
    return html.toUtf8();
}

// The default country lands inside a double-quoted attribute, so a quote in it has to become
// &quot; or it would end the value early.
QString registrationForm(const QString &defaultCountry) {
    return QStringLiteral(
               "<form method=\"post\" action=\"/meridel/php/smsregister.php\">\n"
               "<p><label>E-mail <input name=\"email\" type=\"email\" required></label></p>\n"
               "<p><label>Password <input name=\"pwd\" type=\"password\" required "
               "minlength=\"4\"></label></p>\n"
               "<p><label>Country <input name=\"country\" value=\"%1\"></label></p>\n"
               "<p><button type=\"submit\">Register</button></p>\n"
               "</form>")
        .arg(escape(defaultCountry));
}

}  // namespace

QString escape(const QString &text) {
    QString escaped = text.toHtmlEscaped();
    // toHtmlEscaped() leaves single quotes alone. They are replaced after it, since the "&" of
    // "&#39;" would otherwise be escaped again: "O'Hara & Co" becomes "O&#39;Hara &amp; Co".
    escaped.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return escaped;
}

QByteArray index() {
    return page(
        QStringLiteral("Tarnwick gateway"),
        QStringLiteral("<p>A local stand-in for the SMS service. Nothing is delivered; sent messages are "
                       "kept in the gateway's database.</p>\n"
                       "<ul><li><a href=\"/meridel/register.htm\">Register an account</a></li></ul>"));
}

// The flag changes only the introduction; the form and the credits line are the same either way.
QByteArray registration(bool afterRefusal, const QString &defaultCountry, int startingCredits) {
    const QString intro = afterRefusal ? QStringLiteral(
                                             "<p>Your e-mail address or password was not accepted. "
                                             "Register a new account to try the service.</p>\n")
                                       : QStringLiteral("<p>Register to get SMS to test.</p>\n");
    const QString credits =
        QStringLiteral("<p>A new account starts with %1 credits.</p>\n").arg(startingCredits);
    return page(QStringLiteral("Register"), intro + credits + registrationForm(defaultCountry));
}

QByteArray registrationDone(const QString &email, int credits) {
    return page(QStringLiteral("Registered"),
                QStringLiteral("<p>The account <b>%1</b> has been created with %2 "
                               "credits. You can log in with it now.</p>")
                    .arg(escape(email), QString::number(credits)));
}

// The reason is shown as plain text, so markup in it appears literally.
QByteArray registrationRefused(const QString &reason) {
    return page(QStringLiteral("Registration failed"),
                QStringLiteral("<p>%1</p>\n<p><a href=\"/meridel/register.htm\">Try again</a></p>")
                    .arg(escape(reason)));
}

// Rows follow the order of the list, without sorting or paging.
QByteArray deliveredLog(const QString &email, int credits, const QList<StoredMessage> &messages) {
    QString body = QStringLiteral("<p>Account: <b>%1</b>, credit left: %2, messages: %3</p>\n")
                       .arg(escape(email), QString::number(credits), QString::number(messages.size()));
    // An account without messages still gets its summary line, but no table.
    if (messages.isEmpty()) {
        body += QStringLiteral("<p>No messages have been sent from this account.</p>");
        return page(QStringLiteral("Delivered log"), body);
    }
    body += QStringLiteral(
        "<table>\n<tr><th>Time</th><th>Batch</th><th>Number</th><th>Unicode</th><th>Text</th></tr>\n");
    for (const StoredMessage &m : messages) {
        // The text may hold "%1" or the like; with chained arg() calls, a marker in an earlier
        // value could be filled by a later one. Times are shown in the server's local zone.
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>\n")
                    .arg(escape(m.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                         QString::number(m.batchId), escape(m.number),
                         m.unicode ? QStringLiteral("yes") : QStringLiteral("no"), escape(m.text));
    }
    body += QStringLiteral("</table>");
    return page(QStringLiteral("Delivered log"), body);
}

QByteArray loginRefused() {
    return page(QStringLiteral("Login failed"),
                QStringLiteral("<p>The e-mail address or the password is not right.</p>\n"
                               "<p><a href=\"/meridel/smsregister_new.htm\">Register a new account</a></p>"));
}

QByteArray loggedOut() {
    return page(QStringLiteral("Logged out"), QStringLiteral("<p>You have been logged out.</p>"));
}

// The path is echoed into the page, hence the escaping: "/<b>" is displayed, not rendered.
QByteArray notFound(const QString &path) {
    return page(QStringLiteral("Not found"),
                QStringLiteral("<p>There is no page %1 here.</p>").arg(escape(path)));
}

}  // namespace tarnwick::gateway::pages
