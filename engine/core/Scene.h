/*
 * Owns the root objects of one scene and lends them out as raw pointers that must not outlive it.
 * The public methods only read; changing the roots or the loaded flag is left to the friend
 * classes.
 */
#pragma once
// A loaded scene: its root objects in file order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The incomplete type is enough for m_Roots as long as the destructor is defined elsewhere.
class Object;

class Scene {
public:
    explicit Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return m_Name; }
    [[nodiscard]] int handle() const { return m_Handle; }
    [[nodiscard]] bool isLoaded() const { return m_Loaded; }
    [[nodiscard]] std::vector<Object*> GetRootGameObjects() const;
    [[nodiscard]] size_t rootCount() const { return m_Roots.size(); }
    // "Root/Child/Grandchild"; none when missing.
    [[nodiscard]] Object* Find(std::string_view path) const;

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    friend class Object;
    std::string m_Name;
    int m_Handle = 0;
    // False from construction on, until a friend class sets it.
    bool m_Loaded = false;
    std::vector<std::unique_ptr<Object>> m_Roots;
};

} // namespace Engine
