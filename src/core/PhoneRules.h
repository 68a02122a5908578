#pragma once

#include <cstdint>

// The numbering plans of the phonenumber library, in a module of their own
// (tarnwick-phonerules.so) that the phone check opens the first time it is asked:
// the library, protobuf and abseil are loaded by a send, not by every start.
struct TarnwickPhoneRules {
    // Whether a country has this calling code.
    bool (*hasCountry)(int countryCode);
    // Whether the national number, after that many leading zeros, is a valid number
    // of the country with this calling code.
    bool (*isValidNumber)(int countryCode, std::uint64_t nationalNumber, int leadingZeros);
};

// The module's one entry.
extern "C" const TarnwickPhoneRules *tarnwick_phone_rules();

namespace tarnwick {

inline constexpr char kPhoneRulesModule[] = "tarnwick-phonerules.so";
inline constexpr char kPhoneRulesEntry[] = "tarnwick_phone_rules";

}  // namespace tarnwick
