#pragma once
// The highlights of single world objects, by material swap: an ore or small treasure (lit as takeable, or
// with the blocked material while it is still buried), and a big treasure (lit only once it can be taken).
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

class BigTreasureHighlightView final : public Engine::Component {
public:
    void OnDestroy() override;
    // `isTakeAvailable` tells whether the treasure can be taken; `onTakeAvailable` is what the treasure
    // runs when it becomes takeable, to which the view adds its own refresh (m_OnTakeAvailable).
    void Init(std::function<bool()> isTakeAvailable, std::function<void()> onTakeAvailable);
    void SetHighlight(bool on);
    void OnTakeAvailable();
    [[nodiscard]] bool IsHighlighted() const { return m_IsHighlighted; }
    [[nodiscard]] bool IsInit() const { return m_IsInit; }

    std::string m_HighlightMaterial = "Highlight";
    bool m_IsLoot = false;
    // The treasure's callback with this view's refresh after it.
    std::function<void()> m_OnTakeAvailable;

private:
    Engine::Ref<Engine::MeshRenderer> m_Renderer;
    Engine::MaterialPtr m_OriginalMaterial;
    bool m_IsHighlighted = false;
    std::function<bool()> m_IsTakeAvailable;
    std::function<void()> m_TreasureOnTakeAvailable;
    bool m_IsInit = false;
};

} // namespace Core::Highlight::View
