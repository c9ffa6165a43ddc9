#include "Common/Serialization/CompressedDataEncoder.h"

#include <cstring>

#include <zlib.h>

#include "Common/Serialization/Base64.h"

namespace Common::Serialization {

std::vector<unsigned char> CompressedDataEncoder::m_ByteBuffer;
std::vector<unsigned char> CompressedDataEncoder::m_ZipByteBuffer;

namespace {
constexpr int kGzipWindow = 15 + 16; // zlib's window bits plus 16: a gzip header and trailer

void Grow(std::vector<unsigned char>& buffer, size_t size) {
    if (buffer.size() < size) {
        buffer.resize(size);
    }
}
} // namespace

std::string CompressedDataEncoder::Encode(std::string_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(MaxDecodedSize)) {
        return {};
    }
    Grow(m_ByteBuffer, text.size());
    std::memcpy(m_ByteBuffer.data(), text.data(), text.size());

    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    const uLong bound = deflateBound(&zs, static_cast<uLong>(text.size()));
    Grow(m_ZipByteBuffer, bound + 4);
    zs.next_in = m_ByteBuffer.data();
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = m_ZipByteBuffer.data() + 4;
    zs.avail_out = static_cast<uInt>(bound);
    const int rc = deflate(&zs, Z_FINISH);
    const size_t compressed = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        return {};
    }
    const auto length = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) {
        m_ZipByteBuffer[i] = static_cast<unsigned char>((length >> (8 * i)) & 0xFF);
    }
    return Base64::Encode(m_ZipByteBuffer.data(), compressed + 4);
}

// Inflates every gzip member of `in` into `out`, which has room for `length` bytes and one more: a stream
// that yields more than `length` bytes, stops short of a member's end (truncated) or fails a member's
// trailer check (CRC-32 and size, done by zlib at each member's end) is refused.
bool CompressedDataEncoder::InflateExactly(const unsigned char* in, size_t inSize, unsigned char* out,
                                           size_t length) {
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindow) != Z_OK) {
        return false;
    }
    zs.next_in = const_cast<unsigned char*>(in);
    zs.avail_in = static_cast<uInt>(inSize);
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(length + 1);
    bool ok = false;
    for (;;) {
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (zs.total_out > length) {
            break;
        }
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0) {
                ok = true;
                break;
            }
            // Another member follows, as `gzip -c a b` writes them.
            const uLong produced = zs.total_out;
            if (inflateReset(&zs) != Z_OK) {
                break;
            }
            zs.total_out = produced;
            continue;
        }
        if (rc != Z_OK || zs.avail_in == 0) {
            // Z_OK with no input left: the stream ends before its member does.
            break;
        }
    }
    ok = ok && zs.total_out == length;
    inflateEnd(&zs);
    return ok;
}

std::string CompressedDataEncoder::Decode(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    auto bytes = Base64::Decode(text);
    if (!bytes || bytes->size() <= 4) {
        return {};
    }
    const uint32_t raw = uint32_t((*bytes)[0]) | (uint32_t((*bytes)[1]) << 8) |
                         (uint32_t((*bytes)[2]) << 16) | (uint32_t((*bytes)[3]) << 24);
    const auto length = static_cast<int32_t>(raw);
    if (length <= 0 || length > MaxDecodedSize) {
        return {};
    }
    const auto size = static_cast<size_t>(length);
    Grow(m_ByteBuffer, size + 1);
    if (!InflateExactly(bytes->data() + 4, bytes->size() - 4, m_ByteBuffer.data(), size)) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(m_ByteBuffer.data()), size);
}

} // namespace Common::Serialization
