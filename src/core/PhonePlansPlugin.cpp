// The plugin that reads the phonenumber library's numbering plans for the phone check.
#include <phonenumbers/phonemetadata.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <QObject>

#include <map>
#include <string>
#include <vector>

#include "core/PhonePlans.h"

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
using tarnwick::PhonePlans;

// The library's name for no region.
const char kUnknownRegion[] = "ZZ";
// The library's name for the region of calling codes that belong to no country.
const char kNonGeographic[] = "001";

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

// The plans by calling code, each code's regions in the order the library tries
// them: the code's main country first, the others as the collection lists them.
// Read without the library's PhoneNumberUtil, which compiles all its own regular
// expressions when it is first used.
struct Plans {
    PhoneMetadataCollection collection;
    std::map<int, std::vector<const PhoneMetadata *>> byCode;
};

const Plans &plans() {
    static const Plans *read = [] {
        auto *built = new Plans;
        if (!built->collection.ParseFromArray(i18n::phonenumbers::metadata_get(),
                                              i18n::phonenumbers::metadata_size())) {
            built->collection.Clear();
        }
        for (const PhoneMetadata &plan : built->collection.metadata()) {
            if (plan.id() == kUnknownRegion) {
                continue;
            }
            std::vector<const PhoneMetadata *> &regions = built->byCode[plan.country_code()];
            regions.insert(plan.main_country_for_code() ? regions.begin() : regions.end(), &plan);
        }
        return built;
    }();
    return *read;
}

bool hasCountry(int countryCode) {
    const Plans &all = plans();
    if (all.byCode.empty()) {
        // The plans could not be read: the library knows.
        std::string region;
        PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(countryCode, &region);
        return region != kUnknownRegion;
    }
    return all.byCode.count(countryCode) > 0;
}

PhonePlans::NumberKind kindOf(const PhoneNumberDesc &desc) {
    PhonePlans::NumberKind kind;
    kind.pattern = desc.national_number_pattern();
    kind.lengthsNamed = desc.possible_length_size() > 0;
    for (const int length : desc.possible_length()) {
        if (length >= 0 && length < 32) {
            kind.lengths |= 1u << length;
        }
    }
    return kind;
}

PhonePlans::RegionPlan planOf(const PhoneMetadata &plan) {
    PhonePlans::RegionPlan found;
    found.region = plan.id();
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

std::vector<PhonePlans::RegionPlan> plansOf(int countryCode) {
    const Plans &all = plans();
    const auto regions = all.byCode.find(countryCode);
    std::vector<PhonePlans::RegionPlan> found;
    if (regions != all.byCode.end()) {
        for (const PhoneMetadata *plan : regions->second) {
            found.push_back(planOf(*plan));
        }
    }
    return found;
}

}  // namespace

class LibraryPhonePlans : public QObject, public PhonePlans {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickPhonePlans_iid)
    Q_INTERFACES(tarnwick::PhonePlans)

public:
    bool hasCountry(int countryCode) const override { return ::hasCountry(countryCode); }
    bool isValidNumber(int countryCode, std::uint64_t nationalNumber, int leadingZeros) const override {
        return ::isValidNumber(countryCode, nationalNumber, leadingZeros);
    }
    std::vector<RegionPlan> plansOf(int countryCode) const override { return ::plansOf(countryCode); }
    std::string mainRegionOf(int countryCode) const override {
        const Plans &all = plans();
        if (!all.byCode.empty()) {
            const auto regions = all.byCode.find(countryCode);
            return regions == all.byCode.end() ? std::string() : regions->second.front()->id();
        }
        std::string region;
        PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(countryCode, &region);
        return region == kUnknownRegion ? std::string() : region;
    }
    int codeOfRegion(const std::string &region) const override {
        const Plans &all = plans();
        if (all.byCode.empty()) {
            return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region);
        }
        for (const PhoneMetadata &plan : all.collection.metadata()) {
            // Codes outside any country ("001": 800, 808, 870, ...) are no region's.
            if (plan.id() == region && region != kUnknownRegion && region != kNonGeographic) {
                return plan.country_code();
            }
        }
        return 0;
    }
};

#include "PhonePlansPlugin.moc"
