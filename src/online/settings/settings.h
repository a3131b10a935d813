#pragma once
// The settings file: `settings.json` in the data directory. It holds what belongs to the
// maker's accounts and servers (the cross-promotion list addresses, the game's own store
// pages, the advert unit identifiers) and two switches for tests. Nothing here has a
// default value in the code: with no file every address and identifier is empty, the
// cross-promotion panel stays hidden and no request is made. The program only reads the
// file, never writes it. docs/SETTINGS.md lists the keys.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/services.h"

namespace sb {

struct AdUnits {
    std::string interstitial, banner;
};

struct Settings {
    static constexpr const char* kFileName = "settings.json";

    std::string promoListAndroid, promoListIos;  // cross-promotion list addresses
    std::string storeAndroid, storeIos;          // this game's own store page
    AdUnits adUnitsAndroid, adUnitsIos;
    bool allowLoopbackHttp = false;     // plain http to 127.0.0.1, for tests
    bool simulatedAdvertsFail = false;  // the simulated advert service fails every load

    // Per platform. The Android list and store page serve every platform but the iPhone;
    // advert units exist only on the two phones.
    const std::string& promoListAddress(PlatformKind platform) const;
    const std::string& storeAddress(PlatformKind platform) const;
    AdUnits adUnits(PlatformKind platform) const;
};

// Reads a settings document. Unknown keys are ignored (named in `warning`); a document
// that is not a JSON object, or a known key of the wrong type, gives nothing and `error`
// says why.
std::optional<Settings> parseSettings(std::string_view text, std::string& error, std::string* warning = nullptr);

// Loads `settings.json` from `dataDir`. A missing file gives empty settings; an unreadable
// or corrupt one gives empty settings and one log line, and is left as it is.
Settings loadSettings(const std::filesystem::path& dataDir);

}  // namespace sb
