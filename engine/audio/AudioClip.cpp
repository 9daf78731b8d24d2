// Only headers are read, seeking past chunk bodies, so long music files cost nothing to load.
#include "engine/audio/AudioClip.h"

#include <chrono>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/ThreadStarter.h"
#include "engine/audio/Synthesizer.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/shared/AssetJson.h"

namespace pr {

namespace {
// Assembled byte by byte, so host byte order and alignment do not matter; each byte is widened
// first, so the top one is not shifted into an int's sign bit. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t little32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t little16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Marked noreturn because readWav ends in a call to it with no return after.
[[noreturn]] void refuse(const AssetSource& src, const std::string& msg) {
    throw ContentError(src.displayName, "", "", msg);
}

// Walks the chunks until the data chunk and divides its byte count by the format chunk's byte
// rate: 352800 bytes at 176400 per second last 2 s. The samples themselves are not read.
std::shared_ptr<AudioClip> readWav(const AssetSource& src) {
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(src.file, ec);
    std::ifstream in(src.file, std::ios::binary);
    unsigned char h[16];
    if (ec || !in.read(reinterpret_cast<char*>(h), 12) || std::memcmp(h, "RIFF", 4) != 0 ||
        std::memcmp(h + 8, "WAVE", 4) != 0)
        refuse(src, "not a WAV file: expected a RIFF WAVE header");
    std::uint64_t pos = 12;
    std::uint32_t byteRate = 0;
    auto clip = std::make_shared<AudioClip>();
    // Every chunk moves the position forward by at least its 8 header bytes, so the loop ends.
    while (in.read(reinterpret_cast<char*>(h), 8)) {
        std::uint32_t size = little32(h + 4);
        pos += 8;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16 || !in.read(reinterpret_cast<char*>(h), 16)) refuse(src, "the WAV format chunk is too short");
            clip->channels = little16(h + 2);
            // The mask clears the top bit, so the rate cannot turn negative as an int.
            clip->sampleRate = static_cast<int>(little32(h + 4) & 0x7fffffffu);
            byteRate = little32(h + 8);
            if (clip->channels == 0 || clip->sampleRate == 0 || byteRate == 0)
                refuse(src, "the WAV format chunk has no channels, sample rate or byte rate");
            // 16 bytes of the chunk are already read, and an odd-sized chunk is followed by a pad
            // byte: size 18 skips 2 more, size 17 skips 1 plus the pad.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (byteRate == 0) refuse(src, "the WAV data comes before its format chunk");
            // Writers that stream leave a placeholder size; the bytes present are what plays.
            std::uint64_t present = fileSize > pos ? fileSize - pos : 0;
            // With 1000 bytes left in the file and a stated size of 0xFFFFFFFF, the length comes
            // from 1000.
            std::uint64_t bytes = size < present ? size : present;
            clip->length = static_cast<double>(bytes) / byteRate;
            clip->file = src.displayName;
            return clip;
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
        // Must move by as much as the reads and seeks above did, since the bytes present are
        // worked out from pos; 64 bits keep a size near 4 GiB from wrapping.
        pos += static_cast<std::uint64_t>(size) + (size & 1);
    }
    refuse(src, "the WAV file has no data chunk");
}

// Only the signature is checked. Length, channels and sample rate stay 0, meaning unknown, so a
// source playing this clip unlooped ends it at its first advance.
std::shared_ptr<AudioClip> readOgg(const AssetSource& src) {
    std::ifstream in(src.file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4) || std::memcmp(magic, "OggS", 4) != 0) refuse(src, "not an Ogg file");
    auto clip = std::make_shared<AudioClip>();
    clip->file = src.displayName;
    return clip;
}
}  // namespace

// Parsed JSON is handled before the extension is looked at. A plain {"length"} clip has a duration
// but no samples, so it times playback without being heard.
std::shared_ptr<AudioClip> AudioClip::load(const AssetSource& src) {
    if (src.json) {
        AssetJson in(src);
        in.allowOnly({"length", "synth"});
        auto clip = std::make_shared<AudioClip>();
        if (const nlohmann::json* recipe = in.find("synth")) {
            // Giving both is refused rather than letting one silently win.
            if (in.find("length")) in.fail("length", "a synth clip's length comes from its recipe");
            clip->synth = std::make_shared<const SynthRecipe>(SynthRecipe::parse(*recipe, in.file()));
            clip->length = clip->synth->length;
            clip->channels = 1;
            clip->sampleRate = clip->synth->sampleRate;
            return clip;
        }
        clip->length = in.number(in.require("length"), "length");
        if (clip->length < 0.0) in.fail("length", "a length cannot be negative");
        return clip;
    }
    if (src.file.extension() == ".ogg") return readOgg(src);
    return readWav(src);
}

// A render already under way is waited for, not repeated, so this can block; an exception thrown
// by that render comes out of get() here. Samples given through setSamples win over both the
// pending render and the recipe.
std::shared_ptr<const PcmBuffer> AudioClip::samples() const {
    if (!pcm_ && pending_.valid()) pcm_ = pending_.get();
    if (!pcm_ && synth) pcm_ = std::make_shared<const PcmBuffer>(Synthesizer::render(*synth));
    return pcm_;
}

// pcm_ and pending_ change without a lock, even in const methods, which is why callers stay on the
// main thread. The worker only fills the future; samples() or samplesIfReady() moves its result
// into pcm_.
std::shared_future<std::shared_ptr<const PcmBuffer>> AudioClip::renderAsync() const {
    if (!pcm_ && synth && !pending_.valid()) {
        // The worker holds the recipe, not the clip: a clip unloaded meanwhile leaves it nothing to touch.
        try {
            pending_ = ThreadStarter::async([recipe = synth] {
                           return std::make_shared<const PcmBuffer>(Synthesizer::render(*recipe));
                       }).share();
        } catch (const std::system_error& e) {
            ThreadStarter::fellBack("sounds are made on the main thread", e);
            // No worker could be started, so the render happens here and the caller waits for it.
            pcm_ = std::make_shared<const PcmBuffer>(Synthesizer::render(*synth));
        }
    }
    // Past this point nothing is being rendered: the returned future is ready at once, and holds
    // null for a clip with neither samples nor recipe.
    if (!pcm_ && pending_.valid()) return pending_;
    std::promise<std::shared_ptr<const PcmBuffer>> done;
    done.set_value(pcm_);
    return done.get_future().share();
}

std::shared_ptr<const PcmBuffer> AudioClip::samplesIfReady() const {
    // A zero wait only polls, so get() is reached when it can no longer block.
    if (!pcm_ && pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        pcm_ = pending_.get();
    return pcm_;
}

}  // namespace pr
