#pragma once
// Lights up the spawned ore under the player's aim and shows its name in the HUD's hint; aiming at a small
// treasure keeps the ore lit.
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::RaycastController {
class RaycastController;
}
namespace Core::UI {
class MainWindowController;
namespace Elements {
class HintUI;
}
} // namespace Core::UI
namespace Engine {
class Object;
}

namespace Core::Ore {

class LootView;
class OreConfigController;
class OreDatabase;

class OreHighlightController final : public Engine::Component,
                                     public Korvex::InitControlEntity,
                                     public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    void Init() override;
    void OnUpdate() override;
    [[nodiscard]] LootView* LastSelected() const { return m_LastSelected.Get(); }

    OreConfigController* m_OreConfigController = nullptr;
    Engine::Ref<OreDatabase> m_OreDatabase;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    Engine::Ref<Core::RaycastController::RaycastController> m_RaycastController;
    Engine::Ref<Core::UI::Elements::HintUI> m_Hint;

private:
    [[nodiscard]] static LootView* LootOf(Engine::Object* object);
    [[nodiscard]] bool IsOre(const LootView& view) const;
    void Select(LootView& view);
    void Deselect(LootView& view);

    Engine::Ref<LootView> m_LastSelected;
};

} // namespace Core::Ore
