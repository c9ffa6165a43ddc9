/*
 * Turns a volume's edited chunks into one checksummed binary file and restores them into a volume
 * of the same shape. A save snapshots the edited chunks, encodes each on its own, joins the
 * encodings behind a header and hands the bytes to an atomic write. A load reads the whole file,
 * tests the header's claims and the checksum, parses the chunks into a local list and touches the
 * volume only once the last byte is accounted for. Two body layouts are accepted: version 1 is
 * compressed as one stream, while version 2, the one written, compresses dense chunks separately.
 */
#include "engine/terrain/TerrainFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/terrain/TerrainRead.h"
#include "engine/terrain/VoxelVolume.h"

namespace Engine::Terrain {

namespace {

constexpr char kMagic[4] = {'D', 'S', 'T', 'R'};
// Magic 4, version 4, raw size 8, packed size 8, checksum 4 and a reserved 4 make 32 bytes.
// Assemble writes and Load reads them in this order, so the three must change together.
constexpr size_t kHeaderSize = 32;
// The kind byte that follows a chunk's coordinates. Both values are stored in files, so
// renumbering them would make existing saves unreadable.
constexpr uint8_t kUniform = 0;
constexpr uint8_t kDense = 1;
constexpr size_t kDenseBytes = 2 * size_t(kChunkVolume);
// The body before the chunks: voxel size, sample extent, chunk count.
constexpr size_t kBodyPrefix = 4 + 24 + 4;
// Three 4-byte coordinates and the kind byte. The length that version 2 puts before compressed
// data is not counted here.
constexpr size_t kChunkHead = 12 + 1;
// zlib never expands data more than this many times.
constexpr uint64_t kMaxInflation = 1032;

class Writer {
public:
    // Room up front: besides saving regrowth, it keeps GCC 12 at -O3 from misreading the first growth of
    // an empty vector as an overflow.
    Writer() { bytes.reserve(256); }
    // Copies the value's bytes as they lie in memory, so T decides the width written. Callers cast
    // to a fixed-width type first, as in uint32_t(chunks.size()), because the loading side reads
    // exactly that width.
    template <typename T> void Put(T v) {
        // The format is little-endian, as every platform we ship on. Resize and copy rather than a range
        // insert, which GCC 12 at -O3 misreads as an overflow.
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &v, sizeof(T));
    }
    void Put(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<unsigned char> bytes;
};

// Bounds-checked cursor over bytes it doesn't own: the buffer must outlive it and the pointers
// Take returns. A request that doesn't fit leaves the position unchanged.
class Reader {
public:
    Reader(const unsigned char* d, size_t n) : m_Data(d), m_Size(n) {}
    template <typename T> bool Get(T& v) { return Get(&v, sizeof(T)); }
    bool Get(void* out, size_t n) {
        // m_Pos never passes m_Size, so this subtraction can't wrap, whereas m_Pos + n could when
        // n comes from the file. With 10 bytes, position 8 and n = 4, 2 < 4 refuses the read.
        if (m_Size - m_Pos < n) {
            return false;
        }
        std::memcpy(out, m_Data + m_Pos, n);
        m_Pos += n;
        return true;
    }
    // Points at the next n bytes without copying them.
    const unsigned char* Take(size_t n) {
        if (m_Size - m_Pos < n) {
            return nullptr;
        }
        const unsigned char* p = m_Data + m_Pos;
        m_Pos += n;
        return p;
    }
    [[nodiscard]] bool AtEnd() const { return m_Pos == m_Size; }

private:
    const unsigned char* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

TerrainLoadResult Corrupt(const std::string& path, const std::string& why) {
    Debug::LogError("[Terrain] Terrain file " + path + " is corrupt (" + why +
                    "); starting with fresh terrain");
    return TerrainLoadResult::Corrupt;
}

// The most a file for this volume can hold: every chunk of the range, stored dense.
uint64_t MaxRawSize(const VoxelVolume& volume) {
    return kBodyPrefix + uint64_t(volume.ChunkRangeCount()) * (kChunkHead + kDenseBytes);
}
// Files are read whole only below this size: what this volume can hold, and at least enough to
// tell that a file was made for another one.
uint64_t MaxFileSize(const VoxelVolume& volume) {
    // Unlike MaxRawSize, this counts the 4-byte length and zlib's worst case, since data that
    // doesn't compress comes out slightly larger than it went in.
    const uint64_t most = kHeaderSize + kBodyPrefix +
                          uint64_t(volume.ChunkRangeCount()) * (kChunkHead + 4 + compressBound(uLong(kDenseBytes)));
    return std::max<uint64_t>(most, 64ull << 20);
}

// Filled field by field rather than copied in one piece, since alignment can put padding after
// version that the file doesn't have.
struct Header {
    uint32_t version = 0;
    uint64_t rawSize = 0;
    uint64_t packedSize = 0;
    uint32_t crc = 0;
};

// Parses the body: the shape, then the chunks. Dense chunks are compressed one by one (version 2)
// or stored plain inside a body compressed as a whole (version 1).
TerrainLoadResult ParseBody(VoxelVolume& volume, const std::string& path, Reader& r, bool chunkwise,
                            uint64_t rawSize) {
    float voxelSize = 0.0f;
    int32_t lo[3], hi[3];
    uint32_t count = 0;
    if (!r.Get(voxelSize) || !r.Get(lo[0]) || !r.Get(lo[1]) || !r.Get(lo[2]) || !r.Get(hi[0]) ||
        !r.Get(hi[1]) || !r.Get(hi[2]) || !r.Get(count)) {
        return Corrupt(path, "truncated data");
    }
    // Exact float comparison works because the file holds the bit pattern the volume had when
    // saved. It runs before the chunk checks, so a file for another volume counts as a mismatch,
    // not as corrupt.
    if (voxelSize != volume.VoxelSize() || glm::ivec3(lo[0], lo[1], lo[2]) != volume.SampleMin() ||
        glm::ivec3(hi[0], hi[1], hi[2]) != volume.SampleMax()) {
        Debug::LogWarning("[Terrain] Terrain file " + path +
                          " was made for another voxel size or extent; starting with fresh terrain");
        return TerrainLoadResult::Mismatch;
    }
    if (count > volume.ChunkRangeCount() || rawSize > MaxRawSize(volume)) {
        return Corrupt(path, "more chunks than the terrain has");
    }
    // Chunks wait here until the body is parsed to its end, so a failure in the last one still
    // leaves the volume as it was.
    std::vector<std::pair<ChunkCoord, VoxelChunk>> chunks;
    std::set<ChunkCoord, ChunkCoordLess> seen;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t c[3];
        uint8_t kind = 0;
        if (!r.Get(c[0]) || !r.Get(c[1]) || !r.Get(c[2]) || !r.Get(kind)) {
            return Corrupt(path, "truncated chunk");
        }
        const ChunkCoord coord(c[0], c[1], c[2]);
        if (!volume.InChunkRange(coord) || !seen.insert(coord).second) {
            return Corrupt(path, "chunk outside the terrain or repeated");
        }
        VoxelChunk chunk;
        if (kind == kUniform) {
            if (!r.Get(chunk.uniformDensity) || !r.Get(chunk.uniformMaterial)) {
                return Corrupt(path, "truncated chunk");
            }
            // Raises anything below kDensitySolid to it, so a stored byte under the density range
            // can't enter the volume. Dense chunks get the same clamp per sample.
            chunk.uniformDensity = std::max(chunk.uniformDensity, kDensitySolid);
        } else if (kind == kDense) {
            chunk.data = std::make_shared<ChunkData>();
            unsigned char plain[kDenseBytes];
            if (chunkwise) {
                uint32_t packed = 0;
                // Take also moves past the compressed bytes, which puts the reader at the next
                // chunk's coordinates. A length reaching beyond the body gives null.
                const unsigned char* src = r.Get(packed) ? r.Take(packed) : nullptr;
                uLongf outSize = uLongf(kDenseBytes);
                // outSize goes in as the capacity of plain and comes back as the bytes produced. A
                // stream that inflates to more fails in uncompress; a shorter one is caught by the
                // size comparison, before unwritten parts of plain could reach the chunk.
                if (!src || uncompress(plain, &outSize, src, uLong(packed)) != Z_OK || outSize != kDenseBytes) {
                    return Corrupt(path, "damaged chunk");
                }
            } else if (!r.Get(plain, kDenseBytes)) {
                return Corrupt(path, "truncated chunk");
            }
            std::memcpy(chunk.data->density.data(), plain, size_t(kChunkVolume));
            std::memcpy(chunk.data->material.data(), plain + kChunkVolume, size_t(kChunkVolume));
            for (auto& d : chunk.data->density) {
                d = std::max(d, kDensitySolid);
            }
        } else {
            return Corrupt(path, "unknown chunk kind");
        }
        chunks.emplace_back(coord, std::move(chunk));
    }
    // A count lower than the number of chunks stored ends the loop early and shows up here as
    // leftover bytes.
    if (!r.AtEnd()) {
        return Corrupt(path, "trailing data");
    }
    for (auto& [coord, chunk] : chunks) {
        volume.RestoreChunk(coord, std::move(chunk));
    }
    return TerrainLoadResult::Loaded;
}

} // namespace

bool TerrainFile::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) {
        return false;
    }
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 names, don't turn negative and fall
    // under the 0x20 test.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') {
            return false;
        }
    }
    return name.find("..") == std::string_view::npos;
}

TerrainFileShape TerrainFile::ShapeOf(const VoxelVolume& volume) {
    return {volume.VoxelSize(), volume.SampleMin(), volume.SampleMax()};
}

// A snapshot without data is uniform and takes 15 bytes: 13 of head, one density, one material.
// For a dense chunk rawSize leaves out the 4-byte length, in step with MaxRawSize, which Load
// compares the total against.
EncodedChunk TerrainFile::Encode(const ChunkSnapshot& chunk) {
    Writer w;
    w.Put(int32_t(chunk.coord.x));
    w.Put(int32_t(chunk.coord.y));
    w.Put(int32_t(chunk.coord.z));
    if (!chunk.data) {
        w.Put(kUniform);
        w.Put(chunk.uniformDensity);
        w.Put(chunk.uniformMaterial);
        return {std::move(w.bytes), kChunkHead + 2};
    }
    unsigned char plain[kDenseBytes];
    std::memcpy(plain, chunk.data->density.data(), size_t(kChunkVolume));
    std::memcpy(plain + kChunkVolume, chunk.data->material.data(), size_t(kChunkVolume));
    // Holds the buffer's capacity before compress2 and the length actually used after it; only
    // that many bytes are stored.
    uLongf packed = compressBound(uLong(kDenseBytes));
    std::vector<unsigned char> out(packed);
    if (compress2(out.data(), &packed, plain, uLong(kDenseBytes), Z_BEST_SPEED) != Z_OK) {
        throw std::runtime_error("chunk compression failed");
    }
    w.Put(kDense);
    w.Put(uint32_t(packed));
    w.Put(out.data(), packed);
    return {std::move(w.bytes), kChunkHead + kDenseBytes};
}

// The body is built first because the header needs its size and checksum. The map's ordering fixes
// the order of chunks, whatever order they were encoded in. With no chunks the result is 64 bytes,
// a header and a bare prefix, which loads as a valid file that restores nothing.
std::vector<unsigned char> TerrainFile::Assemble(const TerrainFileShape& shape, const EncodedChunks& chunks) {
    Writer body;
    body.Put(shape.voxelSize);
    for (int i = 0; i < 3; ++i) {
        body.Put(int32_t(shape.sampleMin[i]));
    }
    for (int i = 0; i < 3; ++i) {
        body.Put(int32_t(shape.sampleMax[i]));
    }
    body.Put(uint32_t(chunks.size()));
    uint64_t raw = kBodyPrefix;
    for (const auto& [coord, chunk] : chunks) {
        body.Put(chunk.bytes.data(), chunk.bytes.size());
        raw += chunk.rawSize;
    }
    Writer file;
    file.Put(kMagic, sizeof(kMagic));
    file.Put(uint32_t(kVersion));
    file.Put(raw);
    file.Put(uint64_t(body.bytes.size()));
    file.Put(uint32_t(crc32(0L, body.bytes.data(), uInt(body.bytes.size()))));
    file.Put(uint32_t(0));
    file.Put(body.bytes.data(), body.bytes.size());
    return std::move(file.bytes);
}

bool TerrainFile::Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path target(path);
    // A bare file name has no parent path, so the current folder is checked instead.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Debug::LogError("[Terrain] Can't save terrain file " + path + ": the folder " + folder.string() +
                        " does not exist");
        return false;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Files::WriteAtomic(path, data)) {
        Debug::LogError("[Terrain] Can't save terrain file " + path);
        return false;
    }
    return true;
}

bool TerrainFile::Save(const VoxelVolume& volume, const std::string& path) {
    EncodedChunks chunks;
    try {
        // Encode throws when compression fails; catching it here means nothing has been written
        // yet and the old file stays.
        for (const ChunkSnapshot& c : volume.SnapshotEditedChunks()) {
            chunks.emplace(c.coord, Encode(c));
        }
    } catch (const std::exception& e) {
        Debug::LogError("[Terrain] Can't save terrain file " + path + ": " + e.what());
        return false;
    }
    return Write(path, Assemble(ShapeOf(volume), chunks));
}

TerrainLoadResult TerrainFile::Load(VoxelVolume& volume, const std::string& path) {
    std::vector<unsigned char> bytes;
    // Only a missing file returns without a log entry; the other failures are reported as corrupt.
    switch (ReadRegularFile(path, MaxFileSize(volume), bytes)) {
    case ReadStatus::Read:
        break;
    case ReadStatus::Missing:
        return TerrainLoadResult::Missing;
    case ReadStatus::NotRegular:
        return Corrupt(path, "not a regular file");
    case ReadStatus::TooBig:
        return Corrupt(path, "larger than any terrain file of this volume");
    case ReadStatus::Failed:
        return Corrupt(path, "can't be read");
    }
    Reader header(bytes.data(), bytes.size());
    char magic[4];
    Header h;
    uint32_t reserved = 0;
    if (!header.Get(magic, 4) || !header.Get(h.version) || !header.Get(h.rawSize) ||
        !header.Get(h.packedSize) || !header.Get(h.crc) || !header.Get(reserved)) {
        return Corrupt(path, "truncated header");
    }
    if (std::memcmp(magic, kMagic, 4) != 0) {
        return Corrupt(path, "not a terrain file");
    }
    if (h.version != 1 && h.version != kVersion) {
        return Corrupt(path, "unsupported version " + std::to_string(h.version));
    }
    // Claims are checked against what the file holds and what this volume can hold, before any
    // allocation follows them.
    if (h.packedSize != bytes.size() - kHeaderSize || h.rawSize > h.packedSize * kMaxInflation + kBodyPrefix) {
        // The header was read in full, so the file has at least 32 bytes and the subtraction can't
        // wrap. The equality test goes first and ties packedSize to the real file size, which
        // keeps the product in range: 100 packed bytes may claim up to 100 * 1032 + 32 = 103232.
        return Corrupt(path, "truncated or oversized data");
    }
    const unsigned char* packed = bytes.data() + kHeaderSize;
    if (h.version == kVersion) {
        // Version 2 sums the body as stored, so damage is found before anything is inflated.
        // Version 1 sums the inflated payload, so its check has to follow uncompress.
        if (uint32_t(crc32(0L, packed, uInt(h.packedSize))) != h.crc) {
            return Corrupt(path, "checksum mismatch");
        }
        Reader r(packed, size_t(h.packedSize));
        return ParseBody(volume, path, r, true, h.rawSize);
    }
    // Must come before the payload is allocated, as rawSize is still just a claim; ParseBody
    // repeats the test for both versions.
    if (h.rawSize > MaxRawSize(volume)) {
        return Corrupt(path, "truncated or oversized data");
    }
    std::vector<unsigned char> payload(size_t(h.rawSize));
    uLongf outSize = uLongf(h.rawSize);
    if (uncompress(payload.data(), &outSize, packed, uLong(h.packedSize)) != Z_OK || outSize != h.rawSize) {
        return Corrupt(path, "compressed data is damaged");
    }
    if (uint32_t(crc32(0L, payload.data(), uInt(payload.size()))) != h.crc) {
        return Corrupt(path, "checksum mismatch");
    }
    Reader r(payload.data(), payload.size());
    return ParseBody(volume, path, r, false, h.rawSize);
}

} // namespace Engine::Terrain
