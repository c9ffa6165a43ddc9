#pragma once
// The highlight of a single ore or small treasure, by material swap: lit as takeable, or with the blocked
// material while it is still buried.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Engine {
class MeshRenderer;
}
namespace Core::Ore {
class LootView;
}

namespace Core::Highlight::View {

class HighlightView final : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void SetHighlight(bool on);
    // The loot was uncovered: a lit view switches to the takeable material.
    void CanCollect();
    [[nodiscard]] bool IsHighlighted() const { return m_IsHighlighted; }

    std::string m_HighlightMaterial = "Highlight";
    std::string m_BlockHighlightMaterial = "HighlightBlocked";
    bool m_IsLoot = false;

private:
    void Show(const Engine::MaterialPtr& material);
    [[nodiscard]] bool IsUncovered() const;

    Engine::Ref<Engine::MeshRenderer> m_Renderer;
    Engine::MaterialPtr m_OriginalMaterial;
    Engine::Ref<Core::Ore::LootView> m_LootView;
    bool m_IsHighlighted = false;
};

} // namespace Core::Highlight::View
