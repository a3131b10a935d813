// The state dump of a scripted run tells the truth: a box spawned high up falls with the
// live velocity gravity gives it, a script's set throws the steam iron at the speed it
// names, both of the iron's colliders are listed, every component says whether it is
// enabled, and a sound a script's call plays is recorded under the frame of the call.
// The script is scripts/state_dump.json.
#include <gtest/gtest.h>

#include <map>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kSpawned = 5, kThrown = 30, kClicked = 50;

const json& at(int frame) { return sessionStateAt("state_dump.json", frame); }

json object(const json& state, const std::string& name) {
    for (const json& o : state["objects"])
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no " << name;
    return json::object();
}

TEST(StateDumpSession, AFallingBoxShowsItsLiveVelocity) {
    for (int frame : {kSpawned + 30, kSpawned + 60}) {
        SCOPED_TRACE(frame);
        const json& state = at(frame);
        const json v = object(state, "box(Clone)")["components"]["RigidBody"]["velocity"];
        const float seconds = static_cast<float>(frame - kSpawned) / 60.0f;
        EXPECT_NEAR(v[1].get<float>(), -9.81f * seconds, 0.5f);
        EXPECT_NEAR(v[0].get<float>(), 0, 0.01f);
    }
}

TEST(StateDumpSession, AScriptsSetThrowsTheIronAndTheDumpListsBothItsColliders) {
    const json& state = at(kThrown + 1);
    const json iron = object(state, "pegla(Clone)");
    const json& comps = iron["components"];
    const json& rb = comps["RigidBody"];
    EXPECT_NEAR(rb["velocity"][0].get<float>(), 6, 0.3f);
    EXPECT_NEAR(rb["velocity"][1].get<float>(), 8 - 9.81f / 60, 0.3f);
    EXPECT_NEAR(rb["angularVelocity"].get<float>(), 180, 10);
    ASSERT_TRUE(comps.contains("PolygonCollider") && comps.contains("PolygonCollider#2")) << comps.dump();
    EXPECT_NE(comps["PolygonCollider"]["points"], comps["PolygonCollider#2"]["points"]);
    for (const json& o : state["objects"])
        for (auto c = o["components"].begin(); c != o["components"].end(); ++c)
            ASSERT_TRUE(c.value()["enabled"].is_boolean()) << o["name"] << " " << c.key();
    EXPECT_EQ(comps["puska"]["enabled"], true);
}

TEST(StateDumpSession, ASoundACallPlaysIsRecordedUnderItsFrame) {
    const json& state = at(kClicked + 1);
    int clicks = 0;
    for (const json& p : state["sounds"])
        if (p["clip"] == "ui_click") {
            ++clicks;
            EXPECT_EQ(p["frame"], kClicked);
        }
    EXPECT_EQ(clicks, 1);
}

}  // namespace
