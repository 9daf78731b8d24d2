// Chunks are scheduled at a running time on the audio context's clock; a main thread that stalled past it starts
// again a little ahead of now rather than queueing every chunk it missed.
#include "engine/html/HtmlAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"
#include "engine/audio/VoiceMixer.h"

// The page's side: one audio context, its schedule, and the wait for the player's first tap.
// clang-format off
EM_JS(int, prAudioOpen, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context || typeof window === 'undefined') return 0;
    let ctx;
    try { ctx = new Context({latencyHint: 'interactive'}); } catch (e) { return 0; }
    const a = {ctx: ctx, nextTime: 0, held: false, consent: false};
    ctx.suspend();
    // Touch ends, presses and keys are the events a browser lets start sound; listened for until it plays.
    a.kinds = ['pointerdown', 'touchend', 'keydown'];
    a.wake = function() {
        a.consent = true;
        if (a.held) return;
        ctx.resume().then(function() {
            if (ctx.state === 'running') a.kinds.forEach(function(k) { window.removeEventListener(k, a.wake, true); });
        }, function() {});
    };
    a.kinds.forEach(function(k) { window.addEventListener(k, a.wake, true); });
    Module.prAudio = a;
    return ctx.sampleRate | 0;
});
EM_JS(void, prAudioHold, (int held), {
    const a = Module.prAudio;
    if (!a) return;
    a.held = !!held;
    if (a.held) a.ctx.suspend();
    else if (a.consent) a.ctx.resume().catch(function() {});
});
EM_JS(void, prAudioClose, (), {
    const a = Module.prAudio;
    if (!a) return;
    a.kinds.forEach(function(k) { window.removeEventListener(k, a.wake, true); });
    a.ctx.close().catch(function() {});
    delete Module.prAudio;
});
// How many chunks of FRAMES are wanted now to stay LEAD seconds ahead; -1 while the context is not playing.
EM_JS(int, prAudioWanted, (int frames, double lead, double late, double restart), {
    const a = Module.prAudio;
    if (!a || a.ctx.state !== 'running') return -1;
    const now = a.ctx.currentTime;
    if (a.nextTime < now + late) a.nextTime = now + restart;
    return Math.max(0, Math.ceil((now + lead - a.nextTime) * a.ctx.sampleRate / frames));
});
EM_JS(void, prAudioQueue, (const float* samples, int frames), {
    const a = Module.prAudio;
    const ctx = a.ctx;
    const buffer = ctx.createBuffer(1, frames, ctx.sampleRate);
    const from = samples >> 2;
    buffer.getChannelData(0).set(HEAPF32.subarray(from, from + frames));
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    source.start(a.nextTime);
    a.nextTime += frames / ctx.sampleRate;
});
// clang-format on

namespace pr {

namespace {
// About 21 ms at 48 kHz: one or none a frame at 60 frames a second.
constexpr int kChunkFrames = 1024;
// Scheduled this far ahead of what plays: a frame or two late never starves it, a press is heard soon.
constexpr double kLead = 0.08;
// Closer than this to running dry counts as a stall, and the schedule starts again this far ahead.
constexpr double kLate = 0.005;
constexpr double kRestart = 0.03;
// While held, commands still reach the mixer through a short silent mix each frame, as the sound card's do.
constexpr int kDrainFrames = 256;
}  // namespace

bool HtmlAudioDevice::open(VoiceMixer& mixer) {
    close();
    const int rate = prAudioOpen();
    if (rate <= 0) {
        Log::line("No audio device: playing silently (this browser gives the page no Web Audio)");
        return false;
    }
    mixer.setSampleRate(rate);
    mixer_ = &mixer;
    chunk_.assign(kChunkFrames, 0.0f);
    paused_ = false;
    return true;
}

void HtmlAudioDevice::setPaused(bool paused) {
    if (!mixer_ || paused == paused_) return;
    paused_ = paused;
    mixer_->setDevicePaused(paused);
    prAudioHold(paused ? 1 : 0);
}

void HtmlAudioDevice::close() {
    if (!mixer_) return;
    prAudioClose();
    mixer_ = nullptr;
}

void HtmlAudioDevice::pump() {
    if (!mixer_) return;
    const int wanted = prAudioWanted(kChunkFrames, kLead, kLate, kRestart);
    // Held, or before the player's first tap: what the game asked for is taken in and nothing is heard.
    if (wanted < 0) {
        mixer_->mix(chunk_.data(), kDrainFrames);
        return;
    }
    for (int i = 0; i < wanted; ++i) {
        mixer_->mix(chunk_.data(), kChunkFrames);
        prAudioQueue(chunk_.data(), kChunkFrames);
    }
}

}  // namespace pr
