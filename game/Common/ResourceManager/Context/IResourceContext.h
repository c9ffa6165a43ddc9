#pragma once
// The resource contexts a clone belongs to. A context is named by its type.
#include <typeindex>

namespace ResourceManager::Context {

class IResourceContext {
public:
    virtual ~IResourceContext() = default;
};

// Clones that a scene change removes; the default wherever no context is given.
class SceneResourceContext final : public IResourceContext {};

// Clones that outlive scene changes.
class GlobalResourceContext final : public IResourceContext {};

template <typename C> [[nodiscard]] std::type_index ContextOf() {
    return std::type_index(typeid(C));
}

} // namespace ResourceManager::Context
