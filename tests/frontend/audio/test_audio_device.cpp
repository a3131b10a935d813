/*
 * Checks voices and clips on the silent null device and on OpenAL. A test adds a clip, creates a
 * voice for an object id, gives it the clip and plays it. The null device has no clock of its own:
 * update brings it the frame number and the seconds passed, so playing times are exact and its
 * record of plays can be compared entry by entry. OpenAL plays in real time, so those tests use
 * clips long enough to outlast the checks or poll until a short one ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frontend/audio/null_audio_device.h"
#include "frontend/audio/openal_audio_device.h"

#include "test_clips.h"

namespace sb {
namespace {

using test::clipOf;

// Runs frames of 1/60 s until the voice stops; returns the seconds it played.
double playedFor(NullAudioDevice& d, VoiceId v) {
    // Updates are numbered from 1, so the last number is also the count of frames played. The cap
    // ends the loop if a voice never stops.
    std::uint64_t frame = 0;
    while (d.isPlaying(v) && frame < 100000) d.update(++frame, 1.0 / 60.0);
    return static_cast<double>(frame) / 60.0;
}

// A one-second clip lasts 1 / pitch seconds, so 0.25 gives 4 s. The end is noticed at an update,
// hence the tolerance of one frame.
TEST(NullAudioDevice, PitchStretchesHowLongAClipPlays) {
    struct Case {
        float pitch;
        double seconds;
    };
    for (const Case c : {Case{1, 1}, Case{0.5f, 2}, Case{0.25f, 4}, Case{2, 0.5}}) {
        NullAudioDevice d;
        const ClipId clip = d.addClip(clipOf("cry", 1.0f));
        const VoiceId v = d.createVoice(7);
        d.setClip(v, clip);
        d.setPitch(v, c.pitch);
        d.play(v);
        EXPECT_NEAR(playedFor(d, v), c.seconds, 1.0 / 60.0 + 1e-9) << c.pitch;
    }
}

// An entry takes the frame number of the latest update and the voice's pitch at the moment of
// play. Playing a voice that still sounds adds a new entry, and negative object ids are kept as
// they are.
TEST(NullAudioDevice, RecordsEveryPlay) {
    NullAudioDevice d;
    const ClipId shot = d.addClip(clipOf("shot", 0.2f)), cry = d.addClip(clipOf("cry", 0.5f));
    EXPECT_FLOAT_EQ(d.clipLength(cry), 0.5f);
    const VoiceId a = d.createVoice(11), b = d.createVoice(-3);
    d.setClip(a, shot);
    d.setClip(b, cry);
    d.update(5, 0.016);
    d.play(a);
    d.setPitch(b, 0.75f);
    d.play(b);
    d.update(6, 0.016);
    d.play(a);  // restarts
    const VoiceId none = d.createVoice(2);
    d.play(none);  // a voice without a clip is recorded but silent
    ASSERT_EQ(d.plays().size(), 4u);
    EXPECT_EQ(d.plays()[0].frame, 5u);
    EXPECT_EQ(d.plays()[0].objectId, 11);
    EXPECT_EQ(d.plays()[0].clip, "shot");
    EXPECT_EQ(d.plays()[1].objectId, -3);
    EXPECT_EQ(d.plays()[1].pitch, 0.75f);
    EXPECT_EQ(d.plays()[2].frame, 6u);
    EXPECT_EQ(d.plays()[3].clip, "");
    EXPECT_FALSE(d.isPlaying(none));
}

// An hour of headless play must not hold every shot ever fired: the record keeps the
// latest plays and counts the rest.
TEST(NullAudioDevice, TheRecordStaysBoundedAndKeepsTheLatestPlays) {
    // One play a frame makes play number n carry frame n. If 10 plays were dropped, the first one
    // kept must therefore be frame 11, which is what the last check relies on.
    NullAudioDevice d;
    const VoiceId v = d.createVoice(1);
    d.setClip(v, d.addClip(clipOf("shot", 0.1f)));
    const std::uint64_t total = 3 * NullAudioDevice::kMaxPlays + 7;
    for (std::uint64_t frame = 1; frame <= total; ++frame) {
        d.update(frame, 0.016);
        d.play(v);
        // Checked after every play, since the bound must hold all along and not just at the end.
        ASSERT_LE(d.plays().size(), NullAudioDevice::kMaxPlays);
    }
    // Old entries may be dropped many at a time, but at least half the limit must remain.
    EXPECT_GE(d.plays().size(), NullAudioDevice::kMaxPlays / 2);
    EXPECT_EQ(d.plays().back().frame, total);
    EXPECT_EQ(d.droppedPlays() + d.plays().size(), total);
    EXPECT_EQ(d.plays().front().frame, d.droppedPlays() + 1) << "what is kept is the latest, in order";
}

TEST(NullAudioDevice, LoopStopAndStaleIds) {
    NullAudioDevice d;
    const ClipId engine = d.addClip(clipOf("engine", 0.5f));
    const VoiceId v = d.createVoice(1);
    d.setClip(v, engine);
    d.setLooping(v, true);
    d.play(v);
    // Ten seconds, twenty times the length of the clip.
    for (int i = 1; i <= 600; ++i) d.update(i, 1.0 / 60.0);
    EXPECT_TRUE(d.isPlaying(v));
    d.stop(v);
    EXPECT_FALSE(d.isPlaying(v));

    d.destroyVoice(v);
    d.play(v);  // stale: ignored
    // No clip has the id 999, and the device must accept it quietly. The new voice also shows that
    // the old id does not come to stand for a later voice.
    d.setClip(d.createVoice(2), 999);
    EXPECT_FALSE(d.isPlaying(v));
    // Unlike a voice without a clip, a destroyed voice leaves no entry in the record.
    EXPECT_EQ(d.plays().size(), 1u);
}

TEST(NullAudioDevice, ManyVoicesAtOnce) {
    NullAudioDevice d;
    const ClipId clip = d.addClip(clipOf("blast", 1.0f));
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(d.createVoice(i));
        d.setClip(voices.back(), clip);
        d.play(voices.back());
    }
    d.update(1, 0.5);
    EXPECT_EQ(d.playingCount(), 40);
}

// The device advances only the voices that sound; one stopped, played again or destroyed
// between two updates must come out as if every voice were advanced each time.
TEST(NullAudioDevice, VoicesStoppedReplayedAndDestroyedBetweenUpdates) {
    // Update 2 brings kept to 1.25 s, past its end, and replayed to 0.75 s from its restart;
    // update 3 takes replayed to 1.05 s. Were replayed listed twice, update 2 would advance it by
    // 1.5 s and end it too early.
    NullAudioDevice d;
    const ClipId clip = d.addClip(clipOf("hum", 1.0f));
    auto voice = [&](int object) {
        const VoiceId v = d.createVoice(object);
        d.setClip(v, clip);
        d.play(v);
        return v;
    };
    const VoiceId replayed = voice(1), gone = voice(2), kept = voice(3);
    d.update(1, 0.5);
    d.stop(replayed);
    d.play(replayed);  // from the start again, listed once
    d.destroyVoice(gone);
    d.update(2, 0.75);
    EXPECT_TRUE(d.isPlaying(replayed)) << "0.75 s into its second start";
    EXPECT_FALSE(d.isPlaying(kept)) << "1.25 s into its one second";
    EXPECT_FALSE(d.isPlaying(gone));
    d.update(3, 0.3);
    EXPECT_FALSE(d.isPlaying(replayed));
    d.play(kept);  // a voice that finished sounds again
    EXPECT_TRUE(d.isPlaying(kept));
    d.update(4, 0.5);
    EXPECT_TRUE(d.isPlaying(kept));
    EXPECT_EQ(d.playingCount(), 1);
}

// OpenAL Soft's null backend mixes without sound hardware.
class OpenAl : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the device opens, because OpenAL reads the driver list just once in a
        // process.
        setenv("ALSOFT_DRIVERS", "null", 1);
        device_ = openOpenAlDevice();
        if (!device_) GTEST_SKIP() << "OpenAL's null driver did not open";
    }
    std::unique_ptr<AudioDevice> device_;
};

TEST_F(OpenAl, PlaysManyVoicesAndStops) {
    AudioDevice& d = *device_;
    EXPECT_STREQ(d.name(), "openal");
    const ClipId clip = d.addClip(clipOf("long", 3.0f));
    ASSERT_NE(clip, 0u);
    EXPECT_FLOAT_EQ(d.clipLength(clip), 3.0f);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(d.createVoice(i));
        d.setClip(voices.back(), clip);
        // Pitches run from 0.5 to 0.89, so even the fastest voice lasts about 3.4 s and none ends
        // during the checks.
        d.setPitch(voices.back(), 0.5f + i * 0.01f);
        d.play(voices.back());
    }
    for (VoiceId v : voices) EXPECT_TRUE(d.isPlaying(v));
    d.stop(voices[3]);
    EXPECT_FALSE(d.isPlaying(voices[3]));
    EXPECT_TRUE(d.isPlaying(voices[4]));
}

TEST_F(OpenAl, AShortClipFinishes) {
    AudioDevice& d = *device_;
    const VoiceId v = d.createVoice(1);
    d.setClip(v, d.addClip(clipOf("tick", 0.02f)));
    d.setPitch(v, 2.0f);
    d.play(v);
    // At double pitch the clip takes 0.01 s, but mixing runs on its own time, so the test waits up
    // to about a second for the end.
    for (int i = 0; i < 100 && d.isPlaying(v); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(d.isPlaying(v));
}

// With four sources, the fifth play takes the source of voice 0 and the sixth that of voice 1. The
// three-second clip keeps the others sounding, so silence means a stolen source.
TEST_F(OpenAl, MoreVoicesThanSourcesStealTheOldest) {
    device_.reset();  // one context at a time: it is process-wide
    auto small = openOpenAlDevice(4);
    ASSERT_TRUE(small);
    const ClipId clip = small->addClip(clipOf("long", 3.0f));
    std::vector<VoiceId> voices;
    for (int i = 0; i < 6; ++i) {
        voices.push_back(small->createVoice(i));
        small->setClip(voices.back(), clip);
        small->play(voices.back());
    }
    EXPECT_FALSE(small->isPlaying(voices[0]));
    EXPECT_FALSE(small->isPlaying(voices[1]));
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(small->isPlaying(voices[i])) << i;
}

// OpenAL reads its driver list once per process, so this runs in a fresh one.
TEST(AudioDevice, FallsBackToTheNullDevice) {
    // The threadsafe style runs the test binary again for the child process, so OpenAL has not yet
    // read its list there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 if the device opened is the null one, 1
    // otherwise.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            auto d = openAudioDevice();
            std::exit(d && std::string(d->name()) == "null" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sb
