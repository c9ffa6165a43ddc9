/*
 * Turns the bytes of a WAVE file into 16-bit samples. ReadWav walks the chunks in file order, lets
 * ReadFormat check the format and Convert widen or copy the samples, and stops at the first data
 * chunk. Failures travel as text, with an empty string meaning success.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

namespace Engine {

namespace {

constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;

// Assembles the value byte by byte, low byte first, so neither alignment nor the machine's byte
// order matters: 44 AC 00 00 in hex gives 44100. There is no bounds check here; callers make sure
// four bytes are present.
uint32_t U32(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    bool seen = false;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

std::string ReadFormat(std::string_view chunk, Format& f) {
    if (chunk.size() < 16) {
        return "format chunk too short";
    }
    const uint16_t tag = U16(chunk, 0);
    if (tag != 1) {
        return "unsupported encoding " + std::to_string(tag) + " (integer PCM only)";
    }
    // The byte rate and block size at offsets 8 to 13 are not read; Convert works out the frame
    // size itself.
    f.channels = U16(chunk, 2);
    const uint32_t rate = U32(chunk, 4);
    f.bits = U16(chunk, 14);
    if (f.channels < 1 || f.channels > 2) {
        return "unsupported channel count " + std::to_string(f.channels);
    }
    if (rate < kMinRate || rate > kMaxRate) {
        return "unsupported sample rate " + std::to_string(rate);
    }
    if (f.bits != 8 && f.bits != 16) {
        return "unsupported sample size " + std::to_string(f.bits);
    }
    f.rate = static_cast<int>(rate);
    // Set only after every check has passed, so Convert can't meet a zero channel count or sample
    // size and divide by zero.
    f.seen = true;
    return {};
}

void Convert(std::string_view data, const Format& f, PcmSound& out) {
    const size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
    const size_t frameBytes = bytesPerSample * static_cast<size_t>(f.channels);
    // Ten bytes of 16-bit stereo hold two frames of 4 bytes, so count is 4 and the last two bytes
    // are dropped.
    const size_t count = data.size() / frameBytes * static_cast<size_t>(f.channels); // whole frames only
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (f.bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            out.samples[i] = static_cast<int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
        } else {
            out.samples[i] = static_cast<int16_t>(U16(data, i * 2));
        }
    }
    out.channels = f.channels;
    out.sampleRate = f.rate;
}

} // namespace

std::string ReadWav(std::string_view bytes, PcmSound& out) {
    out = {};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return "not a RIFF WAVE file";
    }
    Format format;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = U32(bytes, at + 4);
        at += 8;
        // The loop condition keeps `at` within the file here, so the subtraction can't wrap.
        if (size > bytes.size() - at) {
            return "chunk '" + std::string(id) + "' runs past the end of the file";
        }
        const std::string_view chunk = bytes.substr(at, static_cast<size_t>(size));
        if (id == "fmt ") {
            if (std::string error = ReadFormat(chunk, format); !error.empty()) {
                return error;
            }
        } else if (id == "data") {
            if (!format.seen) {
                return "sample data before the format chunk";
            }
            Convert(chunk, format, out);
            if (out.samples.empty()) {
                return "no samples";
            }
            return {};
        }
        // An odd chunk of 5 bytes takes up 6. This may step one past the end when the pad byte is
        // absent, which simply ends the loop.
        at += static_cast<size_t>(size) + (size & 1); // chunks are padded to even sizes
    }
    return format.seen ? "no sample data" : "no format chunk";
}

} // namespace Engine
