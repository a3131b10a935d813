// Impact sounds: crates and rods dropped on a floor with real physics, heard through the
// null sound device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "frontend/audio/null_audio_device.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "host/world.h"
#include "items/common/impact_sounds.h"

namespace sb::test {
namespace {

class ImpactSoundsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ImpactSoundsTest() {
        registerAllTypes();
        world.services.audio = &audio;
        for (const char* name : {"thud", "clink", "knock"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 10, 0.0f);
            clips.push_back(std::move(clip));
        }
        Object* floor = world.createObject("floor");
        floor->setPosition({0, -0.5f});
        floor->addComponent<BoxCollider>()->setSize({60, 1});
        Object* host = world.createObject("Main Camera");
        sounds = host->addComponent<ImpactSounds>();
        sounds->thud = {"thud", clips[0].get()};
        sounds->clink = {"clink", clips[1].get()};
        sounds->knock = {"knock", clips[2].get()};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.input.beginFrame();
            world.frame(kFrame);
        }
    }
    Object* crate(Vec2 at, const char* material = nullptr) {
        Object* o = world.createObject("crate");
        o->setPosition(at);
        o->addComponent<RigidBody>();
        o->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
        if (material) o->addComponent<ImpactMaterial>()->material = material;
        return o;
    }
    // The clips played from now until `body` rests on the floor (or two seconds pass).
    std::vector<std::string> heardUntilLanded(std::size_t from) {
        frames(120);
        std::vector<std::string> out;
        for (std::size_t i = from; i < audio.plays().size(); ++i) out.push_back(audio.plays()[i].clip);
        return out;
    }
    float loudestVoice() const {
        float v = 0;
        for (AudioSource* s : sounds->object().getComponentsInChildren<AudioSource>())
            if (s->clip) v = std::max(v, s->volume);  // voices that have played
        return v;
    }

    NullAudioDevice audio;
    std::vector<std::unique_ptr<SoundClip>> clips;
    World world{3};
    ImpactSounds* sounds = nullptr;
};

// A drop from a metre lands at about 4.4 units a second: heard once, by its material; a
// drop from a few centimetres is not.
TEST_F(ImpactSoundsTest, AHardLandingSoundsByMaterialAndASoftOneIsSilent) {
    frames(70);  // past the scene's quiet first second
    struct Case {
        const char* material;
        float height;
        std::vector<std::string> heard;
    };
    float x = -20;
    for (const Case& c : {Case{nullptr, 1, {"knock"}}, Case{"metal", 1, {"clink"}}, Case{"wood", 1, {"knock"}},
                          Case{"metal", 0.05f, {}}}) {
        const std::size_t before = audio.plays().size();
        crate({x += 3, c.height + 0.25f}, c.material);
        EXPECT_EQ(heardUntilLanded(before), c.heard) << (c.material ? c.material : "none") << " from " << c.height;
    }
}

TEST_F(ImpactSoundsTest, LouderFromHigherAndPitchedToTheTimeScale) {
    frames(70);
    crate({0, 1.25f});
    heardUntilLanded(0);
    const float fromAMetre = loudestVoice();
    world.time.setTimeScale(0.5f);
    world.time.setFixedDeltaTime(0.01f);
    const std::size_t before = audio.plays().size();
    crate({5, 8.25f});
    frames(240);
    ASSERT_GT(audio.plays().size(), before);
    EXPECT_GT(loudestVoice(), fromAMetre);
    EXPECT_FLOAT_EQ(audio.plays()[before].pitch, 0.5f);
}

// Twenty crates landing in the scene's first second are silent; twenty landing together
// later make at most three sounds in any one frame.
TEST_F(ImpactSoundsTest, QuietInTheFirstSecondAndAFewAFrameAtMost) {
    for (int i = 0; i < 20; ++i) crate({-10.0f + i, 1.25f});
    frames(50);
    EXPECT_TRUE(audio.plays().empty());
    for (int i = 0; i < 20; ++i) crate({-10.0f + i, 4.25f});
    std::size_t most = 0, total = 0;
    for (int f = 0; f < 120; ++f) {
        const std::size_t before = audio.plays().size();
        frames(1);
        most = std::max(most, audio.plays().size() - before);
        total = audio.plays().size();
    }
    EXPECT_GT(total, 0u);
    EXPECT_LE(most, static_cast<std::size_t>(ImpactSounds::kPerFrame));
}

// A figure's body part thuds; a part of nothing (tagged alike, no figure above it) knocks.
TEST_F(ImpactSoundsTest, AFiguresPartThuds) {
    Object* figure = world.createObject("Stick(Clone)");
    figure->setActive(false);
    figure->addComponent<stick>();
    Object* shin = world.createObject("ShinL", figure);
    shin->setTag("stick");
    auto* shinCollider = shin->addComponent<BoxCollider>();
    Object* stray = world.createObject("ShinL");
    stray->setTag("stick");
    auto* strayCollider = stray->addComponent<BoxCollider>();
    EXPECT_EQ(ImpactSounds::materialOf(*shinCollider), Material::Figure);
    EXPECT_EQ(ImpactSounds::materialOf(*strayCollider), Material::Wood);
}

}  // namespace
}  // namespace sb::test
