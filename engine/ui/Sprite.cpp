/*
 * Finds sprites by key and keeps them in one process-wide store, so that repeated requests share
 * the same object. Load searches the content folders, FromFile takes an explicit path and Register
 * adds a sprite with a given size and no file. For files only the PNG header is interpreted here,
 * to get the sprite's rectangle. The JSON reader and writer at the end store a sprite as its key
 * and go through Load to get it back.
 */
#include "engine/ui/Sprite.h"

#include <atomic>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine::UI {

namespace {
// std::less<> lets both containers be searched with a string_view without building a string.
// `missing` holds the keys already reported as not found.
struct SpriteStore {
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::set<std::string, std::less<>> missing;
};
SpriteStore& S() {
    static SpriteStore s;
    // This initializer runs once, on the first call, so the shutdown handler is connected a single
    // time.
    static const bool joined = [] {
        Application::shutdown().Connect([] { Sprites::Clear(); });
        return true;
    }();
    (void)joined;
    return s;
}
} // namespace

bool Sprites::ReadPngSize(const std::string& path, int& width, int& height) {
    // A regular file only, checked on the open file: a FIFO at the name must not block the frame.
    const auto bytes = Files::ReadText(path);
    return bytes && PngSize(*bytes, width, height);
}

// Reads the fixed start of a PNG: 8 signature bytes, 4 for the chunk length, 4 for the type IHDR,
// then width and height. `width` and `height` are written only on success.
bool Sprites::PngSize(std::string_view bytes, int& width, int& height) {
    unsigned char header[24];
    if (bytes.size() < sizeof header) {
        return false;
    }
    std::memcpy(header, bytes.data(), sizeof header);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) {
            return false;
        }
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return false;
    }
    auto be32 = [&](int at) {
        // PNG numbers are big-endian: the bytes 00 00 01 00 give 256. The casts come before the
        // shifts because a byte of 0x80 or more, promoted to int, would run into the sign bit.
        return (static_cast<uint32_t>(header[at]) << 24) | (static_cast<uint32_t>(header[at + 1]) << 16) |
               (static_cast<uint32_t>(header[at + 2]) << 8) | static_cast<uint32_t>(header[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

uint64_t SpritePixels::NextId() {
    // Atomic, so threads asking at once get different ids. The first id is 1.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

SpritePtr Sprites::Load(std::string_view key) {
    auto& s = S();
    if (auto it = s.sprites.find(key); it != s.sprites.end()) {
        return it->second;
    }
    if (key.empty()) {
        return nullptr;
    }
    const std::string name(key);
    // The key "ui/ok" is looked up as "ui/ok.png" and then "Sprites/ui/ok.png"; the first one
    // found decides, even if it turns out not to be a PNG.
    for (const std::string& candidate : {name + ".png", "Sprites/" + name + ".png"}) {
        if (!Files::IsSafeRelativePath(candidate)) {
            break;
        }
        if (auto path = Paths::FindContent(candidate)) {
            int w = 0, h = 0;
            if (!ReadPngSize(*path, w, h)) {
                Debug::LogError("[Sprites] '" + candidate + "' is not a PNG image");
                return nullptr;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->key = name;
            sprite->file = *path;
            sprite->rect = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
            s.sprites[name] = sprite;
            return sprite;
        }
    }
    // insert reports true only for a new key, so a missing sprite requested each frame is logged
    // once. The search itself is repeated, so a file added later is still found.
    if (s.missing.insert(name).second) {
        Debug::LogError("[Sprites] no sprite with key '" + name + "'");
    }
    return nullptr;
}

SpritePtr Sprites::FromFile(std::string key, const std::string& path) {
    // The same key with another path is not a hit: the new sprite replaces the entry, while
    // holders of the old one keep it through their shared pointer.
    if (auto it = S().sprites.find(key); it != S().sprites.end() && it->second->file == path) {
        return it->second;
    }
    int w = 0, h = 0;
    if (!ReadPngSize(path, w, h)) {
        Debug::LogError("[Sprites] '" + key + "' is not a PNG image");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->key = key;
    sprite->file = path;
    sprite->rect = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    S().missing.erase(key);
    // The key is moved here because this is its last use; the sprite and the erase above needed it
    // intact.
    S().sprites[std::move(key)] = sprite;
    return sprite;
}

SpritePtr Sprites::Register(std::string key, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->key = key;
    sprite->rect = Rect{0, 0, width, height};
    S().missing.erase(key);
    S().sprites[key] = sprite;
    return sprite;
}

void Sprites::Clear() {
    auto& s = S();
    s.sprites.clear();
    s.missing.clear();
}

} // namespace Engine::UI

namespace Engine::Reflect {

// Null clears the sprite, and a value of another type is an error that leaves `out` as it was. An
// unknown key still counts as read and gives a null sprite.
bool JsonIO<UI::SpritePtr>::Read(const Json& value, UI::SpritePtr& out, ReadContext& ctx,
                                 const std::string& field) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) {
        ctx.Error(field, "expected a sprite key, got " + Detail::TypeNameOf(value));
        return false;
    }
    out = UI::Sprites::Load(value.get<std::string>());
    return true;
}

Json JsonIO<UI::SpritePtr>::Write(const UI::SpritePtr& in, WriteContext&) {
    return in ? Json(in->key) : Json(nullptr);
}

} // namespace Engine::Reflect
