#pragma once

#include <QtPlugin>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

// The numbering plans of the phonenumber library, behind this interface in a plugin
// of their own (tarnwick-phoneplans.so) that the phone check opens the first time it
// is asked: the library, protobuf and abseil are loaded by a send, not by every start.
class PhonePlans {
public:
    // One kind of number of a region (its numbers in general, fixed lines, mobiles,
    // toll free, ...): a national number is of the kind when its length is one the
    // kind names, if it names any, and the pattern matches all of it.
    struct NumberKind {
        std::string pattern;
        bool lengthsNamed = false;
        std::uint32_t lengths = 0;  // bit n: n digits long
    };

    // The plan of one region of a calling code.
    struct RegionPlan {
        std::string region;
        // Where regions share a calling code: the first digits that make a number
        // this region's (a pattern matched at the start), if the plan names them.
        bool leadingDigitsNamed = false;
        std::string leadingDigits;
        NumberKind general;
        std::vector<NumberKind> kinds;  // the kinds that have numbers at all
    };

    virtual ~PhonePlans() = default;

    // Whether a country has this calling code.
    virtual bool hasCountry(int countryCode) const = 0;
    // Whether the national number, after that many leading zeros, is a valid number
    // of the country with this calling code, asked of the library itself.
    virtual bool isValidNumber(int countryCode, std::uint64_t nationalNumber, int leadingZeros) const = 0;
    // The plans of the regions of a calling code, in the order the library tries
    // them; none for a code no country has.
    virtual std::vector<RegionPlan> plansOf(int countryCode) const = 0;
    // The two-letter code of a calling code's main region ("KE" for 254); empty when
    // no country has the code.
    virtual std::string mainRegionOf(int countryCode) const = 0;
    // The calling code of a two-letter region code ("KE": 254); 0 when unknown.
    virtual int codeOfRegion(const std::string &region) const = 0;
};

inline constexpr char kPhonePlansPlugin[] = "tarnwick-phoneplans.so";

}  // namespace tarnwick

#define TarnwickPhonePlans_iid "org.tarnwick.PhonePlans/1"
Q_DECLARE_INTERFACE(tarnwick::PhonePlans, TarnwickPhonePlans_iid)
