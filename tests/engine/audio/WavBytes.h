/*
 * Tests describe a sound in a WavSpec, and Wav lays it out as a RIFF header, a format chunk and a
 * data chunk, with every number little-endian. Nothing is validated, so a bad field goes into the
 * bytes as given. FmtChunk also serves tests that arrange the chunks by hand.
 */
#pragma once
// Builds WAVE files byte by byte, so tests can break any field.
#include <cstdint>
#include <string>
#include <vector>

namespace Tests::Audio {

inline void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

struct WavSpec {
    uint32_t tag = 1, channels = 1, rate = 22050, bits = 16;
    uint32_t dataSize = 0xffffffffu; // default: the real size
    std::string data = {};
};

inline std::string FmtChunk(const WavSpec& w) {
    std::string s = "fmt ";
    Put32(s, 16);
    Put16(s, w.tag);
    Put16(s, w.channels);
    Put32(s, w.rate);
    Put32(s, w.rate * w.channels * w.bits / 8);
    Put16(s, w.channels * w.bits / 8);
    Put16(s, w.bits);
    return s;
}

inline std::string Wav(const WavSpec& w) {
    std::string body = "WAVE" + FmtChunk(w) + "data";
    Put32(body, w.dataSize == 0xffffffffu ? uint32_t(w.data.size()) : w.dataSize);
    body += w.data;
    std::string s = "RIFF";
    Put32(s, uint32_t(body.size()));
    return s + body;
}

inline std::string Samples16(const std::vector<int16_t>& v) {
    std::string s;
    for (int16_t x : v) {
        // The cast keeps the two's complement bits: -1000 becomes 0xfc18, stored as 18 fc.
        Put16(s, uint16_t(x));
    }
    return s;
}

} // namespace Tests::Audio
