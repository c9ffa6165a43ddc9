#include "engine/terrain/TerrainFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <zlib.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/terrain/VoxelVolume.h"

namespace Engine::Terrain {

namespace {

constexpr char kMagic[4] = {'D', 'S', 'T', 'R'};
constexpr size_t kHeaderSize = 32;
constexpr uint64_t kMaxPayload = 512ull << 20;
constexpr uint8_t kUniform = 0;
constexpr uint8_t kDense = 1;

class Writer {
public:
    template <typename T> void Put(T v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T)); // the format is little-endian, as every platform we ship on
        bytes.insert(bytes.end(), b, b + sizeof(T));
    }
    void Put(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<unsigned char> bytes;
};

class Reader {
public:
    Reader(const unsigned char* d, size_t n) : m_Data(d), m_Size(n) {}
    template <typename T> bool Get(T& v) { return Get(&v, sizeof(T)); }
    bool Get(void* out, size_t n) {
        if (m_Size - m_Pos < n) {
            return false;
        }
        std::memcpy(out, m_Data + m_Pos, n);
        m_Pos += n;
        return true;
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

} // namespace

bool TerrainFile::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) {
        return false;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') {
            return false;
        }
    }
    return name.find("..") == std::string_view::npos;
}

bool TerrainFile::Save(const VoxelVolume& volume, const std::string& path) {
    Writer payload;
    payload.Put(volume.VoxelSize());
    for (int i = 0; i < 3; ++i) {
        payload.Put(int32_t(volume.SampleMin()[i]));
    }
    for (int i = 0; i < 3; ++i) {
        payload.Put(int32_t(volume.SampleMax()[i]));
    }
    const size_t countPos = payload.bytes.size();
    payload.Put(uint32_t(0));
    uint32_t count = 0;
    volume.ForEachEditedChunk([&](const ChunkCoord& c, const VoxelChunk& chunk) {
        payload.Put(int32_t(c.x));
        payload.Put(int32_t(c.y));
        payload.Put(int32_t(c.z));
        if (chunk.Uniform()) {
            payload.Put(kUniform);
            payload.Put(chunk.uniformDensity);
            payload.Put(chunk.uniformMaterial);
        } else {
            payload.Put(kDense);
            payload.Put(chunk.data->density.data(), chunk.data->density.size());
            payload.Put(chunk.data->material.data(), chunk.data->material.size());
        }
        ++count;
    });
    std::memcpy(payload.bytes.data() + countPos, &count, sizeof(count));

    uLongf compressedSize = compressBound(uLong(payload.bytes.size()));
    std::vector<unsigned char> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, payload.bytes.data(), uLong(payload.bytes.size()),
                  Z_BEST_SPEED) != Z_OK) {
        Debug::LogError("[Terrain] Can't save terrain file " + path + ": compression failed");
        return false;
    }
    const uint32_t crc = uint32_t(crc32(0L, payload.bytes.data(), uInt(payload.bytes.size())));
    Writer file;
    file.Put(kMagic, sizeof(kMagic));
    file.Put(uint32_t(kVersion));
    file.Put(uint64_t(payload.bytes.size()));
    file.Put(uint64_t(compressedSize));
    file.Put(crc);
    file.Put(uint32_t(0));
    file.Put(compressed.data(), compressedSize);
    const std::string_view data(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (!Files::WriteAtomic(path, data)) {
        Debug::LogError("[Terrain] Can't save terrain file " + path);
        return false;
    }
    return true;
}

TerrainLoadResult TerrainFile::Load(VoxelVolume& volume, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return TerrainLoadResult::Missing;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Corrupt(path, "can't be opened");
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader header(bytes.data(), bytes.size());
    char magic[4];
    uint32_t version = 0, crc = 0, reserved = 0;
    uint64_t rawSize = 0, packedSize = 0;
    if (!header.Get(magic, 4) || !header.Get(version) || !header.Get(rawSize) || !header.Get(packedSize) ||
        !header.Get(crc) || !header.Get(reserved)) {
        return Corrupt(path, "truncated header");
    }
    if (std::memcmp(magic, kMagic, 4) != 0) {
        return Corrupt(path, "not a terrain file");
    }
    if (version != kVersion) {
        return Corrupt(path, "unsupported version " + std::to_string(version));
    }
    if (rawSize > kMaxPayload || packedSize != bytes.size() - kHeaderSize) {
        return Corrupt(path, "truncated or oversized data");
    }
    std::vector<unsigned char> payload(rawSize);
    uLongf outSize = uLongf(rawSize);
    if (uncompress(payload.data(), &outSize, bytes.data() + kHeaderSize, uLong(packedSize)) != Z_OK ||
        outSize != rawSize) {
        return Corrupt(path, "compressed data is damaged");
    }
    if (uint32_t(crc32(0L, payload.data(), uInt(payload.size()))) != crc) {
        return Corrupt(path, "checksum mismatch");
    }
    Reader r(payload.data(), payload.size());
    float voxelSize = 0.0f;
    int32_t lo[3], hi[3];
    uint32_t count = 0;
    if (!r.Get(voxelSize) || !r.Get(lo[0]) || !r.Get(lo[1]) || !r.Get(lo[2]) || !r.Get(hi[0]) ||
        !r.Get(hi[1]) || !r.Get(hi[2]) || !r.Get(count)) {
        return Corrupt(path, "truncated data");
    }
    if (voxelSize != volume.VoxelSize() || glm::ivec3(lo[0], lo[1], lo[2]) != volume.SampleMin() ||
        glm::ivec3(hi[0], hi[1], hi[2]) != volume.SampleMax()) {
        Debug::LogWarning("[Terrain] Terrain file " + path +
                          " was made for another voxel size or extent; starting with fresh terrain");
        return TerrainLoadResult::Mismatch;
    }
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
            chunk.uniformDensity = std::max(chunk.uniformDensity, kDensitySolid);
        } else if (kind == kDense) {
            chunk.data = std::make_unique<ChunkData>();
            if (!r.Get(chunk.data->density.data(), chunk.data->density.size()) ||
                !r.Get(chunk.data->material.data(), chunk.data->material.size())) {
                return Corrupt(path, "truncated chunk");
            }
            for (auto& d : chunk.data->density) {
                d = std::max(d, kDensitySolid);
            }
        } else {
            return Corrupt(path, "unknown chunk kind");
        }
        chunks.emplace_back(coord, std::move(chunk));
    }
    if (!r.AtEnd()) {
        return Corrupt(path, "trailing data");
    }
    for (auto& [coord, chunk] : chunks) {
        volume.RestoreChunk(coord, std::move(chunk));
    }
    return TerrainLoadResult::Loaded;
}

} // namespace Engine::Terrain
