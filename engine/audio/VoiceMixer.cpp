// Commands reach the audio thread on a lock-free ring; samples are let go only once it reports a voice ended.
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace pr {

namespace {

// Stops and volume changes glide over this long, so they do not click.
constexpr double kRampSeconds = 0.005;
// Below the knee samples pass unchanged; above it they bend smoothly towards the ceiling, never past it.
constexpr float kKnee = 0.8f;
constexpr float kCeiling = 0.98f;

// The curve meets the straight part at the knee with the same slope, so there is no audible
// corner. A level of 1.0 comes out near 0.945, and -1.0 near -0.945.
float softLimit(float x) {
    const float a = std::fabs(x);
    // The negated test also catches a value that is not a number, which becomes silence. Infinity
    // goes on to the curve and lands on the ceiling.
    if (!(a > kKnee)) return std::isfinite(x) ? x : 0.0f;
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return x < 0.0f ? -bent : bent;
}

// Negative, infinite and not-a-number volumes become 0; there is no upper bound, so values above 1
// pass.
float cleanVolume(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

VoiceMixer::VoiceMixer(int sampleRate) : rate_(sampleRate) {
    assert(sampleRate > 0 && "a mixer needs a positive sample rate");
}

void VoiceMixer::setSampleRate(int rate) {
    assert(rate > 0 && "a mixer needs a positive sample rate");
    rate_.store(rate, std::memory_order_relaxed);
}

// Samples already made are posted at once. A synth clip not yet rendered gets its id now and waits
// in pending_, so the main thread does not stall; other clips are asked for their samples
// directly.
VoiceId VoiceMixer::start(const AudioClip& clip, float volume, bool loop, double offset) {
    collect();
    std::shared_ptr<const PcmBuffer> pcm = clip.samplesIfReady();
    const bool later = !pcm && clip.synth;
    if (!later && !pcm) pcm = clip.samples();
    if (!later && (!pcm || pcm->samples.empty() || pcm->sampleRate <= 0)) return 0;
    const VoiceId id = nextId_++;
    // Skips 0 when the counter wraps, as 0 names no voice.
    if (nextId_ == 0) nextId_ = 1;
    Command c;
    c.kind = Command::Kind::Start;
    c.id = id;
    c.volume = cleanVolume(volume);
    c.flag = loop;
    c.offset = std::isfinite(offset) && offset > 0.0 ? offset : 0.0;
    if (later) {
        pending_.push_back({c, clip.renderAsync()});
        return id;
    }
    // The command carries a bare pointer, so this entry keeps the samples alive until the audio
    // thread reports the voice ended.
    held_[id] = pcm;
    c.pcm = pcm.get();
    post(c);
    return id;
}

VoiceMixer::Pending* VoiceMixer::findPending(VoiceId id) {
    for (Pending& p : pending_)
        if (p.start.id == id) return &p;
    return nullptr;
}

void VoiceMixer::startReady() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A zero wait only polls, so an unfinished render does not block the caller.
        if (it->pcm.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        std::shared_ptr<const PcmBuffer> pcm = it->pcm.get();
        Command c = it->start;
        it = pending_.erase(it);
        // The id was already handed out; later commands for it find no voice on the audio thread
        // and do nothing.
        if (!pcm || pcm->samples.empty() || pcm->sampleRate <= 0) continue;
        held_[c.id] = pcm;
        c.pcm = pcm.get();
        post(c);
    }
}

void VoiceMixer::stop(VoiceId voice) {
    if (voice == 0) return;
    if (Pending* p = findPending(voice)) {
        // The audio thread has not heard of this voice, so removing the entry is enough: no
        // samples are held and no end will be reported.
        pending_.erase(pending_.begin() + (p - pending_.data()));
        return;
    }
    Command c;
    c.kind = Command::Kind::Stop;
    c.id = voice;
    post(c);
}

void VoiceMixer::setVolume(VoiceId voice, float volume) {
    if (voice == 0) return;
    if (Pending* p = findPending(voice)) {
        // Edits the waiting start command, so the voice begins with the latest volume.
        p->start.volume = cleanVolume(volume);
        return;
    }
    Command c;
    c.kind = Command::Kind::Volume;
    c.id = voice;
    c.volume = cleanVolume(volume);
    post(c);
}

void VoiceMixer::setLoop(VoiceId voice, bool loop) {
    if (voice == 0) return;
    if (Pending* p = findPending(voice)) {
        p->start.flag = loop;
        return;
    }
    Command c;
    c.kind = Command::Kind::Loop;
    c.id = voice;
    c.flag = loop;
    post(c);
}

void VoiceMixer::setPaused(bool paused) {
    Command c;
    c.kind = Command::Kind::Pause;
    c.flag = paused;
    post(c);
}

void VoiceMixer::stopAll() {
    // Waiting voices are unknown to the audio thread and StopAll would miss them; left here, they
    // would start afterwards.
    pending_.clear();
    Command c;
    c.kind = Command::Kind::StopAll;
    post(c);
}

// A stopped voice still counts while it fades, until its end has been reported and collected.
std::size_t VoiceMixer::liveVoices() {
    collect();
    return held_.size() + pending_.size();
}

void VoiceMixer::post(const Command& c) {
    collect();
    // Once anything waits in the overflow, new commands must queue behind it. Otherwise a Stop
    // could overtake its Start, find no voice, and leave the sound playing.
    if (overflow_.empty() && commands_.push(c)) return;
    overflow_.push_back(c);
}

// Samples are released here, on the side that posts commands, so the audio thread does not free
// their memory.
void VoiceMixer::collect() {
    VoiceId id = 0;
    while (ended_.pop(id)) held_.erase(id);
    startReady();
    // Commands that did not fit wait here, in order, until the audio thread has made room.
    while (!overflow_.empty() && commands_.push(overflow_.front())) overflow_.pop_front();
}

// All waiting commands are applied first, so they take effect at the start of a buffer. During a
// pause positions hold and the output is silent, but commands and end reports still flow.
void VoiceMixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    Command c;
    while (commands_.pop(c)) apply(c);
    std::fill(out, out + frames, 0.0f);
    if (!paused_ && !devicePaused()) {
        const int rate = sampleRate();
        bool mixed = false;
        for (Voice& v : voices_)
            if (v.state == Voice::State::Playing) {
                mixVoice(v, out, frames, rate);
                mixed = true;
            }
        // Silence, the usual buffer of a still menu, needs no limiting.
        if (mixed)
            for (int i = 0; i < frames; ++i) out[i] = softLimit(out[i]);
    }
    reportEnded();
}

void VoiceMixer::apply(const Command& c) {
    const bool silent = paused_ || devicePaused();
    switch (c.kind) {
        case Command::Kind::Start: {
            auto slot = std::find_if(voices_.begin(), voices_.end(),
                                     [](const Voice& v) { return v.state == Voice::State::Free; });
            if (slot == voices_.end()) {
                // Too many voices: this one is never heard. Were the ring full, its samples would only be kept.
                ended_.push(c.id);
                return;
            }
            Voice& v = *slot;
            const double size = static_cast<double>(c.pcm->samples.size());
            // The position counts source samples: an offset of 0.5 s at 44100 Hz is 22050. Gain
            // starts equal to its target, so a sound played from its beginning keeps its attack.
            v = Voice{
                Voice::State::Playing, c.id, c.pcm, c.offset * c.pcm->sampleRate, c.volume, c.volume, c.flag, false};
            // A voice resumed part-way fades in, as it would otherwise start on a jump.
            if (c.offset > 0.0) v.gain = 0.0f;
            // An offset past the end wraps in a loop, so 2.5 s into a 1 s clip starts at 0.5 s;
            // without a loop the voice ends unheard.
            if (v.position >= size) {
                if (v.loop)
                    v.position = std::fmod(v.position, size);
                else
                    end(v);
            }
            return;
        }
        case Command::Kind::Stop:
            if (Voice* v = find(c.id)) {
                // The voice stays Playing so that mixVoice() can fade it out and then end it.
                v->stopping = true;
                v->target = 0.0f;
                // Nothing is heard while held, so there is nothing to fade.
                if (silent) end(*v);
            }
            return;
        case Command::Kind::Volume:
            // A stopping voice ignores volume changes, as a new target above 0 would keep its fade
            // from finishing.
            if (Voice* v = find(c.id); v && !v->stopping) v->target = c.volume;
            return;
        case Command::Kind::Loop:
            if (Voice* v = find(c.id)) v->loop = c.flag;
            return;
        case Command::Kind::Pause:
            paused_ = c.flag;
            return;
        case Command::Kind::StopAll:
            for (Voice& v : voices_)
                if (v.state == Voice::State::Playing) {
                    v.stopping = true;
                    v.target = 0.0f;
                    if (silent) end(v);
                }
            return;
    }
}

// Ended and free slots do not match, so a command that arrives after its voice is over has no
// effect.
VoiceMixer::Voice* VoiceMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.state == Voice::State::Playing && v.id == id) return &v;
    return nullptr;
}

// The pointer is dropped before reportEnded() sends the id, since the samples may be freed as soon
// as that report is read.
void VoiceMixer::end(Voice& v) {
    v.state = Voice::State::Ended;
    v.pcm = nullptr;
}

void VoiceMixer::mixVoice(Voice& v, float* out, int frames, int rate) {
    const std::vector<std::int16_t>& s = v.pcm->samples;
    const std::size_t size = s.size();
    constexpr float kLevel = 1.0f / PcmBuffer::kFullScale;
    // Source samples per output frame: a 44100 Hz clip on a 48000 Hz device moves 0.91875 each
    // frame, and the fraction blends two neighbours.
    const double step = static_cast<double>(v.pcm->sampleRate) / rate;
    // Gain change per frame: at 48000 Hz it is 1/240, so a fade from 1 to 0 takes 240 frames and
    // one from 0.5 takes 120.
    const auto ramp = static_cast<float>(1.0 / (kRampSeconds * rate));
    for (int i = 0; i < frames; ++i) {
        if (v.gain < v.target)
            v.gain = std::min(v.target, v.gain + ramp);
        else if (v.gain > v.target)
            v.gain = std::max(v.target, v.gain - ramp);
        if (v.stopping && v.gain <= 0.0f) return end(v);
        const auto at = static_cast<std::size_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(at));
        const float a = s[at] * kLevel;
        // Past the last sample a loop blends into its first one, which keeps the seam smooth;
        // other clips blend into silence.
        const float b = (at + 1 < size ? s[at + 1] : (v.loop ? s[0] : 0)) * kLevel;
        out[i] += (a + (b - a) * frac) * v.gain;
        v.position += step;
        if (v.position >= static_cast<double>(size)) {
            if (!v.loop) return end(v);
            // A remainder, not one subtraction, because a step can be longer than a very short
            // clip.
            v.position = std::fmod(v.position, static_cast<double>(size));
        }
    }
}

// A slot becomes free only after its id is on the ring; freeing it earlier would lose the report
// and leave the samples held.
void VoiceMixer::reportEnded() {
    // A report that does not fit stays in its slot and goes with the next buffer.
    for (Voice& v : voices_)
        if (v.state == Voice::State::Ended && ended_.push(v.id)) v = Voice{};
}

}  // namespace pr
