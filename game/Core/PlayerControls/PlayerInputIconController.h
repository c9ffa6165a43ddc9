#pragma once
// The dig button's icon: the tool while the aim is on something to dig, the hand of an interaction while
// it is on an interactive object or a buy stand in reach. The tool's icon follows the shovel's upgrade: a
// bought level or a switch between the shovel and the drill shows the tool now in the hands.
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace ResourceManager {
class AssetLoader;
}
namespace Core::UI {
class MainWindowController;
}
namespace Core::Upgrades {
class UpgradeController;
}
namespace Core::RaycastController {
class RaycastController;
}
namespace Core::Shovel {
class ShovelUpgradeController;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Player {

class PlayerInputIconController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Update() override;
    void OnDestroy() override;

    // The sprite the dig button shows for this frame's aim.
    [[nodiscard]] Engine::UI::SpritePtr ChooseSprite();
    [[nodiscard]] const Engine::UI::SpritePtr& DigSprite() const { return m_DigSprite; }
    [[nodiscard]] const Engine::UI::SpritePtr& InteractiveIcon() const { return m_InteractiveIcon; }

    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<Core::Upgrades::UpgradeController> m_UpgradeController;
    Engine::Ref<Core::RaycastController::RaycastController> m_RaycastController;
    Core::Shovel::ShovelUpgradeController* m_ShovelUpgradeController = nullptr;

private:
    void TakeDigSprite();

    Engine::UI::SpritePtr m_DigSprite;
    Engine::UI::SpritePtr m_InteractiveIcon;
    std::string m_InteractiveIconKey = "Icons/InteractiveSprite";
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
    Engine::ScopedConnection m_OnToolUpdate;
};

} // namespace Core::Player
