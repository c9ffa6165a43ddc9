#include "engine/audio/AudioClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Failures are kept too, so a sound asked for every frame logs its problem once.
std::shared_ptr<const AudioClip> Remember(std::string_view path, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(TheCache().mutex);
    return TheCache().clips.emplace(std::string(path), std::move(clip)).first->second;
}

} // namespace

bool ReadSmallRegularFile(const std::string& path, size_t limit, std::string& out, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "can't open";
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (static_cast<uint64_t>(st.st_size) > limit) {
        error = "file of " + std::to_string(st.st_size) + " bytes is over the limit of " + std::to_string(limit);
        ok = false;
    }
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<size_t>(n);
        }
        out.resize(done); // a file that shrank while read is just shorter
    }
    ::close(fd);
    return ok;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm(std::string name, PcmSound pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_Name = std::move(name);
    clip->m_Channels = pcm.channels;
    clip->m_Rate = pcm.sampleRate;
    clip->m_Frames = static_cast<int64_t>(pcm.frames());
    clip->m_LengthSeconds = pcm.sampleRate > 0 ? double(clip->m_Frames) / pcm.sampleRate : 0;
    clip->m_Pcm = std::move(pcm.samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, std::string* error) {
    std::string why;
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        auto encoded = std::make_shared<const std::string>(std::move(bytes));
        if (auto decoder = OggDecoder::Open(encoded, &why)) {
            auto clip = std::make_shared<AudioClip>();
            clip->m_Name = std::move(name);
            clip->m_Channels = decoder->channels();
            clip->m_Rate = decoder->sampleRate();
            clip->m_Frames = decoder->lengthFrames();
            clip->m_LengthSeconds = double(clip->m_Frames) / clip->m_Rate;
            clip->m_Encoded = std::move(encoded);
            return clip;
        }
    } else {
        PcmSound pcm;
        why = ReadWav(bytes, pcm);
        if (why.empty()) {
            return FromPcm(std::move(name), std::move(pcm));
        }
    }
    if (error) {
        *error = why;
    }
    return nullptr;
}

std::unique_ptr<OggDecoder> AudioClip::OpenStream() const {
    return m_Encoded ? OggDecoder::Open(m_Encoded) : nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.clips.find(path); it != cache.clips.end()) {
            return it->second;
        }
    }
    std::optional<std::string> file;
    for (const char* ext : {".wav", ".ogg"}) {
        if ((file = Paths::FindContent("Resources/" + std::string(path) + ext))) {
            break;
        }
    }
    if (!file) {
        Debug::LogError("audio clip '" + std::string(path) + "' not found");
        return Remember(path, nullptr);
    }
    std::string bytes;
    std::string error;
    std::shared_ptr<const AudioClip> clip;
    if (ReadSmallRegularFile(*file, kMaxFileBytes, bytes, error)) {
        clip = FromBytes(std::string(path), std::move(bytes), &error);
    }
    if (!clip) {
        Debug::LogError("audio clip '" + std::string(path) + "' refused: " + error);
    }
    return Remember(path, std::move(clip));
}

void AudioClip::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().clips.clear();
}

} // namespace Engine
