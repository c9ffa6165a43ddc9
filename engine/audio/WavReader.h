#pragma once
// A reader of RIFF WAVE files: 8- and 16-bit integer PCM, one or two channels. It trusts no size in
// the file: chunks that run past the end, absurd rates and empty sample data are refused with a reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples; // interleaved
    [[nodiscard]] size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Fills `out` and returns an empty string, or returns why the bytes are not a usable WAVE file.
[[nodiscard]] std::string ReadWav(std::string_view bytes, PcmSound& out);

} // namespace Engine
