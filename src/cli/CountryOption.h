#pragma once

#include <QString>
#include <optional>

namespace tarnwick::cli {

// The country whose calling code goes in front of the numbers: an entry of the
// window's country list ("Kenya +254"), or a bare code ("+254", index -1).
struct Country {
    QString text;
    int index = -1;
};

// The country a --country value names: an entry as the list writes it, a country's
// name in any letter case ("kenya"), a two-letter ISO code in any letter case
// ("KE", "gb") or a calling code ("254", "+254"). ISO codes and calling codes are
// checked against the phone number library's regions. nullopt: no such country.
std::optional<Country> countryFromName(const QString &value);
// The country a --code value names: a calling code the phone number library knows.
std::optional<Country> countryFromCallingCode(const QString &value);

}  // namespace tarnwick::cli
