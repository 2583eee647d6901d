/*
 * Generates the game's sounds as mono float samples from sines, square waves and seeded noise.
 * Each maker fills a buffer sized in seconds, shapes it with envelopes and ends by scaling it to a
 * chosen peak. The kSpecs table ties a clip name to its length and its maker, and the public
 * methods all work from that table. RegisterAll puts silent clips of the right length in the
 * registry, and SynthesiseAll later fills those same clips with samples.
 */
#include "app/runner/ClipSynth.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Math.h"

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(ClipSynth::kRate);

// The sample count is truncated: 0.03 s at 22050 Hz is 661.5, which gives 661 samples.
std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// Deterministic noise, the same every start.
struct Noise {
    // The state must not be zero, because the xorshift steps below would then give zero for ever.
    // Each maker creates its own Noise, so a clip's samples don't depend on which clips were made
    // before it.
    uint32_t s = 0x9E3779B9u;
    float operator()() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state to the range -1 to 1.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 Hz
// and 60 about 261.6 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A plucked / struck note added at `start`: a few harmonics under an attack-decay envelope.
void Note(std::vector<float>& out, float start, float length, float freq, float gain, int harmonics = 3,
          float decay = 3.0f) {
    // Samples are added to what the buffer already holds, so notes may overlap into chords. A note
    // that would run past the end of the buffer is cut there.
    size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n && a + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Three factors: a 10 ms rise, the exponential decay, and a fade over the last 20 ms that
        // brings the note to silence without a click however slow its decay is.
        float env = std::min(1.0f, t / 0.01f) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.02f);
        float v = 0;
        // Harmonic h has amplitude 1/h², so the first three weigh 1, 0.25 and about 0.11.
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(kTau * freq * static_cast<float>(h) * t) / static_cast<float>(h * h);
        out[a + i] += v * env * gain;
    }
}

// Scales the buffer so its largest absolute sample equals peak. Makers can therefore sum layers
// freely and leave the level to this last step. An all-zero buffer is left alone, which avoids
// dividing by zero.
void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

std::vector<float> Horn(float seconds) {
    auto s = Buffer(seconds);
    const float f1 = 311.0f, f2 = 370.0f, f3 = 466.0f;  // a minor chord, like a two-tone air horn
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rises over 50 ms and falls over the last 150 ms, measured from the requested length, so
        // the long and short horn share the same edges.
        float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (seconds - t) / 0.15f);
        float v = 0;
        for (float f : {f1, f2, f3}) {
            float ph = std::fmod(f * t, 1.0f);
            v += (ph < 0.5f ? 1.0f : -1.0f) * 0.5f + std::sin(kTau * f * t);  // reedy: square plus sine
        }
        s[i] = v * env;
    }
    Normalize(s, 0.8f);
    return s;
}

// An engine loop: firing pulses at `fireRate` per second over a low hum, `seconds` long. Both rates
// are rounded to whole cycles over the loop.
std::vector<float> Engine(float seconds, float fireRate, float hum, float noiseAmount) {
    auto s = Buffer(seconds);
    // Example: 9.3 firings per second over 2 s is 18.6, rounded to 19 and played at 9.5 per
    // second. A fractional count would leave the last cycle cut off at the loop point.
    float fr = std::round(fireRate * seconds) / seconds, hf = std::round(hum * seconds) / seconds;
    Noise noise;
    float lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float ph = std::fmod(t * fr, 1.0f);
        // x·e^(1-x) peaks at 1 when x is 1, a ninth of the way into the cycle, and is down to
        // about 0.003 at x = 9, where the next firing starts from zero.
        float x = ph * 9.0f;
        float pulse = x * std::exp(1.0f - x);  // rises from zero, so neither firings nor the loop click
        // One-pole low-pass: lp moves 8% of the way to each new noise value, which leaves a dull
        // rumble to roughen the pulses.
        lp += (noise() - lp) * 0.08f;
        s[i] =
            std::sin(kTau * hf * t) * 0.5f + std::sin(kTau * hf * 2.0f * t) * 0.2f + pulse * (0.6f + lp * noiseAmount);
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Brake() {
    auto s = Buffer(1.6f);
    Noise noise;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The 1.6 here must match the buffer length above and the "brake" row in kSpecs, or the
        // 0.4 s fade-out would end at the wrong moment.
        float env = std::min(1.0f, t / 0.08f) * std::min(1.0f, (1.6f - t) / 0.4f);
        float f = 2400.0f + 60.0f * std::sin(kTau * 7.0f * t);
        s[i] = (std::sin(kTau * f * t) * 0.5f + noise() * 0.25f) * env;
    }
    Normalize(s, 0.5f);
    return s;
}

// A wheel on a rail joint: a dull thump with a short steel ring.
std::vector<float> WheelClack() {
    auto s = Buffer(0.14f);
    Noise noise;
    float lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        lp += (noise() - lp) * 0.25f;
        // The layers die away at different rates, the thump slowest. It is below half a percent
        // when the 0.14 s buffer ends, so no closing fade is needed.
        float thump = std::sin(kTau * 95.0f * t) * std::exp(-40.0f * t);
        float ring = std::sin(kTau * 1250.0f * t) * std::exp(-55.0f * t) * 0.35f;
        s[i] = thump + ring + lp * std::exp(-70.0f * t) * 0.8f;
    }
    Normalize(s, 0.7f);
    return s;
}

// A loop whose end runs into its start: the last `fade` seconds of a longer take laid over the first.
std::vector<float> Seamless(std::vector<float> take, float fade) {
    // The take must be at least as long as the fade, since n is unsigned. The result is shorter
    // than the take by the fade.
    size_t f = static_cast<size_t>(fade * kRate);
    size_t n = take.size() - f;
    for (size_t i = 0; i < f; ++i) {
        // At i = 0 the weight is 0, so the first sample becomes take[n], the one that followed the
        // last sample kept. The loop point therefore continues the original take, and the blend
        // then moves back to the take's own start.
        float w = static_cast<float>(i) / static_cast<float>(f);
        take[i] = take[i] * w + take[n + i] * (1.0f - w);
    }
    take.resize(n);
    return take;
}

// Rushing air: noise through two soft low-pass stages, gusting slowly.
std::vector<float> Wind() {
    const float fade = 0.3f;
    // Longer by the fade that Seamless removes: 44100 + 6615 samples go in and 44100 come out, the
    // 2 s stated in kSpecs.
    std::vector<float> s(Buffer(2.0f).size() + static_cast<size_t>(fade * kRate), 0.0f);
    Noise noise;
    float a = 0, b = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        a += (noise() - a) * 0.06f;
        b += (a - b) * 0.06f;
        s[i] = b * (0.75f + 0.25f * std::sin(kTau * 0.87f * t));
    }
    s = Seamless(std::move(s), fade);
    // Comes after the crossfade, because blending two stretches of noise changes the peak.
    Normalize(s, 0.6f);
    return s;
}

// Steel on steel: a high whine that wavers, with grit; whole cycles over the loop.
std::vector<float> BrakeSqueal() {
    const float seconds = 1.0f;
    auto s = Buffer(seconds);
    Noise noise;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = 2900.0f + 90.0f * std::sin(kTau * 6.0f * t);  // 6 Hz wobble: whole cycles in 1 s
        // Summing the phase step by step keeps the wave continuous while its frequency moves. The
        // wobble averages out over the second, leaving 2900 cycles, and 4350 for the 1.5 overtone,
        // so both tones meet their start at the loop point.
        phase += f / kRate;
        s[i] = static_cast<float>(std::sin(kTau * phase)) * 0.6f +
               static_cast<float>(std::sin(kTau * phase * 1.5)) * 0.15f + noise() * 0.12f;
    }
    Normalize(s, 0.45f);
    return s;
}

std::vector<float> Crash() {
    auto s = Buffer(1.8f);
    Noise noise;
    float lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        lp += (noise() - lp) * 0.3f;
        // The thump is down to about 5% after half a second, while the noise layers decay more
        // slowly and carry the tail.
        float thump = std::sin(kTau * (60.0f - 20.0f * t) * t) * std::exp(-6.0f * t);
        float rattle = noise() * std::exp(-3.0f * t) * (0.6f + 0.4f * std::sin(kTau * 23.0f * t));
        s[i] = thump + lp * std::exp(-2.0f * t) + rattle * 0.5f;
    }
    Normalize(s, 0.9f);
    return s;
}

std::vector<float> Click() {
    auto s = Buffer(0.03f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        s[i] = std::sin(kTau * 1800.0f * t) * std::exp(-180.0f * t);
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Coin() {
    auto s = Buffer(0.35f);
    // The second note enters 10 ms before the first ends and stops exactly at the buffer's 0.35 s.
    Note(s, 0.0f, 0.08f, Midi(83), 0.6f, 2, 4.0f);
    Note(s, 0.07f, 0.28f, Midi(88), 0.6f, 2, 8.0f);
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Chime() {
    auto s = Buffer(1.2f);
    int notes[] = {72, 76, 79, 84};
    // Each note starts 0.09 s after the one before and is shorter by as much, so all four ring
    // until the buffer ends.
    for (int i = 0; i < 4; ++i)
        Note(s, 0.09f * static_cast<float>(i), 1.2f - 0.09f * static_cast<float>(i), Midi(notes[i]), 0.5f, 4, 3.5f);
    Normalize(s, 0.6f);
    return s;
}

// Assumes four beats to a bar: 4 bars at 96 bpm last 10 s. Tune and kSpecs both use it, so the
// registered length follows the same formula as the buffer.
float TuneSeconds(int bars, float bpm) { return 60.0f / bpm * 4.0f * static_cast<float>(bars); }

// A looping tune: chords on each bar, a bass note per beat and a melody line.
std::vector<float> Tune(const int (*chords)[3], int bars, const int* melody, int melodyLen, float bpm, float gain) {
    float beat = 60.0f / bpm, bar = beat * 4.0f;
    auto s = Buffer(TuneSeconds(bars, bpm));
    for (int b = 0; b < bars; ++b) {
        float t0 = bar * static_cast<float>(b);
        // Stopping at 98% of the bar lets the chord fade out before the next one, and before the
        // loop point in the last bar.
        for (int k = 0; k < 3; ++k) Note(s, t0, bar * 0.98f, Midi(chords[b][k]), 0.18f, 2, 1.2f);
        for (int q = 0; q < 4; ++q)
            Note(s, t0 + beat * static_cast<float>(q), beat * 0.9f, Midi(chords[b][0] - 24), 0.35f, 3, 4.0f);
    }
    // The melody is spread evenly over the tune. Both tunes give four entries per bar, so a step
    // is one beat; a longer array would play faster, not longer. An entry of 0 is a rest.
    float step = bar * static_cast<float>(bars) / static_cast<float>(melodyLen);
    for (int i = 0; i < melodyLen; ++i)
        if (melody[i] > 0) Note(s, step * static_cast<float>(i), step * 0.95f, Midi(melody[i]), 0.3f, 3, 3.0f);
    Normalize(s, gain);
    return s;
}

std::vector<float> MenuMusic() {
    static const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    static const int melody[16] = {72, 0, 76, 74, 72, 0, 69, 0, 65, 67, 69, 72, 71, 0, 67, 0};
    // The bar and note counts must match the arrays above, and the bars and tempo must match the
    // "menu_music" row in kSpecs.
    return Tune(chords, 4, melody, 16, 96.0f, 0.45f);
}

std::vector<float> GameplayMusic() {
    static const int chords[8][3] = {{62, 66, 69}, {62, 66, 69}, {67, 71, 74}, {69, 73, 76},
                                     {62, 66, 69}, {59, 62, 66}, {67, 71, 74}, {69, 73, 76}};
    static const int melody[32] = {74, 0, 74, 76, 78, 0,  76, 74, 71, 0, 74, 0, 76, 0, 73, 0,
                                   74, 0, 74, 76, 78, 81, 78, 76, 74, 0, 71, 0, 73, 0, 69, 0};
    return Tune(chords, 8, melody, 32, 126.0f, 0.4f);
}

std::vector<float> Fanfare(bool success) {
    auto s = Buffer(success ? 2.8f : 2.6f);
    if (success) {
        int notes[] = {67, 72, 76, 79};
        // The run of four notes overlaps itself, then the held chord enters at 0.7 s and ends at
        // 2.7 s, inside the 2.8 s buffer.
        for (int i = 0; i < 4; ++i) Note(s, 0.16f * static_cast<float>(i), 0.5f, Midi(notes[i]), 0.5f, 4, 2.0f);
        for (int n : {72, 76, 79, 84}) Note(s, 0.7f, 2.0f, Midi(n), 0.35f, 4, 1.3f);
    } else {
        int notes[] = {67, 66, 65, 64};
        for (int i = 0; i < 4; ++i)
            Note(s, 0.45f * static_cast<float>(i), i == 3 ? 1.2f : 0.45f, Midi(notes[i]), 0.5f, 3,
                 i == 3 ? 1.5f : 2.5f);
        // Enters together with the last falling note, at 3 × 0.45 = 1.35 s.
        for (int n : {52, 55, 58}) Note(s, 1.35f, 1.2f, Midi(n), 0.25f, 3, 1.5f);
    }
    Normalize(s, 0.55f);
    return s;
}

struct Spec {
    const char* name;
    float seconds;  // as the maker sizes its buffer
    std::vector<float> (*make)();
};
// A new sound needs only a maker and a row here. The seconds must agree with the maker, because
// RegisterAll publishes them before any samples exist.
const Spec kSpecs[] = {
    {"click", 0.03f, Click},
    {"horn", 1.4f, [] { return Horn(1.4f); }},
    {"horn_short", 0.7f, [] { return Horn(0.7f); }},
    {"brake", 1.6f, Brake},
    {"crash", 1.8f, Crash},
    {"wheel_clack", 0.14f, WheelClack},
    {"wind", 2.0f, Wind},
    {"brake_squeal", 1.0f, BrakeSqueal},
    {"coin", 0.35f, Coin},
    {"checkpoint", 1.2f, Chime},
    {"engine_idle", 2.0f, [] { return Engine(2.0f, 9.0f, 38.0f, 0.3f); }},
    {"engine_slow", 2.0f, [] { return Engine(2.0f, 16.0f, 47.0f, 0.5f); }},
    {"engine_fast", 2.0f, [] { return Engine(2.0f, 28.0f, 62.0f, 0.8f); }},
    {"menu_music", TuneSeconds(4, 96.0f), MenuMusic},
    {"gameplay_music", TuneSeconds(8, 126.0f), GameplayMusic},
    {"level_complete", 2.8f, [] { return Fanfare(true); }},
    {"level_fail", 2.6f, [] { return Fanfare(false); }},
};
}  // namespace

std::vector<std::string> ClipSynth::Names() {
    std::vector<std::string> out;
    for (const Spec& s : kSpecs) out.push_back(s.name);
    return out;
}

std::vector<float> ClipSynth::Make(const std::string& n) {
    for (const Spec& s : kSpecs)
        if (n == s.name) return s.make();
    return {};
}

void ClipSynth::RegisterAll() {
    // Once per process: every run and test after the first finds them registered.
    static bool done = false;
    if (done) return;
    done = true;
    for (const Spec& s : kSpecs) {
        // Goes through Buffer to get the maker's own rounding: "click" is registered as 661 /
        // 22050 s, slightly under 0.03 s.
        size_t samples = Buffer(s.seconds).size();
        AudioClip* clip =
            AudioClips::Register(s.name, AudioClip::Silent(s.name, static_cast<float>(samples / double{kRate})));
        clip->frequency = ClipSynth::kRate;
    }
}

void ClipSynth::SynthesiseAll() {
    static bool done = false;
    if (done) return;
    done = true;
    // Makes sure that the lookups below find every clip, even when nobody registered them earlier.
    RegisterAll();
    // In place: sources hold the registered clips.
    for (const Spec& s : kSpecs) {
        AudioClip* clip = AudioClips::Find(s.name);
        clip->samples = s.make();
    }
}
