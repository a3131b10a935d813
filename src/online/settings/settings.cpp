/*
 * Fills a Settings from a JSON object by looking up each key in two tables, one for strings and
 * one for booleans. A new setting of either type therefore needs a field and a table row, not a
 * change to the parsing loop. The platform getters then choose between the Android and iPhone
 * fields of the result.
 */
#include "online/settings/settings.h"

#include <nlohmann/json.hpp>

namespace sb {

namespace {

using nlohmann::json;

// A row sets either `member`, for a string directly in Settings, or both `units` and `unit`, for
// one inside an AdUnits. stringField relies on this and tests `member` alone.
struct StringKey {
    const char* name;
    std::string Settings::*member = nullptr;
    std::string AdUnits::*unit = nullptr;
    AdUnits Settings::*units = nullptr;
};

constexpr StringKey kStringKeys[] = {
    {"promoListAndroid", &Settings::promoListAndroid},
    {"promoListIos", &Settings::promoListIos},
    {"storeAndroid", &Settings::storeAndroid},
    {"storeIos", &Settings::storeIos},
    {"adInterstitialAndroid", nullptr, &AdUnits::interstitial, &Settings::adUnitsAndroid},
    {"adBannerAndroid", nullptr, &AdUnits::banner, &Settings::adUnitsAndroid},
    {"adInterstitialIos", nullptr, &AdUnits::interstitial, &Settings::adUnitsIos},
    {"adBannerIos", nullptr, &AdUnits::banner, &Settings::adUnitsIos},
};

struct BoolKey {
    const char* name;
    bool Settings::*member;
};

constexpr BoolKey kBoolKeys[] = {
    {"allowLoopbackHttp", &Settings::allowLoopbackHttp},
    {"simulatedAdvertsFail", &Settings::simulatedAdvertsFail},
};

// For "adBannerIos", `units` selects s.adUnitsIos and `unit` its banner. The pointer leads into
// `s` and lives no longer than it.
std::string* stringField(Settings& s, const StringKey& k) {
    return k.member ? &(s.*k.member) : &((s.*k.units).*k.unit);
}

}  // namespace

const std::string& Settings::promoListAddress(PlatformKind platform) const {
    return platform == PlatformKind::IPhone ? promoListIos : promoListAndroid;
}

const std::string& Settings::storeAddress(PlatformKind platform) const {
    return platform == PlatformKind::IPhone ? storeIos : storeAndroid;
}

// Returned by value, because the default case has no field to refer to.
AdUnits Settings::adUnits(PlatformKind platform) const {
    switch (platform) {
        case PlatformKind::Android: return adUnitsAndroid;
        case PlatformKind::IPhone: return adUnitsIos;
        default: return {};
    }
}

std::optional<Settings> parseSettings(std::string_view text, std::string& error, std::string* warning) {
    // With exceptions off, a syntax error comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return error = "not valid JSON", std::nullopt;
    if (!doc.is_object()) return error = "expected a JSON object of settings", std::nullopt;

    Settings s;
    std::string unknown;
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const StringKey& k : kStringKeys) {
            if (key != k.name) continue;
            // One wrong type rejects the whole document, including the keys already stored in `s`.
            if (!value.is_string()) return error = key + ": expected a string", std::nullopt;
            *stringField(s, k) = value.get<std::string>();
            known = true;
        }
        for (const BoolKey& k : kBoolKeys) {
            if (key != k.name) continue;
            if (!value.is_boolean()) return error = key + ": expected true or false", std::nullopt;
            s.*k.member = value.get<bool>();
            known = true;
        }
        if (!known) unknown += (unknown.empty() ? "" : ", ") + key;
    }
    // Assigned even when empty, which clears old text in the caller's string; the error returns
    // above leave it alone.
    if (warning) *warning = unknown.empty() ? "" : "unknown keys ignored: " + unknown;
    return s;
}

}  // namespace sb
