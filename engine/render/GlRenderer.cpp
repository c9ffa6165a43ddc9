/*
 * Sets up the GL renderer, caches the GPU copies of meshes and textures, and runs a frame from
 * clearing to UI. Renderer::Get makes the one instance on first use, once a context exists.
 * RenderFrame binds the window or an offscreen target, puts its size in force for the cameras,
 * then draws the world through the main camera and the UI over it. Capture renders offscreen and
 * reads the pixels back. Meshes and textures are uploaded the first time they are asked for and
 * found in maps afterwards, so the GL context must be current for nearly all of this.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/UIMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Engine::Render {

namespace {
std::unique_ptr<GlRenderer> g_Renderer;
// Set when the programs couldn't be built, so Get() doesn't compile them and log the error again
// on each call.
bool g_Failed = false;

// A name the linked program doesn't use gives location -1, and GL silently ignores writes to that.
// A misspelt uniform therefore shows up as a missing effect, not as an error.
template <typename P> void Locate(P& p, GLint& loc, const char* name) { loc = glGetUniformLocation(p.id, name); }

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call; offset is in bytes
// within it. The divisor of 1 moves the attribute on once per instance instead of once per vertex.
void EnableInstanceAttrib(GLuint loc, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(loc, 1);
}

// Textures bigger than this are refused rather than decoded.
constexpr int kMaxTextureSide = 8192;
} // namespace

void GpuMesh::Release() {
    // MeshFor makes the three objects together, so the vertex array answers for all of them.
    // Clearing the names lets Release be called twice.
    if (vao) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
    vao = vbo = ebo = 0;
    count = 0;
}

Renderer* Renderer::Get() {
    if (g_Renderer) {
        return g_Renderer.get();
    }
    // A missing context isn't recorded as a failure: a later call succeeds once there is one.
    if (g_Failed || !GlContext::HasContext()) {
        return nullptr;
    }
    auto r = std::make_unique<GlRenderer>();
    if (!r->ok()) {
        g_Failed = true;
        Debug::LogError("Renderer: the built-in shaders can't be made; nothing is drawn");
        return nullptr;
    }
    g_Renderer = std::move(r);
    return g_Renderer.get();
}

void Renderer::Release() {
    g_Renderer.reset();
    // Forgetting the failure gives the next context its own try at building the programs.
    g_Failed = false;
}

Renderer* Renderer::GetOffscreen(std::string& error) {
    // Any existing context will do, the visible window's included. If making one fails, error
    // keeps the reason given there.
    if (!GlContext::HasContext() && !GlContext::EnsureOffscreen(error)) {
        return nullptr;
    }
    Renderer* r = Get();
    if (!r) {
        error = "no renderer";
    }
    return r;
}

GlRenderer::GlRenderer() : m_Atlases(std::make_unique<TextAtlases>()) {
    // Glyphs are drawn from the font files: texts are measured with them too, so each glyph sits where its
    // text's layout put it (a program that measures with them from the start sees no change here).
    UI::Font::SetUseFontFiles(true);
    // Nothing else is set up when a program fails; Get() sees ok() false and drops the object.
    m_Ok = BuildPrograms();
    if (!m_Ok) {
        return;
    }
    // A single white pixel that TextureFor returns when there is no image or it can't be loaded,
    // so callers get a texture name they can bind either way.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_White);
    glBindTexture(GL_TEXTURE_2D, m_White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default filter expects mipmaps, and this texture has none; without this it would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    m_ScreenUi.Create();
    m_WorldUi.Create();

    glGenVertexArrays(1, &m_ParticleVao);
    glGenBuffers(1, &m_ParticleVbo);
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    // Ten floats, 40 bytes per vertex: three at byte 0, two at 12, one at 20 and four at 24.
    // Whatever fills this buffer must use the same layout.
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glBindVertexArray(0);

    // The handlers just raise a flag, so no GL work happens in the middle of a scene load or
    // unload.
    m_SceneLoaded = SceneManager::sceneLoaded().Connect([this](Scene&, LoadSceneMode) { m_TerrainsDirty = true; });
    m_SceneUnloaded = SceneManager::sceneUnloaded().Connect([this](Scene&) { m_TerrainsDirty = true; });
    // glUniform calls act on the program in use, so each program is made current before its values
    // are set. The 0 is the texture unit, not a texture name.
    glUseProgram(m_Lit.id);
    glUniform1i(m_Lit.tex, 0);
    // The UI program's constant uniforms, and the starting values m_UiUniforms records.
    glUseProgram(m_Ui.id);
    glUniform1i(m_Ui.tex, 0);
    glUniform1f(m_Ui.spotRadius, 0.08f);
    glUniform1i(m_Ui.mode, 0);
    glUniform1f(m_Ui.darken, 0);
    glUniform2f(m_Ui.spot, 0, 0);
    glUniform1i(m_Ui.inWorld, 0);
    glUseProgram(0);
    m_WorldCanvases.reserve(64);
    m_LightOrder.reserve(64);
    // Must exist before the first MeshFor, which writes this buffer's name into each mesh's vertex
    // array. Its contents can be replaced freely, but a new buffer name would leave those arrays
    // reading the old one.
    glGenBuffers(1, &m_InstanceVbo);
    m_InstanceKeys.reserve(1024);
    m_Instances.reserve(1024);
    m_InstancesSorted.reserve(1024);
}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::BuildPrograms() {
    m_Lit.id = CompileProgram(kLitVertex, kLitFragment, "Lit");
    m_Ui.id = CompileProgram(kUiVertex, kUiFragment, "UI");
    m_Particle.id = CompileProgram(kParticleVertex, kParticleFragment, "Particles");
    // One program that fails to build rules out the whole renderer.
    if (!m_Lit.id || !m_Ui.id || !m_Particle.id) {
        return false;
    }
    LitProgram& l = m_Lit;
    Locate(l, l.viewProj, "uViewProj");
    Locate(l, l.mode, "uMode");
    Locate(l, l.hasTex, "uHasTex");
    Locate(l, l.tex, "uTex");
    Locate(l, l.unlit, "uUnlit");
    Locate(l, l.camPos, "uCamPos");
    Locate(l, l.ambient, "uAmbient");
    Locate(l, l.dirDir, "uDirDir");
    Locate(l, l.dirColor, "uDirColor");
    Locate(l, l.pointCount, "uPointCount");
    Locate(l, l.pointPos, "uPointPos");
    Locate(l, l.pointColor, "uPointColor");
    Locate(l, l.spotCount, "uSpotCount");
    Locate(l, l.spotPos, "uSpotPos");
    Locate(l, l.spotDir, "uSpotDir");
    Locate(l, l.spotColor, "uSpotColor");
    Locate(l, l.spotRange, "uSpotRange");
    Locate(l, l.spotCos, "uSpotCos");
    Locate(l, l.band, "uBand");
    Locate(l, l.bandNoise, "uBandNoise");
    Locate(l, l.bandScale, "uBandScale");
    UiProgram& u = m_Ui;
    Locate(u, u.screen, "uScreen");
    Locate(u, u.tex, "uTex");
    Locate(u, u.mode, "uMode");
    Locate(u, u.darken, "uDarken");
    Locate(u, u.spot, "uSpot");
    Locate(u, u.spotRadius, "uSpotRadius");
    Locate(u, u.world, "uWorld");
    Locate(u, u.inWorld, "uInWorld");
    ParticleProgram& p = m_Particle;
    Locate(p, p.viewProj, "uViewProj");
    Locate(p, p.right, "uRight");
    Locate(p, p.up, "uUp");
    return true;
}

void GlRenderer::EnsureTarget(int width, int height) {
    // Repeated frames of one size reuse the target and just bind it.
    if (m_Fbo && m_TargetW == width && m_TargetH == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
        return;
    }
    if (!m_Fbo) {
        glGenFramebuffers(1, &m_Fbo);
        glGenRenderbuffers(1, &m_Color);
        glGenRenderbuffers(1, &m_Depth);
    }
    // A new size reallocates the storage under the same names; the framebuffer and its two
    // renderbuffers are generated once.
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    m_TargetW = width;
    m_TargetH = height;
}

// Returns null for a missing mesh or one without indices. Otherwise the mesh is uploaded on first
// use and found by its address after that, so changes made to its data later don't reach an
// existing GPU copy.
const GpuMesh* GlRenderer::MeshFor(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) {
        return nullptr;
    }
    auto it = m_Meshes.find(mesh.get());
    if (it != m_Meshes.end()) {
        return &it->second.second;
    }
    const size_t n = mesh->positions.size();
    // Nine floats per vertex: position, normal, texture coordinates and a last one that stays
    // zero. Starting from zeros also covers meshes with fewer normals or uvs than positions.
    std::vector<float> data(n * 9, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * 9];
        std::memcpy(d, &mesh->positions[i], 12);
        if (i < mesh->normals.size()) {
            std::memcpy(d + 3, &mesh->normals[i], 12);
        }
        if (i < mesh->uvs.size()) {
            std::memcpy(d + 6, &mesh->uvs[i], 8);
        }
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The stride is 36 bytes, with the normal at byte 12 and the texture coordinates at 24,
    // matching the copies above.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glVertexAttrib1f(3, 0);
    // The per-instance attributes read the shared instance buffer, refilled for every instanced draw.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    const GLsizei inst = sizeof(MeshInstance);
    // A matrix attribute takes one location per column: the model matrix fills 4 to 7 in steps of
    // 16 bytes, the normal matrix 8 to 10 in steps of 12. The shader's locations must agree.
    for (GLuint i = 0; i < 4; ++i) {
        EnableInstanceAttrib(4 + i, 4, inst, offsetof(MeshInstance, model) + i * 16);
    }
    for (GLuint i = 0; i < 3; ++i) {
        EnableInstanceAttrib(8 + i, 3, inst, offsetof(MeshInstance, normal) + i * 12);
    }
    EnableInstanceAttrib(11, 4, inst, offsetof(MeshInstance, color));
    EnableInstanceAttrib(12, 3, inst, offsetof(MeshInstance, emission));
    glEnableVertexAttribArray(13);
    // The integer form of the call hands the shader the bits unchanged; glVertexAttribPointer
    // would convert them to floats.
    glVertexAttribIPointer(13, 2, GL_UNSIGNED_INT, inst, reinterpret_cast<void*>(offsetof(MeshInstance, lights)));
    glVertexAttribDivisor(13, 1);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // that array is bound. The indices are 4 bytes each.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * 4), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh->indices.size());
    // The entry keeps a MeshPtr beside the buffers. While it holds the mesh, its address, which is
    // the key, can't be reused by a different mesh.
    auto [pos, inserted] = m_Meshes.emplace(mesh.get(), std::make_pair(mesh, g));
    return &pos->second.second;
}

GLuint GlRenderer::TextureFor(const std::string& key, bool isPath) {
    if (key.empty()) {
        return m_White;
    }
    if (auto it = m_Textures.find(key); it != m_Textures.end()) {
        return it->second;
    }
    std::string why;
    const auto bytes = isPath ? ReadRegularFile(key, 64u << 20, why) : ReadContentFile(key, 64u << 20, why);
    const GLuint tex = UploadTexture(key, bytes, why);
    // A failed load is stored too, as the white texture, so a broken file is read and reported
    // once and not on each draw.
    m_Textures.emplace(key, tex);
    return tex;
}

GLuint GlRenderer::TextureFor(const UI::SpritePixels& pixels) {
    if (auto it = m_PixelTextures.find(pixels.id); it != m_PixelTextures.end()) {
        if (pixels.released) {
            // An image that failed to decode is cached as the shared white texture. Deleting that
            // here would take it away from everything else that draws with it.
            if (it->second != m_White) {
                glDeleteTextures(1, &it->second);
            }
            m_PixelTextures.erase(it);
            return m_White;
        }
        return it->second;
    }
    // Released before it was ever uploaded: there is nothing to delete or to decode.
    if (pixels.released) {
        return m_White;
    }
    const GLuint tex = UploadTexture("sprite image " + std::to_string(pixels.id), pixels.png, "");
    m_PixelTextures.emplace(pixels.id, tex);
    return tex;
}

GLuint GlRenderer::UploadTexture(const std::string& key, const std::optional<std::string>& bytes,
                                 const std::string& why) {
    GLuint tex = m_White;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    // The header is read first, so an oversized image is refused before its pixels are allocated;
    // at 8192 by 8192 they take 256 MiB. The byte limit keeps the size within the int that
    // stb_image takes.
    if (bytes && bytes->size() < (1u << 30) &&
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w,
                              &h, &channels) &&
        w > 0 && h > 0 && w <= kMaxTextureSide && h <= kMaxTextureSide) {
        // The last argument asks for four channels whatever the file has, which the row size and
        // the GL_RGBA upload below rely on. channels still reports the file's own count.
        pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                       static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    }
    if (!pixels) {
        Debug::LogError("Texture '" + Printable(key) + "' can't be loaded: " + (bytes ? "not a PNG image" : why));
    } else {
        // Replaces the white texture in tex; on the failure path above it stays and is what the
        // caller gets.
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Image rows run top to bottom; texture coordinates start at the bottom.
        std::vector<stbi_uc> flipped(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            // With a height of 4, image row 0 lands in row 3 and row 3 in row 0.
            std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * row], pixels + static_cast<size_t>(y) * row, row);
        }
        stbi_image_free(pixels);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return tex;
}

void GlRenderer::RenderFrame(int width, int height, bool offscreen) {
    // A minimized window can report a size of 0; at least one pixel keeps the camera's aspect from
    // dividing by zero.
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    m_Stats = FrameStats{};
    if (offscreen) {
        EnsureTarget(width, height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // Set before anything asks the camera for its aspect or projection, so they match this target
    // and not the Screen. The reset at the end gives code that runs between frames the Screen's
    // size again.
    Camera::SetTargetSize(width, height);
    const Camera* camera = Camera::main();
    // Without a main camera the frame is cleared to black and the UI is still drawn.
    const Color clear = camera ? camera->ClearColor() : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask: if an earlier pass left depth writes off, the old depth would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The UI's graphics once for both passes: the canvases in the world, then those on the screen.
    UI::UISystem::GraphicsInDrawOrder(m_UiGraphics);
    if (camera) {
        DrawWorld(*camera, width, height);
    } else {
        SyncTerrain();
    }
    DrawUi(width, height);
    Camera::SetTargetSize(0, 0);
}

// Turns a component's class into a set of bits, so repeated checks need no dynamic_cast. Types are
// compared by the address of their type_info; should one type have two such objects, it merely
// gets a second entry with the same bits.
uint32_t GlRenderer::KindsOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [t, kinds] : m_Kinds) {
        if (t == type) {
            return kinds;
        }
    }
    // A cast's success depends only on the component's type: worked out once per type.
    const Component* c = &component;
    uint32_t kinds = 0;
    // Casts also match derived classes, and one component may earn several bits.
    kinds |= dynamic_cast<const UI::Canvas*>(c) ? kCanvasKind : 0u;
    kinds |= dynamic_cast<const UI::Mask*>(c) ? kMaskKind : 0u;
    kinds |= dynamic_cast<const UI::ScrollRect*>(c) ? kScrollKind : 0u;
    kinds |= dynamic_cast<const UI::CanvasGroup*>(c) ? kGroupKind : 0u;
    kinds |= dynamic_cast<const UI::RectTransform*>(c) ? kRectKind : 0u;
    kinds |= dynamic_cast<const UIMaterial*>(c) ? kMaterialKind : 0u;
    kinds |= dynamic_cast<const UI::Text*>(c) ? kTextKind : 0u;
    kinds |= dynamic_cast<const UI::Image*>(c) ? kImageKind : 0u;
    kinds |= dynamic_cast<const UI::RawImage*>(c) ? kRawImageKind : 0u;
    kinds |= dynamic_cast<const ParticleSystem*>(c) ? kParticleKind : 0u;
    m_Kinds.emplace_back(type, kinds);
    return kinds;
}

// The union over the object's components. A set bit says that some component is of that kind, not
// which one.
uint32_t GlRenderer::Kinds(const Object& object) {
    uint32_t kinds = 0;
    for (const auto& c : object.components()) {
        if (c) {
            kinds |= KindsOf(*c);
        }
    }
    return kinds;
}

std::string GlRenderer::DeviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on error, for example without a context, and a std::string can't be
    // built from null.
    return name ? name : "unknown";
}

bool GlRenderer::Capture(int width, int height, std::vector<uint8_t>& rgba) {
    RenderFrame(width, height, true);
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    std::vector<uint8_t> rows(rgba.size());
    // Rows are read without padding, as the copy below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first, while the result starts at the top: with a height of
        // 600, row 0 goes to row 599.
        std::memcpy(&rgba[static_cast<size_t>(height - 1 - y) * row], &rows[static_cast<size_t>(y) * row], row);
    }
    // Alpha in the target is whatever clearing and blending left there; the picture is made fully
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    // Later drawing to the window would otherwise land in the offscreen target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reports an error recorded anywhere in the frame, and also one still pending from before it.
    return glGetError() == GL_NO_ERROR;
}

} // namespace Engine::Render
