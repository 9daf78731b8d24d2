// Tests for synthesised clips: recipes read and refused, and the samples they render, the game's own included.
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineClasses.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"

namespace pr {
namespace {

// Turns short JSON texts into recipes and, for the later tests, into samples, then checks them by
// measurement rather than against stored sound. The recipe tests stop after parsing and look at
// lengths, notes and error texts. The render tests go on through the synthesizer and judge the
// buffer by its sign changes, its largest step and its peak. The last test takes the same checks
// to the game's own clips, loaded through an asset store, where rendering waits until the samples
// are asked for. The tests share no state, so they can run in any order.
SynthRecipe recipe(const std::string& text) {
    return SynthRecipe::parse(nlohmann::json::parse(text), "audio/test.json");
}

PcmBuffer render(const std::string& text) {
    return Synthesizer::render(recipe(text));
}

// Sign changes between samples FROM and TO seconds in: twice the frequency of a plain tone.
int crossings(const PcmBuffer& p, double from, double to) {
    int n = 0;
    const auto a = static_cast<std::size_t>(from * p.sampleRate), b = static_cast<std::size_t>(to * p.sampleRate);
    for (std::size_t i = a + 1; i < b; ++i) n += (p.level(i - 1) < 0.0f) != (p.level(i) < 0.0f);
    return n;
}

float largestStep(const PcmBuffer& p) {
    float m = 0.0f;
    for (std::size_t i = 1; i < p.samples.size(); ++i) m = std::max(m, std::fabs(p.level(i) - p.level(i - 1)));
    return m;
}

// The faults a listener hears first: wrong length, silence, NaN, clipping, clicks at the ends or the loop seam.
void expectClean(const PcmBuffer& p, double length, bool loop, const std::string& what) {
    ASSERT_EQ(p.samples.size(), static_cast<std::size_t>(std::llround(length * p.sampleRate))) << what;
    float peak = 0.0f;
    for (std::size_t i = 0; i < p.samples.size(); ++i) peak = std::max(peak, std::fabs(p.level(i)));
    EXPECT_LE(peak, 1.0f) << what;
    EXPECT_GT(peak, 0.1f) << what;
    if (loop) {
        EXPECT_LE(std::fabs(p.level(p.samples.size() - 1) - p.level(0)), largestStep(p)) << what;
    } else {
        EXPECT_LT(std::fabs(p.level(0)), 0.05f) << what;
        EXPECT_LT(std::fabs(p.level(p.samples.size() - 1)), 1e-3f) << what;
    }
}

TEST(AudioSynthRecipe, TimesNotesRestsHoldsChordsAndLoops) {
    struct Case {
        const char* recipe;
        double length;
        // Counted over all tracks after parsing: a chord adds one for each of its pitches, and a
        // track repeated to fill a loop adds its notes again.
        std::size_t notes;
        double firstFrequency;
        // Seconds from the note's start to its release, with any "~" entries that prolong it
        // included.
        double firstHold;
    };
    // In the second row a tempo of 120 makes a beat 0.5 s, so entries of half a beat take 0.25 s.
    // C4 and its "~" hold for 0.5 s, and the four entries plus the 0.1 s release give 1.1 s. In
    // the loop row the two-second track is played twice within four seconds, which gives 4 + 2 = 6
    // notes.
    const Case cases[] = {
        // A beat is a second without a tempo; the default release follows the last note.
        {R"({"tracks": [{"notes": ["A4"]}]})", 1.05, 1, 440.0, 1.0},
        {R"({"tempo": 120, "tracks": [{"beat": 0.5, "release": 0.1, "notes": ["C4", "~", "-", "E4"]}]})", 1.1, 2,
         261.6256, 0.5},
        // A trailing rest lasts beyond the last release.
        {R"({"tracks": [{"beat": 0.5, "notes": ["Bb3", "-", "-"]}]})", 1.5, 1, 233.0819, 0.5},
        {R"({"tracks": [{"notes": [["F#5", "A5"], "~"]}, {"root": "A3", "notes": [12]}]})", 2.05, 3, 739.9888, 2.0},
        {R"({"tracks": [{"notes": [-12]}]})", 1.05, 1, 220.0, 1.0},
        // A loop lasts its longest track; the shorter one repeats to fill it, releases do not lengthen it.
        {R"({"loop": true, "tracks": [{"notes": ["C4", "D4", "E4", "F4"]}, {"release": 2, "notes": ["A2", "-"]}]})",
         4.0, 6, 261.6256, 1.0},
    };
    for (const Case& c : cases) {
        SynthRecipe r = recipe(c.recipe);
        std::size_t notes = 0;
        for (const auto& t : r.tracks) notes += t.notes.size();
        EXPECT_NEAR(r.length, c.length, 1e-9) << c.recipe;
        EXPECT_EQ(notes, c.notes) << c.recipe;
        EXPECT_NEAR(r.tracks[0].notes[0].frequency, c.firstFrequency, 1e-3) << c.recipe;
        EXPECT_NEAR(r.tracks[0].notes[0].hold, c.firstHold, 1e-9) << c.recipe;
    }
}

TEST(AudioSynthRecipe, BadRecipesNameTheMemberOnOneLine) {
    // The second value is the path of the member to blame, with indexes counted from zero down to
    // a pitch inside a chord. A "~" is refused when no note comes directly before it to be held,
    // as at the start or after a rest.
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "synth"},
        {"{}", "synth.tracks"},
        {R"({"tracks": []})", "synth.tracks"},
        {R"({"tracks": [{"notes": ["A4"]}], "length": 2})", "synth.length"},
        {R"({"tempo": 0, "tracks": [{"notes": ["A4"]}]})", "synth.tempo"},
        {R"({"rate": 22050, "tracks": [{"notes": ["A4"]}]})", "synth.rate"},
        {R"({"loop": "yes", "tracks": [{"notes": ["A4"]}]})", "synth.loop"},
        {R"({"tracks": [{}]})", "synth.tracks[0].notes"},
        {R"({"tracks": [{"notes": []}]})", "synth.tracks[0].notes"},
        {R"({"tracks": [{"notes": ["A4"], "volume": 1}]})", "synth.tracks[0].volume"},
        {R"({"tracks": [{"notes": ["A4"]}, {"wave": "piano", "notes": ["A4"]}]})", "synth.tracks[1].wave"},
        {R"({"tracks": [{"gain": 2, "notes": ["A4"]}]})", "synth.tracks[0].gain"},
        {R"({"tracks": [{"sustain": -0.1, "notes": ["A4"]}]})", "synth.tracks[0].sustain"},
        {R"({"tracks": [{"lowpass": 5, "notes": ["A4"]}]})", "synth.tracks[0].lowpass"},
        {R"({"tracks": [{"root": 3, "notes": ["A4"]}]})", "synth.tracks[0].root"},
        {R"({"tracks": [{"notes": ["H4"]}]})", "synth.tracks[0].notes[0]"},
        {R"({"tracks": [{"notes": ["A4", "C#"]}]})", "synth.tracks[0].notes[1]"},
        {R"({"tracks": [{"notes": ["~"]}]})", "synth.tracks[0].notes[0]"},
        {R"({"tracks": [{"notes": ["A4", "-", "~"]}]})", "synth.tracks[0].notes[2]"},
        {R"({"tracks": [{"notes": [[]]}]})", "synth.tracks[0].notes[0]"},
        {R"({"tracks": [{"notes": [["A4", ["B4"]]]}]})", "synth.tracks[0].notes[0][1]"},
        // Beyond half the sample rate, and below hearing.
        {R"({"tracks": [{"notes": [200]}]})", "synth.tracks[0].notes[0]"},
        {R"({"tracks": [{"notes": ["C-1"]}]})", "synth.tracks[0].notes[0]"},
        {R"({"tracks": [{"beat": 64, "notes": ["A4"]}]})", "synth"},
    };
    for (const auto& [text, member] : cases) {
        try {
            recipe(text);
            // Reached only when the recipe parsed without complaint. An exception of a type other
            // than ContentError is not caught here, so it fails the test and skips the remaining
            // rows.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.member(), member) << text;
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << text;
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message opens with the file name given to parse().
            EXPECT_EQ(std::string(e.what()).rfind("audio/test.json: ", 0), 0u) << e.what();
        }
    }
}

TEST(AudioSynthRender, EveryWaveIsCleanAndTheRightLength) {
    for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
        const std::string text = std::string(R"({"rate": 48000, "tracks": [{"wave": ")") + wave +
                                 R"(", "beat": 0.25, "release": 0.1, "notes": ["C4", "G4"]}]})";
        // Two notes of 0.25 s and the last release of 0.1 s make the 0.6 s expected below, which
        // is 28800 samples at this rate.
        const PcmBuffer p = render(text);
        EXPECT_EQ(p.sampleRate, 48000);
        expectClean(p, 0.6, false, wave);
        // The same recipe always sounds the same, noise included.
        EXPECT_EQ(render(text).samples, p.samples) << wave;
    }
}

TEST(AudioSynthRender, NotesSoundAtTheirPitchAndSweepsGlide) {
    const PcmBuffer a4 = render(R"({"tracks": [{"notes": ["A4"]}]})");
    // A plain tone changes sign twice a cycle, so 440 Hz over 0.8 s gives 704. The window stays
    // clear of the note's start and of its release after one second.
    EXPECT_NEAR(crossings(a4, 0.1, 0.9), 2 * 440 * 0.8, 4);
    const PcmBuffer a5 = render(R"({"tracks": [{"root": "A4", "notes": [12]}]})");
    EXPECT_NEAR(crossings(a5, 0.1, 0.9), 2 * 880 * 0.8, 4);
    // An octave up over the held second: about 455 Hz in its first tenth, about 850 Hz in its last.
    const PcmBuffer sweep = render(R"({"tracks": [{"sweep": 12, "notes": ["A4"]}]})");
    // 455 Hz for a tenth of a second is 45.5 cycles, hence 91 sign changes.
    EXPECT_NEAR(crossings(sweep, 0.0, 0.1), 91, 4);
    // A steady 440 Hz would give 88 here, so this is the window that tells a glide from a held
    // pitch.
    EXPECT_NEAR(crossings(sweep, 0.9, 1.0), 170, 4);
}

TEST(AudioSynthRender, TheLowPassSoftensASquare) {
    const PcmBuffer sharp = render(R"({"tracks": [{"wave": "square", "notes": ["A3"]}]})");
    const PcmBuffer soft = render(R"({"tracks": [{"wave": "square", "lowpass": 300, "notes": ["A3"]}]})");
    EXPECT_GT(largestStep(sharp), 0.5f);
    EXPECT_LT(largestStep(soft), 0.06f);
    EXPECT_GT(*std::max_element(soft.samples.begin(), soft.samples.end()), PcmBuffer::fromLevel(0.1));
}

TEST(AudioSynthRender, LoudTracksAreScaledIntoRangeAndLoopTailsMeetTheStart) {
    std::string loud = R"({"tracks": [)";
    for (int i = 0; i < 16; ++i)
        loud += std::string(i ? "," : "") + R"({"wave": "square", "gain": 1, "notes": ["A4"]})";
    const PcmBuffer p = render(loud + "]}");
    float peak = 0.0f;
    for (std::size_t i = 0; i < p.samples.size(); ++i) peak = std::max(peak, std::fabs(p.level(i)));
    EXPECT_NEAR(peak, 0.95f, 1e-3f);

    // 233 Hz does not fit a whole number of cycles in the second: a cut tail would jump at the seam.
    const PcmBuffer loop =
        render(R"({"loop": true, "tracks": [{"gain": 0.8, "release": 0.5, "root": "A3", "notes": [1]}]})");
    expectClean(loop, 1.0, true, "loop");
}

TEST(AudioSynthGameClips, LoadCheaplyAndRenderClean) {
    struct Case {
        const char* name;
        double minLength, maxLength;
        bool loop;
    };
    const Case cases[] = {
        {"audio/btn_click", 0.1, 0.2, false},  {"audio/crash", 0.6, 1.0, false}, {"audio/menu_jingle", 1.2, 1.8, false},
        {"audio/menu_music", 8.0, 16.0, true}, {"audio/coin", 0.2, 0.6, false},  {"audio/shield", 0.4, 1.2, false},
        {"audio/fail", 1.0, 3.0, false},
    };
    // The audio kinds must be registered before the first load, because the store is asked for
    // clips by the kind name "audio".
    AssetStore store(PR_ASSET_DIR);
    registerAudioAssetKinds(store);
    for (const Case& c : cases) {
        auto clip = std::dynamic_pointer_cast<AudioClip>(store.load("audio", c.name));
        // Requires both that the asset is an audio clip and that it was built from a recipe; the
        // lines below dereference both pointers.
        ASSERT_TRUE(clip && clip->synth) << c.name;
        EXPECT_GE(clip->length, c.minLength) << c.name;
        EXPECT_LE(clip->length, c.maxLength) << c.name;
        EXPECT_EQ(clip->synth->loop, c.loop) << c.name;
        // Headless runs load every scene: loading must not render.
        EXPECT_FALSE(clip->rendered()) << c.name;
        // Asking for the samples is what renders them, so this must stay after the rendered()
        // check.
        expectClean(*clip->samples(), clip->length, c.loop, c.name);
        // Compares the handles, not the sound: equal handles mean that both calls gave the same
        // buffer.
        EXPECT_EQ(clip->samples(), clip->samples()) << "rendered once: " << c.name;
    }
}

// Every game clip as it sounded when samples were floats, each sample kept as the nearest 16-bit step, one in
// every few: made in 16 bits, each is still within a step of it.
TEST(AudioSynthGameClips, SoundWithinOneStepOfHowTheySoundedAsFloats) {
    std::ifstream in(PR_TEST_DATA "/engine/data/audio/game-clips-heard.json");
    ASSERT_TRUE(in) << "the clips as heard are missing";
    const nlohmann::json heard = nlohmann::json::parse(in);
    ASSERT_EQ(heard.size(), 11u);
    AssetStore store(PR_ASSET_DIR);
    registerAudioAssetKinds(store);
    for (const auto& [name, was] : heard.items()) {
        auto clip = std::dynamic_pointer_cast<AudioClip>(store.load("audio", "audio/" + name));
        ASSERT_TRUE(clip && clip->synth) << name;
        const PcmBuffer& p = *clip->samples();
        ASSERT_EQ(p.samples.size(), was["size"].get<std::size_t>()) << name;
        const auto every = was["every"].get<std::size_t>();
        const auto& samples = was["samples"];
        ASSERT_EQ(samples.size(), (p.samples.size() + every - 1) / every) << name;
        for (std::size_t k = 0; k < samples.size(); ++k)
            ASSERT_NEAR(p.samples[k * every], samples[k].get<int>(), 1) << name << " at " << k * every;
    }
}

}  // namespace
}  // namespace pr
