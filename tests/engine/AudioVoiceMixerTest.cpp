// Tests for the voice mixer, mixed by hand: ends, loops, volume, the two pauses, resampling and the limiter.
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pr {
namespace {

// A low rate keeps buffers short: the 5 ms glides of stops and volume changes take 40 frames.
constexpr int kRate = 8000;
constexpr int kGlide = 40;

std::shared_ptr<AudioClip> clipOf(std::vector<float> samples, int rate = kRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = rate;
    for (float s : samples) pcm->samples.push_back(PcmBuffer::fromLevel(s));
    auto clip = std::make_shared<AudioClip>();
    clip->length = pcm->seconds();
    clip->setSamples(pcm);
    return clip;
}

// Sample I is I / 2048 (a 16-bit step of 16): every position in the clip is told apart by its value.
std::shared_ptr<AudioClip> rampOf(int size, int rate = kRate) {
    std::vector<float> s;
    for (int i = 0; i < size; ++i) s.push_back(static_cast<float>(i) / 2048.0f);
    return clipOf(s, rate);
}

std::shared_ptr<AudioClip> levelOf(float level, int size) {
    return clipOf(std::vector<float>(static_cast<std::size_t>(size), level));
}

std::vector<float> mix(VoiceMixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames), -9.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(AudioVoiceMixer, AVoiceEndsAtTheClipEndAndALoopWraps) {
    VoiceMixer m(kRate);
    auto ramp = rampOf(100);
    m.start(*ramp, 1.0f, false, 0.0);
    std::vector<float> out = mix(m, 150);
    for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[i], i / 2048.0f) << i;
    for (int i = 100; i < 150; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(m.liveVoices(), 0u);

    const VoiceId loop = m.start(*ramp, 1.0f, true, 0.0);
    out = mix(m, 250);
    for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[i], (i % 100) / 2048.0f) << i;
    EXPECT_EQ(m.liveVoices(), 1u);
    // A loop turned off finishes the round it is in.
    m.setLoop(loop, false);
    out = mix(m, 100);
    EXPECT_FLOAT_EQ(out[49], 99 / 2048.0f);
    EXPECT_EQ(out[50], 0.0f);
    EXPECT_EQ(m.liveVoices(), 0u);
}

TEST(AudioVoiceMixer, VolumeAndStopGlideWithoutAJump) {
    VoiceMixer m(kRate);
    const VoiceId v = m.start(*levelOf(0.5f, 4000), 0.5f, true, 0.0);
    EXPECT_FLOAT_EQ(mix(m, 10)[0], 0.25f);
    m.setVolume(v, 1.0f);
    std::vector<float> out = mix(m, kGlide * 2);
    for (int i = 1; i < kGlide * 2; ++i) ASSERT_GE(out[i], out[i - 1]) << i;
    EXPECT_LT(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
    m.stop(v);
    out = mix(m, kGlide * 2);
    EXPECT_GT(out[0], 0.45f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(m.liveVoices(), 0u);
    // Ended and unknown voices are ignored.
    m.stop(v);
    m.setVolume(4242, 1.0f);
    EXPECT_EQ(mix(m, 10)[9], 0.0f);
}

TEST(AudioVoiceMixer, BothPausesHoldEveryVoiceWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(VoiceMixer&, bool)> pause;
    };
    const Case cases[] = {{"global pause", [](VoiceMixer& m, bool on) { m.setPaused(on); }},
                          {"device pause", [](VoiceMixer& m, bool on) { m.setDevicePaused(on); }}};
    for (const Case& c : cases) {
        VoiceMixer m(kRate);
        auto ramp = rampOf(1000);
        m.start(*ramp, 1.0f, false, 0.0);
        EXPECT_FLOAT_EQ(mix(m, 100)[99], 99 / 2048.0f) << c.name;
        c.pause(m, true);
        for (float s : mix(m, 300)) ASSERT_EQ(s, 0.0f) << c.name;
        // Started while held: it waits too, then both are heard from where they were.
        m.start(*levelOf(0.25f, 1000), 1.0f, false, 0.0);
        for (float s : mix(m, 300)) ASSERT_EQ(s, 0.0f) << c.name;
        c.pause(m, false);
        std::vector<float> out = mix(m, 2);
        EXPECT_FLOAT_EQ(out[0], 100 / 2048.0f + 0.25f) << c.name;
        EXPECT_FLOAT_EQ(out[1], 101 / 2048.0f + 0.25f) << c.name;
        // A voice stopped while held is gone at once, without a fade heard after.
        c.pause(m, true);
        m.stopAll();
        mix(m, 1);
        EXPECT_EQ(m.liveVoices(), 0u) << c.name;
    }
}

TEST(AudioVoiceMixer, OtherRatesAndOffsetsLandOnTheRightSample) {
    VoiceMixer m(kRate);
    // Half the mixer's rate: each sample lasts two frames, the frame between is halfway.
    m.start(*rampOf(100, kRate / 2), 1.0f, false, 0.0);
    std::vector<float> out = mix(m, 220);
    EXPECT_FLOAT_EQ(out[40], 20 / 2048.0f);
    EXPECT_FLOAT_EQ(out[41], 20.5f / 2048.0f);
    EXPECT_NE(out[198], 0.0f);
    EXPECT_EQ(out[200], 0.0f);

    // A voice resumed 10 ms in fades in over the glide, then plays from there.
    m.start(*rampOf(1000), 1.0f, false, 0.01);
    out = mix(m, kGlide + 1);
    EXPECT_LT(out[0], 0.01f);
    EXPECT_FLOAT_EQ(out[kGlide], (80 + kGlide) / 2048.0f);
    // Past a clip's end there is nothing to hear; past a loop's end it wraps.
    m.start(*rampOf(100), 1.0f, false, 1.0);
    m.start(*rampOf(100), 1.0f, true, 0.025);
    mix(m, 1);
    EXPECT_EQ(m.liveVoices(), 2u);
}

TEST(AudioVoiceMixer, ManyVoicesAreLimitedNotClipped) {
    auto level = levelOf(0.5f, 4000);
    auto peakOf = [&](int voices) {
        VoiceMixer m(kRate);
        for (int i = 0; i < voices; ++i) m.start(*level, 1.0f, false, 0.0);
        return mix(m, 10)[5];
    };
    EXPECT_FLOAT_EQ(peakOf(1), 0.5f);
    const float two = peakOf(2), eight = peakOf(8);
    EXPECT_GT(two, 0.8f);
    EXPECT_LT(two, eight);
    EXPECT_LT(eight, 1.0f);

    // Beyond the voice limit the extra starts are dropped and their samples let go.
    VoiceMixer m(kRate);
    for (int i = 0; i < VoiceMixer::kMaxVoices + 6; ++i) m.start(*level, 0.01f, false, 0.0);
    mix(m, 10);
    EXPECT_EQ(m.liveVoices(), static_cast<std::size_t>(VoiceMixer::kMaxVoices));
    // A clip with nothing to hear starts no voice; bad volumes are silence.
    AudioClip silent;
    EXPECT_EQ(m.start(silent, 1.0f, false, 0.0), 0u);

    VoiceMixer fresh(kRate);
    fresh.start(*level, std::nanf(""), false, 0.0);
    fresh.start(*level, -3.0f, false, 0.0);
    for (float s : mix(fresh, 10)) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(fresh.liveVoices(), 2u);
}

}  // namespace
}  // namespace pr
