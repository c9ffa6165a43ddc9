#pragma once
// A content bundle loaded in memory: a named set of text and sprite assets read from one archive.
//
// The archive is a gzip-compressed ustar file whose first file is "bundle.json":
//   {"format": 1, "name": "star1", "assets": [{"path": "sprites/1eventstar1.png", "kind": "sprite"}]}
// followed by exactly the listed files, under lower-case paths. Anything else (unlisted, missing or
// duplicate files, links or special files, absolute or ".." paths, bad header checksums, a broken or
// truncated stream, more than 256 MiB unpacked) is not a bundle, and opening it fails with the reason.
// The archive is never extracted: assets are read out of the unpacked bytes.
//
// Assets are found by path in any case ("Sprites/1EventStar1.png"), by path without the extension
// ("sprites/1EventStar1") or by file stem ("1EventStar1").
// Unloading frees the bundle's bytes; with the loaded objects too, the sprites handed out are
// released and draw nothing. Unloading twice is harmless.
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/ui/Sprite.h"

namespace Engine::Bundles {

enum class AssetKind { Text, Sprite };

class Bundle {
public:
    // What a bundle file may be: the largest download the cache takes.
    static constexpr size_t kMaxFileSize = size_t{64} << 20;

    // Opens archive bytes; none with the reason in `why` when they are not a bundle.
    [[nodiscard]] static std::shared_ptr<Bundle> Open(std::string_view archive, std::string& why);
    // Opens a bundle file (a regular file no larger than kMaxFileSize; links are followed only when
    // `followLinks`); none with the reason in `why`.
    [[nodiscard]] static std::shared_ptr<Bundle> LoadFromFile(const std::string& path, std::string& why,
                                                              bool followLinks = true);

    // A bundle read and opened off the main thread; poll isDone() (a routine waits on it).
    class AsyncLoad {
    public:
        // `job` runs on the thread: it returns the bundle, or none with the reason in its argument.
        explicit AsyncLoad(std::function<std::shared_ptr<Bundle>(std::string& why)> job);
        // Waits for the reading thread.
        ~AsyncLoad();
        AsyncLoad(const AsyncLoad&) = delete;
        AsyncLoad& operator=(const AsyncLoad&) = delete;
        [[nodiscard]] bool isDone() const { return m_Done.load(std::memory_order_acquire); }
        // Once done: the bundle, or none with the reason.
        [[nodiscard]] std::shared_ptr<Bundle> bundle() const { return isDone() ? m_Bundle : nullptr; }
        [[nodiscard]] const std::string& error() const;

    private:
        std::shared_ptr<Bundle> m_Bundle;
        std::string m_Error;
        std::atomic<bool> m_Done{false};
        std::thread m_Thread;
    };
    [[nodiscard]] static std::shared_ptr<AsyncLoad> LoadFromFileAsync(std::string path,
                                                                      bool followLinks = true);

    // The bundle's own name, from its bundle.json.
    [[nodiscard]] const std::string& name() const { return m_Name; }
    // The listed paths, in bundle.json's order.
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    [[nodiscard]] bool Contains(std::string_view name) const;
    // The text asset's bytes; none when there is no such text, or once unloaded.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view name) const;
    // The sprite (the same one on every call), keyed "bundle:<own name>/<path>"; none when there is no
    // such sprite, or once unloaded.
    [[nodiscard]] UI::SpritePtr LoadSprite(std::string_view name);
    void Unload(bool unloadAllLoadedObjects);
    [[nodiscard]] bool isUnloaded() const { return m_Unloaded; }

private:
    struct Asset {
        std::string path;
        std::string stem;
        AssetKind kind = AssetKind::Text;
        size_t offset = 0;
        size_t size = 0;
    };
    Bundle() = default;
    // The asset named so, of `kind` when given (a text and a sprite may share a stem).
    [[nodiscard]] const Asset* Find(std::string_view name, std::optional<AssetKind> kind = std::nullopt) const;
    bool Index(std::string& why);

    std::string m_Name;
    // The unpacked archive, which every asset's bytes are a part of.
    std::string m_Tar;
    std::vector<Asset> m_Assets;
    std::map<std::string, UI::SpritePtr, std::less<>> m_Sprites;
    bool m_Unloaded = false;
};

// A bundle's own name (and a cached bundle's folder): letters, digits, '.', '_' and '-', at most 128
// characters, not "." or "..".
[[nodiscard]] bool IsValidBundleName(std::string_view name);

} // namespace Engine::Bundles
