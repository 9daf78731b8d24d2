// Tests for audio: clip lengths from headers and recipes, what sources record, timing and the global pause.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/ContentError.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

// Writes small sound files into a temporary directory, loads them by name through a real engine,
// and checks either the clip they give or what happens when sources play it. The byte helpers
// build WAV files by hand so that their headers can be made wrong on purpose. Playback tests
// advance the engine in fixed steps of a sixtieth of a second and read isPlaying() and the
// engine's list of played sounds. Sources in one test share that engine and so that list, which
// grows in the order of the calls. A file must be written before its clip is loaded.
std::string le32(std::uint32_t v) {
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
}
std::string le16(std::uint16_t v) {
    return {char(v & 0xff), char((v >> 8) & 0xff)};
}

// A PCM WAV of DATABYTES bytes at BYTERATE, with an extra chunk first, its data size field set to DECLARED.
std::string wav(std::uint32_t byteRate, std::uint32_t dataBytes, std::uint32_t declared) {
    // Format 1 is plain PCM, here mono with 8 bits. A sample is then one byte, so the byte rate
    // can stand in for the sample rate as well: 4000 bytes at 8000 last 0.5 s.
    std::string fmt = le16(1) + le16(1) + le32(byteRate) + le32(byteRate) + le16(1) + le16(8);
    // The LIST chunk holds three bytes, and RIFF pads odd chunks to an even length without
    // counting the pad in the size. A reader that forgets the pad looks for "fmt " one byte too
    // early.
    std::string body = "WAVE" + std::string("LIST") + le32(3) + "abc" + std::string(1, '\0') + "fmt " + le32(16) + fmt +
                       "data" + le32(declared) + std::string(dataBytes, '\x80');
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Gives a test its own directory, engine and object. The two aliases below it only sort the tests
// under separate names.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() { fs::create_directories(root); }
    // Runs before the members are destroyed, so the files are gone while the engine still exists.
    ~AudioTest() override { fs::remove_all(root); }

    static EngineOptions options(const fs::path& assets) {
        EngineOptions o;
        o.assetRoot = assets;
        return o;
    }
    void write(const std::string& file, const std::string& bytes) {
        fs::create_directories((root / file).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before a load can follow.
        std::ofstream(root / file, std::ios::binary) << bytes;
    }
    // The name goes without its extension. The result is null if the asset is not an audio clip,
    // while a file that cannot be accepted throws ContentError.
    std::shared_ptr<AudioClip> clip(const std::string& name) {
        return std::dynamic_pointer_cast<AudioClip>(eng.assets().load("audio", name));
    }
    // A clip of LENGTH seconds written as .json.
    std::shared_ptr<AudioClip> clipOf(const std::string& name, double length) {
        write(name + ".json", "{\"length\": " + std::to_string(length) + "}");
        return clip(name);
    }
    // Adds a further source to the same object on every call, so a test can have several side by
    // side. The clip may be null.
    AudioSource* source(const std::shared_ptr<AudioClip>& c) {
        auto* s = obj->addComponent<AudioSource>();
        s->clip = c;
        return s;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.stepFixed();
    }
    const std::vector<PlayedSound>& played() { return eng.audio().played(); }

    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    fs::path root = fs::temp_directory_path() / ("pr-audio-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must be declared after root, since members are initialised in that order and the options
    // copy the path.
    Engine eng{options(root)};
    SceneObject* obj = eng.world().createObject("Pendulum", eng.world().createObject("Stage"));
};

using AudioClipTest = AudioTest;
using AudioSourceTest = AudioTest;

TEST_F(AudioClipTest, LengthComesFromTheWavHeader) {
    write("sounds/Hit.wav", wav(8000, 4000, 4000));
    EXPECT_DOUBLE_EQ(clip("sounds/Hit")->length, 0.5);
    EXPECT_EQ(clip("sounds/Hit")->sampleRate, 8000);
    // A streamed file's placeholder size counts only the bytes that are there.
    write("sounds/Streamed.wav", wav(8000, 2000, 0xffffffffu));
    // 2000 bytes at 8000 a second are 0.25 s; taken at its word, the declared size would give
    // about 149 hours.
    EXPECT_DOUBLE_EQ(clip("sounds/Streamed")->length, 0.25);
    // The explicit size of 6 is needed because the literal contains a zero byte, where the string
    // would otherwise end.
    write("sounds/Music.ogg", std::string("OggS\0\x02", 6) + "rest of the stream");
    EXPECT_EQ(clip("sounds/Music")->length, 0.0);
    EXPECT_DOUBLE_EQ(clipOf("sounds/Made", 1.25)->length, 1.25);
    // A recipe's length is the end of its last release; loading it renders nothing.
    write("sounds/Tone.json", R"({"synth": {"tracks": [{"release": 0.25, "notes": ["A4"]}]}})");
    // One beat lasts a second without a tempo, and the release adds 0.25 s.
    EXPECT_DOUBLE_EQ(clip("sounds/Tone")->length, 1.25);
    EXPECT_EQ(clip("sounds/Tone")->sampleRate, 44100);
    EXPECT_FALSE(clip("sounds/Tone")->rendered());
}

TEST_F(AudioClipTest, RefusesFilesThatAreNotWhatTheyClaim) {
    // The size of 12 covers "WAVE", "data" and the data size field, so the file is well formed
    // apart from the absent format chunk.
    std::string noFormat = "RIFF" + le32(12) + "WAVEdata" + le32(0);
    std::string zeroRate = wav(0, 10, 10);
    std::string noData = "RIFF" + le32(4) + "WAVE";
    const std::pair<std::string, std::string> cases[] = {
        {"a.wav", "ID3 an mp3 in disguise"},
        {"b.wav", noFormat},
        {"c.wav", zeroRate},
        {"d.wav", noData},
        {"e.ogg", "RIFF not an ogg"},
        {"f.json", R"({"length": -1})"},
        {"g.json", R"({"size": 1})"},
        {"h.json", R"({"synth": {"tracks": []}})"},
        {"i.json", R"({"length": 1, "synth": {"tracks": [{"notes": ["A4"]}]}})"},
    };
    for (const auto& [file, bytes] : cases) {
        write("bad/" + file, bytes);
        // The file's first letter is its name without the extension. Each case has its own letter,
        // so no load can find another case's file.
        EXPECT_THROW(clip("bad/" + file.substr(0, 1)), ContentError) << file;
    }
}

TEST_F(AudioSourceTest, PlayAndOneShotRecordPathClipVolumeAndTime) {
    AudioSource* s = source(clipOf("sounds/Swing", 1.0));
    s->setVolume(0.5f);
    steps(3);
    s->play();
    s->playOneShot(clipOf("sounds/Hit", 0.2), 0.5f);
    ASSERT_EQ(played().size(), 2u);
    // Refers into a growing vector, so it must not be read after the later play(), which may move
    // the elements.
    const PlayedSound& p = played()[0];
    EXPECT_EQ(p.source, "Stage/Pendulum");
    EXPECT_EQ(p.clip, "sounds/Swing");
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_FALSE(p.oneShot);
    EXPECT_NEAR(p.gameTime, 3.0 / 60.0, 1e-9);
    EXPECT_FALSE(p.whilePaused);
    EXPECT_EQ(played()[1].clip, "sounds/Hit");
    // A one-shot's own volume is multiplied by that of its source: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(played()[1].volume, 0.25f);
    EXPECT_TRUE(played()[1].oneShot);
    // A one-shot plays over the clip without touching the source's own state.
    EXPECT_TRUE(s->isPlaying());

    s->mute = true;
    s->play();
    // A muted source still records the sound, with a volume of 0.
    EXPECT_EQ(played().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, VolumeIsClampedWhereverItIsSet) {
    AudioSource* s = source(nullptr);
    // Goes through the registered field instead of setVolume(), so the clamp must also hold for
    // values set by name.
    const FieldInfo* f = ClassRegistry::global().find("AudioSource")->field("volume");
    for (auto [in, out] : {std::pair{1.5, 1.0f}, std::pair{-2.0, 0.0f}, std::pair{0.3, 0.3f}}) {
        ASSERT_TRUE(f->set(s, Value(in)));
        EXPECT_FLOAT_EQ(s->volume(), out) << in;
    }
}

TEST_F(AudioSourceTest, PlaysUntilTheClipLengthPassesOrForeverWhenLooping) {
    AudioSource* once = source(clipOf("sounds/Half", 0.5));
    AudioSource* looping = source(once->clip);
    looping->loop = true;
    once->play();
    looping->play();
    // Sounds run on real time: a time scale of 0 does not hold them.
    eng.time().setTimeScale(0.0);
    // 29 steps are about 0.483 s, just short of the clip's 0.5 s; the next step reaches it.
    steps(29);
    EXPECT_TRUE(once->isPlaying());
    steps(1);
    EXPECT_FALSE(once->isPlaying());
    // By now 130 steps have passed, more than four times the clip's length, so only looping can
    // keep the source playing.
    steps(100);
    EXPECT_TRUE(looping->isPlaying());
    looping->stop();
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsPlayingSoundsAndFlagsNewOnes) {
    AudioSource* s = source(clipOf("sounds/Half", 0.5));
    s->play();
    steps(15);
    eng.audio().setPaused(true);
    steps(120);
    EXPECT_TRUE(s->isPlaying());
    // The 15 steps before the pause make 0.25 s, and the two seconds spent paused add nothing.
    EXPECT_NEAR(s->playTime(), 0.25, 1e-9);

    AudioSource* other = source(s->clip);
    other->play();
    EXPECT_TRUE(played().back().whilePaused);
    EXPECT_TRUE(other->isPlaying());

    eng.audio().setPaused(false);
    // Together with the 15 steps before the pause this makes 29, so the one after it is the
    // thirtieth and ends the clip.
    steps(14);
    EXPECT_TRUE(s->isPlaying());
    steps(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NothingIsRecordedWithoutAClipOrWhileDisabled) {
    AudioSource* s = source(nullptr);
    const std::size_t before = Log::capturedCount();
    s->play();
    s->playOneShot(nullptr, 1.0f);
    EXPECT_FALSE(s->isPlaying());
    // Playing without a clip is an ordinary case and logs nothing, unlike playing while disabled,
    // which adds one line below.
    EXPECT_EQ(Log::capturedCount(), before);

    s->clip = clipOf("sounds/Half", 0.5);
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    // The one entry is from the play() before the source was disabled; the later call adds none.
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(Log::capturedCount(), before + 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndTheOperationsByName) {
    auto c = clipOf("sounds/Half", 0.5);
    // Built outside the world so that the clip and playOnAwake are in place before adopt() brings
    // the object in and the sound starts. Having no parent, it is recorded under its bare name.
    auto detached = eng.world().makeDetached("Bell");
    auto* bell = detached->addComponent<AudioSource>();
    bell->clip = c;
    bell->playOnAwake = true;
    eng.world().adopt(std::move(detached), nullptr);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].source, "Bell");

    const ClassInfo* info = ClassRegistry::global().find("AudioSource");
    info->op("Stop")->call(bell, 0);
    EXPECT_EQ(*info->field("isPlaying")->get(bell).as<bool>(), false);
    info->op("Play")->call(bell, 0);
    EXPECT_EQ(*info->field("isPlaying")->get(bell).as<bool>(), true);
    // Stopping leaves no entry, so the two are the start on awake and the Play called by name.
    EXPECT_EQ(played().size(), 2u);
}

}  // namespace
}  // namespace pr
