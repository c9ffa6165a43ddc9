/*
 * Keeps the dig button's icon in step with the player's aim. Two sprites are prepared at start,
 * one for the tool and one for interaction, and Update picks one of them each frame from a fresh
 * raycast. The tool sprite is replaced when the shovel's upgrade raises its event, and the next
 * Update puts it on the button. Update does nothing until the upgrade controller, the HUD and the
 * button's image are all there.
 */
#include "Core/PlayerControls/PlayerInputIconController.h"

#include <glm/glm.hpp>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/PlayerControls/PlayerInteraction.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "Core/Upgrades/UpgradeController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"

using Core::Player::PlayerInputIconController;

DIGSITE_TYPE(Core::Player::PlayerInputIconController, "Core.Player.PlayerInputIconController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(780))
    .Field("m_MainWindowController", &PlayerInputIconController::m_MainWindowController, Tessel::Inject{})
    .Field("m_AssetLoader", &PlayerInputIconController::m_AssetLoader, Tessel::Inject{})
    .Field("m_UpgradeController", &PlayerInputIconController::m_UpgradeController, Tessel::Inject{})
    .Field("m_RaycastController", &PlayerInputIconController::m_RaycastController, Tessel::Inject{})
    .Field("m_ShovelUpgradeController", &PlayerInputIconController::m_ShovelUpgradeController,
           Tessel::Inject{});

namespace Core::Player {

namespace {
// Follows the chain from HUD to block to button to image and gives null at the first missing link,
// so callers need a single test.
Engine::UI::Image* DigIcon(Core::UI::MainWindowController* hud) {
    auto* block = hud ? hud->GetPlayerInputBlock() : nullptr;
    auto* dig = block ? block->Dig.Get() : nullptr;
    return dig ? dig->GetIconImage() : nullptr;
}

// A key the loader can't resolve is tried again by name through Sprites::Load; a resolved one is
// read from the asset's path. An empty key or a missing loader gives null without trying either.
Engine::UI::SpritePtr LoadSprite(ResourceManager::AssetLoader* loader, const std::string& key) {
    if (!loader || key.empty()) {
        return nullptr;
    }
    auto loaded = loader->LoadSync<Engine::Assets::SpriteAsset>(key);
    if (!loaded.IsExist() || !loaded.Object()) {
        return Engine::UI::Sprites::Load(key);
    }
    return Engine::UI::Sprites::FromFile(key, loaded.Object()->path());
}
} // namespace

Korvex::OperationStatus PlayerInputIconController::PreInit() {
    // Asked for, never run: the icon ships with the game and is read when the stage starts.
    if (m_AssetLoader) {
        (void)m_AssetLoader->Preload(m_InteractiveIconKey);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus PlayerInputIconController::Initing() {
    m_InteractiveIcon = LoadSprite(m_AssetLoader, m_InteractiveIconKey);
    TakeDigSprite();
    if (!m_DigSprite) {
        // Until the shovel's upgrade icons exist, the icon the HUD was made with stands for the tool.
        if (auto* icon = DigIcon(m_MainWindowController.Get())) {
            m_DigSprite = icon->sprite();
        }
    }
    if (m_ShovelUpgradeController) {
        // The upgrade raises this after a bought level and after every switch of the tool.
        m_OnToolUpdate = m_ShovelUpgradeController->OnUpdate.Connect([this] { TakeDigSprite(); });
    }
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    return Korvex::OperationStatus::Success();
}

void PlayerInputIconController::OnDestroy() {
    m_OnToolUpdate.Disconnect();
}

void PlayerInputIconController::TakeDigSprite() {
    if (!m_UpgradeController) {
        return;
    }
    // A null sprite is ignored, so the last good icon stays on the button.
    if (auto sprite = m_UpgradeController->GetSprite(1)) {
        m_DigSprite = std::move(sprite);
    }
}

Engine::UI::SpritePtr PlayerInputIconController::ChooseSprite() {
    Engine::RaycastHit hit;
    if (!m_RaycastController || !m_RaycastController->GetRaycast(hit)) {
        return m_DigSprite;
    }
    // The hit may land on a collider that belongs to a larger body. The body's object is
    // preferred, since the buy component and the position used for the distance are read from it.
    auto* owner = hit.bodyObject ? hit.bodyObject.Get() : hit.gameObject.Get();
    // The buy test comes before the layer test, so a stand out of reach shows the tool even if it
    // lies on the Interactive layer. A distance of exactly kBuyDistance counts as in reach, and
    // with no player the stand counts as out of reach.
    if (owner && owner->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>()) {
        auto* player = m_MovementController.Get();
        const bool inReach =
            player && glm::distance(player->transform().position(), owner->transform().position()) <=
                          PlayerInput::PlayerInteraction::kBuyDistance;
        return inReach ? m_InteractiveIcon : m_DigSprite;
    }
    return hit.layer == Engine::Layers::Interactive ? m_InteractiveIcon : m_DigSprite;
}

void PlayerInputIconController::Update() {
    if (!m_UpgradeController || !m_MainWindowController) {
        return;
    }
    auto* icon = DigIcon(m_MainWindowController.Get());
    if (!icon) {
        return;
    }
    Engine::UI::SpritePtr sprite = ChooseSprite();
    // Comparing first means SetSprite is called only when the choice changes, not on every frame.
    if (icon->sprite() != sprite) {
        icon->SetSprite(std::move(sprite));
    }
}

} // namespace Core::Player
