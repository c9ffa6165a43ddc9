#pragma once
// Decodes an Ogg Vorbis stream held in memory a block at a time, so music never sits decoded whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class OggDecoder {
public:
    // Null when the bytes are no decodable Vorbis stream; `error` then says why.
    static std::unique_ptr<OggDecoder> Open(std::shared_ptr<const std::string> bytes, std::string* error = nullptr);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    [[nodiscard]] int channels() const { return m_Channels; }
    [[nodiscard]] int sampleRate() const { return m_Rate; }
    [[nodiscard]] int64_t lengthFrames() const { return m_Length; }
    // Writes up to `frames` interleaved frames; returns how many, 0 at the end of the stream.
    int Read(int16_t* out, int frames);
    void Rewind();

private:
    OggDecoder() = default;
    std::shared_ptr<const std::string> m_Bytes;
    // All of the decoder's memory: it allocates nothing else, so a stream that fails half way through its
    // set-up leaves nothing behind.
    std::vector<char> m_Arena;
    void* m_Handle = nullptr;
    int m_Channels = 0;
    int m_Rate = 0;
    int64_t m_Length = 0;
};

} // namespace Engine
