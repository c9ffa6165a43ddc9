/*
 * Reads one whole file into a byte vector through Files::Read and folds its failure reasons into
 * the ReadStatus values, which Describe turns into the end of a log sentence.
 */
#include "engine/terrain/TerrainRead.h"

#include <algorithm>
#include <limits>

#include "engine/core/Files.h"

namespace Engine::Terrain {

ReadStatus ReadRegularFile(const std::string& path, uint64_t cap, std::vector<unsigned char>& out, bool followLinks) {
    Files::ReadOptions options;
    options.followLinks = followLinks;
    // The 64-bit cap is limited before the cast; where size_t has 32 bits, a larger cap would
    // otherwise wrap to a small one.
    options.maxSize = size_t(std::min<uint64_t>(cap, std::numeric_limits<size_t>::max() - 1));
    const Files::ReadResult read = Files::Read(path, options);
    switch (read.failure) {
    case Files::ReadFailure::None:
        // The caller's buffer is replaced only on success; with the other statuses it keeps what
        // it held.
        out.assign(read.text->begin(), read.text->end());
        return ReadStatus::Read;
    case Files::ReadFailure::Missing:
        return ReadStatus::Missing;
    case Files::ReadFailure::Link:
    case Files::ReadFailure::NotRegular:
        return ReadStatus::NotRegular;
    case Files::ReadFailure::TooLarge:
        return ReadStatus::TooBig;
    case Files::ReadFailure::CannotOpen:
    case Files::ReadFailure::ReadError:
        break;
    }
    return ReadStatus::Failed;
}

const char* Describe(ReadStatus status) {
    switch (status) {
    case ReadStatus::Read:
        return "was read";
    case ReadStatus::Missing:
        return "is missing";
    case ReadStatus::NotRegular:
        return "is not a regular file";
    case ReadStatus::TooBig:
        return "is too large";
    case ReadStatus::Failed:
        break;
    }
    return "can't be read";
}

} // namespace Engine::Terrain
