#pragma once
// The OpenGL 3.3 renderer (internal to engine/render): programs, GPU caches and the passes.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <GL/glew.h>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainTypes.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Object;
class Component;
class Camera;
class Material;
class MeshRenderer;
class TerrainRuntime;
namespace UI {
struct VertexHelper;
class Graphic;
class Canvas;
class Text;
struct Affine2;
} // namespace UI
} // namespace Engine

namespace Engine::Render {

class TextAtlases;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT; // terrain chunks keep 16-bit indices
    void Release();
};

// Uniform locations of the lit program (meshes and terrain).
struct LitProgram {
    GLuint id = 0;
    GLint viewProj = -1, mode = -1, hasTex = -1;
    GLint tex = -1, unlit = -1, ambient = -1, dirDir = -1, dirColor = -1;
    GLint pointCount = -1, pointPos = -1, pointColor = -1;
    GLint spotCount = -1, spotPos = -1, spotDir = -1, spotColor = -1, spotRange = -1, spotCos = -1;
    GLint band = -1, bandNoise = -1, bandScale = -1, camPos = -1;
};

struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, tex = -1, mode = -1, darken = -1, spot = -1, spotRadius = -1, world = -1, inWorld = -1;
};

struct ParticleProgram {
    GLuint id = 0;
    GLint viewProj = -1, right = -1, up = -1;
};

// The kinds of component the passes look for on objects (KindsOf).
constexpr uint32_t kCanvasKind = 1, kMaskKind = 2, kScrollKind = 4, kGroupKind = 8, kRectKind = 16,
                   kMaterialKind = 32, kTextKind = 64, kImageKind = 128, kRawImageKind = 256, kParticleKind = 512;

constexpr int kMaxPointLights = 8;  // per mesh renderer
constexpr int kFrameLights = 32;    // per frame, the nearest the camera
constexpr int kMaxSpotLights = 4;
constexpr int kBands = 8;

// The lights of one frame, in the shader's layout; each mesh renderer picks its point lights from them.
struct FrameLights {
    Vector3 ambient{0}, dirDir{0, -1, 0}, dirColor{0};
    struct Point {
        Vector3 pos, color;
        float range;
    };
    std::vector<Point> points;
    int spotCount = 0;
    std::array<Vector3, kMaxSpotLights> spotPos{}, spotDir{}, spotColor{};
    std::array<float, kMaxSpotLights> spotRange{};
    std::array<Vector2, kMaxSpotLights> spotCos{};
};

// A program's uniforms as last sent (a program keeps its uniforms between draws and frames, and GL
// starts them at zero): a value the program already holds is not sent again.
struct UniformCache {
    int mode = 0, unlit = 0, hasTex = 0, pointCount = 0, spotCount = 0;
    std::array<float, 16> viewProj{};
    std::array<float, 3> camPos{}, ambient{}, dirDir{}, dirColor{};
    std::array<float, kFrameLights * 4> pointPos{};
    std::array<float, kFrameLights * 3> pointColor{};
    std::array<float, kMaxSpotLights * 3> spotPos{}, spotDir{}, spotColor{};
    std::array<float, kMaxSpotLights> spotRange{};
    std::array<float, kMaxSpotLights * 2> spotCos{};
    bool bands = false;

    // True (and `held` updated) when the first `n` values differ from those held.
    template <size_t N> static bool Changed(std::array<float, N>& held, const float* v, size_t n);
    static bool Changed(int& held, int v);
};

// One mesh renderer in an instanced draw, as the lit program's per-instance attributes read it.
struct MeshInstance {
    float model[16];
    float normal[9];
    float color[4];
    float emission[3];
    uint32_t lights[2]; // point-light indices, four to a word, 255 ends the list
};

// What an instanced draw shares; `order` keeps submission order within a run.
struct InstanceKey {
    GLuint vao = 0;
    GLsizei count = 0;
    GLuint texture = 0;
    bool unlit = false;
    bool cullBack = false; // a closed mesh placed without mirroring
    uint32_t order = 0;
};

struct UiVertex {
    float x, y;
    float r, g, b, a;
    float u, v;
};

// A run of the UI's indices drawn in one call: `first` and `count` count indices.
struct UiBatch {
    GLint first = 0;
    GLsizei count = 0;
    GLuint texture = 0;
    int mode = 0; // 0 images and glyphs, 2 darken with a clear spot
    bool scissor = false;
    GLint sx = 0, sy = 0;
    GLsizei sw = 0, sh = 0;
    float darken = 0;
    Vector2 spot{0, 0};
    int canvas = -1; // a canvas in the world (an index of the frame's world canvases), or the screen
};

// One set of UI triangles with its GPU buffers: the screen's, or the world-space canvases'. What the
// buffers hold is kept, so a UI that stands still is not uploaded again.
struct UiBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<UiVertex> verts, uploadedVerts;
    std::vector<uint32_t> indices, uploadedIndices;
    std::vector<UiBatch> batches;
    void Create();
    void Clear();
};

// A world-space canvas in this frame's view.
struct WorldCanvas {
    const UI::Canvas* canvas = nullptr;
    Matrix4x4 clip{1};       // canvas units to clip space
    float depth = 0;         // of its centre, in front of the camera
    float pixelsPerUnit = 0; // screen pixels per canvas unit there
    bool drawn = false;      // false when out of view or too small to see
};

class GlRenderer final : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    [[nodiscard]] bool ok() const { return m_Ok; }

    void RenderFrame(int width, int height, bool offscreen) override;
    bool Capture(int width, int height, std::vector<uint8_t>& rgba) override;
    [[nodiscard]] const FrameStats& stats() const override { return m_Stats; }
    void Finish() override { glFinish(); }
    void SyncTerrain() override;
    [[nodiscard]] std::string DeviceName() const override;

private:
    bool BuildPrograms();
    void EnsureTarget(int width, int height);
    const GpuMesh* MeshFor(const MeshPtr& mesh);
    // A content texture by key ("Textures/Crate.png"), or with `isPath` an image file found by other means
    // (a sprite's); the white texture when empty or unreadable.
    GLuint TextureFor(const std::string& key, bool isPath = false);
    // The texture of an image held in memory (a bundle's sprite), decoded once; its texture is freed
    // when the image is released.
    GLuint TextureFor(const UI::SpritePixels& pixels);
    // Decodes PNG bytes into a texture, the white one (and an error line naming `key`) when they are no
    // image.
    GLuint UploadTexture(const std::string& key, const std::optional<std::string>& bytes, const std::string& why);

    // World pass.
    void DrawWorld(const Camera& camera, int width, int height);
    void CollectLights(const Vector3& camPos);
    void UploadFrameLights(const Vector3& camPos);
    void PickLights(const Vector3& centre, float radius, uint32_t out[2]);
    void AddInstance(const Matrix4x4& model, const GpuMesh& gpu, bool closed, const Material& m, const Vector3& lo,
                     const Vector3& hi);
    void AddInstance(const Matrix4x4& model, const GpuMesh& gpu, bool closed, const Color& color,
                     const Color& emission, GLuint texture, bool unlit, const Vector3& lo, const Vector3& hi);
    void DrawInstances(bool sortByState);
    void DrawMeshes(const Camera& camera, const Matrix4x4& viewProj, bool transparent);
    // The sprite renderers, blended in their enable order.
    void DrawSprites(const Camera& camera, const Matrix4x4& viewProj);
    static const MeshPtr& DetailFor(const MeshPtr& mesh, const Vector3& lo, const Vector3& hi, const Vector3& camPos,
                                    float pixelsPerUnit);
    void DrawTerrain(const Camera& camera, const Matrix4x4& viewProj);
    void DrawParticles(const Camera& camera, const Matrix4x4& viewProj);
    // The world-space canvases, in the scene's depth (seen where nothing nearer hides them), far ones first.
    void DrawWorldUi(const Camera& camera, const Matrix4x4& viewProj, int width, int height);
    // The index of a root world-space canvas in this frame's list (added on first sight), or -1 when it
    // is not drawn.
    int WorldCanvasIndex(const UI::Canvas& root, const Camera& camera, const Matrix4x4& viewProj);

    // Terrain chunks.
    struct ChunkGpu {
        GpuMesh mesh;
        Vector3 boundsMin{0}, boundsMax{0};
    };
    // A chunk of flat ground as the rectangle it covers.
    struct FlatChunk {
        Vector3 lo{0}, hi{0}, normal{0, 1, 0};
        uint8_t material = 0;
    };
    struct TerrainGpu {
        Ref<TerrainRuntime> terrain;
        const void* volume = nullptr;
        std::unordered_map<Terrain::ChunkCoord, ChunkGpu, Terrain::ChunkCoordHash> chunks;
        // Flat chunks share one buffer, drawn in one call and rebuilt when one of them changes.
        std::unordered_map<Terrain::ChunkCoord, FlatChunk, Terrain::ChunkCoordHash> flats;
        ChunkGpu flatMesh;
        bool flatsDirty = false;
        std::vector<Terrain::ChunkCoord> dirty;
        bool uploadedAll = false;
        ScopedConnection changed;
    };
    void FindTerrains();
    void UploadChunk(TerrainGpu& t, const Terrain::ChunkCoord& c);
    void UploadFlats(TerrainGpu& t);
    void ReleaseTerrain(TerrainGpu& t);
    void UploadTerrain(TerrainGpu& t);
    void LoadBands();

    // UI pass.
    void DrawUi(int width, int height);
    void FlushUi(UiBuffers& buffers, int width, int height);
    // Adds a graphic to m_UiOut when it is drawn there: on the screen, or (`canvas` >= 0) on that world
    // canvas.
    void AppendGraphic(const UI::Graphic& graphic, int canvas);
    // `pixelScale`: screen pixels per unit of the text's space, which picks the glyph atlas.
    void AppendText(const UI::Text& text, const UI::Affine2& toScreen, const Color& tint, float pixelScale);
    void AppendSliced(const UI::Graphic& graphic, const UI::Affine2& toScreen, const Color& tint);
    void AddUiQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    void UploadUi(UiBuffers& buffers);
    void BeginBatch(GLuint texture, int mode, const Material* material);
    [[nodiscard]] bool ClipFor(const Object& object, Rect& clip);
    [[nodiscard]] const UI::Canvas* UiCanvasOf(const Object& object);

    // Which of the kinds the passes look for (k...Kind bits) a component is, or an object holds; a kind
    // an object lacks needs no lookup of its components.
    [[nodiscard]] uint32_t KindsOf(const Component& component);
    [[nodiscard]] uint32_t Kinds(const Object& object);

    bool m_Ok = false;
    LitProgram m_Lit;
    UniformCache m_LitHeld;
    void SetLitInt(GLint location, int& held, int value);
    UiProgram m_Ui;
    ParticleProgram m_Particle;
    GLuint m_White = 0;
    GLuint m_Fbo = 0, m_Color = 0, m_Depth = 0;
    int m_TargetW = 0, m_TargetH = 0;
    int m_FrameHeight = 720;
    std::unordered_map<const Mesh*, std::pair<MeshPtr, GpuMesh>> m_Meshes;
    std::unordered_map<std::string, GLuint> m_Textures;
    std::unordered_map<uint64_t, GLuint> m_PixelTextures;
    std::vector<std::unique_ptr<TerrainGpu>> m_Terrains;
    bool m_TerrainsDirty = true;
    ScopedConnection m_SceneLoaded, m_SceneUnloaded;
    std::array<Vector3, kBands> m_Band{}, m_BandNoise{};
    std::array<float, kBands> m_BandScale{};
    bool m_BandsLoaded = false;
    FrameLights m_Lights;
    std::vector<std::pair<float, int>> m_LightOrder;
    GLuint m_InstanceVbo = 0;
    std::vector<InstanceKey> m_InstanceKeys;
    std::vector<MeshInstance> m_Instances, m_InstancesSorted;
    std::vector<float> m_ChunkScratch;
    std::vector<uint32_t> m_FlatIndices;

    // This frame's UI triangles (indexed) on the screen and in the world; m_UiOut is the set being filled.
    UiBuffers m_ScreenUi, m_WorldUi;
    UiBuffers* m_UiOut = &m_ScreenUi;
    // The canvas the graphic being added belongs to (-1: the screen).
    int m_BatchCanvas = -1;
    std::vector<WorldCanvas> m_WorldCanvases;
    // The UI program's uniforms as last set (a program keeps them between frames).
    struct UiUniforms {
        int width = -1, height = -1;
        int mode = 0;
        float darken = 0;
        Vector2 spot{0, 0};
        int inWorld = 0;
        int canvas = -1; // whose matrix uWorld holds, within a world flush
    } m_UiUniforms;
    // Every drawn graphic of this frame, back to front.
    std::vector<UI::Graphic*> m_UiGraphics;
    // Component types seen by the passes and the kinds each is (a type's kinds never change).
    std::vector<std::pair<const std::type_info*, uint32_t>> m_Kinds;
    std::unique_ptr<TextAtlases> m_Atlases;
    UI::VertexHelper* m_UiMesh = nullptr;
    Rect m_Clip{};
    bool m_Clipped = false;

    GLuint m_ParticleVao = 0, m_ParticleVbo = 0;
    std::vector<float> m_ParticleVerts;

    FrameStats m_Stats;
};

template <size_t N> bool UniformCache::Changed(std::array<float, N>& held, const float* v, size_t n) {
    n = std::min(n, N);
    if (std::memcmp(held.data(), v, n * sizeof(float)) == 0) {
        return false;
    }
    std::memcpy(held.data(), v, n * sizeof(float));
    return true;
}

inline bool UniformCache::Changed(int& held, int v) {
    if (held == v) {
        return false;
    }
    held = v;
    return true;
}

GLuint CompileProgram(const char* vertex, const char* fragment, const char* name);
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

} // namespace Engine::Render
