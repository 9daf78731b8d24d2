// The audio module's component class and asset kind, by the names scene files and scripts use.
#include <memory>

#include "engine/ClassRegistry.h"
#include "engine/EngineClasses.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/AssetStore.h"

namespace pr {

// Volume is bound through setVolume, so a value set by name is clamped and reaches the voice at
// once; clip, loop and mute are written straight into the source. isPlaying and time pass no
// setter.
void registerAudioClasses(ClassRegistry& r) {
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .property<bool>("isPlaying", &AudioSource::isPlaying, nullptr)
        .property<double>("time", &AudioSource::playTime, nullptr)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

// The list has to match what AudioClip::load tells apart: a file that is neither parsed JSON nor
// .ogg goes to the WAV reader.
void registerAudioAssetKinds(AssetStore& a) {
    a.registerKind(AudioClip::kKind, {".wav", ".ogg", ".json"},
                   [](const AssetSource& s) -> std::shared_ptr<Asset> { return AudioClip::load(s); });
}

}  // namespace pr
