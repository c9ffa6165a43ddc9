#pragma once
// Stores texts gzip-compressed: the Base64 form of [UTF-8 length, 4 bytes little-endian][gzip stream].
// Its two grow-only buffers are shared by every instance, so it serves one call at a time.
#include <vector>

#include "Common/Serialization/ISaveDataEncoder.h"

namespace Common::Serialization {

class CompressedDataEncoder final : public ISaveDataEncoder {
public:
    // A stored length above this is taken as damage, not as a text to make room for.
    static constexpr int32_t MaxDecodedSize = 64 * 1024 * 1024;

    [[nodiscard]] std::string Encode(std::string_view text) override;
    // Nothing for an empty text, bad Base64, a length out of range, or a stream that doesn't inflate to
    // exactly that length with every member complete and its trailer (CRC, size) right. Concatenated
    // members are one text.
    [[nodiscard]] std::string Decode(std::string_view text) override;

private:
    static bool InflateExactly(const unsigned char* in, size_t inSize, unsigned char* out, size_t length);
    static std::vector<unsigned char> m_ByteBuffer;
    static std::vector<unsigned char> m_ZipByteBuffer;
};

} // namespace Common::Serialization
