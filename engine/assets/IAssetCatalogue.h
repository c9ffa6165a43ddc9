#pragma once
// The addressable-asset catalogue: assets by string key. The game's loader asks it to load and release
// assets, for download sizes and dependency downloads; tests put a scripted catalogue in its place.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/AssetOperations.h"

namespace Engine {
class Object;
class Transform;
} // namespace Engine

namespace Engine::Assets {

class IAssetCatalogue {
public:
    virtual ~IAssetCatalogue() = default;

    // Loads the key's asset as `kind` (Any: whatever it is); finishes on a later frame, or at once in
    // WaitForCompletion. An unknown key, a key of another kind or an unreadable file fails it.
    [[nodiscard]] virtual std::shared_ptr<LoadOperation> LoadAssetAsync(std::string_view key,
                                                                        AssetKind kind) = 0;
    // Drops one hold on an asset that a load answered.
    virtual void Release(const std::shared_ptr<Asset>& asset) = 0;
    // Bytes still to download for the key and its dependencies; finishes on a later frame.
    [[nodiscard]] virtual std::shared_ptr<SizeOperation> GetDownloadSizeAsync(std::string_view key) = 0;
    [[nodiscard]] virtual std::shared_ptr<DownloadOperation>
    DownloadDependenciesAsync(std::string_view key, bool autoReleaseHandle) = 0;
    // Frees a size or download operation once its result was read.
    virtual void Release(AsyncOperationBase& operation) = 0;

    // Loads at once; none (nothing logged) when the load fails.
    [[nodiscard]] std::shared_ptr<Asset> LoadSync(std::string_view key, AssetKind kind);
    // A clone of the key's template under `parent` (the active scene's root when none); none when the key
    // is not a loadable template.
    Object* Instantiate(std::string_view key, Transform* parent = nullptr);
};

// The catalogue the game uses: the content catalogue unless a test has put another in its place.
class Catalogue {
public:
    [[nodiscard]] static IAssetCatalogue& Current();
    // None: back to the content catalogue.
    static void SetCurrent(IAssetCatalogue* catalogue);
};

// Puts a catalogue in place for a scope (tests).
class ScopedCatalogue {
public:
    explicit ScopedCatalogue(IAssetCatalogue& catalogue);
    ~ScopedCatalogue();
    ScopedCatalogue(const ScopedCatalogue&) = delete;
    ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;

private:
    IAssetCatalogue* m_Previous;
};

} // namespace Engine::Assets
