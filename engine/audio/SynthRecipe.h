// A sound made from notes instead of a file: the "synth" member of an audio clip's JSON, checked and timed.
//
// {"synth": {"tempo": 120, "rate": 44100, "loop": false, "tracks": [TRACK, ...]}}
//   tempo   beats per minute, default 60 (a beat is then one second); rate 44100 or 48000, default 44100.
//   loop    the clip repeats: it lasts as long as its longest track, shorter tracks repeat to fill it, and
//           release tails that run past the end sound at the start, so the ends meet without a click.
// TRACK {"wave": "sine" | "square" | "saw" | "triangle" | "noise", "gain": 0..1, "beat": beats per entry,
//        "attack": s, "decay": s, "sustain": 0..1, "release": s, "sweep": semitones each note glides by over
//        its held time, "lowpass": cutoff in Hz, "root": the note that numbers count from, "notes": [ENTRY]}
//   Defaults: sine, gain 0.5, beat 1, attack 0.005, decay 0.05, sustain 0.7, release 0.05, no sweep, no
//   low-pass, root "A4" (440 Hz).
// ENTRY  a note name ("C4", "F#5", "Bb3"), a number of semitones from the root, "-" a rest, "~" holds the
//        entry before for one more step, or a chord: a list of names and numbers.
// A clip that does not loop lasts until its last release has faded (or its last rest, if later).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pr {

class SynthRecipe {
public:
    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    // One sounding note, in seconds from the clip's start.
    struct Note {
        double start = 0.0;
        double hold = 0.0;
        double frequency = 0.0;
    };

    struct Track {
        Wave wave = Wave::Sine;
        double gain = 0.5;
        double attack = 0.005;
        double decay = 0.05;
        double sustain = 0.7;
        double release = 0.05;
        double sweep = 0.0;
        // 0: no filter.
        double lowpass = 0.0;
        std::vector<Note> notes;
    };

    // Rendering a recipe longer than this would stall the first play.
    static constexpr double kMaxSeconds = 60.0;

    int sampleRate = 44100;
    bool loop = false;
    // Seconds.
    double length = 0.0;
    // Loops are already unrolled: each track's notes fill the whole clip.
    std::vector<Track> tracks;

    // Reads the "synth" member of FILE; throws ContentError naming the member, e.g. "synth.tracks[1].notes[4]".
    static SynthRecipe parse(const nlohmann::json& synth, const std::string& file);
};

}  // namespace pr
