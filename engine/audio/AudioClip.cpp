/*
 * Turns sound files into shared, immutable clips and keeps them in a cache that a mutex guards.
 * Load looks in the cache, finds and reads the file outside the lock, and passes the bytes to
 * FromBytes, which makes a clip of whole PCM samples or of compressed Ogg bytes. Remember then
 * stores the outcome, so a path keeps its answer until ClearCache.
 */
#include "engine/audio/AudioClip.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Files.h"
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
    // emplace keeps an entry that is already there: when two threads load the same path at once,
    // both get the clip stored first.
    return TheCache().clips.emplace(std::string(path), std::move(clip)).first->second;
}

} // namespace

bool ReadSmallRegularFile(const std::string& path, size_t limit, std::string& out, std::string& error) {
    Files::ReadOptions options;
    options.maxSize = limit;
    Files::ReadResult read = Files::Read(path, options);
    if (!read.text) {
        switch (read.failure) {
        case Files::ReadFailure::NotRegular:
            error = "not a regular file";
            break;
        case Files::ReadFailure::TooLarge:
            error = "file over the limit of " + std::to_string(limit) + " bytes";
            break;
        default:
            error = "can't open (" + read.reason + ")";
            break;
        }
        return false;
    }
    out = std::move(*read.text);
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm(std::string name, PcmSound pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_Name = std::move(name);
    clip->m_Channels = pcm.channels;
    clip->m_Rate = pcm.sampleRate;
    clip->m_Frames = static_cast<int64_t>(pcm.frames());
    // 22050 frames at 44100 Hz give 0.5 s; a rate of 0 gives length 0 instead of a division by
    // zero.
    clip->m_LengthSeconds = pcm.sampleRate > 0 ? double(clip->m_Frames) / pcm.sampleRate : 0;
    clip->m_Pcm = std::move(pcm.samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, std::string* error) {
    std::string why;
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        auto encoded = std::make_shared<const std::string>(std::move(bytes));
        // This decoder just proves the stream and supplies its layout; it ends with this block,
        // and OpenStream makes a new one over the same shared bytes.
        if (auto decoder = OggDecoder::Open(encoded, &why)) {
            auto clip = std::make_shared<AudioClip>();
            clip->m_Name = std::move(name);
            clip->m_Channels = decoder->channels();
            clip->m_Rate = decoder->sampleRate();
            clip->m_Frames = decoder->lengthFrames();
            // No zero check is needed: OggDecoder::Open refuses rates below 4000.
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
        // Held just for the lookup, so a slow file read doesn't block other threads; a remembered
        // failure returns null here without a new try.
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.clips.find(path); it != cache.clips.end()) {
            return it->second;
        }
    }
    std::optional<std::string> file;
    // When both files exist, the .wav one wins.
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

// Clips still held elsewhere live on through their shared pointers; paths that failed get a new
// try on the next Load.
void AudioClip::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().clips.clear();
}

} // namespace Engine
