// Reading is all checks and timing; no sample is made here, so loading a scene's sounds stays cheap.
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentError.h"

namespace pr {

namespace {

using nlohmann::json;

// Turns the JSON description of a synth sound into timed notes, throwing at the first mistake it
// meets. parse reads the tempo and rate before the tracks, because readTrack needs them to time
// the entries and judge their pitches. Every track is read once before any is repeated, since a
// loop's length is that of its longest track. RecipeReader holds the shared checks and builds the
// error from the path of the member at fault, which callers extend as they go deeper into the
// JSON.
constexpr int kMaxTracks = 16;
// Counted after a loop's tracks have been repeated, so a short track in a long loop can reach it
// with few written entries.
constexpr std::size_t kMaxNotes = 10000;
// Held plus release seconds of every note together: what rendering costs.
constexpr double kMaxNoteSeconds = 600.0;
// In Hz; the lower bound of a note's starting pitch and of a low-pass cutoff alike.
constexpr double kLowestFrequency = 20.0;

// Note 69 is 440 Hz and twelve steps double the frequency, so 60 gives about 261.63 Hz.
double noteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// "C4", "F#5", "Bb3", "A-1": false when the text is not a note name.
bool parseNoteName(std::string_view s, double& midi) {
    // Semitones above C, indexed from the letter A. Octave numbers change at C, so A and B sit at
    // the top of their octave.
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};
    if (s.size() < 2) return false;
    // Clearing this bit turns a lower-case ASCII letter into its capital, so "c4" reads as "C4".
    const char letter = static_cast<char>(s[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int pitch = kPitchClass[letter - 'A'];
    std::size_t i = 1;
    // The first character is already taken as the letter, so in "bb3" the second b is a flat: 11 -
    // 1 = 10.
    if (s[i] == '#' || s[i] == 'b') pitch += s[i++] == '#' ? 1 : -1;
    int octave = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data() + i, end, octave);
    // The number must run to the end of the text, or "C4x" would pass as "C4".
    if (ec != std::errc() || ptr != end || i == s.size() || octave < -1 || octave > 9) return false;
    // Octave -1 starts at note 0, hence the + 1: "F#5" is 6 * 12 + 6 = 78.
    midi = (octave + 1) * 12 + pitch;
    return true;
}

class RecipeReader {
public:
    explicit RecipeReader(const std::string& file) : file_(file) {}

    // Being noreturn lets value-returning functions such as waveNamed end in a call to it.
    [[noreturn]] void fail(const std::string& member, const std::string& message) const {
        throw ContentError(file_, "", member, message);
    }

    // Refusing unknown names turns a misspelt member into an error; otherwise it would be skipped
    // and its default used. The object check comes first because find on any other JSON type just
    // reports the member as absent.
    void allowOnly(const json& obj, const std::string& at, std::initializer_list<std::string_view> names) const {
        if (!obj.is_object()) fail(at, "expected an object");
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(names.begin(), names.end(), it.key()) == names.end())
                fail(at + "." + it.key(), "unknown member");
    }

    // FALLBACK when KEY is absent; otherwise a finite number within LO..HI.
    double number(const json& obj, const std::string& at, const char* key, double fallback, double lo,
                  double hi) const {
        auto it = obj.find(key);
        // The fallback skips the range check, so it may lie outside LO..HI, as the low-pass
        // default of 0 does.
        if (it == obj.end()) return fallback;
        const std::string member = at + "." + key;
        if (!it->is_number() || !std::isfinite(it->get<double>())) fail(member, "expected a number");
        const double v = it->get<double>();
        if (v < lo || v > hi) fail(member, "expected a number from " + num(lo) + " to " + num(hi));
        return v;
    }

    // A note name or semitones from ROOT, as a frequency below half of RATE.
    double pitch(const json& e, const std::string& at, double root, int rate) const {
        double f = 0.0;
        if (e.is_string()) {
            double midi = 0.0;
            if (!parseNoteName(e.get<std::string>(), midi))
                fail(at, "expected a note such as \"C4\", \"F#5\" or \"Bb3\", a number, \"-\" or \"~\"");
            f = noteFrequency(midi);
        } else if (e.is_number() && std::isfinite(e.get<double>())) {
            // Fractions and negatives work too; 3 semitones from 440 Hz give about 523.25 Hz.
            f = root * std::pow(2.0, e.get<double>() / 12.0);
        } else {
            fail(at, "expected a note name or a number of semitones");
        }
        // Half the rate is itself refused: 22050 Hz fails at 44100. This judges the pitch a note
        // starts on, before any sweep.
        if (f < kLowestFrequency || f >= rate / 2.0) fail(at, "the note is out of hearing or of the sample rate");
        return f;
    }

    static std::string num(double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals, so 48 arrives as "48.000000". Stripping zeros stops at
        // the point, which keeps the zeros of 20000, and the point then goes too.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

private:
    // A reference, so the string must outlive the reader; parse keeps its reader local for the
    // length of the call.
    const std::string& file_;
};

// An absent member means sine, while a value that is not a string falls through to the same error
// as an unknown name.
SynthRecipe::Wave waveNamed(const RecipeReader& r, const json& track, const std::string& at) {
    auto it = track.find("wave");
    if (it == track.end()) return SynthRecipe::Wave::Sine;
    static const std::pair<const char*, SynthRecipe::Wave> kWaves[] = {{"sine", SynthRecipe::Wave::Sine},
                                                                       {"square", SynthRecipe::Wave::Square},
                                                                       {"saw", SynthRecipe::Wave::Saw},
                                                                       {"triangle", SynthRecipe::Wave::Triangle},
                                                                       {"noise", SynthRecipe::Wave::Noise}};
    if (it->is_string())
        for (const auto& [name, wave] : kWaves)
            if (it->get<std::string>() == name) return wave;
    r.fail(at + ".wave", "expected \"sine\", \"square\", \"saw\", \"triangle\" or \"noise\"");
}

// The track's instrument and its notes in seconds; returns the track's own duration.
double readTrack(const RecipeReader& r, const json& j, const std::string& at, double beatSeconds, int rate,
                 SynthRecipe::Track& t) {
    r.allowOnly(j, at,
                {"wave", "gain", "beat", "attack", "decay", "sustain", "release", "sweep", "lowpass", "root", "notes"});
    t.wave = waveNamed(r, j, at);
    t.gain = r.number(j, at, "gain", t.gain, 0.0, 1.0);
    t.attack = r.number(j, at, "attack", t.attack, 0.0, 10.0);
    t.decay = r.number(j, at, "decay", t.decay, 0.0, 10.0);
    t.sustain = r.number(j, at, "sustain", t.sustain, 0.0, 1.0);
    t.release = r.number(j, at, "release", t.release, 0.0, 10.0);
    t.sweep = r.number(j, at, "sweep", t.sweep, -48.0, 48.0);
    // Left out, this is 0 and the filter is off; a written 0 is refused, because the range begins
    // at 20.
    t.lowpass = r.number(j, at, "lowpass", 0.0, kLowestFrequency, 20000.0);
    // Seconds per entry: at tempo 120 a beat lasts 0.5 s, so "beat": 0.5 gives 0.25 s. The lower
    // limits keep it above zero, which repeatToFill needs to finish.
    const double step = r.number(j, at, "beat", 1.0, 1.0 / 64.0, 64.0) * beatSeconds;
    double root = 440.0;
    if (auto it = j.find("root"); it != j.end()) {
        if (!it->is_string()) r.fail(at + ".root", "expected a note name");
        // The value is known to be a string here, so the 440.0 passed as root plays no part. This
        // must precede the notes, whose numbers count from it.
        root = r.pitch(*it, at + ".root", 440.0, rate);
    }

    auto notes = j.find("notes");
    if (notes == j.end()) r.fail(at + ".notes", "this member is required");
    if (!notes->is_array() || notes->empty()) r.fail(at + ".notes", "expected a list of at least one entry");
    // The notes the entry before started, which "~" holds longer.
    std::size_t heldFrom = 0, heldTo = 0;
    for (std::size_t i = 0; i < notes->size(); ++i) {
        const json& e = (*notes)[i];
        const std::string where = at + ".notes[" + std::to_string(i) + "]";
        if (e.is_string() && e.get<std::string>() == "-") {
            // An empty range makes a "~" after a rest fail, just as one at the start of the list
            // does.
            heldFrom = heldTo = t.notes.size();
            continue;
        }
        if (e.is_string() && e.get<std::string>() == "~") {
            if (heldFrom == heldTo) r.fail(where, "\"~\" holds the note before it, but none sounds");
            // Every note of a chord is lengthened. With a step of 0.25 s, "C4", "~", "~" becomes
            // one note held for 0.75 s.
            for (std::size_t k = heldFrom; k < heldTo; ++k) t.notes[k].hold += step;
            continue;
        }
        if (e.is_array() && e.empty()) r.fail(where, "a chord needs at least one note");
        heldFrom = t.notes.size();
        // Taken from the index, not summed up step by step, so rounding does not build up along a
        // long track.
        const double start = static_cast<double>(i) * step;
        if (e.is_array()) {
            for (std::size_t k = 0; k < e.size(); ++k)
                t.notes.push_back({start, step, r.pitch(e[k], where + "[" + std::to_string(k) + "]", root, rate)});
        } else {
            t.notes.push_back({start, step, r.pitch(e, where, root, rate)});
        }
        heldTo = t.notes.size();
    }
    // Rests and holds count as entries, so a closing "-" lengthens the track; release tails are
    // not included.
    return static_cast<double>(notes->size()) * step;
}

// Shorter tracks of a loop play again until the loop's end.
void repeatToFill(SynthRecipe::Track& t, double trackLength, double loopLength) {
    // Fixed before the loop, so that only the original notes are repeated and not the copies being
    // appended.
    const std::size_t once = t.notes.size();
    // The small slack absorbs rounding: 0.1 added up eight times gives 0.7999999999999999, which
    // would otherwise start one more round just before a loop end of 0.8.
    for (double offset = trackLength; offset + 1e-9 < loopLength; offset += trackLength)
        for (std::size_t k = 0; k < once; ++k) {
            // A copy, as its start is changed and push_back may move the vector's storage.
            SynthRecipe::Note n = t.notes[k];
            n.start += offset;
            // The last round may be cut short: a 3 s track in a 4 s loop repeats its note at 0 s
            // but drops the one at 1 s.
            if (n.start + 1e-9 < loopLength) t.notes.push_back(n);
        }
}

}  // namespace

SynthRecipe SynthRecipe::parse(const json& synth, const std::string& file) {
    RecipeReader r(file);
    r.allowOnly(synth, "synth", {"tempo", "rate", "loop", "tracks"});
    SynthRecipe out;
    const double beatSeconds = 60.0 / r.number(synth, "synth", "tempo", 60.0, 1.0, 1000.0);
    if (auto it = synth.find("rate"); it != synth.end()) {
        if (!it->is_number_integer() || (it->get<int>() != 44100 && it->get<int>() != 48000))
            r.fail("synth.rate", "expected 44100 or 48000");
        out.sampleRate = it->get<int>();
    }
    if (auto it = synth.find("loop"); it != synth.end()) {
        if (!it->is_boolean()) r.fail("synth.loop", "expected true or false");
        out.loop = it->get<bool>();
    }
    auto tracks = synth.find("tracks");
    if (tracks == synth.end()) r.fail("synth.tracks", "this member is required");
    if (!tracks->is_array() || tracks->empty() || tracks->size() > kMaxTracks)
        r.fail("synth.tracks", "expected a list of 1 to " + std::to_string(kMaxTracks) + " tracks");

    std::vector<double> trackLengths;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        out.tracks.emplace_back();
        const std::string at = "synth.tracks[" + std::to_string(i) + "]";
        trackLengths.push_back(readTrack(r, (*tracks)[i], at, beatSeconds, out.sampleRate, out.tracks.back()));
        out.length = std::max(out.length, trackLengths.back());
    }
    // Checked before repeating, so the length that repeatToFill has to fill is already bounded.
    if (out.length > kMaxSeconds) r.fail("synth", "the sound would last longer than 60 seconds");

    std::size_t noteCount = 0;
    double noteSeconds = 0.0;
    for (std::size_t i = 0; i < out.tracks.size(); ++i) {
        Track& t = out.tracks[i];
        if (out.loop) repeatToFill(t, trackLengths[i], out.length);
        noteCount += t.notes.size();
        for (const Note& n : t.notes) {
            noteSeconds += n.hold + t.release;
            // A release can outlast the track: one entry of 1 s with a release of 0.05 s makes a
            // clip of 1.05 s. A loop keeps its length, since its tails wrap round to the start.
            if (!out.loop) out.length = std::max(out.length, n.start + n.hold + t.release);
        }
    }
    // Needed again because the tails just added may have pushed the length past the limit.
    if (out.length > kMaxSeconds) r.fail("synth", "the sound would last longer than 60 seconds");
    if (noteCount > kMaxNotes || noteSeconds > kMaxNoteSeconds) r.fail("synth", "too many or too long notes");
    return out;
}

}  // namespace pr
