#pragma once
// Keeps each context's clones with their keys, in the order they were made.
#include <map>
#include <utility>
#include <vector>

#include "Common/ResourceManager/ContextUnloader/IContextUnloader.h"

namespace ResourceManager::ContextUnloader {

class SimpleContextUnloader final : public IContextUnloader {
public:
    bool AddToContext(std::type_index context, const Engine::Ref<Engine::Object>& clone,
                      const Runtime::StringKeyEvaluator& key) override;
    // Unloads every clone of the context through the loader, then empties the context.
    void ClearAllObjectsByContext(std::type_index context, AssetLoader& loader) override;
    void RemoveFromContexts(const Engine::Ref<Engine::Object>& clone) override;

    [[nodiscard]] size_t CountIn(std::type_index context) const;

private:
    using Clones = std::vector<std::pair<Engine::Ref<Engine::Object>, Runtime::StringKeyEvaluator>>;
    std::map<std::type_index, Clones> m_MapContextToKey;
};

} // namespace ResourceManager::ContextUnloader
