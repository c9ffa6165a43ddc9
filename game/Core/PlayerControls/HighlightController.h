#pragma once
// Lights up the world object the player aims at (a sell station, an upgrade stand, a buy stand in reach) by
// swapping its renderers' material; one lit group at a time.
#include <string>
#include <vector>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Engine {
class MeshRenderer;
}
namespace Core::RaycastController {
class RaycastController;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Highlight::View {

class HighlightGroupView final : public Engine::Component {
public:
    void Awake() override;
    void SetHighlight(bool on);
    [[nodiscard]] bool IsHighlighted() const { return m_IsHighlighted; }

    std::string m_HighlightMaterial = "Highlight";
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_Renderers;

private:
    Engine::MaterialPtr m_Original;
    bool m_IsHighlighted = false;
};

} // namespace Core::Highlight::View

namespace Core::Highlight {

class HighlightMark final : public Engine::Component {
public:
    Engine::Ref<View::HighlightGroupView> Group;
};

class HighlightController final : public Engine::Component,
                                  public Korvex::InitControlEntity,
                                  public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    void Init() override;
    void OnUpdate() override;
    void OnSelect(HighlightMark& mark);
    void OnDeselect(HighlightMark& mark);
    [[nodiscard]] HighlightMark* LastSelected() const { return m_LastSelected.Get(); }

    Engine::Ref<Core::RaycastController::RaycastController> m_RaycastController;

private:
    [[nodiscard]] HighlightMark* AimedMark();

    Engine::Ref<HighlightMark> m_LastSelected;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Core::Highlight
