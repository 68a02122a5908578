#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The numbering plans of the phonenumber library, in a module of their own
// (tarnwick-phonerules.so) that the phone check opens the first time it is asked:
// the library, protobuf and abseil are loaded by a send, not by every start.

// One kind of number of a region (its numbers in general, fixed lines, mobiles, toll
// free, ...): a national number is of the kind when its length is one the kind
// names, if it names any, and the pattern matches all of it.
struct TarnwickNumberKind {
    std::string pattern;
    bool lengthsNamed = false;
    std::uint32_t lengths = 0;  // bit n: n digits long
};

// The plan of one region of a calling code.
struct TarnwickRegionPlan {
    std::string region;
    // Where regions share a calling code: the first digits that make a number this
    // region's (a pattern matched at the start), if the plan names them.
    bool leadingDigitsNamed = false;
    std::string leadingDigits;
    TarnwickNumberKind general;
    std::vector<TarnwickNumberKind> kinds;  // the kinds that have numbers at all
};

struct TarnwickPhoneRules {
    // Whether a country has this calling code.
    bool (*hasCountry)(int countryCode);
    // Whether the national number, after that many leading zeros, is a valid number
    // of the country with this calling code, asked of the library itself.
    bool (*isValidNumber)(int countryCode, std::uint64_t nationalNumber, int leadingZeros);
    // The plans of the regions of a calling code, in the order the library tries
    // them; none for a code no country has.
    std::vector<TarnwickRegionPlan> (*plansOf)(int countryCode);
};

// The module's one entry.
extern "C" const TarnwickPhoneRules *tarnwick_phone_rules();

namespace tarnwick {

inline constexpr char kPhoneRulesModule[] = "tarnwick-phonerules.so";
inline constexpr char kPhoneRulesEntry[] = "tarnwick_phone_rules";

}  // namespace tarnwick
