#pragma once
// One queued load. Handle starts it and returns at once; IsInProcess answers true once it has finished
// (the name notwithstanding).
#include <memory>

namespace Engine::Assets {
class Asset;
}

namespace ResourceManager {
class AssetLoader;
}

namespace ResourceManager::Runtime {

class IDownloadHandler {
public:
    virtual ~IDownloadHandler() = default;
    virtual void Handle(AssetLoader& loader) = 0;
    [[nodiscard]] virtual bool IsInProcess() const = 0;
    [[nodiscard]] virtual bool IsInited() const = 0;
    // Ends a handler that was never started because the key got loaded another way.
    virtual void CompleteFromCache(const std::shared_ptr<Engine::Assets::Asset>& asset) = 0;
};

} // namespace ResourceManager::Runtime
