#pragma once
// The loads that were requested and are not cached yet, in request order, one record per key.
#include <vector>

#include "Common/ResourceManager/LoadingQueue/AssetResult.h"
#include "Common/ResourceManager/LoadingQueue/LoadingInfo.h"

namespace ResourceManager::LoadingQueue {

class AddressableLoadingQueue {
public:
    [[nodiscard]] AssetResult<LoadingInfo> GetLoadingInfo(const Runtime::StringKeyEvaluator& key) const;
    [[nodiscard]] bool Contains(const Runtime::StringKeyEvaluator& key) const;
    // Refuses (and logs) a key that is already queued.
    void Enqueue(LoadingInfo info);
    void Remove(const Runtime::StringKeyEvaluator& key);
    [[nodiscard]] AssetResult<LoadingInfo> GetByIndex(int index) const;
    AssetResult<LoadingInfo> Dequeue();
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_LoadingQueue.size()); }
    // Logs "huh?" and answers none when the key is not queued.
    [[nodiscard]] std::shared_ptr<Runtime::IDownloadHandler>
    GetHandle(const Runtime::StringKeyEvaluator& key) const;

private:
    std::vector<LoadingInfo> m_LoadingQueue;
};

} // namespace ResourceManager::LoadingQueue
