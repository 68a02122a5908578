#include "core/PhoneRules.h"

#include <phonenumbers/phonenumberutil.h>

#include <string>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

bool hasCountry(int countryCode) {
    std::string region;
    PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(countryCode, &region);
    return region != "ZZ";
}

bool isValidNumber(int countryCode, std::uint64_t nationalNumber, int leadingZeros) {
    PhoneNumber parsed;
    parsed.set_country_code(countryCode);
    parsed.set_national_number(nationalNumber);
    if (leadingZeros > 0) {
        // Kept as written: valid only where the plan has it (Italy).
        parsed.set_italian_leading_zero(true);
        if (leadingZeros > 1) {
            parsed.set_number_of_leading_zeros(leadingZeros);
        }
    }
    return PhoneNumberUtil::GetInstance()->IsValidNumber(parsed);
}

const TarnwickPhoneRules kRules = {hasCountry, isValidNumber};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TarnwickPhoneRules *tarnwick_phone_rules() {
    return &kRules;
}
