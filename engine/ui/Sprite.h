#pragma once
// Sprites by asset key. Headless, a sprite is its size and slicing; the pixels are the renderer's.
//
// Sprites::Load("Icons/Gold") looks for the content file "Icons/Gold.png", then "Sprites/Icons/Gold.png",
// and reads the image size from the file's header. Code (and tests) may register sprites directly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/reflect/JsonIO.h"

namespace Engine::UI {

// The encoded image of a sprite that has no file (one loaded from a content bundle); the renderer decodes
// it. Its owner sets `released` (and drops the bytes) when the sprite's source is unloaded with the
// objects loaded from it: such a sprite then draws nothing.
struct SpritePixels {
    // Unique for the life of the process: the renderer's key for the decoded texture.
    uint64_t id = 0;
    std::string png;
    bool released = false;
    [[nodiscard]] static uint64_t NextId();
};

struct Sprite {
    std::string key;
    // The path of the image file the sprite comes from, empty for registered sprites.
    std::string file;
    // The image itself, for a sprite that has no file.
    std::shared_ptr<SpritePixels> pixels;
    // The sprite's rectangle in its texture, in pixels.
    Rect rect;
    // The pivot as a fraction of the rectangle.
    Vector2 pivot{0.5f, 0.5f};
    // Left, bottom, right, top slicing borders in pixels.
    Vector4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Sprites {
public:
    // The sprite under `key`, loaded once and then shared; none, with an error logged once per key, when
    // there is no such image or the key is not a safe relative path.
    [[nodiscard]] static SpritePtr Load(std::string_view key);
    // The sprite of an image file found by other means (an asset catalogue's sprite asset), kept under
    // `key`; none, logged, when the file is not a PNG image.
    static SpritePtr FromFile(std::string key, const std::string& path);
    // A sprite of the given size under `key` (replacing any loaded one).
    static SpritePtr Register(std::string key, float width, float height);
    static void Clear();
    // Reads the width and height of a PNG file from its header.
    [[nodiscard]] static bool ReadPngSize(const std::string& path, int& width, int& height);
    // The same for PNG bytes in memory: false unless they start with a PNG signature and a sane header.
    [[nodiscard]] static bool PngSize(std::string_view bytes, int& width, int& height);
};

} // namespace Engine::UI

// A sprite field holds the sprite's key in scene and template files.
template <> struct Engine::Reflect::JsonIO<Engine::UI::SpritePtr> {
    static bool Read(const Json& value, Engine::UI::SpritePtr& out, ReadContext& ctx,
                     const std::string& field);
    static Json Write(const Engine::UI::SpritePtr& in, WriteContext& ctx);
    static void Copy(Engine::UI::SpritePtr& dst, const Engine::UI::SpritePtr& src, CopyContext&) {
        dst = src;
    }
};
