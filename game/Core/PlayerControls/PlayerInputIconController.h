#pragma once
// The dig button's icon: the tool while the aim is on something to dig, the hand of an interaction while
// it is on an interactive object or a buy stand in reach.
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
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

    // The sprite the dig button shows for this frame's aim.
    [[nodiscard]] Engine::UI::SpritePtr ChooseSprite();
    [[nodiscard]] const Engine::UI::SpritePtr& DigSprite() const { return m_DigSprite; }
    [[nodiscard]] const Engine::UI::SpritePtr& InteractiveIcon() const { return m_InteractiveIcon; }

    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<Core::Upgrades::UpgradeController> m_UpgradeController;
    Engine::Ref<Core::RaycastController::RaycastController> m_RaycastController;

private:
    Engine::UI::SpritePtr m_DigSprite;
    Engine::UI::SpritePtr m_InteractiveIcon;
    std::string m_InteractiveIconKey = "Icons/InteractiveSprite";
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Core::Player
