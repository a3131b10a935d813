// Impact sounds: crates and figures dropped on a floor with real physics, heard through
// the null sound device.
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "items/common/impact_sounds.h"

namespace sb::test {
namespace {

class ImpactSoundsTest : public GameTest {
protected:
    ImpactSoundsTest() {
        for (const char* name : {"thud", "clink", "knock"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 10, 0.0f);
            clips.push_back(std::move(clip));
        }
        floor();
        Object* host = world.createObject("Main Camera");
        sounds = host->addComponent<ImpactSounds>();
        sounds->thud = {"thud", clips[3].get()};
        sounds->clink = {"clink", clips[4].get()};
        sounds->knock = {"knock", clips[5].get()};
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

// A figure that falls over thuds, whatever it lands beside.
TEST_F(ImpactSoundsTest, AFallingFigureThuds) {
    frames(70);
    stick* figure = makeFigure({0, 0.6f});
    figure->stayOff();  // limp: it drops and folds
    const std::vector<std::string> heard = heardUntilLanded(0);
    ASSERT_FALSE(heard.empty());
    for (const std::string& clip : heard) EXPECT_EQ(clip, "thud");
}

}  // namespace
}  // namespace sb::test
