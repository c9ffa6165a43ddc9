#pragma once
// The light on a big treasure under the aim: lit only while the treasure can be taken.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Engine {
class MeshRenderer;
}

namespace Core::Highlight::View {

class BigTreasureHighlightView final : public Engine::Component {
public:
    // The query that tells whether the treasure can be taken now.
    void Init(std::function<bool()> isCanCollect);
    // Lights the renderers while `on` and the treasure can be taken; otherwise puts the originals back.
    void SetHighlight(bool on);
    [[nodiscard]] bool IsHighlighted() const { return m_IsHighlighted; }

    std::string m_HighlightMaterial = "Highlight";
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_Renderers;

private:
    std::function<bool()> m_IsCanCollect;
    std::vector<Engine::MaterialPtr> m_Originals;
    bool m_IsHighlighted = false;
};

} // namespace Core::Highlight::View
