#pragma once
// The container of a bundle: a gzip stream holding a ustar archive, read whole in memory (never
// extracted to disk) and written reproducibly (zero times and owners, fixed modes, entries in the
// order given).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Bundles::Archive {

// What a bundle may unpack to; a stream that inflates beyond it is refused.
inline constexpr size_t kMaxUnpackedSize = size_t{256} << 20;

struct Entry {
    std::string path;
    // The ustar type flag: '0' a file, '5' a folder, anything else a link or a special file.
    char type = '0';
    // The file's bytes, a view into the unpacked archive.
    std::string_view data;
};

// Inflates one gzip member with nothing after it into `out`; false with the reason in `why` on a broken
// or truncated stream, trailing bytes, or more than `limit` bytes unpacked.
[[nodiscard]] bool Gunzip(std::string_view gz, std::string& out, std::string& why,
                          size_t limit = kMaxUnpackedSize);
// The entries of an unpacked ustar archive, in order; false with the reason on a header whose checksum,
// magic or numbers are wrong, on an entry that runs past the end, and on a missing end-of-archive block.
// Paths are taken as written (prefix and name joined); judging them is the caller's business.
[[nodiscard]] bool ReadTar(std::string_view tar, std::vector<Entry>& entries, std::string& why);

struct FileToWrite {
    std::string path;
    std::string bytes;
    char type = '0';
    // For a link ('1' or '2'): its target.
    std::string link = {};
};
// A ustar archive of the entries, closed by two zero blocks and padded to a 10240-byte record as tar
// does. Paths too long for ustar's prefix and name fields are cut; they are the caller's to avoid.
[[nodiscard]] std::string WriteTar(const std::vector<FileToWrite>& files);
// One gzip member of `data` at the best compression, with no time or file name in its header.
[[nodiscard]] std::string Gzip(std::string_view data);

} // namespace Engine::Bundles::Archive
