// digsite-terrain: builds a terrain, applies carves, optionally loads and saves its persisted edits,
// writes the surface as OBJ and prints a one-line JSON summary.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/TerrainObj.h"
#include "engine/terrain/VoxelTerrain.h"

namespace {

using namespace Engine::Terrain;

constexpr const char* kUsage =
    "usage: digsite-terrain [--settings FILE] [--load FILE] [--carve \"x y z size opacity texture "
    "[brush]\"]...\n"
    "                       [--save FILE] [--obj FILE]\n"
    "  --settings FILE  terrain settings JSON (default: flat ground at y = 0, x and z from -32 to 32,\n"
    "                   solid down to y = -40, voxel size 0.25)\n"
    "  --load FILE      persisted edits to start from (a corrupt file is reported and ignored)\n"
    "  --carve CARVE    a dig at x y z with diameter, opacity 0..1 and texture index; brush 0 sphere\n"
    "                   (default) or 4 special sphere; repeatable, applied in order\n"
    "  --save FILE      write the edits after the carves (into an existing folder)\n"
    "  --obj FILE       write the whole surface as Wavefront OBJ\n"
    "Prints {\"chunks\":..,\"vertices\":..,\"triangles\":..,\"milliseconds\":..} on success.\n";

// Covers mistakes on the command line only; failures in files or in the work return 1 from main.
int Usage(const std::string& error) {
    std::fprintf(stderr, "digsite-terrain: %s\n%s", error.c_str(), kUsage);
    return 2;
}

// Splits on blanks, tabs and commas, and a run of them counts as one: "1, 2  3" gives three
// numbers. Empty text succeeds with an empty list, so checking the count is up to the caller.
bool ParseNumbers(std::string_view text, std::vector<float>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ',')) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        float v = 0.0f;
        const char* begin = text.data() + i;
        // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over to
        // let "+1.5" read as 1.5.
        if (*begin == '+') {
            ++begin;
        }
        auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), v);
        // A number must be followed by a separator or the end, so "1.5m" is refused and not read
        // as 1.5. from_chars also accepts "inf" and "nan", which is why the callers test for
        // finite values themselves.
        if (ec != std::errc() ||
            (ptr != text.data() + text.size() && *ptr != ' ' && *ptr != '\t' && *ptr != ',')) {
            return false;
        }
        out.push_back(v);
        i = size_t(ptr - text.data());
    }
    return true;
}

// A whole number that fits int32, checked before the cast.
bool ToInt32(float v, int32_t& out) {
    // Casting a float outside the target's range is undefined, so the range is tested first. The
    // upper bound is exclusive because 2147483647 has no exact float: the nearest is 2147483648,
    // already one too many. The lower bound is exact and allowed.
    if (!std::isfinite(v) || v != std::floor(v) || v < -2147483648.0f || v >= 2147483648.0f) {
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

// For "0 -1 2 3 0.5 1" the centre is (0, -1, 2), the size 3, the opacity 0.5 and the texture 1. On
// false `op` may be partly filled and must be dropped, as main does.
bool ParseCarve(std::string_view text, CarveOp& op) {
    std::vector<float> n;
    if (!ParseNumbers(text, n) || (n.size() != 6 && n.size() != 7)) {
        return false;
    }
    // Centre, size and opacity must be finite and the size not negative; a carve that misses the
    // volume is the volume's to report.
    for (size_t i = 0; i < 5; ++i) {
        if (!std::isfinite(n[i])) {
            return false;
        }
    }
    if (n[3] < 0.0f) {
        return false;
    }
    // Starting from a fresh CarveOp means that, with only six numbers, the brush keeps that type's
    // own default.
    op = CarveOp{};
    op.center = {n[0], n[1], n[2]};
    op.size = n[3];
    op.opacity = n[4];
    if (!ToInt32(n[5], op.textureIndex)) {
        return false;
    }
    if (n.size() == 7) {
        // 0 and 4 are exact as floats, so plain comparison is enough. NaN differs from both and is
        // refused here, which is why the finite check above can stop before the brush.
        if (n[6] != 0.0f && n[6] != 4.0f) {
            return false;
        }
        op.brush = n[6] == 4.0f ? BrushKind::SpecialSphere : BrushKind::Sphere;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string settingsPath, loadPath, savePath, objPath;
    std::vector<CarveOp> carves;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Tested before the check for a value, since help is the only option that takes none. It
        // is seen only where an option name is expected: in "--save --help" it is the file name.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            return Usage("missing value after " + std::string(arg));
        }
        const std::string value = argv[++i];
        if (arg == "--settings") {
            settingsPath = value;
        } else if (arg == "--load") {
            loadPath = value;
        } else if (arg == "--save") {
            savePath = value;
        } else if (arg == "--obj") {
            objPath = value;
        } else if (arg == "--carve") {
            CarveOp op;
            if (!ParseCarve(value, op)) {
                return Usage("--carve wants \"x y z size opacity texture [brush]\" with finite numbers, a size of "
                         "at least 0 and a whole texture index, got \"" + value + "\"");
            }
            carves.push_back(op);
        } else {
            return Usage("unknown option " + std::string(arg));
        }
    }

    TerrainSettings settings = TerrainSettings::Default();
    if (!settingsPath.empty() && !TerrainSettings::FromFile(settingsPath, settings)) {
        return 1;
    }
    // The time covers creating the terrain, loading, meshing and carving, but not saving, writing
    // the OBJ or counting for the summary.
    const auto start = std::chrono::steady_clock::now();
    VoxelTerrain terrain(settings);
    // Edits go into the volume before BuildAll, so the first build already works from them. The
    // result is dropped on purpose: a file that can't be loaded doesn't stop the run.
    if (!loadPath.empty()) {
        (void)TerrainFile::Load(terrain.Volume(), loadPath);
    }
    terrain.BuildAll();
    if (!carves.empty()) {
        terrain.Carve(carves);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // Saving comes after the carves, so the file holds loaded and new edits together. If it fails,
    // neither the OBJ nor the summary is written.
    if (!savePath.empty() && !TerrainFile::Save(terrain.Volume(), savePath)) {
        return 1;
    }
    if (!objPath.empty() && !WriteObj(terrain, objPath)) {
        return 1;
    }
    // The counts of what the OBJ holds: vertices shared by chunks count once.
    const ObjSummary obj = SummarizeObj(terrain);
    // The time is rounded to three decimals: 12.34567 ms becomes 12345.67, rounds to 12346 and
    // prints as 12.346.
    nlohmann::ordered_json summary = {{"chunks", terrain.MeshedChunks().size()},
                                      {"vertices", obj.vertices},
                                      {"triangles", obj.triangles},
                                      {"milliseconds", std::round(ms * 1000.0) / 1000.0}};
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}
