// Only headers are read, seeking past chunk bodies, so long music files cost nothing to load; the file is opened
// through SafeFile, so a FIFO or device in its place is refused at once.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/ThreadStarter.h"
#include "engine/audio/Synthesizer.h"
#include "engine/os/SafeFile.h"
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

// RIFF sizes are 32 bits: no WAV file is longer than this (an Ogg clip is held to the same); a 32-bit build (the web)
// cannot hold more than its address space anyway.
constexpr std::uint64_t kRiffMaxBytes = (std::uint64_t{1} << 32) + 8;
constexpr auto kMaxClipBytes =
    static_cast<std::size_t>(std::min<std::uint64_t>(kRiffMaxBytes, std::numeric_limits<std::size_t>::max()));

// The clip's file opened for reading; throws ContentError when it is missing or refused.
void openClip(const AssetSource& src, SafeFile::Opened& file) {
    std::string why;
    switch (SafeFile::open(src.file, kMaxClipBytes, SafeFile::Links::Follow, file, why)) {
        case SafeFile::Read::Done:
            return;
        case SafeFile::Read::Missing:
            refuse(src, "file not found");
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    refuse(src, "the file " + why);
}

// N bytes at AT into H; false when the file ends first.
bool readAt(const AssetSource& src, const SafeFile::Opened& file, std::uint64_t at, std::size_t n, std::string& h) {
    std::string why;
    h.clear();
    if (!file.readAt(at, n, h, why)) refuse(src, "the file " + why);
    return h.size() == n;
}

std::shared_ptr<AudioClip> readWav(const AssetSource& src) {
    SafeFile::Opened file;
    openClip(src, file);
    std::string bytes;
    const unsigned char* h = nullptr;
    auto take = [&](std::uint64_t at, std::size_t n) {
        const bool got = readAt(src, file, at, n, bytes);
        h = reinterpret_cast<const unsigned char*>(bytes.data());
        return got;
    };
    if (!take(0, 12) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
        refuse(src, "not a WAV file: expected a RIFF WAVE header");
    std::uint64_t pos = 12;
    std::uint32_t byteRate = 0;
    auto clip = std::make_shared<AudioClip>();
    // Every chunk moves the position forward by at least its 8 header bytes, so the loop ends.
    while (take(pos, 8)) {
        const std::uint32_t size = little32(h + 4);
        pos += 8;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16 || !take(pos, 16)) refuse(src, "the WAV format chunk is too short");
            clip->channels = little16(h + 2);
            clip->sampleRate = static_cast<int>(little32(h + 4) & 0x7fffffffu);
            byteRate = little32(h + 8);
            if (clip->channels == 0 || clip->sampleRate == 0 || byteRate == 0)
                refuse(src, "the WAV format chunk has no channels, sample rate or byte rate");
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (byteRate == 0) refuse(src, "the WAV data comes before its format chunk");
            // Writers that stream leave a placeholder size; the bytes present are what plays.
            const std::uint64_t present = file.size() > pos ? file.size() - pos : 0;
            const std::uint64_t bytesThere = size < present ? size : present;
            clip->length = static_cast<double>(bytesThere) / byteRate;
            clip->file = src.displayName;
            return clip;
        }
        pos += static_cast<std::uint64_t>(size) + (size & 1);
    }
    refuse(src, "the WAV file has no data chunk");
}

std::shared_ptr<AudioClip> readOgg(const AssetSource& src) {
    SafeFile::Opened file;
    openClip(src, file);
    std::string magic;
    if (!readAt(src, file, 0, 4, magic) || magic != "OggS") refuse(src, "not an Ogg file");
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
