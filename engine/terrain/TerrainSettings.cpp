/*
 * Fills terrain settings from JSON, checks them and answers surface heights. FromFile parses and
 * passes on to FromJson, which starts from Default, overrides what the JSON gives, takes a
 * heightmap inline or through ReadPgm, and assigns the result only after Validate accepts it, so a
 * failure leaves the caller's object as it was. Failures are logged where they are found and
 * travel up as false. Height relies on Validate having ensured a non-zero extent and a matching
 * number of heights.
 */
#include "engine/terrain/TerrainSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine::Terrain {

namespace {

// Counted in voxel steps along one side: a voxel size of 0.25 allows a side of 16384.
constexpr float kMaxSamplesPerAxis = 65536.0f;
// The most voxels a terrain may span. Memory grows with the surface, not the box, but a box this big
// already holds far more surface than a scene can mesh and collide with.
constexpr double kMaxVoxels = double(1u << 28);

void Fail(const std::string& what) {
    Debug::LogError("[Terrain] Bad terrain settings: " + what);
}

// A missing key is no error and leaves the default in place; a key that is present but malformed
// fails. The types are checked first because get would throw on a mismatch.
bool ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out) {
    if (!j.contains(key)) {
        return true;
    }
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        Fail(std::string("\"") + key + "\" must be an array of three numbers");
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Same rule as ReadVec3: an absent key keeps the default, a wrong type fails.
bool ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    if (!j.contains(key)) {
        return true;
    }
    if (!j.at(key).is_number()) {
        Fail(std::string("\"") + key + "\" must be a number");
        return false;
    }
    out = j.at(key).get<float>();
    return true;
}

// A data-given file name stays inside its folder.
bool IsSafeRelativePath(const std::string& p) {
    // A leading slash must be refused because joining an absolute path to the settings folder
    // would discard the folder. Backslashes are refused since some systems treat them as
    // separators, which the split below doesn't.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) {
        return false;
    }
    for (unsigned char c : p) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Whole segments are compared: "maps/../a.pgm" is refused, while "a..b.pgm" passes.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Binary PGM ("P5"), 8 or 16 bit big-endian. Values map linearly onto lo..hi metres.
bool ReadPgm(const std::string& path, float lo, float hi, int32_t& width, int32_t& depth,
             std::vector<float>& heights) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("heightmap file can't be opened");
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    // Comments from '#' to the end of the line are skipped like spaces, so both may stand before a
    // header number.
    auto skipSpace = [&] {
        while (pos < data.size()) {
            if (data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n') {
                    ++pos;
                }
            } else if (std::isspace(data[pos])) {
                ++pos;
            } else {
                break;
            }
        }
    };
    auto readInt = [&](long& value) {
        skipSpace();
        value = 0;
        size_t start = pos;
        // Nine digits at most keep the value under one billion, which fits a 32-bit long.
        while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9' && pos - start < 9) {
            value = value * 10 + (data[pos] - '0');
            ++pos;
        }
        return pos > start;
    };
    if (data.size() < 2 || data[0] != 'P' || data[1] != '5') {
        Fail("heightmap is not a binary PGM");
        return false;
    }
    pos = 2;
    long w = 0, h = 0, maxval = 0;
    // The size limits also bound the byte count computed below: 8192 x 8192 x 2 is 134217728,
    // which fits a 32-bit size_t. The check on pos leaves at least one byte to step over.
    if (!readInt(w) || !readInt(h) || !readInt(maxval) || w < 2 || h < 2 || w > 8192 || h > 8192 ||
        maxval < 1 || maxval > 65535 || pos >= data.size()) {
        Fail("heightmap PGM header is malformed");
        return false;
    }
    ++pos; // the single whitespace after maxval
    const size_t bytesPer = maxval > 255 ? 2 : 1;
    const size_t need = static_cast<size_t>(w) * static_cast<size_t>(h) * bytesPer;
    // Extra bytes after the samples are accepted and ignored.
    if (data.size() < pos + need) {
        Fail("heightmap PGM is truncated");
        return false;
    }
    heights.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < heights.size(); ++i) {
        unsigned v =
            bytesPer == 2 ? (unsigned(data[pos + 2 * i]) << 8) | data[pos + 2 * i + 1] : data[pos + i];
        // A sample above maxval is capped, so the height stays between lo and hi. With 10..20
        // metres and maxval 255, a sample of 51 gives 12.
        heights[i] = lo + (hi - lo) * (static_cast<float>(std::min<unsigned>(v, maxval)) / float(maxval));
    }
    width = static_cast<int32_t>(w);
    depth = static_cast<int32_t>(h);
    return true;
}

} // namespace

TerrainSettings TerrainSettings::Default() {
    TerrainSettings s;
    s.voxelSize = 0.25f;
    s.min = {-32.0f, -40.0f, -32.0f};
    s.max = {32.0f, 16.0f, 32.0f};
    s.surface = SurfaceKind::Flat;
    s.flatHeight = 0.0f;
    return s;
}

// Interpolates between the four samples around (x, z): along x in two neighbouring rows, then
// between those rows along z. Samples are stored row by row, with x running fastest.
float TerrainSettings::Height(float x, float z) const {
    if (surface == SurfaceKind::Flat || heightmapWidth < 2 || heightmapDepth < 2) {
        return flatHeight;
    }
    // Positions outside the extent take the height at its edge. With x from -32 to 32 and 5
    // columns, x = -8 gives 0.375 * 4 = 1.5, halfway between columns 1 and 2.
    const float fx = std::clamp((x - min.x) / (max.x - min.x), 0.0f, 1.0f) * float(heightmapWidth - 1);
    const float fz = std::clamp((z - min.z) / (max.z - min.z), 0.0f, 1.0f) * float(heightmapDepth - 1);
    // At the far edge fx is the last column itself; stepping back one cell keeps ix + 1 inside the
    // array. With 5 columns, ix becomes 3 and tx 1, so column 4 gives the height.
    const int32_t ix = std::min(static_cast<int32_t>(fx), heightmapWidth - 2);
    const int32_t iz = std::min(static_cast<int32_t>(fz), heightmapDepth - 2);
    const float tx = fx - float(ix);
    const float tz = fz - float(iz);
    const auto at = [&](int32_t a, int32_t b) {
        return heights[size_t(a) + size_t(b) * size_t(heightmapWidth)];
    };
    const float h0 = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * tx;
    const float h1 = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * tx;
    return h0 + (h1 - h0) * tz;
}

bool TerrainSettings::Validate() const {
    // Checked first because the tests below divide by it.
    if (!std::isfinite(voxelSize) || voxelSize < 0.01f || voxelSize > 16.0f) {
        Fail("\"voxel_size\" must lie between 0.01 and 16");
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(min[i]) || !std::isfinite(max[i]) || max[i] - min[i] < 2.0f * voxelSize) {
            Fail("the extent must be finite and at least two voxels across");
            return false;
        }
        // The second and third tests bound the distance from the origin to 262144 voxels, so even
        // a small box can't sit arbitrarily far out.
        if ((max[i] - min[i]) / voxelSize > kMaxSamplesPerAxis ||
            std::abs(min[i]) / voxelSize > kMaxSamplesPerAxis * 4 ||
            std::abs(max[i]) / voxelSize > kMaxSamplesPerAxis * 4) {
            Fail("the extent is too large for the voxel size");
            return false;
        }
    }
    double voxels = 1.0;
    for (int i = 0; i < 3; ++i) {
        // Both ends of an axis are samples, hence the + 1. The default extent gives 257 x 225 x
        // 257 = 14861025, well under the limit. The product is a double because it could exceed 32
        // bits.
        voxels *= std::floor((double(max[i]) - double(min[i])) / double(voxelSize)) + 1.0;
    }
    if (voxels > kMaxVoxels) {
        Fail("the extent holds " + std::to_string(uint64_t(voxels)) + " voxels at this voxel size; at most " +
             std::to_string(uint64_t(kMaxVoxels)) + " are allowed");
        return false;
    }
    if (!std::isfinite(flatHeight)) {
        Fail("the surface height must be finite");
        return false;
    }
    if (surface == SurfaceKind::Heightmap) {
        if (heightmapWidth < 2 || heightmapDepth < 2 ||
            heights.size() != size_t(heightmapWidth) * size_t(heightmapDepth)) {
            Fail("a heightmap needs width and depth of at least 2 and width x depth heights");
            return false;
        }
        if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
            Fail("heightmap heights must be finite");
            return false;
        }
    }
    // A terrain without a surface is legal, so this only warns and the settings still pass.
    WarnWithoutSurface();
    return true;
}

void TerrainSettings::WarnWithoutSurface() const {
    float lo = flatHeight, hi = flatHeight;
    if (surface == SurfaceKind::Heightmap && !heights.empty()) {
        const auto [a, b] = std::minmax_element(heights.begin(), heights.end());
        lo = *a;
        hi = *b;
    }
    // Warns only when the whole surface is outside. Touching the boundary counts, so a flat height
    // of 16 with max.y at 16 warns.
    if (lo >= max.y || hi <= min.y) {
        Debug::LogWarning("[Terrain] The surface (" + std::to_string(lo) + " to " + std::to_string(hi) +
                          ") lies outside the extent's heights (" + std::to_string(min.y) + " to " +
                          std::to_string(max.y) + "): the terrain has no surface");
    }
}

bool TerrainSettings::FromJson(const nlohmann::json& json, const std::string& baseFolder,
                               TerrainSettings& out) {
    if (!json.is_object()) {
        Fail("the settings must be a JSON object");
        return false;
    }
    TerrainSettings s = Default();
    if (!ReadFloat(json, "voxel_size", s.voxelSize)) {
        return false;
    }
    if (json.contains("extent")) {
        const auto& e = json.at("extent");
        if (!e.is_object() || !ReadVec3(e, "min", s.min) || !ReadVec3(e, "max", s.max)) {
            // ReadVec3 has logged its own message, so only an extent of the wrong type is reported
            // here.
            if (!e.is_object()) {
                Fail("\"extent\" must be an object with \"min\" and \"max\"");
            }
            return false;
        }
    }
    if (json.contains("material")) {
        const auto& m = json.at("material");
        // The range is checked on the 64-bit value, as 256 cut to eight bits would turn into 0.
        if (!m.is_number_integer() || m.get<int64_t>() < 0 || m.get<int64_t>() > 255) {
            Fail("\"material\" must be an integer 0..255");
            return false;
        }
        s.material = static_cast<uint8_t>(m.get<int64_t>());
    }
    if (json.contains("surface")) {
        const auto& surf = json.at("surface");
        if (!surf.is_object() || !surf.contains("type") || !surf.at("type").is_string()) {
            Fail("\"surface\" must be an object with a \"type\"");
            return false;
        }
        const std::string type = surf.at("type").get<std::string>();
        if (type == "flat") {
            s.surface = SurfaceKind::Flat;
            if (!ReadFloat(surf, "height", s.flatHeight)) {
                return false;
            }
        } else if (type == "heightmap") {
            s.surface = SurfaceKind::Heightmap;
            // Inline heights win when both "heights" and "file" are given.
            if (surf.contains("heights")) {
                const auto& hs = surf.at("heights");
                if (!surf.contains("width") || !surf.contains("depth") ||
                    !surf.at("width").is_number_integer() || !surf.at("depth").is_number_integer() ||
                    !hs.is_array()) {
                    Fail("an inline heightmap needs integer \"width\", \"depth\" and a \"heights\" array");
                    return false;
                }
                const int64_t w = surf.at("width").get<int64_t>();
                const int64_t d = surf.at("depth").get<int64_t>();
                // Each side is limited before the product is formed, so w * d can't overflow.
                if (w < 2 || d < 2 || w > 8192 || d > 8192 || hs.size() != size_t(w * d)) {
                    Fail("\"heights\" must hold width x depth numbers (2..8192 each way)");
                    return false;
                }
                s.heights.reserve(hs.size());
                for (const auto& h : hs) {
                    if (!h.is_number()) {
                        Fail("\"heights\" must hold numbers");
                        return false;
                    }
                    s.heights.push_back(h.get<float>());
                }
                s.heightmapWidth = static_cast<int32_t>(w);
                s.heightmapDepth = static_cast<int32_t>(d);
            } else if (surf.contains("file") && surf.at("file").is_string()) {
                const std::string file = surf.at("file").get<std::string>();
                if (!IsSafeRelativePath(file)) {
                    Fail("the heightmap \"file\" must be a relative path inside the settings folder");
                    return false;
                }
                // Without the two height keys the samples map onto 0..1.
                float lo = 0.0f, hi = 1.0f;
                if (!ReadFloat(surf, "min_height", lo) || !ReadFloat(surf, "max_height", hi)) {
                    return false;
                }
                const std::string path = (std::filesystem::path(baseFolder) / file).string();
                if (!ReadPgm(path, lo, hi, s.heightmapWidth, s.heightmapDepth, s.heights)) {
                    return false;
                }
            } else {
                Fail("a heightmap surface needs \"heights\" or \"file\"");
                return false;
            }
        } else {
            Fail("unknown surface type \"" + type + "\"");
            return false;
        }
    }
    if (!s.Validate()) {
        return false;
    }
    out = std::move(s);
    return true;
}

bool TerrainSettings::FromFile(const std::string& path, TerrainSettings& out) {
    std::ifstream in(path);
    if (!in) {
        Debug::LogError("[Terrain] Terrain settings file can't be opened: " + path);
        return false;
    }
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
    // instead.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Debug::LogError("[Terrain] Terrain settings file is not valid JSON: " + path);
        return false;
    }
    // A heightmap file named in the settings is looked up relative to the settings file's own
    // folder.
    return FromJson(json, std::filesystem::path(path).parent_path().string(), out);
}

} // namespace Engine::Terrain
