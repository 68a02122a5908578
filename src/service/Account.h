#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/AppState.h"
#include "service/AsyncRead.h"

namespace tarnwick {

// The account side of the program: the login reply, the credit update, the
// service's web pages and the country lookup.
namespace Account {

// Tags of the login window's transfers.
inline QString loginTag() {
    return QStringLiteral("logon1");
}
inline QString countryTag() {
    return QStringLiteral("getcountry");
}

// A login reply, read the way the service writes it:
//   <anything>*<credits>*<2 chars><anything>%<2 chars><country>%<rest>
// A reply whose first character is "-" refuses the login; nothing else of it is read.
struct LoginReply {
    bool refused = false;
    // The text between the first two "*"; nullopt when the reply holds fewer than two.
    std::optional<QString> credits;
    // Whether a "%" follows the two characters after the second "*".
    bool hasAccountField = false;
    // The text from the third character after that "%" up to the next "%";
    // nullopt when no "%" closes it.
    std::optional<QString> country;
};
LoginReply parseLoginReply(const QString &reply);

// How far a login reply got, read the way the login window reads it.
enum class LoginStep {
    Refused,         // "-...": wrong e-mail or password
    NoCredits,       // no credit field: the reply is not understood
    NoAccountField,  // credits, but no account field: not understood either
    Accepted,
};
// Reads a login reply into the shared record: CreditText once the credits are
// there; LoginEmail (the e-mail typed, without blanks around it) and, when the
// reply names one, AccountCountry once the login is accepted.
LoginStep applyLoginReply(const QString &reply, const QString &typedEmail, AppState &state);

// What a credit-update reply puts into the credit label: the reply without the
// blanks around it, or nullopt (label unchanged) when it holds "http" in any case.
std::optional<QString> creditFromReply(const QString &reply);

// The country list entry a country name selects: the first entry from index 1 on
// (index 0 never) whose text contains the name, compared exactly.
std::optional<int> findCountryEntry(const QStringList &entries, const QString &country);

// The country lookup's answer as a name to search the list for.
QString countryFromReply(const QString &reply);

// Pages the delivered-log menu opens, in order: the log-out page first when the
// account changed at the latest manual login (PrevEmail set and different from
// Email), then the delivered log of the current account.
QStringList deliveredLogPages(const QString &root, const AppState &state, const QDateTime &now);

// A transfer that found no service to answer it (no connection, no reply in time, a
// server error): the service may answer the next one. A 4xx is the service's answer.
bool unreachable(const AsyncProperty &prop);

// A request that changes nothing on the service (a login, a credit read) goes out
// again after these pauses while the service cannot be reached: three tries in
// all. A send request never does.
inline constexpr int kReadRetryPausesMs[] = {500, 1500};

}  // namespace Account
}  // namespace tarnwick
