/*
 * Connects the player to its input: at start it applies the config, fills the player's link
 * functions and attaches listeners to the HUD buttons. The movement controller then pulls tool,
 * battery, look and stick values through those links, while button presses push actions to the
 * player or to the shared PlayerInteraction. The links and listeners hold handles or weak pointers
 * that are tested on each call, so neither side keeps the other alive. A second controller watches
 * the window stack and uses Subscribe, Unsubscribe and the player's movement flag to switch input
 * off and on.
 */
#include "Core/PlayerControls/PlayerInputController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "App/Core/EventBus/LiveBus.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Battery/BatteryController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/PlayerControls/PlayerInteraction.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Shovel/ShovelController.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Player::Data::Config::CameraLookConfig;
using Core::Player::Data::Config::PlayerInputConfig;
using Core::Player::PlayerInput::DisableInputWhenWindowOpenController;
using Core::Player::PlayerInput::PlayerInputController;
using CoreInit = Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase;

DIGSITE_TYPE(Core::Player::Data::Config::CameraLookConfig, "Core.Player.Data.Config.CameraLookConfig")
    .Field("sensitivity", &CameraLookConfig::sensitivity)
    .Field("deceleration", &CameraLookConfig::deceleration)
    .Field("deceleration_threshold", &CameraLookConfig::deceleration_threshold);
DIGSITE_TYPE(Core::Player::Data::Config::PlayerInputConfig, "Core.Player.Data.Config.PlayerInputConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Player/Input"))
    .Field("walking_speed", &PlayerInputConfig::walking_speed)
    .Field("acceleration", &PlayerInputConfig::acceleration)
    .Field("deceleration", &PlayerInputConfig::deceleration)
    .Field("slope_limit", &PlayerInputConfig::slope_limit)
    .Field("head_movement", &PlayerInputConfig::head_movement)
    .Field("camera_look", &PlayerInputConfig::camera_look);
DIGSITE_TYPE(Core::Player::PlayerInput::PlayerInputController, "Core.Player.PlayerInput.PlayerInputController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<CoreInit>(-10000))
    .Field("m_PlayerInputConfig", &PlayerInputController::m_PlayerInputConfig, Tessel::InjectConfig{})
    .Field("m_MainWindowController", &PlayerInputController::m_MainWindowController, Tessel::Inject{});
DIGSITE_TYPE(Core::Player::PlayerInput::DisableInputWhenWindowOpenController,
             "Core.Player.PlayerInput.DisableInputWhenWindowOpenController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<CoreInit>(10000000))
    .Field("m_WindowsManager", &DisableInputWhenWindowOpenController::m_WindowsManager, Tessel::Inject{})
    .Field("m_PlayerInputController", &DisableInputWhenWindowOpenController::m_PlayerInputController,
           Tessel::Inject{})
    .Field("m_EventManager", &DisableInputWhenWindowOpenController::m_EventManager, Tessel::Inject{});

namespace Core::Player::PlayerInput {

namespace {
// Gives an empty handle when the scene has no such object, so the result has to be tested before
// use.
template <typename T> Engine::Ref<T> Find() {
    return Engine::Ref<T>(Engine::FindObjectOfType<T>(true));
}
} // namespace

// Defined here because make_shared needs the full PlayerInteraction type, which the header only
// declares. The controller owns the interaction; the callbacks take weak pointers to it and go
// quiet once it is freed.
PlayerInputController::PlayerInputController() : m_Interaction(std::make_shared<PlayerInteraction>()) {}
PlayerInputController::~PlayerInputController() = default;

Korvex::OperationStatus PlayerInputController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

// The order matters. The config must exist before Apply and ApplyCameraLookConfig read it, the
// look must be found before BindPlayerLinks copies its handle into the links, and Subscribe comes
// last because it needs both the player and the button block.
void PlayerInputController::Init() {
    if (!m_PlayerInputConfig) {
        Engine::Debug::LogError("[PlayerInputController] no \"Config/Player/Input\": the defaults apply");
        // An empty config is replaced by the struct's own defaults, such as a walking speed of 3
        // and a slope limit of 45, so the code below can dereference it without a test.
        m_PlayerInputConfig.emplace();
    }
    m_MovementController = Find<Trevik::Lunvar::MovementController>();
    m_CameraLook = Find<Trevik::CameraLook>();
    if (m_MovementController) {
        BindPlayerLinks();
        m_MovementController->Configure();
        const auto& c = *m_PlayerInputConfig;
        m_MovementController->Apply(c.walking_speed, c.acceleration, c.deceleration, c.slope_limit, c.head_movement);
    }
    if (m_CameraLook) {
        ApplyCameraLookConfig();
    }
    if (m_MainWindowController) {
        m_PlayerInputBlock = Engine::Ref<PlayerInputBlockGraphic>(m_MainWindowController->GetPlayerInputBlock());
    }
    if (!m_PlayerInputBlock) {
        // A scene without the HUD controller may still hold the block.
        m_PlayerInputBlock = Find<PlayerInputBlockGraphic>();
    }
    Subscribe();
}

// Fills the links from what the scene holds at this moment. A shovel, battery, look or raycast
// that is not found here leaves its links untouched, and one created later is not picked up unless
// this runs again. The joystick is the exception, as its link keeps searching.
void PlayerInputController::BindPlayerLinks() {
    auto& interaction = *m_Interaction;
    interaction.m_Player = m_MovementController;
    interaction.m_Raycast = Find<Core::RaycastController::RaycastController>();
    interaction.m_Shovel = Find<Core::Shovel::ShovelController>();
    interaction.m_Battery = Find<Core::Battery::BatteryController>();
    interaction.m_EventManager = TemplateEvents::EventManager::Registered();

    auto& l = m_MovementController->Links();
    // Handles, not this controller: the player may outlive it.
    if (auto shovel = interaction.m_Shovel) {
        // These fallbacks answer when the shovel existed at binding but has since been destroyed:
        // method 0, range 1, frequency 0.5 and energy 0.
        l.GetMethod = [shovel] { return shovel ? shovel->GetMethod() : 0; };
        l.GetRange = [shovel] { return shovel ? shovel->GetRange() : 1.0f; };
        l.GetFrequency = [shovel] { return shovel ? shovel->GetFrequency() : 0.5f; };
        l.GetEnergy = [shovel] { return shovel ? shovel->GetEnergy() : 0.0f; };
    }
    if (auto battery = interaction.m_Battery) {
        // With the battery gone, spending reports success while the value link reads 0, so a
        // caller must not take a successful spend as proof of charge.
        l.TryDecreaseValue = [battery](float v) { return battery ? battery->TryDecreaseValue(v) : true; };
        l.BatteryValue = [battery] { return battery ? battery->Value() : 0.0f; };
    }
    if (auto look = m_CameraLook) {
        // Falls back in two steps: the camera's look, then the player's own forward, then the +Z
        // axis if both are gone. The result is therefore a usable direction even during teardown.
        l.LookDirection = [look, player = m_MovementController] {
            if (look) {
                return look->GetRotation();
            }
            return player ? player->transform().forward() : Engine::Vector3(0, 0, 1);
        };
        l.IsTapped = [look] { return look && look->GetIsTouchInteractive(); };
    }
    if (auto raycast = interaction.m_Raycast) {
        l.GetRaycast = [raycast](Engine::RaycastHit& hit) { return raycast && raycast->GetRaycast(hit); };
    }
    // The lambda is mutable so that it can keep the joystick it finds. It searches on each call
    // until one exists, and again if that one is destroyed, so the stick may appear after the
    // player is bound.
    l.JoystickInput = [joystick = Engine::Ref<Trevik::Joystick>()]() mutable {
        if (!joystick) {
            joystick = Find<Trevik::Joystick>();
        }
        if (joystick && joystick->IsHeld()) {
            return Engine::Vector2(joystick->Horizontal, joystick->Vertical);
        }
        // The keys stand in for a thumb while none holds the stick, also while the stick is hidden.
        const Engine::Vector2 keys = Trevik::Joystick::KeyAxes();
        // Scales the key vector to length 1 so that a diagonal is no faster than a straight line.
        // Keys (1, 1) have length of about 1.414 and become about (0.707, 0.707) before RoundAxis.
        // The zero test above the division also keeps it from dividing by zero.
        if (keys.x != 0 || keys.y != 0) {
            const Engine::Vector2 unit = keys / std::sqrt(keys.x * keys.x + keys.y * keys.y);
            return Engine::Vector2(Trevik::Joystick::RoundAxis(unit.x), Trevik::Joystick::RoundAxis(unit.y));
        }
        return joystick ? Engine::Vector2(joystick->Horizontal, joystick->Vertical) : Engine::Vector2(0, 0);
    };
    // A shared pointer here would let the player's links keep the interaction alive after this
    // controller is gone.
    std::weak_ptr<PlayerInteraction> weak = m_Interaction;
    l.InteractiveTap = [weak] {
        if (auto i = weak.lock()) {
            i->InteractiveTap();
        }
    };
}

// Can be called again after the config changes; it does nothing until both the look and the config
// exist. The single sensitivity value goes to both axes, so the default of 5 becomes {5, 5}.
void PlayerInputController::ApplyCameraLookConfig() {
    if (!m_CameraLook || !m_PlayerInputConfig) {
        return;
    }
    const auto& look = m_PlayerInputConfig->camera_look;
    m_CameraLook->SetSensitivity({look.sensitivity, look.sensitivity});
    m_CameraLook->SetDeceleration(look.deceleration);
    m_CameraLook->SetDecelerationThreshold(look.deceleration_threshold);
}

// The flag is set only once both the player and the block are present, so a call that comes too
// early leaves the way open for a later one. Without the flag test, a second call would add a
// second set of listeners and one tap would act twice.
void PlayerInputController::Subscribe() {
    auto* block = m_PlayerInputBlock.Get();
    if (!m_MovementController || !block || m_IsSubscribed) {
        return;
    }
    m_IsSubscribed = true;
    auto player = m_MovementController;
    std::weak_ptr<PlayerInteraction> weak = m_Interaction;
    // Each button is tested on its own, so a HUD that lacks some of them still gets the rest
    // bound.
    if (block->Dig) {
        block->Dig->AddClickListener([weak] {
            if (auto i = weak.lock()) {
                i->InteractiveButton();
            }
        });
    }
    if (block->Bomb) {
        block->Bomb->AddClickListener([player] { if (player) { player->Bomb(); } });
    }
    if (block->Flashlight) {
        block->Flashlight->AddClickListener([player] { if (player) { player->ToggleFlashlight(); } });
    }
    // Held buttons: the press starts, the release stops (a flip on each would undo the jetpack's own stop
    // at its height on the release, and lift the player again).
    if (block->Jump) {
        block->Jump->AddButtonPressListener([player] { if (player) { player->SetJumping(true); } });
        block->Jump->AddButtonReleaseListener([player] { if (player) { player->SetJumping(false); } });
    }
    if (block->Jetpack) {
        block->Jetpack->AddButtonPressListener([player] { if (player) { player->SetJetpack(true); } });
        block->Jetpack->AddButtonReleaseListener([player] { if (player) { player->SetJetpack(false); } });
    }
    if (block->Inventory) {
        block->Inventory->AddClickListener([player] {
            // The bag is read from the player at the tap, not at binding, so one assigned or
            // replaced later is the one that opens.
            if (auto* bag = player ? player->m_OreInventoryController.Get() : nullptr) {
                bag->Open();
            }
        });
    }
}

// Clears every listener of these kinds from the buttons, including those added by other code,
// which Subscribe will not bring back. It does not look at m_IsSubscribed, so it also stops a jump
// or jetpack when nothing was bound. Without a block it returns at once and leaves the player as
// it is.
void PlayerInputController::Unsubscribe() {
    auto* block = m_PlayerInputBlock.Get();
    if (!block) {
        return;
    }
    m_IsSubscribed = false;
    for (auto& button : {block->Dig, block->Bomb, block->Flashlight, block->Inventory}) {
        if (button) {
            button->RemoveClickAllListeners();
        }
    }
    for (auto& button : {block->Jump, block->Jetpack}) {
        if (button) {
            button->RemoveButtonPressAllListeners();
            button->RemoveButtonReleaseAllListeners();
        }
    }
    // The release of a button held now can't arrive any more: let go of it here, or the player would
    // keep jumping or flying behind the window.
    if (auto* player = m_MovementController.Get()) {
        player->SetJumping(false);
        if (player->IsJetpackEnabled()) {
            player->SetJetpack(false);
        }
    }
}

// Unsubscribe removes only button listeners; the joystick and look links stay in place. That is
// why movement has its own flag, which is set here even when no button block was found.
void PlayerInputController::SetInputEnabled(bool enabled) {
    if (enabled) {
        Subscribe();
    } else {
        Unsubscribe();
    }
    if (m_MovementController) {
        m_MovementController->IsMovementEnabled = enabled;
    }
}

// The buttons may outlive this controller, so their listeners are taken off here, and a jump or
// jetpack still running is stopped.
void PlayerInputController::OnDestroy() {
    Unsubscribe();
}

Korvex::OperationStatus DisableInputWhenWindowOpenController::Initing() {
    // m_Attached keeps a repeated Initing from attaching this observer twice, and tells OnDestroy
    // whether there is anything to detach.
    if (m_WindowsManager && !m_Attached) {
        m_WindowsManager->StackEvents().Attach(this);
        m_Attached = true;
    }
    return Korvex::OperationStatus::Success();
}

void DisableInputWhenWindowOpenController::OnDestroy() {
    // m_WindowsManager is a raw pointer, so the null test can't show that the manager has been
    // destroyed. IsLive has to be asked before StackEvents() is reached, or teardown in the wrong
    // order would use a dead object.
    if (m_WindowsManager && m_Attached && App::Core::EventBus::IsLive(m_EventManager)) {
        m_WindowsManager->StackEvents().Detach(this);
        m_Attached = false;
    }
}

// Applies the same two steps as SetInputEnabled, buttons first and then the movement flag. An
// operation that is neither an opening nor a closing changes nothing. The tests are separate and
// the closing one runs last, so if both held, input would end up on.
void DisableInputWhenWindowOpenController::NotifyOnStackChanged(
    const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& info) {
    auto* input = m_PlayerInputController.Get();
    if (!input) {
        return;
    }
    using App::Core::Windows::Custom::WindowsExtensions;
    if (WindowsExtensions::IsOpened(info)) {
        input->Unsubscribe();
        // The player is looked up on each event, since the input controller may exist without one.
        if (auto* player = input->MovementController()) {
            player->IsMovementEnabled = false;
        }
    }
    if (WindowsExtensions::IsClosed(info)) {
        input->Subscribe();
        if (auto* player = input->MovementController()) {
            player->IsMovementEnabled = true;
        }
    }
}

} // namespace Core::Player::PlayerInput
