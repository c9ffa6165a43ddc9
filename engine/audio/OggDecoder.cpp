#include "engine/audio/OggDecoder.h"

#include <stb/stb_vorbis.h>

namespace Engine {

namespace {
stb_vorbis* H(void* h) { return static_cast<stb_vorbis*>(h); }
} // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(std::shared_ptr<const std::string> bytes, std::string* error) {
    if (!bytes || bytes->empty() || bytes->size() > 0x7fffffff) {
        if (error) *error = "empty or oversized stream";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                           static_cast<int>(bytes->size()), &code, nullptr);
    if (!v) {
        if (error) *error = "not a decodable Ogg Vorbis stream (code " + std::to_string(code) + ")";
        return nullptr;
    }
    std::unique_ptr<OggDecoder> d(new OggDecoder());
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
