/*
 * Tracks which clones belong to which resource context, so one call can unload a whole context.
 * Clearing hands each clone back to the loader, which destroys it. The empty variant only logs
 * when asked to clear.
 */
#include <algorithm>

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/ContextUnloader/EmptyContextUnloader.h"
#include "Common/ResourceManager/ContextUnloader/SimpleContextUnloader.h"
#include "engine/core/Log.h"

namespace ResourceManager::ContextUnloader {

// The duplicate check covers this context only, by linear scan. Adding a clone again under another
// key returns false and keeps the first key.
bool SimpleContextUnloader::AddToContext(std::type_index context, const Engine::Ref<Engine::Object>& clone,
                                         const Runtime::StringKeyEvaluator& key) {
    Clones& clones = m_MapContextToKey[context];
    for (const auto& [object, k] : clones) {
        if (object == clone) {
            return false;
        }
    }
    clones.emplace_back(clone, key);
    return true;
}

void SimpleContextUnloader::ClearAllObjectsByContext(std::type_index context, AssetLoader& loader) {
    auto it = m_MapContextToKey.find(context);
    if (it == m_MapContextToKey.end()) {
        return;
    }
    // Iterates over a copy, so the loop stays valid if unloading a clone changes the list through
    // RemoveFromContexts.
    const Clones snapshot = it->second;
    for (const auto& [object, key] : snapshot) {
        loader.UnloadInstance(key, object);
    }
    m_MapContextToKey[context].clear();
}

// Searches all contexts; an emptied context keeps its map entry.
void SimpleContextUnloader::RemoveFromContexts(const Engine::Ref<Engine::Object>& clone) {
    for (auto& [context, clones] : m_MapContextToKey) {
        std::erase_if(clones, [&](const auto& entry) { return entry.first == clone; });
    }
}

size_t SimpleContextUnloader::CountIn(std::type_index context) const {
    auto it = m_MapContextToKey.find(context);
    return it == m_MapContextToKey.end() ? 0 : it->second.size();
}

void EmptyContextUnloader::ClearAllObjectsByContext(std::type_index, AssetLoader&) {
    Engine::Debug::Log("[ResourceManager/ContextUnloader] this is empty! So, I do nothing...");
}

} // namespace ResourceManager::ContextUnloader
