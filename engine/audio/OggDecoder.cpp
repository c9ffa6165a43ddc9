#include "engine/audio/OggDecoder.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <stb/stb_vorbis.h>

namespace Engine {

namespace {
stb_vorbis* H(void* h) {
    return static_cast<stb_vorbis*>(h);
}
// The shipped streams need about 200 KB; 32 MB is far beyond any stream a game plays.
constexpr size_t kFirstArenaBytes = size_t{256} << 10;
constexpr size_t kMaxArenaBytes = size_t{32} << 20;

uint32_t Le32(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The first `count` packets of the stream's pages, in file order; fewer when the pages end first.
std::vector<std::string> FirstPackets(std::string_view b, size_t count) {
    std::vector<std::string> packets(1);
    size_t at = 0;
    while (packets.size() <= count && at + 27 <= b.size() && b.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<unsigned char>(b[at + 26]);
        size_t data = at + 27 + segments;
        if (data > b.size()) {
            break;
        }
        for (size_t i = 0; i < segments && packets.size() <= count; ++i) {
            const size_t lace = static_cast<unsigned char>(b[at + 27 + i]);
            if (data + lace > b.size()) {
                return {};
            }
            packets.back().append(b.substr(data, lace));
            data += lace;
            if (lace < 255) {
                packets.emplace_back();
            }
        }
        at = data;
    }
    packets.pop_back(); // the one still being assembled
    return packets;
}

// The set-up header's bits, least significant first within each byte, as the decoder reads them.
class SetupBits {
public:
    explicit SetupBits(std::string_view bytes) : m_Bytes(bytes) {}
    // False once the packet has ended.
    bool Read(unsigned count, uint32_t& out) {
        out = 0;
        if (count > Left()) {
            return false;
        }
        for (unsigned i = 0; i < count; ++i, ++m_At) {
            out |= uint32_t((static_cast<unsigned char>(m_Bytes[m_At / 8]) >> (m_At % 8)) & 1u) << i;
        }
        return true;
    }
    bool Skip(uint64_t count) {
        if (count > Left()) {
            return false;
        }
        m_At += count;
        return true;
    }

private:
    [[nodiscard]] uint64_t Left() const { return uint64_t(m_Bytes.size()) * 8 - m_At; }
    std::string_view m_Bytes;
    uint64_t m_At = 0;
};

// base^exponent, or cap + 1 as soon as it passes cap.
uint64_t PowCapped(uint64_t base, uint32_t exponent, uint64_t cap) {
    uint64_t result = 1;
    for (uint32_t i = 0; i < exponent; ++i) {
        result *= base;
        if (result > cap) {
            return cap + 1;
        }
        if (base <= 1) {
            break;
        }
    }
    return result;
}

// A type-1 lookup table's size: the largest r with r^dimensions <= entries. The decoder works it out in
// floating point and converts powers of r + 1 and r to int, so a table whose powers of r + 2 leave the
// int range (it would convert out of range) gets 0, as does one without values. No real stream comes
// near: its tables have a few dimensions and a few values each.
uint64_t Lookup1Values(uint32_t entries, uint32_t dimensions) {
    constexpr uint64_t kIntMax = 0x7fffffff;
    if (dimensions == 0) {
        return 0;
    }
    uint64_t r = entries == 0 ? 0 : uint64_t(std::pow(double(entries), 1.0 / double(dimensions)));
    while (PowCapped(r + 1, dimensions, entries) <= entries) {
        ++r;
    }
    while (r > 0 && PowCapped(r, dimensions, entries) > entries) {
        --r;
    }
    return PowCapped(r + 2, dimensions, kIntMax) <= kIntMax ? r : 0;
}

// One codebook's codeword lengths: all within the packet and the decoder's limits.
bool ReadCodewordLengths(SetupBits& bits, uint32_t entries) {
    uint32_t ordered = 0;
    if (!bits.Read(1, ordered)) {
        return false;
    }
    if (ordered) {
        uint32_t length = 0;
        if (!bits.Read(5, length)) {
            return false;
        }
        for (uint32_t entry = 0, n = 0; entry < entries; entry += n, ++length) {
            if (!bits.Read(static_cast<unsigned>(std::bit_width(entries - entry)), n) || length + 1 >= 32 ||
                n > entries - entry) {
                return false;
            }
        }
        return true;
    }
    uint32_t sparse = 0;
    if (!bits.Read(1, sparse)) {
        return false;
    }
    for (uint32_t entry = 0; entry < entries; ++entry) {
        uint32_t present = 1, length = 0;
        if ((sparse && !bits.Read(1, present)) || (present && (!bits.Read(5, length) || length == 31))) {
            return false;
        }
    }
    return true;
}

// The codebooks at the start of the set-up header, whose sizes the decoder computes with before checking
// them: dimensions and entries, codeword lengths within the packet, and lookup tables whose size fits.
std::string CheckCodebooks(const std::string& setup) {
    if (setup.size() < 8 || setup.compare(0, 7, "\x05vorbis") != 0) {
        return "no Vorbis set-up header";
    }
    SetupBits bits(std::string_view(setup).substr(7));
    uint32_t count = 0;
    if (!bits.Read(8, count)) {
        return "the set-up header ends inside its codebooks";
    }
    for (uint32_t book = 0; book <= count; ++book) {
        uint32_t sync = 0, dimensions = 0, entries = 0, lookup = 0;
        if (!bits.Read(24, sync) || sync != 0x564342 || !bits.Read(16, dimensions) ||
            !bits.Read(24, entries)) {
            return "a damaged codebook";
        }
        if ((dimensions == 0 && entries != 0) || !ReadCodewordLengths(bits, entries) ||
            !bits.Read(4, lookup) || lookup > 2) {
            return "a damaged codebook";
        }
        if (lookup == 0) {
            continue;
        }
        uint32_t valueBits = 0;
        if (!bits.Skip(64) || !bits.Read(4, valueBits) || !bits.Skip(1)) {
            return "a damaged codebook";
        }
        const uint64_t values =
            lookup == 1 ? Lookup1Values(entries, dimensions) : uint64_t(entries) * dimensions;
        if ((lookup == 1 && values == 0) || values > 0x7fffffff) {
            return "a codebook's lookup table is out of range";
        }
        if (values == 0 || !bits.Skip(values * (valueBits + 1))) {
            return "a damaged codebook";
        }
    }
    return {};
}

// The decoder trusts the lengths in the identification and comment headers (a comment "longer" than the
// file makes it write past its buffers) and the sizes of the set-up header's codebooks; they are checked
// here first.
std::string CheckHeaders(std::string_view bytes) {
    const auto packets = FirstPackets(bytes, 3);
    if (packets.size() < 3) {
        return "the stream ends inside its headers";
    }
    const std::string& id = packets[0];
    if (id.size() < 30 || id.compare(0, 7, "\x01vorbis") != 0) {
        return "no Vorbis identification header";
    }
    const unsigned blocks = static_cast<unsigned char>(id[28]);
    if ((blocks & 15) < 6 || (blocks >> 4) > 13 || (blocks & 15) > (blocks >> 4)) {
        return "unusable block sizes";
    }
    const std::string& comments = packets[1];
    if (comments.size() < 15 || comments.compare(0, 7, "\x03vorbis") != 0) {
        return "no Vorbis comment header";
    }
    uint64_t at = 7;
    const auto take = [&](uint64_t n) {
        if (at + n > comments.size()) {
            return false;
        }
        at += n;
        return true;
    };
    if (!take(4) || !take(Le32(comments, at - 4)) || !take(4)) {
        return "the comment header is longer than its packet";
    }
    const uint64_t count = Le32(comments, at - 4);
    if (count > (comments.size() - at) / 4) {
        return "the comment header is longer than its packet";
    }
    for (uint64_t i = 0; i < count; ++i) {
        if (!take(4) || !take(Le32(comments, at - 4))) {
            return "the comment header is longer than its packet";
        }
    }
    return CheckCodebooks(packets[2]);
}

} // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(std::shared_ptr<const std::string> bytes, std::string* error) {
    if (!bytes || bytes->empty() || bytes->size() > 0x7fffffff) {
        if (error)
            *error = "empty or oversized stream";
        return nullptr;
    }
    if (const std::string why = CheckHeaders(*bytes); !why.empty()) {
        if (error)
            *error = "not a decodable Ogg Vorbis stream (" + why + ")";
        return nullptr;
    }
    std::unique_ptr<OggDecoder> d(new OggDecoder());
    int code = 0;
    stb_vorbis* v = nullptr;
    // The decoder works inside one buffer of ours (its own allocations would leak when a damaged stream
    // fails its set-up); a stream whose tables need more is tried again with a larger one, up to a cap.
    for (size_t arena = kFirstArenaBytes; !v && arena <= kMaxArenaBytes; arena *= 4) {
        d->m_Arena.assign(arena, 0);
        const stb_vorbis_alloc alloc{d->m_Arena.data(), static_cast<int>(d->m_Arena.size())};
        v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                   static_cast<int>(bytes->size()), &code, &alloc);
        if (!v && code != VORBIS_outofmem) {
            break;
        }
    }
    if (!v) {
        if (error)
            *error = "not a decodable Ogg Vorbis stream (code " + std::to_string(code) + ")";
        return nullptr;
    }
    d->m_Bytes = std::move(bytes);
    d->m_Handle = v;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    d->m_Channels = info.channels;
    d->m_Rate = static_cast<int>(info.sample_rate);
    d->m_Length = stb_vorbis_stream_length_in_samples(v);
    if (d->m_Channels < 1 || d->m_Channels > 2 || d->m_Rate < 4000 || d->m_Rate > 192000 ||
        d->m_Length <= 0) {
        if (error)
            *error = "unsupported stream layout";
        return nullptr;
    }
    return d;
}

OggDecoder::~OggDecoder() {
    if (m_Handle) {
        stb_vorbis_close(H(m_Handle));
    }
}

int OggDecoder::Read(int16_t* out, int frames) {
    int done = 0;
    while (done < frames) {
        const int n = stb_vorbis_get_samples_short_interleaved(
            H(m_Handle), m_Channels, out + done * m_Channels, (frames - done) * m_Channels);
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

void OggDecoder::Rewind() {
    stb_vorbis_seek_start(H(m_Handle));
}

} // namespace Engine
