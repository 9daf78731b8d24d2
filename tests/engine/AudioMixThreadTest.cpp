// The voice mixer across threads, as the game uses it: this test's thread posts while another one mixes (TSan).
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pr {
namespace {

std::shared_ptr<AudioClip> toneOf(int size, float level) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = 8000;
    for (int i = 0; i < size; ++i) pcm->samples.push_back(PcmBuffer::fromLevel(i % 2 ? level : -level));
    auto clip = std::make_shared<AudioClip>();
    clip->setSamples(pcm);
    return clip;
}

TEST(AudioMixThread, PostingWhileMixingKeepsEverySampleSound) {
    VoiceMixer m(8000);
    std::atomic<bool> posting{true};
    std::atomic<bool> bad{false};
    std::atomic<long> buffers{0};
    std::thread audio([&] {
        std::vector<float> out(128);
        while (posting.load()) {
            m.mix(out.data(), static_cast<int>(out.size()));
            for (float s : out)
                if (!std::isfinite(s) || std::fabs(s) > 1.0f) bad = true;
            ++buffers;
        }
    });

    // Both threads are surely at work together from here on.
    while (buffers.load() == 0) std::this_thread::yield();
    // Clips come and go while voices play them: their samples must outlive every voice that reads them.
    std::vector<VoiceId> looping;
    for (int i = 0; i < 4000; ++i) {
        auto clip = toneOf(50 + i % 200, 0.9f);
        if (i % 3 == 0) looping.push_back(m.start(*clip, 0.8f, true, 0.0));
        m.start(*clip, 1.0f, false, 0.001 * (i % 5));
        if (!looping.empty() && i % 5 == 0) m.setVolume(looping[static_cast<std::size_t>(i) % looping.size()], 0.3f);
        if (looping.size() > 20) {
            m.stop(looping.front());
            looping.erase(looping.begin());
        }
        if (i % 97 == 0) m.setPaused(i % 2 == 0);
        if (i % 89 == 0) m.setDevicePaused(i % 2 == 1);
    }
    m.setPaused(false);
    m.setDevicePaused(false);
    m.stopAll();
    posting = false;
    audio.join();
    EXPECT_FALSE(bad.load());

    // Once the last buffers are mixed, every voice has ended and its samples are let go.
    std::vector<float> out(128);
    for (int i = 0; i < 100 && m.liveVoices() > 0; ++i) m.mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(m.liveVoices(), 0u);
}

}  // namespace
}  // namespace pr
