// The one test that opens SDL's audio: it must pass on machines with no sound card, saying so in one line.
#include "engine/window/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/audio/VoiceMixer.h"

namespace pr {
namespace {

TEST(AudioDevice, OpensOrSaysThereIsNoDeviceAndClosesCleanly) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    Log::setEchoStderr(false);
    // SDL's silent driver may open anywhere; a driver that does not exist never does.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        VoiceMixer mixer;
        const std::size_t mark = Log::capturedCount();
        // Through the interface WindowRun plays on.
        SdlAudioDevice sdl;
        AudioDevice& device = sdl;
        const bool opened = device.open(mixer);
        EXPECT_EQ(device.isOpen(), opened) << driver;
        if (std::string(driver) == "no-such-driver") {
            EXPECT_FALSE(opened);
        }
        const auto lines = Log::capturedSince(mark);
        if (opened) {
            EXPECT_TRUE(lines.empty()) << driver;
            EXPECT_GT(mixer.sampleRate(), 0) << driver;
        } else {
            ASSERT_EQ(lines.size(), 1u) << driver;
            EXPECT_EQ(lines[0].rfind("No audio device: playing silently", 0), 0u) << lines[0];
        }
        device.setPaused(true);
        EXPECT_EQ(mixer.devicePaused(), opened) << driver;
        device.setPaused(false);
        device.pump();
        device.close();
        device.close();
        EXPECT_FALSE(device.isOpen()) << driver;
    }
    if (saved)
        ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    Log::setEchoStderr(true);
}

}  // namespace
}  // namespace pr
