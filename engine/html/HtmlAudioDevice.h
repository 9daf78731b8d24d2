// The browser's Web Audio as the sound device. There is no sound thread: once a frame pump() mixes the next few
// chunks and schedules them back to back, a little ahead of what the browser is playing.
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace pr {

class HtmlAudioDevice : public AudioDevice {
public:
    HtmlAudioDevice() = default;
    ~HtmlAudioDevice() override { close(); }
    HtmlAudioDevice(const HtmlAudioDevice&) = delete;
    HtmlAudioDevice& operator=(const HtmlAudioDevice&) = delete;

    // Makes the page's audio context, held until the player's first tap or key (browsers allow sound only then),
    // and gives MIXER its rate. Without Web Audio, one line and false.
    bool open(VoiceMixer& mixer) override;
    bool isOpen() const override { return mixer_ != nullptr; }
    void setPaused(bool paused) override;
    void close() override;
    void pump() override;

private:
    VoiceMixer* mixer_ = nullptr;
    std::vector<float> chunk_;
    bool paused_ = false;
};

}  // namespace pr
