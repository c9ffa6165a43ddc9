/*
 * Keeps load requests in arrival order, with one shared holder for all requests of a key. Enqueue
 * searches by key before it appends, Peek shows the head and leaves it in place, and Dequeue takes
 * it off. Holders are shared pointers, so one that was handed out stays alive after it leaves the
 * queue. Complete runs a holder's callbacks but does not touch the queue.
 */
#include "Common/AssetBundles/Loading/LoadingQueue.h"

#include "engine/core/Log.h"

namespace Common::AssetBundles {

BundleLoadHolder::BundleLoadHolder(BundleInfo info, std::string fullUrl, const Engine::Bundles::Hash128& hash,
                                   BundleCompleteCallback complete, DownloadProgressCallback onProgress)
    : m_BundleInfo(std::move(info)), m_OnProgress(std::move(onProgress)), m_Hash(hash),
      m_FullUrl(std::move(fullUrl)) {
    // Goes through AddCallback so that an empty callback is not stored and Complete can call its
    // entries without testing them.
    AddCallback(std::move(complete));
}

void BundleLoadHolder::AddCallback(BundleCompleteCallback callback) {
    if (callback) {
        m_BundleComplete.push_back(std::move(callback));
    }
}

void BundleLoadHolder::Complete(const BundleComplete& outcome) const {
    // A copy: a completion may queue more requests, which may reach this holder.
    const auto callbacks = m_BundleComplete;
    // A callback added while this loop runs lands in the member list, not in the copy, so this
    // call does not run it.
    for (const auto& callback : callbacks) {
        callback(outcome);
    }
}

void LoadingQueue::Enqueue(BundleInfo info, std::string fullUrl, const Engine::Bundles::Hash128& hash,
                           BundleCompleteCallback completeCallback, DownloadProgressCallback onProgress) {
    // The key must be looked up before info is moved into a holder below. If "a" is queued with
    // one callback and comes again, the queue keeps its length and the holder has two callbacks;
    // the second URL and hash are not used.
    if (auto queued = GetBundleInfo(info.m_Key); queued.IsExist()) {
        Engine::Debug::LogError("u have already added this bundle [" + info.m_Key +
                                "] to load. Callback added to loading this bundle");
        queued.Object()->AddCallback(std::move(completeCallback));
        return;
    }
    m_LoadingQueue.push_back(std::make_shared<BundleLoadHolder>(
        std::move(info), std::move(fullUrl), hash, std::move(completeCallback), std::move(onProgress)));
}

LoadingQueue::HolderResult LoadingQueue::Peek() const {
    return m_LoadingQueue.empty() ? HolderResult() : HolderResult::Success(m_LoadingQueue.front());
}

LoadingQueue::HolderResult LoadingQueue::Dequeue() {
    if (m_LoadingQueue.empty()) {
        return {};
    }
    auto first = m_LoadingQueue.front();
    // The pointer copied above keeps the holder alive through the erase, which shifts the
    // remaining entries forward.
    m_LoadingQueue.erase(m_LoadingQueue.begin());
    return HolderResult::Success(std::move(first));
}

LoadingQueue::HolderResult LoadingQueue::GetBundleInfo(const std::string& name) const {
    for (const auto& holder : m_LoadingQueue) {
        if (holder->m_BundleInfo.m_Key == name) {
            return HolderResult::Success(holder);
        }
    }
    return {};
}

} // namespace Common::AssetBundles
