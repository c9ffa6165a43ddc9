#pragma once
// A sound asset. WAV files are decoded whole at load; Ogg Vorbis files keep their compressed bytes and
// are decoded while they play (music), each voice with its own decoder. Clips are shared and cached by
// path ("Sounds/5_sell", found as "Sounds/5_sell.wav" or ".ogg" under the content folder).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavReader.h"

namespace Engine {

class AudioClip {
public:
    // Largest sound file read; anything bigger is refused before reading.
    static constexpr size_t kMaxFileBytes = 32u << 20;

    // The cached clip of a content path, loaded on first use. Null (with a log line naming the path)
    // when no file is there or it can't be decoded.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    // A clip from a file's bytes (WAV or Ogg, told apart by their magic); null with `error` set.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::string bytes, std::string* error);
    static std::shared_ptr<const AudioClip> FromPcm(std::string name, PcmSound pcm);
    static void ClearCache();

    [[nodiscard]] const std::string& name() const { return m_Name; }
    [[nodiscard]] float length() const { return static_cast<float>(m_LengthSeconds); }
    [[nodiscard]] double lengthAsDouble() const { return m_LengthSeconds; }
    [[nodiscard]] int channels() const { return m_Channels; }
    [[nodiscard]] int frequency() const { return m_Rate; }
    [[nodiscard]] int64_t samples() const { return m_Frames; }
    // Streamed clips hold encoded bytes; the others hold all their samples.
    [[nodiscard]] bool streamed() const { return m_Encoded != nullptr; }
    [[nodiscard]] const std::vector<int16_t>& pcm() const { return m_Pcm; }
    // A fresh decoder at the start of a streamed clip; null for the others.
    [[nodiscard]] std::unique_ptr<OggDecoder> OpenStream() const;

private:
    std::string m_Name;
    int m_Channels = 0;
    int m_Rate = 0;
    int64_t m_Frames = 0;
    double m_LengthSeconds = 0;
    std::vector<int16_t> m_Pcm;
    std::shared_ptr<const std::string> m_Encoded;
};

// Reads a regular file of at most `limit` bytes without blocking on FIFOs or devices; `error` says why not.
[[nodiscard]] bool ReadSmallRegularFile(const std::string& path, size_t limit, std::string& out, std::string& error);

} // namespace Engine
