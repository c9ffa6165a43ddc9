// Writes the game's sounds from tones, noise and envelopes: the effects as 16-bit mono WAV, the music
// tracks and ambient loops as Ogg Vorbis. Deterministic (a fixed noise seed and stream serials), so a
// rerun gives the same files. Usage: soundgen <output folder>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Rendering and both file writers use this one rate; a different rate in one of them would change
// pitch and length.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Noise };

// One voice of an effect: a wave gliding from f0 to f1 with an attack and an exponential decay.
struct Layer {
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440;
    double amp = 0.5;
    double start = 0;     // seconds
    double attack = 0.005;
    // The default is so long that a layer keeps its level for the whole effect.
    double decay = 1e9;   // time constant, seconds
    double lowpass = 0;   // noise cutoff in Hz, 0: none
};

// The name becomes the file name, without folder or extension. With loop set, Render applies
// neither envelope nor end fade, so the layers' attack and decay have no effect.
struct Effect {
    std::string name;
    double seconds;
    bool loop;
    std::vector<Layer> layers;
};

// One generator state serves the whole run, so the order of rendering decides which noise a sound
// gets. Adding a noise layer or lengthening an effect that has one changes the noise of what is
// rendered after it, the ambient loops included.
uint32_t g_Seed = 12345;
double Noise() {
    g_Seed = g_Seed * 1664525u + 1013904223u;
    // The upper 24 bits give 0 to just under 1, stretched here to -1 to just under 1.
    return (g_Seed >> 8) / double(1 << 24) * 2 - 1;
}

// The phase counts cycles, not radians, and only its fraction matters: 2.75 gives p = 0.75, where
// the square is at -0.6 and the saw at 0.5 * 0.7 = 0.35.
double WaveAt(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return (2 * p - 1) * 0.7;
    // Render draws noise itself and does not come here for it.
    case Wave::Noise: return 0;
    }
    return 0;
}

// Adds the layers up without limiting the sum; ToPcm clips it when the WAV is written.
std::vector<float> Render(const Effect& e) {
    const size_t n = static_cast<size_t>(e.seconds * kRate);
    std::vector<float> out(n, 0.0f);
    for (const Layer& l : e.layers) {
        double phase = 0, low = 0;
        // Coefficient of a one-pole low-pass: a 900 Hz cutoff gives 1 - exp(-0.256), about 0.23,
        // so each sample moves low 23% of the way to the new noise value. Without a cutoff it is 1
        // and the noise passes unchanged.
        const double alpha = l.lowpass > 0 ? 1 - std::exp(-2 * kPi * l.lowpass / kRate) : 1;
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / kRate - l.start;
            if (t < 0) {
                continue;
            }
            const double span = std::max(1e-6, e.seconds - l.start);
            const double f = l.f0 + (l.f1 - l.f0) * std::min(1.0, t / span);
            // Summing the steps, rather than multiplying f by t, keeps the wave continuous while
            // its frequency glides.
            phase += f / kRate;
            double s = l.wave == Wave::Noise ? Noise() : WaveAt(l.wave, phase);
            low += alpha * (s - low);
            s = l.wave == Wave::Noise ? low : s;
            // A looped effect holds its level. Its tones fit whole cycles into the clip (60 Hz for
            // 1.5 s is 90), so their end meets their beginning; keep that when changing a pitch or
            // a length.
            const double env = e.loop ? 1.0 : std::min(1.0, t / l.attack) * std::exp(-t / l.decay);
            out[i] += static_cast<float>(s * l.amp * env);
        }
    }
    if (!e.loop) { // a short fade at the end so no clip ends in a click
        // 22050 / 200 is 110 samples, about 5 ms. The very last sample is multiplied by 0, and min
        // keeps a shorter clip from being indexed before its start.
        const size_t fade = std::min(n, size_t(kRate / 200));
        for (size_t i = 0; i < fade; ++i) {
            out[n - 1 - i] *= float(i) / float(fade);
        }
    }
    return out;
}

// Shifts put the low byte first, so the output is little-endian on any host.
void Put16(std::string& s, uint16_t v) { s += char(v & 0xff); s += char(v >> 8); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xffff)); Put16(s, uint16_t(v >> 16)); }

// The clamp comes first because overlapping layers can add up beyond 1 and overflow 16 bits.
int16_t ToPcm(float v) { return int16_t(std::lround(std::max(-1.0f, std::min(1.0f, v)) * 32000)); }

bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failing close counts as a failure, since
    // buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::string s = "RIFF";
    // 36 covers WAVE (4), the fmt chunk (24) and the data header (8). A 0.25 s effect has 5512
    // samples, so 11024 data bytes and 11060 here.
    Put32(s, uint32_t(36 + samples.size() * 2));
    s += "WAVEfmt ";
    Put32(s, 16); Put16(s, 1); Put16(s, 1); Put32(s, kRate); Put32(s, kRate * 2); Put16(s, 2); Put16(s, 16);
    s += "data";
    Put32(s, uint32_t(samples.size() * 2));
    for (float v : samples) {
        Put16(s, uint16_t(ToPcm(v)));
    }
    return WriteFile(path, s);
}

// Without flush, only pages that libogg considers full come out; with it, the remainder does too.
// A page points into the stream's own memory, so its bytes are copied before the next call.
void Pages(ogg_stream_state& os, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
    }
}

bool WriteOgg(const std::string& path, const std::vector<float>& samples, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.0f) != 0) {
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    std::string out;
    // Flushing here ends the page after the three headers, so that audio starts on a fresh one, as
    // Ogg Vorbis requires.
    Pages(os, out, true);
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        const size_t chunk = std::min<size_t>(4096, samples.size() - at);
        if (chunk == 0) {
            // Zero samples tell the encoder that the input is over. It then marks its last packet
            // with e_o_s, which is what ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(chunk));
            for (size_t i = 0; i < chunk; ++i) {
                buffer[0][i] = samples[at + i];
            }
            vorbis_analysis_wrote(&vd, int(chunk));
            at += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here, because the bitrate stage below hands them out.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                Pages(os, out, false);
                eos = eos || packet.e_o_s;
            }
        }
    }
    Pages(os, out, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    // Cleared last, since the encoder state was set up from it.
    vorbis_info_clear(&vi);
    return WriteFile(path, out);
}

Layer Tone(double f0, double f1, double amp, double decay, double start = 0, Wave w = Wave::Sine) {
    Layer l;
    l.wave = w; l.f0 = f0; l.f1 = f1; l.amp = amp; l.decay = decay; l.start = start;
    return l;
}

// The pitch is 0 because Render ignores it for noise.
Layer Hiss(double cutoff, double amp, double decay, double start = 0) {
    Layer l = Tone(0, 0, amp, decay, start, Wave::Noise);
    l.lowpass = cutoff;
    return l;
}

// Start offsets turn layers into sequences. In 12_notification_critical the beeps start 0.17 s
// apart with a decay of 0.05 s, so each has fallen to exp(-3.4), about 3%, when the next begins.
std::vector<Effect> Effects() {
    return {
        {"1_digging", 0.25, false, {Hiss(900, 0.9, 0.06), Tone(140, 90, 0.4, 0.05)}},
        {"2_rock", 0.3, false, {Hiss(2500, 0.6, 0.05), Tone(120, 80, 0.6, 0.08)}},
        {"3_take_stone", 0.16, false, {Hiss(4000, 0.5, 0.02), Hiss(3000, 0.5, 0.02, 0.07)}},
        {"4_dynamite_boom", 1.2, false, {Hiss(400, 1.0, 0.35), Tone(70, 35, 0.6, 0.4)}},
        {"5_sell", 0.4, false, {Tone(1320, 1320, 0.35, 0.12), Tone(1760, 1760, 0.35, 0.15, 0.08)}},
        {"6_buy", 0.35, false, {Tone(880, 880, 0.35, 0.1), Tone(1320, 1320, 0.35, 0.12, 0.1)}},
        {"7_jetpack", 1.0, true, {Hiss(1200, 0.5, 1), Tone(110, 110, 0.1, 1, 0, Wave::Saw)}},
        {"8_walking", 0.12, false, {Hiss(500, 0.8, 0.03), Tone(90, 70, 0.4, 0.03)}},
        {"9_bigTreasure", 0.8, false,
         {Tone(523, 523, 0.3, 0.2), Tone(659, 659, 0.3, 0.2, 0.15), Tone(784, 784, 0.35, 0.3, 0.3)}},
        {"10_lava", 1.5, true, {Hiss(250, 0.7, 1), Tone(60, 60, 0.15, 1)}},
        {"11_notification", 0.3, false, {Tone(988, 988, 0.3, 0.08), Tone(1319, 1319, 0.3, 0.1, 0.1)}},
        {"12_notification_critical", 0.5, false,
         {Tone(660, 660, 0.3, 0.05, 0, Wave::Square), Tone(660, 660, 0.3, 0.05, 0.17, Wave::Square),
          Tone(660, 660, 0.3, 0.05, 0.34, Wave::Square)}},
        {"13_drill", 1.0, true, {Tone(90, 90, 0.35, 1, 0, Wave::Saw), Hiss(1800, 0.35, 1)}},
        {"14_damage", 0.3, false, {Tone(400, 150, 0.5, 0.12, 0, Wave::Square), Hiss(1500, 0.3, 0.05)}},
        {"15_ore_destroyed", 0.4, false, {Hiss(3000, 0.7, 0.1), Tone(300, 200, 0.3, 0.1)}},
        {"16_flashlight_on", 0.08, false, {Tone(2000, 2400, 0.4, 0.02), Hiss(5000, 0.3, 0.01)}},
        {"17_flashlight_off", 0.08, false, {Tone(2400, 1800, 0.4, 0.02), Hiss(5000, 0.3, 0.01)}},
        {"18_metal_detector_out", 0.2, false, {Tone(600, 900, 0.35, 0.08)}},
        {"19_metal_detector_away", 0.2, false, {Tone(500, 500, 0.35, 0.06)}},
        {"20_metal_detector_up", 0.2, false, {Tone(1200, 1200, 0.35, 0.06)}},
        {"21_metal_detector_down", 0.2, false, {Tone(900, 600, 0.35, 0.08)}},
        {"22_landing", 0.2, false, {Hiss(600, 0.8, 0.05), Tone(80, 60, 0.5, 0.06)}},
        {"23_open_window", 0.3, false, {Hiss(2000, 0.5, 0.1), Tone(400, 800, 0.15, 0.1)}},
        {"24_heal", 0.5, false,
         {Tone(660, 660, 0.3, 0.15), Tone(880, 880, 0.3, 0.15, 0.12), Tone(1100, 1100, 0.3, 0.2, 0.24)}},
        {"25_charge", 0.6, false, {Tone(300, 1200, 0.35, 0.5, 0, Wave::Square)}},
        {"26_dynamite_fuse", 1.0, false, {Hiss(6000, 0.4, 0.8), Hiss(800, 0.2, 0.8)}},
        {"27_fall", 0.6, false, {Tone(1400, 300, 0.35, 0.4)}},
        {"tap", 0.05, false, {Tone(1500, 1500, 0.4, 0.012), Hiss(6000, 0.2, 0.006)}},
    };
}

// A slow chord progression with a plucked melody on top.
std::vector<float> Music(double bpm, double root, const std::vector<int>& chords, const std::vector<int>& tune) {
    // At 96 bpm a beat lasts 0.625 s and a chord, four beats, 2.5 s; eight chords make 20 s.
    const double beat = 60.0 / bpm;
    const double seconds = beat * 4 * double(chords.size());
    std::vector<float> out(size_t(seconds * kRate), 0.0f);
    auto note = [&](double start, double len, double freq, double amp, double decay) {
        const size_t from = size_t(start * kRate);
        // Cuts a note at the end of the track. The note must start inside the track, because the
        // subtraction is unsigned and would wrap.
        const size_t count = std::min(out.size() - from, size_t(len * kRate));
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            // A 10 ms rise and a 20 ms fall bring both ends of the note to zero, so neighbouring
            // notes join without clicks.
            const double env = std::min(1.0, t / 0.01) * std::exp(-t / decay) * std::min(1.0, (len - t) / 0.02);
            out[from + i] += float(amp * env * (std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t)));
        }
    };
    auto semis = [&](int s) { return root * std::pow(2.0, s / 12.0); };
    for (size_t c = 0; c < chords.size(); ++c) {
        const double at = double(c) * beat * 4;
        // A major triad on the chord's root, in semitones. Three such notes and the melody stay
        // below (3 * 0.12 + 0.15) * 1.3, about 0.66, so the mix does not clip.
        for (int step : {0, 4, 7}) {
            note(at, beat * 4, semis(chords[c] + step), 0.12, 2.5);
        }
        for (int b = 0; b < 4; ++b) {
            // The tune runs on across chords: with six degrees, the second chord starts at index
            // 4. It must not be empty, as its size is the divisor.
            const int degree = tune[(c * 4 + size_t(b)) % tune.size()];
            note(at + b * beat, beat, semis(12 + chords[c] + degree), 0.15, 0.3);
        }
    }
    return out;
}

// Wind over the surface: filtered noise under a slow swell that repeats exactly in the loop.
std::vector<float> Wind(double seconds) {
    std::vector<float> out(size_t(seconds * kRate));
    double low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        low += 0.02 * (Noise() - low);
        // Swings between 0.2 and 1 in two full cycles per clip, so it ends at the level where it
        // began.
        const double swell = 0.6 + 0.4 * std::sin(2 * kPi * double(i) / double(out.size()) * 2);
        out[i] = float(low * 3.0 * swell);
    }
    return out;
}

// The cave: a low rumble and water drops at fixed places.
std::vector<float> Cave(double seconds) {
    std::vector<float> out(size_t(seconds * kRate));
    double low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        low += 0.005 * (Noise() - low);
        out[i] = float(low * 4.0);
    }
    // The last drop ends at 6.75 s, so the clip must be longer than that to stay inside the
    // buffer.
    for (double drop : {0.7, 2.3, 3.1, 5.0, 6.6}) {
        for (size_t i = 0; i < size_t(0.15 * kRate); ++i) {
            const double t = double(i) / kRate;
            // As f is multiplied by t again below, the pitch heard falls twice as fast: from 1800
            // Hz to 900 Hz over 0.15 s.
            const double f = 1800 - 3000 * t;
            out[size_t(drop * kRate) + i] += float(0.3 * std::exp(-t / 0.03) * std::sin(2 * kPi * f * t));
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    // The folder must exist already, since fopen creates files but no directories.
    const std::string dir = argv[1];
    bool ok = true;
    for (const Effect& e : Effects()) {
        // The write stands before ok, so one failure does not keep the other files from being
        // written.
        ok = WriteWav(dir + "/" + e.name + ".wav", Render(e)) && ok;
    }
    ok = WriteOgg(dir + "/music_1.ogg", Music(96, 220, {0, 5, 7, 3, 0, 5, 7, 0}, {0, 2, 4, 7, 4, 2}), 101) && ok;
    ok = WriteOgg(dir + "/music_2.ogg", Music(84, 196, {0, 8, 3, 10, 0, 8, 5, 7}, {7, 4, 0, 2, 4, 0, 9}), 102) && ok;
    ok = WriteOgg(dir + "/ambient_surface.ogg", Wind(8), 103) && ok;
    ok = WriteOgg(dir + "/ambient_cave.ogg", Cave(8), 104) && ok;
    return ok ? 0 : 1;
}
