// The sound readers over arbitrary bytes: a WAVE file is refused with a reason or gives whole frames of
// a supported layout; an Ogg stream is refused or decodes to an end (no packet yields more than 4096
// frames, so a stream of n bytes ends within n * 4096 of them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavReader.h"

namespace {
void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const int64_t most = static_cast<int64_t>(size + 4) * 4096 + 8192;
    Engine::PcmSound pcm;
    const std::string why = Engine::ReadWav(bytes, pcm);
    if (why.empty()) {
        Check(pcm.channels == 1 || pcm.channels == 2);
        Check(!pcm.samples.empty() && pcm.samples.size() % static_cast<size_t>(pcm.channels) == 0);
    } else {
        Check(pcm.samples.empty());
    }
    // The same bytes as an Ogg stream, with its page magic in front when it lacks one.
    if (size < 4 || bytes.compare(0, 4, "OggS") != 0) {
        bytes.insert(0, "OggS");
    }
    auto decoder = Engine::OggDecoder::Open(std::make_shared<const std::string>(std::move(bytes)));
    if (!decoder) {
        return 0;
    }
    std::vector<int16_t> buffer(1024 * 2);
    int64_t frames = 0;
    for (int n = 0; (n = decoder->Read(buffer.data(), 1024)) > 0;) {
        frames += n;
        Check(frames <= most);
    }
    decoder->Rewind();
    (void)decoder->Read(buffer.data(), 1024);
    return 0;
}
