// Mono float samples are asked for; SDL converts them to whatever the device plays.
#include "engine/window/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "engine/audio/VoiceMixer.h"

namespace pr {

namespace {
// About 10 ms at 48 kHz: short enough for a click to follow the press, long enough not to starve.
constexpr Uint16 kBufferFrames = 512;

void noDevice(const char* what) {
    Log::line(std::string("No audio device: playing silently (") + what + ": " + SDL_GetError() + ")");
}
}  // namespace

bool SdlAudioDevice::open(VoiceMixer& mixer) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noDevice("no audio driver");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        noDevice("the device did not open");
        close();
        return false;
    }
    device_ = id;
    mixer_ = &mixer;
    // The callback has not run yet: the device starts paused.
    mixer.setSampleRate(have.freq);
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SdlAudioDevice::setPaused(bool paused) {
    // The device keeps asking for buffers, so commands posted meanwhile still reach the mixer.
    if (mixer_) mixer_->setDevicePaused(paused);
}

void SdlAudioDevice::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioDevice::fill(void* mixer, std::uint8_t* stream, int bytes) {
    static_cast<VoiceMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace pr
