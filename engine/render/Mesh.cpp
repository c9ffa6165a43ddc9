/*
 * Builds triangle meshes on the CPU, either generated from a primitive's name or parsed from OBJ
 * text, and shares them through one process-wide cache. Meshes::Get takes the cache lock, answers
 * known keys (including ones that failed before), and otherwise generates or parses. The primitive
 * makers append to a Mesh through the quad, revolution and disc helpers, which offset their
 * indices by the vertices already there, so several parts can go into one mesh. OBJ text goes line
 * by line through ParseObjLine and AddCorner, then missing normals and bounds are worked out once
 * every face is known.
 */
#include "engine/render/Mesh.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderUtil.h"

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Every quad gets four vertices of its own, even where quads touch, so each keeps its flat normal
// and a full 0..1 texture square. `base` is the vertex count before the push and must be read
// first, because the indices are relative to it.
void AddQuadFace(Mesh& m, Vector3 origin, Vector3 u, Vector3 v, Vector3 n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const Vector3 corners[4] = {origin, origin + u, origin + u + v, origin + v};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uvs[i]);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A unit cube centred on the origin. Each face starts from one corner and spans two unit edges:
// the first starts at (0.5, -0.5, -0.5) and runs along +z and +y, which covers the x = 0.5 side.
// Six quads give 24 vertices and 36 indices.
Mesh MakeCube() {
    Mesh m;
    const float h = 0.5f;
    AddQuadFace(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    AddQuadFace(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    AddQuadFace(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddQuadFace(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    AddQuadFace(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddQuadFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

// A surface of revolution around the y axis from a profile of (radius, height) points, bottom to top.
void AddRevolved(Mesh& m, const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments) {
    // `normals` must be as long as `profile`, with at least two rings and one segment, since both
    // counts are used as divisors below.
    const auto base = static_cast<uint32_t>(m.positions.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // The inclusive bound repeats the first column at the full turn, with u = 1 instead of 0.
        // Without that copy the last segment would run its texture backwards from near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            m.positions.push_back({profile[r].x * c, profile[r].y, profile[r].x * sn});
            // The tiny offset keeps normalize from dividing by zero if a profile normal is zero;
            // it is lost in rounding against components near 1.
            m.normals.push_back(glm::normalize(Vector3(normals[r].x * c, normals[r].y, normals[r].x * sn) + 1e-9f));
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rings - 1)});
        }
    }
    // Vertices per ring, counting the repeated column. With 24 segments the stride is 25, so ring
    // 1, segment 2 starts at base + 27 and the vertex above it is base + 52.
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            m.indices.insert(m.indices.end(), {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1});
        }
    }
}

// A flat cap as a fan around a centre vertex. It has its own rim vertices, because the side of a
// cylinder needs outward normals at the same positions. The texture coordinates map the disc onto
// the circle inscribed in the 0..1 square.
void AddDisc(Mesh& m, float y, float radius, float ny, int segments) {
    const auto centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back({0, ny, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back({0, ny, 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
}

// Hemisphere profile rings from the pole (bottom, sign -1) or the equator (top, sign 1).
void AppendArc(std::vector<Vector2>& profile, std::vector<Vector2>& normals, float radius, float centreY,
               bool bottom, int steps) {
    // Appends steps + 1 points, both ends included, so the bottom arc ends on the equator and the
    // top arc starts on it. Callers joining two arcs must decide what to do with that doubled
    // ring.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = bottom ? -kPi / 2 + t * kPi / 2 : t * kPi / 2;
        profile.push_back({radius * std::cos(a), centreY + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
}

// Detail levels of the round primitives: segments around the axis and steps per quarter arc.
struct RoundDetail {
    int segments, arcSteps;
};
// Index 0 is the detail of the full mesh; AddCoarser builds indices 1 and 2, so these three tables
// must keep the same length and run from fine to coarse.
constexpr RoundDetail kSphereDetail[] = {{24, 8}, {16, 4}, {10, 3}};
constexpr RoundDetail kCapsuleDetail[] = {{24, 6}, {16, 3}, {10, 2}};
constexpr int kCylinderSegments[] = {24, 16, 10};

Mesh MakeSphere(RoundDetail d = kSphereDetail[0]) {
    Mesh m;
    std::vector<Vector2> p, n;
    AppendArc(p, n, 0.5f, 0, true, d.arcSteps);
    // Both arcs contain the equator at (0.5, 0), so one copy is dropped to avoid a band of
    // zero-height quads. With 8 steps that leaves 9 + 9 - 1 = 17 rings.
    p.pop_back();
    n.pop_back();
    AppendArc(p, n, 0.5f, 0, false, d.arcSteps);
    AddRevolved(m, p, n, d.segments);
    return m;
}

Mesh MakeCylinder(int segments = kCylinderSegments[0]) {
    Mesh m;
    // Radius 0.5 and y from -1 to 1, so two units tall. Two rings are enough, as the side is
    // straight.
    AddRevolved(m, {{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
    AddDisc(m, 1, 0.5f, 1, segments);
    AddDisc(m, -1, 0.5f, -1, segments);
    return m;
}

Mesh MakeCapsule(RoundDetail d = kCapsuleDetail[0]) {
    Mesh m;
    std::vector<Vector2> p, n;
    // The arcs are centred at y = -0.5 and 0.5, so their equator rings differ and both stay: the
    // strip between them is the straight side. The total height runs from -1 to 1.
    AppendArc(p, n, 0.5f, -0.5f, true, d.arcSteps);
    AppendArc(p, n, 0.5f, 0.5f, false, d.arcSteps);
    AddRevolved(m, p, n, d.segments);
    return m;
}

// The coarser levels of a round primitive, with the whole mesh's bounds (culling stays the same).
void AddCoarser(Mesh& whole, std::string_view key) {
    // `whole` needs its bounds before this runs, because they are copied into each level. A key
    // other than "Sphere" or "Capsule" is built as a cylinder, so callers must pass round
    // primitives only.
    for (size_t level = 1; level < 3; ++level) {
        auto m = std::make_shared<Mesh>(key == "Sphere"   ? MakeSphere(kSphereDetail[level])
                                        : key == "Capsule" ? MakeCapsule(kCapsuleDetail[level])
                                                           : MakeCylinder(kCylinderSegments[level]));
        m->name = std::string(key) + "#" + std::to_string(level);
        m->boundsMin = whole.boundsMin;
        m->boundsMax = whole.boundsMax;
        whole.coarser.push_back(std::move(m));
    }
}

Mesh MakePlane() {
    Mesh m;
    const int cells = 10;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            AddQuadFace(m, {static_cast<float>(x) - 5, 0, static_cast<float>(z + 1) - 5}, {1, 0, 0}, {0, 0, -1},
                        {0, 1, 0});
        }
    }
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    AddQuadFace(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

// `mutex` guards both containers. std::less<> allows lookup by string_view without building a
// string, and `failed` holds keys that didn't load.
struct Cache {
    std::mutex mutex;
    std::map<std::string, MeshPtr, std::less<>> meshes;
    std::set<std::string, std::less<>> failed;
};
Cache& C() {
    static Cache c;
    return c;
}

bool ParseFloat(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be consumed, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // which the finite check turns away before they can spoil bounds or normals.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// "a", "a/b", "a//c", "a/b/c"; 1-based, negative from the end. -1 when absent, false when invalid.
bool ParseIndex(std::string_view word, size_t count, long& out) {
    if (word.empty()) {
        out = -1;
        return true;
    }
    long v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size() || v == 0) {
        return false;
    }
    // `count` is what has been read so far, so negative indices count back from the current line
    // and a reference to a later element fails. With 8 elements, "3" gives 2, "-1" gives 7, and
    // "9" is out of range.
    const long n = static_cast<long>(count);
    out = v > 0 ? v - 1 : n + v;
    return out >= 0 && out < n;
}

// The words are views into `line`, so they must not outlive it. Treating '\r' as a blank makes
// files with CRLF line ends work, and no empty word is ever returned.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

struct ObjState {
    std::vector<Vector3> v, vn;
    std::vector<Vector2> vt;
    // Maps resolved (position, uv, normal) indices to the output vertex made for them, since OBJ
    // indexes the three separately while a Mesh has one index per vertex.
    std::map<std::tuple<long, long, long>, uint32_t> corners;
};

bool AddCorner(std::string_view word, ObjState& s, Mesh& out, uint32_t& index, std::string& error) {
    std::string_view parts[3];
    int count = 0;
    size_t start = 0;
    // Running to i == word.size() lets the end of the word close the last part like a slash would.
    // "7//2" splits into "7", "" and "2"; a plain "7" leaves the other two empty, which ParseIndex
    // reports as -1.
    for (size_t i = 0; i <= word.size() && count < 3; ++i) {
        if (i == word.size() || word[i] == '/') {
            parts[count++] = word.substr(start, i - start);
            start = i + 1;
        }
    }
    long iv = -1, it = -1, in = -1;
    if (!ParseIndex(parts[0], s.v.size(), iv) || iv < 0 || !ParseIndex(parts[1], s.vt.size(), it) ||
        !ParseIndex(parts[2], s.vn.size(), in)) {
        error = "bad face index '" + std::string(word.substr(0, 32)) + "'";
        return false;
    }
    auto key = std::make_tuple(iv, it, in);
    auto found = s.corners.find(key);
    if (found != s.corners.end()) {
        index = found->second;
        return true;
    }
    // Checked after the lookup, so a face that only reuses existing corners still works when the
    // limit is reached.
    if (out.positions.size() >= Meshes::MaxObjVertices) {
        error = "too many vertices";
        return false;
    }
    index = static_cast<uint32_t>(out.positions.size());
    out.positions.push_back(s.v[static_cast<size_t>(iv)]);
    out.uvs.push_back(it >= 0 ? s.vt[static_cast<size_t>(it)] : Vector2(0, 0));
    // A zero normal marks the vertex as missing one; FillMissingNormals looks for exactly that.
    out.normals.push_back(in >= 0 ? s.vn[static_cast<size_t>(in)] : Vector3(0, 0, 0));
    s.corners.emplace(key, index);
    return true;
}

// Vertices without a normal in the file get the average of their faces' normals.
void FillMissingNormals(Mesh& m) {
    std::vector<Vector3> acc(m.positions.size(), Vector3(0));
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces weigh more in the sum.
        const Vector3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        acc[a] += n;
        acc[b] += n;
        acc[c] += n;
    }
    for (size_t i = 0; i < m.normals.size(); ++i) {
        if (glm::dot(m.normals[i], m.normals[i]) < 1e-12f) {
            const float len = glm::length(acc[i]);
            // Vertices touched only by zero-area triangles, or whose face normals cancel out, have
            // no direction to normalise and get straight up instead.
            m.normals[i] = len > 1e-12f ? acc[i] / len : Vector3(0, 1, 0);
        }
    }
}

bool ParseVector(const std::vector<std::string_view>& w, int n, float* out) {
    // The first word is the keyword, hence n + 1. Words after the first n numbers are ignored.
    if (static_cast<int>(w.size()) < n + 1) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!ParseFloat(w[static_cast<size_t>(i) + 1], out[i])) {
            return false;
        }
    }
    return true;
}

bool ParseObjLine(std::string_view line, ObjState& s, Mesh& out, std::string& error) {
    const auto w = Words(line);
    if (w.empty() || w[0][0] == '#') {
        return true;
    }
    float f[3] = {0, 0, 0};
    if (w[0] == "v" || w[0] == "vn" || w[0] == "vt") {
        const int n = w[0] == "vt" ? 2 : 3;
        if (!ParseVector(w, n, f)) {
            error = "bad number in '" + std::string(w[0]) + "' line";
            return false;
        }
        // The limit covers the three lists together, before corners are combined; AddCorner limits
        // the combined vertices separately.
        if (s.v.size() + s.vn.size() + s.vt.size() >= 3 * Meshes::MaxObjVertices) {
            error = "too many vertices";
            return false;
        }
        if (w[0] == "v") {
            s.v.push_back({f[0], f[1], f[2]});
        } else if (w[0] == "vn") {
            const float len = glm::length(Vector3(f[0], f[1], f[2]));
            // A zero-length normal is stored as zero, so vertices using it are later treated as
            // having none.
            s.vn.push_back(len > 1e-12f ? Vector3(f[0], f[1], f[2]) / len : Vector3(0, 0, 0));
        } else {
            s.vt.push_back({f[0], f[1]});
        }
        return true;
    }
    if (w[0] == "f") {
        if (w.size() < 4) {
            error = "a face needs three corners";
            return false;
        }
        std::vector<uint32_t> corners(w.size() - 1);
        for (size_t i = 1; i < w.size(); ++i) {
            if (!AddCorner(w[i], s, out, corners[i - 1], error)) {
                return false;
            }
        }
        // Counts three indices per corner, a little more than the fan adds: a quad is counted as
        // 12 but adds 6.
        if (out.indices.size() + 3 * corners.size() > 6 * Meshes::MaxObjVertices) {
            error = "too many faces";
            return false;
        }
        // Fans around the first corner: "f 1 2 3 4" becomes the triangles of corners 1, 2, 3 and
        // 1, 3, 4. This suits convex polygons.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            out.indices.insert(out.indices.end(), {corners[0], corners[i], corners[i + 1]});
        }
    }
    // Groups, objects, materials and smoothing lines don't change the geometry.
    return true;
}
} // namespace

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh away from the origin doesn't get a box
    // stretched to reach it. Must be run again after positions change.
    boundsMin = boundsMax = positions[0];
    for (const Vector3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

bool Meshes::ParseObj(std::string_view text, Mesh& out, std::string& error) {
    ObjState s;
    // Drops anything the caller had in `out`. On failure it can be left partly filled, so use it
    // only when the result is true.
    out = Mesh{};
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++lineNo;
        if (!ParseObjLine(text.substr(pos, end - pos), s, out, error)) {
            error = "line " + std::to_string(lineNo) + ": " + error;
            return false;
        }
        pos = end + 1;
    }
    if (out.indices.empty()) {
        error = "no faces";
        return false;
    }
    FillMissingNormals(out);
    out.RecalculateBounds();
    return true;
}

// Names are case-sensitive, and other keys are taken as file paths. A name added here also needs a
// branch in Get, whose last case falls through to the quad.
bool Meshes::IsPrimitive(std::string_view key) {
    return key == "Cube" || key == "Sphere" || key == "Cylinder" || key == "Capsule" || key == "Plane" ||
           key == "Quad";
}

MeshPtr Meshes::Get(std::string_view key) {
    Cache& c = C();
    // Held through the load itself, so two threads asking for the same key can't both build it;
    // the cost is that requests for other keys wait too.
    std::lock_guard lock(c.mutex);
    if (auto it = c.meshes.find(key); it != c.meshes.end()) {
        return it->second;
    }
    if (c.failed.count(key)) {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    if (IsPrimitive(key)) {
        *mesh = key == "Cube"       ? MakeCube()
                : key == "Sphere"   ? MakeSphere()
                : key == "Cylinder" ? MakeCylinder()
                : key == "Capsule"  ? MakeCapsule()
                : key == "Plane"    ? MakePlane()
                                    : MakeQuad();
        mesh->RecalculateBounds();
        if (key == "Sphere" || key == "Capsule" || key == "Cylinder") {
            AddCoarser(*mesh, key);
        }
    } else {
        std::string error;
        // At most 64 MiB. `error` is filled by whichever step fails, the read or the parse.
        const auto text = Render::ReadContentFile(key, 64u << 20, error);
        if (!text || !ParseObj(*text, *mesh, error)) {
            Debug::LogError("Mesh '" + Render::Printable(key) + "' can't be loaded: " + error);
            c.failed.emplace(key);
            return nullptr;
        }
    }
    mesh->name = std::string(key);
    c.meshes.emplace(std::string(key), mesh);
    return mesh;
}

// Meshes still held elsewhere stay alive through their shared pointers, but the next Get makes a
// new object. Failed keys are tried again as well.
void Meshes::Clear() {
    std::lock_guard lock(C().mutex);
    C().meshes.clear();
    C().failed.clear();
}

} // namespace Engine
