/*
 * Reads the service's plain-text replies and works out what the program does with them. A login
 * reply is first split into fields by parseLoginReply, which touches no state; applyLoginReply
 * then copies the fields into the shared AppState and reports how far it got. The other functions
 * keep nothing between calls and work only from their arguments.
 */
#include "service/Account.h"

#include "core/Blanks.h"
#include "service/ServiceUrls.h"

namespace tarnwick::Account {

LoginReply parseLoginReply(const QString &reply) {
    LoginReply parsed;
    if (reply.startsWith(QLatin1Char('-'))) {
        parsed.refused = true;
        return parsed;
    }
    const qsizetype firstStar = reply.indexOf(QLatin1Char('*'));
    if (firstStar < 0) {
        return parsed;
    }
    const qsizetype secondStar = reply.indexOf(QLatin1Char('*'), firstStar + 1);
    if (secondStar < 0) {
        return parsed;
    }
    // For "x*120*abjoe%cdKenya%" the stars are at 1 and 5, so the credits are "120"; the search
    // for "%" starts at 8 and finds 11, and the country starts at 14.
    parsed.credits = reply.mid(firstStar + 1, secondStar - firstStar - 1);
    // Two characters after the second "*" are skipped before the account field.
    const qsizetype fieldEnd = reply.indexOf(QLatin1Char('%'), secondStar + 3);
    if (fieldEnd < 0) {
        return parsed;
    }
    parsed.hasAccountField = true;
    // And two after its "%" before the country.
    const qsizetype countryStart = fieldEnd + 3;
    // The reply ends inside the two skipped characters; the account field still counts as present.
    if (countryStart > reply.size()) {
        return parsed;
    }
    const qsizetype countryEnd = reply.indexOf(QLatin1Char('%'), countryStart);
    if (countryEnd >= 0) {
        parsed.country = reply.mid(countryStart, countryEnd - countryStart);
    }
    return parsed;
}

LoginStep applyLoginReply(const QString &reply, const QString &typedEmail, AppState &state) {
    const LoginReply parsed = parseLoginReply(reply);
    if (parsed.refused) {
        return LoginStep::Refused;
    }
    if (!parsed.credits) {
        return LoginStep::NoCredits;
    }
    // Stored before the account field is checked, so a reply that ends as NoAccountField has
    // already changed the credits, while the two earlier returns leave the state untouched.
    state.CreditText = *parsed.credits;
    if (!parsed.hasAccountField) {
        return LoginStep::NoAccountField;
    }
    state.LoginEmail = trimBlanks(typedEmail);
    // A reply without a country leaves the earlier AccountCountry in place.
    if (parsed.country) {
        state.AccountCountry = *parsed.country;
    }
    return LoginStep::Accepted;
}

std::optional<QString> creditFromReply(const QString &reply) {
    if (reply.contains(QLatin1String("http"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return trimBlanks(reply);
}

std::optional<int> findCountryEntry(const QStringList &entries, const QString &country) {
    for (int i = 1; i < entries.size(); ++i) {
        if (entries[i].contains(country, Qt::CaseSensitive)) {
            return i;
        }
    }
    return std::nullopt;
}

QString countryFromReply(const QString &reply) {
    // Only this exact spelling is replaced; any other reply comes back unchanged, blanks included.
    return reply == QLatin1String("United States") ? QStringLiteral("USA") : reply;
}

QStringList deliveredLogPages(const QString &root, const AppState &state, const QDateTime &now) {
    QStringList pages;
    if (!state.PrevEmail.isEmpty() && state.PrevEmail != state.Email) {
        pages.append(ServiceUrls::logout(root));
    }
    pages.append(ServiceUrls::deliveredLog(root, state.Email, state.Password, now));
    return pages;
}

bool unreachable(const AsyncProperty &prop) {
    // A failed transfer with status 404 gives false, one with 503 or with a status below 400 gives
    // true.
    return prop.StatusCode != AsyncProperty::kComplete && (prop.HttpStatus < 400 || prop.HttpStatus >= 500);
}

}  // namespace tarnwick::Account
