#pragma once
// The listeners of the drained event. A listener is known by its owner (the object whose method it
// calls), so "remove, then add" holds a callback at most once, as the original event fields did.
#include <functional>
#include <vector>

#include "Common/AssetBundles/Data/BundleTypes.h"

namespace Common::AssetBundles {

class DrainedListeners {
public:
    using Callback = std::function<void(const AllBundleLoadingFromServerOnlyComplete&)>;

    void Add(const void* owner, Callback callback) { m_Listeners.push_back({owner, std::move(callback)}); }
    // Removes the owner's last listener, if it has one.
    void Remove(const void* owner) {
        for (auto it = m_Listeners.rbegin(); it != m_Listeners.rend(); ++it) {
            if (it->owner == owner) {
                m_Listeners.erase(std::next(it).base());
                return;
            }
        }
    }
    [[nodiscard]] bool Empty() const { return m_Listeners.empty(); }
    // Calls every listener, in the order added, on a copy (a listener may change the list).
    void Invoke(const AllBundleLoadingFromServerOnlyComplete& argument) const {
        const auto listeners = m_Listeners;
        for (const auto& listener : listeners) {
            listener.callback(argument);
        }
    }

private:
    struct Listener {
        const void* owner;
        Callback callback;
    };
    std::vector<Listener> m_Listeners;
};

} // namespace Common::AssetBundles
