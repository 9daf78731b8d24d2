// Tests that sources drive their voices on an attached output, so what is heard is what isPlaying() says.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/audio/VoiceMixer.h"
#include "tests/engine/EngineFixture.h"

namespace pr {
namespace {

constexpr int kRate = 8000;

// Sample I of a clip made here is LEVEL, or I / 32768 for a ramp, so the level heard tells the position.
std::shared_ptr<AudioClip> clipOf(const char* name, double seconds, float level, bool ramp = false) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = kRate;
    const int size = static_cast<int>(seconds * kRate);
    for (int i = 0; i < size; ++i) pcm->samples.push_back(PcmBuffer::fromLevel(ramp ? i / 32768.0 : level));
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = seconds;
    clip->setSamples(pcm);
    return clip;
}

class AudioOutputTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng().audio().setOutput(&mixer);
    }
    void TearDown() override {
        eng().audio().setOutput(nullptr);
        EngineFixture::TearDown();
    }
    // A fresh looping source on Stage/Speaker, playing.
    AudioSource* speaker(std::shared_ptr<AudioClip> clip) {
        stage = eng().world().createObject("Stage");
        SceneObject* obj = eng().world().createObject("Speaker", stage.get());
        auto* s = obj->addComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = true;
        s->play();
        return s;
    }
    // The level at the end of a buffer longer than the mixer's glides.
    float heard() {
        std::vector<float> out(60);
        mixer.mix(out.data(), static_cast<int>(out.size()));
        return out.back();
    }

    VoiceMixer mixer{kRate};
    Ref<SceneObject> stage;
    std::shared_ptr<AudioClip> hum = clipOf("sounds/Hum", 2.0, 0.5f);
};

TEST_F(AudioOutputTest, WhatIsHeardFollowsIsPlaying) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&, SceneObject& stage, Engine&)> act;
        bool playing;
        float level;
    };
    const Case cases[] = {
        {"nothing", [](AudioSource&, SceneObject&, Engine&) {}, true, 0.5f},
        {"stop", [](AudioSource& s, SceneObject&, Engine&) { s.stop(); }, false, 0.0f},
        {"disable", [](AudioSource& s, SceneObject&, Engine&) { s.setEnabled(false); }, false, 0.0f},
        {"deactivate", [](AudioSource& s, SceneObject&, Engine&) { s.object().setActive(false); }, false, 0.0f},
        {"deactivate parent", [](AudioSource&, SceneObject& st, Engine&) { st.setActive(false); }, false, 0.0f},
        {"destroy", [](AudioSource& s, SceneObject&, Engine& e) { e.destroy(&s.object()); }, false, 0.0f},
        {"unload", [](AudioSource&, SceneObject&, Engine& e) { e.loadScene("Beta"); }, false, 0.0f},
        {"volume", [](AudioSource& s, SceneObject&, Engine&) { s.setVolume(0.4f); }, true, 0.2f},
        {"mute", [](AudioSource& s, SceneObject&, Engine&) { s.mute = true; }, true, 0.0f},
        {"global pause", [](AudioSource&, SceneObject&, Engine& e) { e.audio().setPaused(true); }, true, 0.0f},
        {"time scale 0", [](AudioSource&, SceneObject&, Engine& e) { e.time().setTimeScale(0.0); }, true, 0.5f},
        {"restart", [](AudioSource& s, SceneObject&, Engine&) { s.play(); }, true, 0.5f},
        {"reactivate",
         [](AudioSource& s, SceneObject&, Engine&) {
             s.object().setActive(false);
             s.object().setActive(true);
         },
         true, 0.5f},
        {"loop off until the end",
         [](AudioSource& s, SceneObject&, Engine& e) {
             s.loop = false;
             for (int i = 0; i < 120; ++i) e.stepFixed();
         },
         false, 0.0f},
    };
    for (const Case& c : cases) {
        Ref<AudioSource> s = speaker(hum);
        EXPECT_FLOAT_EQ(heard(), 0.5f) << c.name;
        c.act(*s, *stage, eng());
        frames(1);
        EXPECT_EQ(s && s->isPlaying(), c.playing) << c.name;
        EXPECT_FLOAT_EQ(heard(), c.level) << c.name;
        // Only the case's own source may be heard: each case starts from silence.
        eng().audio().setPaused(false);
        eng().time().setTimeScale(1.0);
        if (stage) eng().destroy(stage.get());
        frames(1);
        heard();
        EXPECT_EQ(mixer.liveVoices(), 0u) << c.name;
    }
}

TEST_F(AudioOutputTest, ASoundStartedWhilePausedWaitsAndOneShotsPlayOn) {
    eng().audio().setPaused(true);
    AudioSource* s = speaker(hum);
    frames(1);
    EXPECT_TRUE(eng().audio().played().back().whilePaused);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(heard(), 0.0f);
    eng().audio().setPaused(false);
    EXPECT_FLOAT_EQ(heard(), 0.5f);

    // A one-shot is heard over the clip and to its own end, even once its source is gone.
    s->playOneShot(clipOf("sounds/Bell", 0.5, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(heard(), 0.5f + 0.125f);
    eng().destroy(stage.get());
    frames(1);
    EXPECT_FLOAT_EQ(heard(), 0.125f);
}

TEST_F(AudioOutputTest, ResumesWhereItWasAndJoinsALateOutput) {
    auto ramp = clipOf("sounds/Ramp", 2.0, 0.0f, true);
    AudioSource* s = speaker(ramp);
    frames(30);
    s->object().setActive(false);
    frames(30);
    s->object().setActive(true);
    // Half a second in: sample 4000, then the 60 frames just mixed.
    EXPECT_NEAR(heard(), (4000 + 59) / 32768.0f, 1e-6f);

    // Attached late, the output hears the source from where it is by then, from its next frame on.
    eng().audio().setOutput(nullptr);
    frames(29);
    VoiceMixer late(kRate);
    eng().audio().setOutput(&late);
    frames(1);
    std::vector<float> out(60);
    late.mix(out.data(), 60);
    EXPECT_NEAR(out.back(), (8000 + 59) / 32768.0f, 1e-6f);
    eng().audio().setOutput(nullptr);
}

}  // namespace
}  // namespace pr
