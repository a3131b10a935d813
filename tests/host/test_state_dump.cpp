// The state dump shows what is live: a body's velocities as the body has them, every
// component with its enabled flag (several of one type each under its own key), and the
// turn about x and y. A write through the reflection table (a script's set) reaches the
// live body.
#include <nlohmann/json.hpp>

#include "fixture.h"
#include "host/state_dump.h"

namespace sb::test {
namespace {

using nlohmann::json;

class StateDumpTest : public HostTest {
protected:
    json dumped(const std::string& name) {
        const json dump = dumpState(world);
        for (const json& o : dump["objects"])
            if (o["name"] == name) return o;
        ADD_FAILURE() << "no " << name << " in the dump";
        return {};
    }
};

struct NullResolver : FieldResolver {
    Object* resolveObject(const std::string&) override { return nullptr; }
    const Sprite* resolveSprite(const std::string&) override { return nullptr; }
    const SoundClip* resolveClip(const std::string&) override { return nullptr; }
};

TEST_F(StateDumpTest, ABodysVelocitiesAreTheLiveOnes) {
    Object* box = this->box("box", {0, 10});
    steps(50);  // one second of falling
    const json rb = dumped("box")["components"]["RigidBody"];
    EXPECT_NEAR(rb["velocity"][1].get<float>(), -9.81f, 0.05f);
    EXPECT_NEAR(rb["velocity"][0].get<float>(), 0, 1e-4);

    // Written as a script writes it: the body moves off at that speed.
    NullResolver none;
    std::string why;
    auto* body = box->getComponent<RigidBody>();
    ASSERT_TRUE(body->type().field("velocity")->set(*body, json::array({3, 4}), none, why)) << why;
    ASSERT_TRUE(body->type().field("angularVelocity")->set(*body, 90, none, why)) << why;
    EXPECT_NEAR(body->velocity().x, 3, 1e-4);
    EXPECT_NEAR(body->velocity().y, 4, 1e-4);
    steps(1);
    const json after = dumped("box")["components"]["RigidBody"];
    EXPECT_NEAR(after["velocity"][0].get<float>(), 3, 1e-3);
    EXPECT_NEAR(after["velocity"][1].get<float>(), 4 - 9.81f * 0.02f, 1e-3);
    EXPECT_NEAR(after["angularVelocity"].get<float>(), 90, 0.5f);
}

TEST_F(StateDumpTest, EveryComponentIsListedWithItsEnabledFlag) {
    Object* iron = box("iron", {0, 0}, {1, 1}, false);
    auto* handle = iron->addComponent<BoxCollider>();
    handle->setSize({0.2f, 2});
    handle->setEnabled(false);
    iron->addComponent<BoxCollider>()->setSize({3, 0.1f});
    iron->rotationY = 120;
    const json o = dumped("iron");
    const json& comps = o["components"];
    ASSERT_TRUE(comps.contains("BoxCollider") && comps.contains("BoxCollider#2") && comps.contains("BoxCollider#3"))
        << comps.dump();
    EXPECT_EQ(comps["BoxCollider"]["enabled"], true);
    EXPECT_EQ(comps["BoxCollider#2"]["enabled"], false);
    EXPECT_EQ(comps["BoxCollider#2"]["size"], json::array({0.2f, 2.0f}));
    EXPECT_EQ(comps["BoxCollider#3"]["size"], json::array({3.0f, 0.1f}));
    EXPECT_EQ(o["rotationY"], 120.0f);
    EXPECT_EQ(o["rotationX"], 0.0f);
}

}  // namespace
}  // namespace sb::test
