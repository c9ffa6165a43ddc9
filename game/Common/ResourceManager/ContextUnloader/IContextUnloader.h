#pragma once
// Which clones belong to which resource context.
#include <typeindex>

#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "engine/core/Ref.h"

namespace Engine {
class Object;
}
namespace ResourceManager {
class AssetLoader;
}

namespace ResourceManager::ContextUnloader {

class IContextUnloader {
public:
    virtual ~IContextUnloader() = default;
    // False when the clone already is in that context.
    virtual bool AddToContext(std::type_index context, const Engine::Ref<Engine::Object>& clone,
                              const Runtime::StringKeyEvaluator& key) = 0;
    virtual void ClearAllObjectsByContext(std::type_index context, AssetLoader& loader) = 0;
    virtual void RemoveFromContexts(const Engine::Ref<Engine::Object>& clone) = 0;
};

} // namespace ResourceManager::ContextUnloader
