#pragma once
// The catalogue over the shipped content folder. The JSON files in "Catalogue/" map keys to files and
// kinds:
//
//   {"assets": {"Config/Health": {"file": "Config/Health.json", "kind": "text"},
//               "UI/Treasure/Window": {"file": "Templates/UI/TreasureWindow.json", "kind": "template"}}}
//
// Kinds: "text", "template" (an object template, the scene file's OBJECT form), "scene", "sprite",
// "audio". The folder is read from the content root and then from the first content overlay that has one
// (tests), a later file's entry replacing an earlier one. Keys reach files only through these entries,
// and a key that is not a safe relative name is refused before anything is looked up.
//
// Loaded assets are shared: loading a key again while it is held answers the same asset; each load is one
// hold, and the asset leaves the catalogue with its last hold. Shipped content has nothing to download.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/IAssetCatalogue.h"
#include "engine/core/Event.h"

namespace Engine::Assets {

class ContentCatalogue final : public IAssetCatalogue {
public:
    static ContentCatalogue& Instance();

    std::shared_ptr<LoadOperation> LoadAssetAsync(std::string_view key, AssetKind kind) override;
    void Release(const std::shared_ptr<Asset>& asset) override;
    std::shared_ptr<SizeOperation> GetDownloadSizeAsync(std::string_view key) override;
    std::shared_ptr<DownloadOperation> DownloadDependenciesAsync(std::string_view key,
                                                                 bool autoReleaseHandle) override;
    void Release(AsyncOperationBase& operation) override;

    [[nodiscard]] bool Contains(std::string_view key);
    // An entry added at run time (tools, tests); replaces one from the catalogue files.
    void Add(std::string key, std::string file, AssetKind kind);
    // Holds on the key's loaded asset; 0 when it is not loaded.
    [[nodiscard]] int HoldCount(std::string_view key) const;
    // Forgets entries, loaded assets and running operations; the files are read again on next use.
    void Reset();

private:
    ContentCatalogue();
    struct Entry {
        std::string file;
        AssetKind kind = AssetKind::Text;
        std::string source; // the catalogue file that gives it
    };
    struct Held {
        std::shared_ptr<Asset> asset;
        int holds = 0;
    };
    struct Pending {
        // An operation nobody waits for any more is dropped, so it takes no hold.
        std::weak_ptr<AsyncOperationBase> operation;
        int64_t frame = 0;
        std::function<void()> run;
    };

    void EnsureRead();
    // A folder's files are read in name order; a key that two of its entries give is refused (a folder
    // read later, an overlay, may still give it and wins over an earlier folder).
    void ReadFolder(const std::string& folder);
    void ReadFile(const std::string& path, std::map<std::string, Entry, std::less<>>& into,
                  std::set<std::string, std::less<>>& refused);
    // Checks the key; logs and answers false when it is refused.
    [[nodiscard]] bool CheckKey(std::string_view key) const;
    void Finish(LoadOperation& operation, const std::string& key, AssetKind kind);
    std::shared_ptr<Asset> Build(const std::string& key, const Entry& entry, std::string& error) const;
    void Schedule(std::shared_ptr<AsyncOperationBase> operation, std::function<void()> run);
    void Pump();

    std::map<std::string, Entry, std::less<>> m_Entries;
    std::map<std::string, Entry, std::less<>> m_Added;
    bool m_Read = false;
    std::map<std::string, Held, std::less<>> m_Held;
    std::vector<Pending> m_Pending;
    ScopedConnection m_FrameStart;
    ScopedConnection m_Shutdown;
};

} // namespace Engine::Assets
