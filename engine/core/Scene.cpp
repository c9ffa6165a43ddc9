/*
 * Looks up the root objects of a scene and objects below them, giving out raw pointers.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace Engine {

// Defined here, where Object is complete, because unique_ptr can't delete a forward-declared type.
Scene::~Scene() = default;

std::vector<Object*> Scene::GetRootGameObjects() const {
    std::vector<Object*> out;
    out.reserve(m_Roots.size());
    for (const auto& r : m_Roots) {
        out.push_back(r.get());
    }
    return out;
}

Object* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : m_Roots) {
        if (r->name() == first) {
            if (slash == std::string_view::npos) {
                return r.get();
            }
            // A miss here goes on to the next root, which may have the same name.
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

} // namespace Engine
