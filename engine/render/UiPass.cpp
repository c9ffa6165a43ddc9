// The UI pass: every drawn graphic back to front in screen pixels, batched by texture, shader and clip
// rectangle. Glyphs come from the atlases; masks and scroll views clip with the scissor rectangle. The
// canvases in the world go through the same building, in their own units, into their own buffers
// (WorldUiPass.cpp draws them).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlRenderer.h"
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

namespace Engine::Render {

namespace {
UiVertex MakeVertex(const UI::Affine2& m, Vector2 p, const Color& c, const Color& tint, Vector2 uv) {
    const Vector2 s = m.Apply(p);
    return {s.x, s.y, c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a, uv.x, uv.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The next code point of UTF-8 text at `i` (advanced past it); invalid bytes read as U+FFFD, as the
// text's own measuring reads them. No allocation, unlike decoding the whole text.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0) {
        ++i;
        return U'\uFFFD';
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
        // A sequence cut off at the end: one replacement, and the text ends.
        i = s.size();
        return U'\uFFFD';
    }
    char32_t cp = c & (0x7F >> (extra + 1));
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = cp << 6 | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

UI::VertexHelper& Scratch() {
    static UI::VertexHelper mesh;
    return mesh;
}

// The pixel size of the atlas a text is drawn from. On the screen, the size it shows at; in the world,
// where the size changes with every step, the next of a few sizes above it (a glyph is never magnified
// more than a little, and walking up to a sign bakes no atlas per step).
int AtlasPixels(float pixels, bool inWorld) {
    if (!inWorld) {
        return static_cast<int>(std::lround(pixels));
    }
    constexpr int kSteps[] = {8, 12, 16, 24, 32, 48, 64, 96};
    for (const int step : kSteps) {
        if (pixels <= static_cast<float>(step)) {
            return step;
        }
    }
    return kSteps[std::size(kSteps) - 1];
}
} // namespace

void UiBuffers::Create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(24));
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBindVertexArray(0);
    verts.reserve(1 << 14);
    indices.reserve(1 << 15);
    uploadedVerts.reserve(1 << 14);
    uploadedIndices.reserve(1 << 15);
    batches.reserve(256);
}

void UiBuffers::Clear() {
    verts.clear();
    indices.clear();
    batches.clear();
}

// The graphic's nearest enabled canvas, as the UI finds it, without building lists.
const UI::Canvas* GlRenderer::UiCanvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (!(Kinds(*o) & kCanvasKind)) {
            continue;
        }
        for (const auto& c : o->components()) {
            if (const auto* canvas = dynamic_cast<const UI::Canvas*>(c.get()); canvas && canvas->enabled()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

bool GlRenderer::ClipFor(const Object& object, Rect& clip) {
    bool clipped = false;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const Object& o = t->gameObject();
        const uint32_t kinds = Kinds(o);
        const UI::RectTransform* rt = kinds & kRectKind ? UI::RectTransform::Of(o) : nullptr;
        if (!rt) {
            continue;
        }
        const UI::Mask* mask = kinds & kMaskKind ? o.GetComponent<UI::Mask>() : nullptr;
        Rect r;
        bool has = false;
        if (mask && mask->isActiveAndEnabled()) {
            r = rt->worldRect();
            has = true;
        } else if (const UI::ScrollRect* scroll = kinds & kScrollKind ? o.GetComponent<UI::ScrollRect>() : nullptr;
                   scroll && scroll->isActiveAndEnabled() && scroll->viewport()) {
            r = scroll->viewport()->worldRect();
            has = true;
        }
        if (has) {
            clip = clipped ? Intersect(clip, r) : r;
            clipped = true;
        }
        if (const UI::Canvas* canvas = kinds & kCanvasKind ? o.GetComponent<UI::Canvas>() : nullptr;
            canvas && canvas->isRootCanvas()) {
            break;
        }
    }
    return clipped;
}

// Texture 0 asks for none (plain colour): such vertices join a batch of any texture, so a run of panels
// and labels draws in one call.
void GlRenderer::BeginBatch(GLuint texture, int mode, const Material* material) {
    const float darken = material ? material->GetFloat("_DarkenAmount") : 0.0f;
    const Vector4 spot = material ? material->GetVector("_SpotPosition") : Vector4(0);
    const GLint sx = static_cast<GLint>(std::floor(m_Clip.x)), sy = static_cast<GLint>(std::floor(m_Clip.y));
    const auto sw = static_cast<GLsizei>(std::ceil(m_Clip.width)), sh = static_cast<GLsizei>(std::ceil(m_Clip.height));
    auto& batches = m_UiOut->batches;
    if (!batches.empty()) {
        UiBatch& b = batches.back();
        const bool sameClip = b.scissor == m_Clipped && (!m_Clipped || (b.sx == sx && b.sy == sy && b.sw == sw && b.sh == sh));
        const bool sameTexture = b.texture == texture || texture == 0 || b.texture == 0;
        if (sameTexture && b.mode == mode && sameClip && b.darken == darken &&
            b.spot == Vector2(spot.x, spot.y) && b.canvas == m_BatchCanvas) {
            if (b.texture == 0) {
                b.texture = texture;
            }
            return;
        }
    }
    UiBatch b;
    b.first = static_cast<GLint>(m_UiOut->indices.size());
    b.texture = texture;
    b.mode = mode;
    b.scissor = m_Clipped;
    b.sx = sx;
    b.sy = sy;
    b.sw = sw;
    b.sh = sh;
    b.darken = darken;
    b.spot = {spot.x, spot.y};
    b.canvas = m_BatchCanvas;
    batches.push_back(b);
}

// Two triangles, (a, b, c) and (a, c, d), sharing their corners.
void GlRenderer::AddUiQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    UiBuffers& out = *m_UiOut;
    const size_t v = out.verts.size(), i = out.indices.size();
    const auto base = static_cast<uint32_t>(v);
    out.verts.resize(v + 4);
    out.indices.resize(i + 6);
    UiVertex* vs = &out.verts[v];
    vs[0] = a, vs[1] = b, vs[2] = c, vs[3] = d;
    uint32_t* is = &out.indices[i];
    is[0] = base, is[1] = base + 1, is[2] = base + 2, is[3] = base, is[4] = base + 2, is[5] = base + 3;
    out.batches.back().count += 6;
}

void GlRenderer::AppendSliced(const UI::Graphic& graphic, const UI::Affine2& m, const Color& tint) {
    const auto& image = static_cast<const UI::Image&>(graphic);
    const UI::Sprite& sprite = *image.sprite();
    const Rect r = graphic.rectTransform()->rect();
    // Borders in the rectangle's units (pixels per unit as the canvas reference), never overlapping.
    const float bl = std::min(sprite.border.x, r.width * 0.5f), bb = std::min(sprite.border.y, r.height * 0.5f);
    const float br = std::min(sprite.border.z, r.width * 0.5f), bt = std::min(sprite.border.w, r.height * 0.5f);
    const float w = std::max(sprite.rect.width, 1.0f), h = std::max(sprite.rect.height, 1.0f);
    const float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    const float us[4] = {0, sprite.border.x / w, 1 - sprite.border.z / w, 1};
    const float vs[4] = {0, sprite.border.y / h, 1 - sprite.border.w / h, 1};
    const Color c = graphic.color();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const UiVertex v00 = MakeVertex(m, {xs[i], ys[j]}, c, tint, {us[i], vs[j]});
            const UiVertex v10 = MakeVertex(m, {xs[i + 1], ys[j]}, c, tint, {us[i + 1], vs[j]});
            const UiVertex v11 = MakeVertex(m, {xs[i + 1], ys[j + 1]}, c, tint, {us[i + 1], vs[j + 1]});
            const UiVertex v01 = MakeVertex(m, {xs[i], ys[j + 1]}, c, tint, {us[i], vs[j + 1]});
            AddUiQuad(v00, v10, v11, v01);
        }
    }
}

// Glyphs placed as the text's own layout places its cells, so what is drawn matches what was measured.
void GlRenderer::AppendText(const UI::Text& text, const UI::Affine2& m, const Color& tint, float scale) {
    const Rect r = text.rectTransform()->rect();
    const UI::TextLayout& lines = text.layout();
    const auto font = UI::Font::Get(text.font());
    const bool bold =
        text.fontStyle() == UI::FontStyle::Bold || text.fontStyle() == UI::FontStyle::BoldAndItalic;
    if (!(scale > 1e-6f) || !std::isfinite(scale)) {
        return;
    }
    const auto& runs = text.runs();
    float y = r.y + r.height - (r.height - lines.height) * UI::VerticalFraction(text.alignment());
    for (const UI::TextLine& line : lines.lines) {
        if (text.verticalOverflow() == UI::VerticalWrapMode::Truncate && y - line.height < r.y - 1e-3f) {
            break;
        }
        float x = r.x + (r.width - line.width) * UI::HorizontalFraction(text.alignment());
        for (const UI::TextLine::Piece& piece : line.pieces) {
            const UI::TextRun& run = runs[piece.run];
            const float size = run.size > 0 ? run.size : static_cast<float>(text.resolvedFontSize());
            const bool runBold = bold || run.bold;
            const Color color = run.color ? *run.color : text.color();
            const TextAtlases::Atlas* atlas =
                m_Atlases->Get(*font, runBold, AtlasPixels(size * scale, m_BatchCanvas >= 0));
            if (!atlas) {
                return;
            }
            BeginBatch(TextAtlases::Texture(*atlas), 0, nullptr);
            // Atlas pixels in the text's units: the atlas may be baked smaller or larger than drawn.
            const float px = size / static_cast<float>(TextAtlases::Size(*atlas));
            const float baseline = y - TextAtlases::Ascent(*atlas) * px;
            for (size_t i = 0; i < piece.text.size();) {
                const char32_t cp = NextCodePoint(piece.text, i);
                const float advance = font->Advance(cp, size, runBold);
                GlyphQuad g;
                if (cp != U' ' && TextAtlases::Quad(*atlas, cp, g)) {
                    // Centre the glyph in its measured cell (the atlas's advance is rounded to its pixels).
                    const float ox = x + (advance - g.advance * px) * 0.5f;
                    const Vector2 p0{ox + g.x0 * px, baseline + g.y0 * px}, p1{ox + g.x1 * px, baseline + g.y1 * px};
                    const UiVertex a = MakeVertex(m, p0, color, tint, {g.u0, g.v0});
                    const UiVertex b = MakeVertex(m, {p1.x, p0.y}, color, tint, {g.u1, g.v0});
                    const UiVertex c = MakeVertex(m, p1, color, tint, {g.u1, g.v1});
                    const UiVertex d = MakeVertex(m, {p0.x, p1.y}, color, tint, {g.u0, g.v1});
                    AddUiQuad(a, b, c, d);
                }
                x += advance;
            }
        }
        y -= line.height;
    }
}

void GlRenderer::AppendGraphic(const UI::Graphic& graphic, int canvas) {
    m_BatchCanvas = canvas;
    const UI::RectTransform* rt = graphic.rectTransform();
    const Object& object = graphic.gameObject();
    if (!rt || !graphic.isActiveAndEnabled() || !object.activeInHierarchy()) {
        return;
    }
    const uint32_t kinds = Kinds(object);
    if (const UI::Mask* mask = kinds & kMaskKind ? object.GetComponent<UI::Mask>() : nullptr;
        mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic()) {
        return;
    }
    const Color t = graphic.tintColor();
    bool grouped = false;
    for (const Object* o = &object; o && !grouped; o = o->parent()) {
        grouped = (Kinds(*o) & kGroupKind) != 0;
    }
    const Color tint{t.r, t.g, t.b, grouped ? t.a * UI::CanvasGroup::EffectiveAlpha(object) : t.a};
    if (tint.a <= 0) {
        return;
    }
    // A canvas in the world is not clipped: the scissor rectangle is the screen's.
    const bool inWorld = canvas >= 0;
    m_Clipped = !inWorld && ClipFor(object, m_Clip);
    if (m_Clipped && (m_Clip.width <= 0 || m_Clip.height <= 0)) {
        return;
    }
    const UI::Affine2& m = rt->localToWorld();
    const uint32_t own = KindsOf(graphic);
    if (own & kTextKind) {
        float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        if (inWorld) {
            scale *= m_WorldCanvases[static_cast<size_t>(canvas)].pixelsPerUnit;
        }
        AppendText(*dynamic_cast<const UI::Text*>(&graphic), m, tint, scale);
        return;
    }
    GLuint texture = m_White;
    int mode = 0;
    const Material* material = nullptr;
    if (const UIMaterial* um = kinds & kMaterialKind ? object.GetComponent<UIMaterial>() : nullptr;
        um && um->isActiveAndEnabled() && um->materialIfAny()) {
        material = um->materialIfAny();
        // The darkening overlay is a screen effect.
        mode = !inWorld && material->shader() == "UI/DarkenWithSpot" ? 2 : 0;
        texture = TextureFor(material->texture());
    }
    const auto* image = own & kImageKind ? dynamic_cast<const UI::Image*>(&graphic) : nullptr;
    if (image && image->sprite() && image->sprite()->pixels) {
        // A sprite whose bundle was unloaded with its objects draws nothing.
        texture = TextureFor(*image->sprite()->pixels);
        if (image->sprite()->pixels->released) {
            return;
        }
    } else if (image && image->sprite() && !image->sprite()->file.empty()) {
        texture = TextureFor(image->sprite()->file, true);
    } else if (const auto* raw = own & kRawImageKind ? dynamic_cast<const UI::RawImage*>(&graphic) : nullptr;
               raw && !raw->texture().empty()) {
        texture = TextureFor(raw->texture());
    }
    const bool plain = texture == m_White && mode == 0;
    BeginBatch(plain ? 0 : texture, mode, material);
    if (image && image->type() == UI::ImageType::Sliced && image->sprite() &&
        image->sprite()->border != Vector4(0)) {
        AppendSliced(graphic, m, tint);
        return;
    }
    UI::VertexHelper& mesh = Scratch();
    graphic.BuildMesh(mesh);
    UiBuffers& out = *m_UiOut;
    const auto base = static_cast<uint32_t>(out.verts.size());
    for (const UI::UIVertex& src : mesh.vertices) {
        out.verts.push_back(MakeVertex(m, {src.position.x, src.position.y}, src.color, tint,
                                       plain ? Vector2(-1, -1) : src.uv));
    }
    // Triangles up to the first that names a vertex the mesh lacks.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) {
            return;
        }
        out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
        out.batches.back().count += 3;
    }
}

void GlRenderer::DrawUi(int width, int height) {
    m_UiOut = &m_ScreenUi;
    m_ScreenUi.Clear();
    for (UI::Graphic* g : m_UiGraphics) {
        const UI::Canvas* canvas = UiCanvasOf(g->gameObject());
        const UI::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        if (root && root->renderMode() != UI::RenderMode::WorldSpace) {
            AppendGraphic(*g, -1);
        }
    }
    glDisable(GL_DEPTH_TEST);
    FlushUi(m_ScreenUi, width, height);
}

// The UI's buffers are uploaded only when what they hold changed since the last upload: a still UI
// draws from the buffers already on the GPU.
void GlRenderer::UploadUi(UiBuffers& ui) {
    const bool same =
        ui.verts.size() == ui.uploadedVerts.size() && ui.indices.size() == ui.uploadedIndices.size() &&
        std::memcmp(ui.verts.data(), ui.uploadedVerts.data(), ui.verts.size() * sizeof(UiVertex)) == 0 &&
        std::memcmp(ui.indices.data(), ui.uploadedIndices.data(), ui.indices.size() * 4) == 0;
    if (same) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, ui.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.verts.size() * sizeof(UiVertex)),
                 ui.verts.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size() * 4), ui.indices.data(),
                 GL_DYNAMIC_DRAW);
    // What was uploaded is kept to compare the next frame with; the other pair is refilled then.
    ui.verts.swap(ui.uploadedVerts);
    ui.indices.swap(ui.uploadedIndices);
    ++m_Stats.uiUploads;
}

// Draws one set of UI triangles; the depth state is the caller's (none on the screen, the scene's in the
// world).
void GlRenderer::FlushUi(UiBuffers& ui, int width, int height) {
    if (ui.indices.empty()) {
        return;
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_Ui.id);
    UiUniforms& u = m_UiUniforms;
    if (u.width != width || u.height != height) {
        glUniform2f(m_Ui.screen, static_cast<float>(width), static_cast<float>(height));
        u.width = width;
        u.height = height;
    }
    const int inWorld = &ui == &m_WorldUi ? 1 : 0;
    if (u.inWorld != inWorld) {
        glUniform1i(m_Ui.inWorld, u.inWorld = inWorld);
    }
    u.canvas = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(ui.vao);
    UploadUi(ui);
    GLuint bound = 0;
    bool scissor = false;
    GLint sx = 0, sy = 0;
    GLsizei sw = -1, sh = -1;
    for (const UiBatch& b : ui.batches) {
        if (b.count == 0) {
            continue;
        }
        if (b.canvas >= 0 && b.canvas != u.canvas) {
            u.canvas = b.canvas;
            glUniformMatrix4fv(m_Ui.world, 1, GL_FALSE,
                               glm::value_ptr(m_WorldCanvases[static_cast<size_t>(b.canvas)].clip));
        }
        if (b.scissor != scissor) {
            (scissor = b.scissor) ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        }
        if (b.scissor && (b.sx != sx || b.sy != sy || b.sw != sw || b.sh != sh)) {
            glScissor(sx = b.sx, sy = b.sy, sw = b.sw, sh = b.sh);
        }
        if (const GLuint texture = b.texture ? b.texture : m_White; texture != bound) {
            glBindTexture(GL_TEXTURE_2D, bound = texture);
        }
        if (b.mode != u.mode) {
            glUniform1i(m_Ui.mode, u.mode = b.mode);
        }
        if (b.darken != u.darken) {
            glUniform1f(m_Ui.darken, u.darken = b.darken);
        }
        if (b.spot != u.spot) {
            u.spot = b.spot;
            glUniform2f(m_Ui.spot, b.spot.x, b.spot.y);
        }
        glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.first) * 4));
        ++m_Stats.drawCalls;
        ++m_Stats.uiBatches;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace Engine::Render
