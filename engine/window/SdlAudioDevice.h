// The sound card, through SDL: its audio thread asks the voice mixer for each buffer it plays.
#pragma once

#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace pr {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override { close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts playing MIXER, at the rate the device grants (the mixer is told it first). Without a device, one
    // line is logged and false returned: the game then goes on silently, with no output attached.
    bool open(VoiceMixer& mixer) override;
    bool isOpen() const override { return device_ != 0; }
    // Every sound holds and resumes where it stopped.
    void setPaused(bool paused) override;
    // Waits for the audio thread to leave the mixer; the mixer may be destroyed afterwards.
    void close() override;

private:
    static void fill(void* mixer, std::uint8_t* stream, int bytes);

    VoiceMixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace pr
