/*
 * Answers questions about calling codes and numbers through a table of three functions, which the
 * exported entry at the end hands out. Two of them ask the library directly; the third, plansOf,
 * copies the library's plans into plain structs, so its caller needs no library or protobuf type.
 * The plans are parsed once, at the first plansOf call, and indexed by region or, for numbers of
 * no country, by calling code. When they cannot be parsed, plansOf returns nothing while the other
 * two still answer.
 */
#include "core/PhoneRules.h"

#include <phonenumbers/phonemetadata.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <list>
#include <map>
#include <string>

// The library's numbering plans as it builds them into itself. They are not part of
// its interface, so when they cannot be read no plan is given and the phone check
// asks the library number by number.
namespace i18n::phonenumbers {
int metadata_size();
const void *metadata_get();
}  // namespace i18n::phonenumbers

namespace {

using i18n::phonenumbers::PhoneMetadata;
using i18n::phonenumbers::PhoneMetadataCollection;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberDesc;
using i18n::phonenumbers::PhoneNumberUtil;

// The region of numbers that belong to no country ("001").
const char kNonGeographic[] = "001";

// The library answers "ZZ" for a code it does not know. A code without a country, such as 800,
// gives "001" and so counts as known.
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
        // One zero is the field's default, so the count is set only from two zeros on.
        if (leadingZeros > 1) {
            parsed.set_number_of_leading_zeros(leadingZeros);
        }
    }
    return PhoneNumberUtil::GetInstance()->IsValidNumber(parsed);
}

struct Plans {
    PhoneMetadataCollection collection;
    std::map<std::string, const PhoneMetadata *> byRegion;
    // Keyed by calling code, because these plans share the one id "001" and would overwrite each
    // other by region.
    std::map<int, const PhoneMetadata *> nonGeographic;
};

// Built at the first call, which C++ makes safe between threads, and never freed. The maps point
// into the collection, so it must not be changed, copied away or destroyed once they are filled.
const Plans &plans() {
    static const Plans *read = [] {
        auto *built = new Plans;
        if (!built->collection.ParseFromArray(i18n::phonenumbers::metadata_get(),
                                              i18n::phonenumbers::metadata_size())) {
            // A failed parse can leave some plans behind; clearing them leaves both maps empty, so
            // no half-read plan is used.
            built->collection.Clear();
        }
        for (const PhoneMetadata &plan : built->collection.metadata()) {
            if (plan.id() == kNonGeographic) {
                built->nonGeographic[plan.country_code()] = &plan;
            } else {
                built->byRegion[plan.id()] = &plan;
            }
        }
        return built;
    }();
    return *read;
}

TarnwickNumberKind kindOf(const PhoneNumberDesc &desc) {
    TarnwickNumberKind kind;
    kind.pattern = desc.national_number_pattern();
    kind.lengthsNamed = desc.possible_length_size() > 0;
    for (const int length : desc.possible_length()) {
        // Keeps the shift within the 32 bits: length 10 sets bit 10 (1024). A dropped length still
        // counts as named, so a kind whose lengths are all dropped fits no number.
        if (length >= 0 && length < 32) {
            kind.lengths |= 1u << length;
        }
    }
    return kind;
}

TarnwickRegionPlan planOf(const std::string &region, const PhoneMetadata &plan) {
    TarnwickRegionPlan found;
    found.region = region;
    found.leadingDigitsNamed = plan.has_leading_digits();
    found.leadingDigits = plan.leading_digits();
    found.general = kindOf(plan.general_desc());
    for (const PhoneNumberDesc *desc :
         {&plan.premium_rate(), &plan.toll_free(), &plan.shared_cost(), &plan.voip(), &plan.personal_number(),
          &plan.pager(), &plan.uan(), &plan.voicemail(), &plan.fixed_line(), &plan.mobile()}) {
        // A kind without a pattern has no numbers.
        if (!desc->national_number_pattern().empty()) {
            found.kinds.push_back(kindOf(*desc));
        }
    }
    return found;
}

std::vector<TarnwickRegionPlan> plansOf(int countryCode) {
    const Plans &all = plans();
    std::list<std::string> regions;
    PhoneNumberUtil::GetInstance()->GetRegionCodesForCountryCallingCode(countryCode, &regions);
    std::vector<TarnwickRegionPlan> found;
    for (const std::string &region : regions) {
        const PhoneMetadata *plan = nullptr;
        if (region == kNonGeographic) {
            const auto it = all.nonGeographic.find(countryCode);
            plan = it == all.nonGeographic.end() ? nullptr : it->second;
        } else {
            const auto it = all.byRegion.find(region);
            plan = it == all.byRegion.end() ? nullptr : it->second;
        }
        // One unreadable region empties the whole answer: a partial list would look complete, and
        // numbers of the region left out would seem invalid.
        if (!plan) {
            return {};  // a plan the library has and we cannot see
        }
        found.push_back(planOf(region, *plan));
    }
    return found;
}

const TarnwickPhoneRules kRules = {hasCountry, isValidNumber, plansOf};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up as kPhoneRulesEntry. The table is
// static and its pointers hold while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const TarnwickPhoneRules *tarnwick_phone_rules() {
    return &kRules;
}
