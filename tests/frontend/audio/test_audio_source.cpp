// Sound sources on the world's sound device: pitch stretches a clip, no device means
// silence, removal frees the voice, and headless runs list every play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/audio/audio_source.h"
#include "frontend/audio/clip_registry.h"
#include "frontend/audio/null_audio_device.h"
#include "frontend/audio/sound_dump.h"
#include "frontend/frontend_types.h"
#include "host/host_types.h"
#include "host/reflect.h"
#include "host/state_dump.h"
#include "host/world.h"

#include "test_clips.h"

namespace sb {
namespace {

using test::clipOf;

// A world wired to a null device, so that time passes for both only through frame() and each play
// can be read back from the device.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        registerHostTypes(types());
        registerFrontendTypes(types());
        world.services.audio = &device;
    }
    // The app loop's order: the device hears of the frame first, then the world runs it.
    void frame() {
        // frameCount() + 1 is the number of the frame about to run. A play made between frames is
        // therefore recorded under the frame last run: after two frames, under 2.
        device.update(static_cast<std::uint64_t>(world.time.frameCount() + 1), kFrame);
        world.frame(kFrame);
    }
    // The source keeps a pointer to the clip, so the clip must live as long as the source may play
    // it.
    AudioSource* source(const char* name, const SoundClip& clip) {
        Object* o = world.createObject(name);
        auto* s = o->addComponent<AudioSource>();
        s->clip = {clip.name, &clip};
        return s;
    }
    // Frames until the source stops; the seconds it played.
    double playedFor(AudioSource& s) {
        int frames = 0;
        // The cap ends the loop for a source that never stops, such as a looping one.
        while (s.isPlaying() && frames < 10000) {
            frame();
            ++frames;
        }
        return frames * kFrame;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    // Members are destroyed in reverse order, so declaring the device first lets sources free
    // their voices on it while the world goes away.
    NullAudioDevice device;  // outlives the world
    World world{5};
    const SoundClip cry = clipOf("cry", 0.5f);
};

// The half-second clip at pitch 0.25 must last 2 s. One source is played again for each pitch, so
// a new pitch must take hold at the next play.
TEST_F(AudioSourceTest, PitchSetsHowLongAClipPlays) {
    AudioSource* s = source("Stick(Clone)", cry);
    EXPECT_FLOAT_EQ(s->clipLength(), 0.5f);
    for (float pitch : {1.0f, 0.5f, 0.25f, 2.0f}) {
        s->pitch = pitch;
        s->play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(playedFor(*s), s->clipLength() / pitch, kFrame + 1e-6) << pitch;
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, StopLoopAndPlayOnAwake) {
    AudioSource* s = source("engine", cry);
    s->loop = true;
    s->play();
    for (int i = 0; i < 120; ++i) frame();  // four times the clip
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());

    Object* o = world.createObject("alarm");
    // Inactive while it is being set up: the component would otherwise wake before its clip and
    // playOnAwake are set.
    o->setActive(false);
    auto* awake = o->addComponent<AudioSource>();
    awake->clip = {cry.name, &cry};
    awake->playOnAwake = true;
    EXPECT_FALSE(awake->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(awake->isPlaying());
}

// Deactivating a source silences it at once, while destroying one silences it only when the frame
// ends. At the end, a source that was switched off can be played again after it is switched on.
TEST_F(AudioSourceTest, DisablingOrRemovingASourceSilencesIt) {
    AudioSource* a = source("a", cry);
    AudioSource* b = source("b", cry);
    a->loop = b->loop = true;
    a->play();
    b->play();
    EXPECT_EQ(device.playingCount(), 2);
    a->object().setActive(false);
    EXPECT_EQ(device.playingCount(), 1);
    a->play();  // an inactive source does not play
    EXPECT_EQ(device.playingCount(), 1);
    world.destroy(&b->object());
    EXPECT_TRUE(b->isPlaying());  // removal waits for the end of the frame
    frame();
    EXPECT_EQ(device.playingCount(), 0);
    a->object().setActive(true);
    a->play();
    EXPECT_TRUE(a->isPlaying());
}

// The length is read from the clip itself, so it is known even without a device.
TEST_F(AudioSourceTest, WithoutADeviceEverythingIsSilentAndSafe) {
    world.services.audio = nullptr;
    AudioSource* s = source("Stick(Clone)", cry);
    s->play();
    s->setPitch(0.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->clipLength(), 0.5f);
    s->stop();
    AudioSource* empty = source("no clip", cry);
    empty->clip = {};
    // The device arrives after s tried to play without one; removing s later must still raise no
    // fault.
    world.services.audio = &device;
    empty->play();  // recorded, silent
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_FLOAT_EQ(empty->clipLength(), 0.0f);
    world.destroy(&s->object());
    frame();
    EXPECT_EQ(world.faults.total(), 0);
    // The cast gives the null pointer a device type. The result is an empty array rather than a
    // JSON null, so a dump has a list in either case.
    EXPECT_EQ(soundPlaysJson(static_cast<AudioDevice*>(nullptr)), nlohmann::json::array());
}

// Asking again for the same clip on the same device returns the same id; another clip gets another
// id.
TEST_F(AudioSourceTest, AClipIsHandedToEachDeviceOnce) {
    const ClipId first = clipIdFor(device, cry);
    EXPECT_EQ(clipIdFor(device, cry), first);
    EXPECT_FLOAT_EQ(device.clipLength(first), 0.5f);
    const SoundClip shot = clipOf("shot", 0.1f);
    EXPECT_NE(clipIdFor(device, shot), first);
    // A new device (even at an address an old one had) is handed the clip afresh.
    for (int i = 0; i < 3; ++i) {
        // Freed at the end of each turn, so the next device may well get the same address. An id
        // remembered by address alone would be unknown to the new device, and the length would not
        // be 0.1.
        auto other = std::make_unique<NullAudioDevice>();
        const ClipId id = clipIdFor(*other, shot);
        EXPECT_FLOAT_EQ(other->clipLength(id), 0.1f);
    }
}

// The first play comes after two frames and the second after three, which gives the numbers 2 and
// 3. At half pitch the first still sounds when the second starts, yet both are listed, each with
// its own pitch.
TEST_F(AudioSourceTest, TheStateDumpListsEveryPlay) {
    AudioSource* s = source("Stick(Clone)", cry);
    frame();
    frame();
    s->pitch = 0.5f;
    s->play();
    frame();
    s->pitch = 1;
    s->play();
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "sounds_dump.json").string();
    ASSERT_TRUE(writeStateDump(world, path, {{"sounds", soundPlaysJson(world.services.audio)}}));
    std::ifstream in(path);
    // Parsing without exceptions turns a bad file into a discarded value, so the next check fails
    // with a message instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.contains("sounds")) << doc.dump();
    // The object's id is put in at run time because the world hands it out.
    const nlohmann::json want = nlohmann::json::parse(
        R"([{"frame": 2, "object": )" + std::to_string(s->object().id()) + R"(, "clip": "cry", "pitch": 0.5},
            {"frame": 3, "object": )" + std::to_string(s->object().id()) + R"(, "clip": "cry", "pitch": 1.0}])");
    EXPECT_EQ(doc["sounds"], want);
}

}  // namespace
}  // namespace sb
