// The settings file: what it holds per platform, and that a broken one costs nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "online/settings/settings.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Follows settings from JSON text to the values each platform reads, first through parseSettings()
// and then through loadSettings() on files in a temporary folder. The parser is strict about form
// and value types and reports an error, but an unknown key only earns a warning. The loader
// instead answers a missing or corrupt file with empty settings, so its caller has no failure to
// handle.
TEST(Settings, EveryKeyLandsInItsPlaceAndEachPlatformGetsItsOwn) {
    const char* text = R"({
        "promoListAndroid": "https://maker.example/newAndroidAds.txt",
        "promoListIos": "https://maker.example/newIosAds.txt",
        "storeAndroid": "https://store.example/android/stickbox",
        "storeIos": "https://store.example/ios/",
        "adInterstitialAndroid": "unit/android-interstitial",
        "adBannerAndroid": "unit/android-banner",
        "adInterstitialIos": "unit/ios",
        "adBannerIos": "unit/ios",
        "allowLoopbackHttp": true,
        "simulatedAdvertsFail": true
    })";
    std::string error;
    std::optional<Settings> s = parseSettings(text, error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->allowLoopbackHttp);
    EXPECT_TRUE(s->simulatedAdvertsFail);

    // The Android interstitial and banner names differ, so a mix-up between the two would show.
    // The iOS pair shares one name, which must be accepted.
    struct Case {
        PlatformKind platform;
        const char* list;
        const char* store;
        const char* interstitial;
        const char* banner;
    } cases[] = {
        {PlatformKind::Android, "https://maker.example/newAndroidAds.txt", "https://store.example/android/stickbox",
         "unit/android-interstitial", "unit/android-banner"},
        {PlatformKind::IPhone, "https://maker.example/newIosAds.txt", "https://store.example/ios/", "unit/ios", "unit/ios"},
        // The desktop and the editor read the Android list and page, and have no adverts.
        {PlatformKind::Desktop, "https://maker.example/newAndroidAds.txt", "https://store.example/android/stickbox", "", ""},
        {PlatformKind::Editor, "https://maker.example/newAndroidAds.txt", "https://store.example/android/stickbox", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platformName(c.platform));
        EXPECT_EQ(s->promoListAddress(c.platform), c.list);
        EXPECT_EQ(s->storeAddress(c.platform), c.store);
        EXPECT_EQ(s->adUnits(c.platform).interstitial, c.interstitial);
        EXPECT_EQ(s->adUnits(c.platform).banner, c.banner);
    }
}

TEST(Settings, BadDocumentsAreRefusedAndUnknownKeysNamed) {
    // The first row holds broken JSON and also valid JSON that is not an object, such as the list
    // and null. The next three give a known key a value of the wrong type, and the last has a
    // trailing comma.
    const char* bad[] = {
        "", "{", "[]", "\"text\"", "null",
        R"({"promoListAndroid": 5})",
        R"({"allowLoopbackHttp": "yes"})",
        R"({"adBannerIos": null})",
        R"({"storeIos": "a",})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(parseSettings(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error, warning;
    // The doubled d makes the first key unknown. It must be named in the warning and must not fill
    // the setting it resembles, while the good key beside it is still read.
    std::optional<Settings> s = parseSettings(R"({"promoListAndroidd": "x", "storeIos": "y"})", error, &warning);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->storeIos, "y");
    EXPECT_TRUE(s->promoListAndroid.empty());
    EXPECT_NE(warning.find("promoListAndroidd"), std::string::npos) << warning;
}

// Gives each test an empty folder and removes it afterwards, so no file carries over to the next
// test. The process id in the name keeps test programs running at the same time out of each
// other's folder.
class SettingsFile : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("stickbox_settings_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before a load reads it. Opening it also empties the file, so a second write replaces the
    // first.
    void write(const std::string& text) { std::ofstream(dir / Settings::kFileName, std::ios::binary) << text; }
};

TEST_F(SettingsFile, NoFileMeansNothingIsSet) {
    // A folder without the file, an empty path and a folder that does not exist must all give the
    // same empty settings.
    for (const fs::path& d : {dir, fs::path{}, dir / "missing"}) {
        Settings s = loadSettings(d);
        EXPECT_TRUE(s.promoListAddress(PlatformKind::Android).empty());
        EXPECT_TRUE(s.storeAddress(PlatformKind::IPhone).empty());
        EXPECT_TRUE(s.adUnits(PlatformKind::Android).interstitial.empty());
        EXPECT_FALSE(s.allowLoopbackHttp);
        EXPECT_FALSE(s.simulatedAdvertsFail);
    }
}

TEST_F(SettingsFile, ACorruptFileCountsAsAbsentAndIsLeftAsItIs) {
    // The text breaks off after the second key, but the first entry is complete, so a reader that
    // kept what it had parsed so far would return that address.
    const std::string corrupt = "{\"promoListAndroid\": \"https://maker.example/list.txt\", \"storeIos\": ";
    write(corrupt);
    Settings s = loadSettings(dir);
    EXPECT_TRUE(s.promoListAndroid.empty()) << "half a file is no file";
    std::ifstream in(dir / Settings::kFileName, std::ios::binary);
    // The extra parentheses around the first argument keep this line from being read as a function
    // declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, corrupt);

    // Replaces the corrupt file, to show that the failed load does not affect a later one.
    write(R"({"promoListIos": "https://maker.example/newIosAds.txt"})");
    EXPECT_EQ(loadSettings(dir).promoListAddress(PlatformKind::IPhone), "https://maker.example/newIosAds.txt");
}

}  // namespace
}  // namespace sb
