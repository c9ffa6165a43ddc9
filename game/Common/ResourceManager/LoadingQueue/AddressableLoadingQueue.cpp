/*
 * Keeps pending loads in a vector in arrival order and finds them by a linear scan over the keys.
 * Enqueue asks Contains, which goes through GetLoadingInfo, so a key has at most one record.
 * Lookups hand out copies, yet a copy shares its handler with the queued record.
 */
#include "Common/ResourceManager/LoadingQueue/AddressableLoadingQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ResourceManager::LoadingQueue {

AssetResult<LoadingInfo>
AddressableLoadingQueue::GetLoadingInfo(const Runtime::StringKeyEvaluator& key) const {
    for (const auto& info : m_LoadingQueue) {
        if (info.m_Key == key) {
            return {info, true};
        }
    }
    return {};
}

bool AddressableLoadingQueue::Contains(const Runtime::StringKeyEvaluator& key) const {
    return GetLoadingInfo(key).IsExist;
}

void AddressableLoadingQueue::Enqueue(LoadingInfo info) {
    if (Contains(info.m_Key)) {
        Engine::Debug::LogError("u have already added this bundle [" + info.m_Key.RuntimeKey() +
                                "] to load. U should call contains firstly");
        return;
    }
    m_LoadingQueue.push_back(std::move(info));
}

void AddressableLoadingQueue::Remove(const Runtime::StringKeyEvaluator& key) {
    // A key that isn't queued changes nothing.
    std::erase_if(m_LoadingQueue, [&](const LoadingInfo& info) { return info.m_Key == key; });
}

AssetResult<LoadingInfo> AddressableLoadingQueue::GetByIndex(int index) const {
    // Tested before the cast below, where a negative index would turn into a huge unsigned one.
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return {m_LoadingQueue[static_cast<size_t>(index)], true};
}

AssetResult<LoadingInfo> AddressableLoadingQueue::Dequeue() {
    if (m_LoadingQueue.empty()) {
        return {};
    }
    // Moved out before the erase destroys the slot; the erase then shifts the rest down, so index
    // 1 becomes index 0.
    AssetResult<LoadingInfo> first{std::move(m_LoadingQueue.front()), true};
    m_LoadingQueue.erase(m_LoadingQueue.begin());
    return first;
}

std::shared_ptr<Runtime::IDownloadHandler>
AddressableLoadingQueue::GetHandle(const Runtime::StringKeyEvaluator& key) const {
    auto info = GetLoadingInfo(key);
    if (!info.IsExist) {
        Engine::Debug::LogError("huh?");
        return nullptr;
    }
    return info.Object.m_Handle;
}

} // namespace ResourceManager::LoadingQueue
