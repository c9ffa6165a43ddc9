#pragma once
// Per-bundle unload strategies: a loaded bundle whose first strategy that answers true says so is
// unloaded, with its objects, through the main service.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Common::AssetBundles {

class AssetBundleMainService;

class IUnloadOperation {
public:
    virtual ~IUnloadOperation() = default;
    // True when the bundle should be unloaded now.
    [[nodiscard]] virtual bool Check() = 0;
};

class AssetBundleUnloaderService {
public:
    explicit AssetBundleUnloaderService(AssetBundleMainService* assetBundleService)
        : m_AssetBundleService(assetBundleService) {}

    void AddUnloadStrategy(const std::string& bundleName, std::shared_ptr<IUnloadOperation> strategy);
    void RemoveUnloadStrategy(const std::string& bundleName,
                              const std::shared_ptr<IUnloadOperation>& strategy);
    // In the table's order (bundle names sorted); the names unloaded. The strategies stay registered.
    std::vector<std::string> UnloadBundlesByUsingStrategies();
    void Clear(const std::string& bundleName, bool unloadAllLoadedObjects);

private:
    AssetBundleMainService* m_AssetBundleService = nullptr;
    std::map<std::string, std::vector<std::shared_ptr<IUnloadOperation>>> m_UnloadStrategies;
};

} // namespace Common::AssetBundles
