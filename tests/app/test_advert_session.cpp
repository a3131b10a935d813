// The advert rule on a simulated phone, through the whole program: a headless run counts
// its frames at 60 Hz on every clock it has, the simulated advert service's included, so
// the same script shows the same interstitial at the same frame on any machine.
// scripts/advert_after_50s.json presses delete all just before 50 s of game time and again
// just after, with a box made in between.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

std::string runTo(int frames, const std::string& tag) {
    const std::string dump = tempPath(tag + ".json");
    Result r = runStickbox("--headless --platform android --scene SampleScene --seed 1 --frames " +
                           std::to_string(frames) + " --script " + scriptPath("advert_after_50s.json") +
                           " --dump-state " + dump);
    EXPECT_EQ(r.status, 0) << r.output;
    std::ostringstream text;
    text << std::ifstream(dump).rdbuf();
    return text.str();
}

const json& display(const json& state) {
    for (const json& o : state["objects"])
        if (o["components"].contains("display")) return o["components"]["display"];
    static const json none;
    ADD_FAILURE() << "no scene controller in the dump";
    return none;
}

TEST(AdvertSession, DeleteAllAfterFiftySecondsShowsTheInterstitial) {
    const json before = json::parse(runTo(2995, "advert_before"));
    EXPECT_FALSE(before["adverts"]["interstitialShowing"]) << "no advert in the first 50 s";
    EXPECT_FALSE(display(before)["adReady"]);

    const std::string text = runTo(3025, "advert_after");
    const json after = json::parse(text);
    EXPECT_TRUE(after["adverts"]["interstitialShowing"]);
    EXPECT_FALSE(display(after)["adReady"]) << "the shown advert is no longer due";
    EXPECT_EQ(after["adverts"]["loadRequests"], 2) << "the first load, and the one right after the show";
    EXPECT_TRUE(display(after)["globalList"].empty()) << "delete all still deleted the box";

    EXPECT_EQ(runTo(3025, "advert_again"), text) << "the same script gives the same dump";
}

}  // namespace
