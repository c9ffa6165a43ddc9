#pragma once
// Keeps nothing: clones are never cleared by context.
#include "Common/ResourceManager/ContextUnloader/IContextUnloader.h"

namespace ResourceManager::ContextUnloader {

class EmptyContextUnloader final : public IContextUnloader {
public:
    bool AddToContext(std::type_index, const Engine::Ref<Engine::Object>&,
                      const Runtime::StringKeyEvaluator&) override {
        return true;
    }
    // Logs "[ResourceManager/ContextUnloader] this is empty! So, I do nothing...".
    void ClearAllObjectsByContext(std::type_index context, AssetLoader& loader) override;
    void RemoveFromContexts(const Engine::Ref<Engine::Object>&) override {}
};

} // namespace ResourceManager::ContextUnloader
