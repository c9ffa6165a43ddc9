#pragma once
// The enabled components of one render type, in enable order. Components join in OnEnable and leave in
// OnDisable, so a destroyed component is never listed (OnDisable runs before destruction).
#include <algorithm>
#include <vector>

namespace Engine::Render {

template <typename T> class ComponentList {
public:
    void Add(T* c) {
        if (std::find(m_Items.begin(), m_Items.end(), c) == m_Items.end()) {
            m_Items.push_back(c);
        }
    }
    void Remove(T* c) { std::erase(m_Items, c); }
    [[nodiscard]] const std::vector<T*>& items() const { return m_Items; }

private:
    std::vector<T*> m_Items;
};

} // namespace Engine::Render
