#include "engine/audio/OggDecoder.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <stb/stb_vorbis.h>

namespace Engine {

namespace {
stb_vorbis* H(void* h) { return static_cast<stb_vorbis*>(h); }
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

// The decoder trusts the lengths in the identification and comment headers (a comment "longer" than the
// file makes it write past its buffers); they are checked here first.
std::string CheckHeaders(std::string_view bytes) {
    const auto packets = FirstPackets(bytes, 2);
    if (packets.size() < 2) {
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
    return {};
}

} // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(std::shared_ptr<const std::string> bytes, std::string* error) {
    if (!bytes || bytes->empty() || bytes->size() > 0x7fffffff) {
        if (error) *error = "empty or oversized stream";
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
        if (error) *error = "not a decodable Ogg Vorbis stream (code " + std::to_string(code) + ")";
        return nullptr;
    }
    d->m_Bytes = std::move(bytes);
    d->m_Handle = v;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    d->m_Channels = info.channels;
    d->m_Rate = static_cast<int>(info.sample_rate);
    d->m_Length = stb_vorbis_stream_length_in_samples(v);
    if (d->m_Channels < 1 || d->m_Channels > 2 || d->m_Rate < 4000 || d->m_Rate > 192000 || d->m_Length <= 0) {
        if (error) *error = "unsupported stream layout";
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
        const int n = stb_vorbis_get_samples_short_interleaved(H(m_Handle), m_Channels, out + done * m_Channels,
                                                               (frames - done) * m_Channels);
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

void OggDecoder::Rewind() { stb_vorbis_seek_start(H(m_Handle)); }

} // namespace Engine
