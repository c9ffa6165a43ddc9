/*
 * Keeps the player's place in the save record, restores it when the scene starts and moves the
 * player to the respawn point on death or reset. Initing chooses between the saved place and the
 * respawn point, then Update copies the live transform into the record each frame until a location
 * change begins. The reset button is free once m_ResetDate has completed and asks for a rewarded
 * ad while it is still running. m_Cache holds the last known place and is what VerticalChange
 * listeners receive.
 */
#include "Core/PlayerPosition/PlayerPositionController.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/GameSettings/GameSettingsController.h"
#include "Core/Locations/RespawnPoint.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/PlayerPosition/ResetPlayerPositionButton.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/TerrainSave/TerrainSave.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/core/AliveCallback.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"

using Core::PlayerPosition::PlayerPositionController;
using Core::PlayerPosition::PlayerPositionSave;

// m_Position and m_Rotation are the last place, m_ResetDate is the wait before the next free
// reset, and m_IsNewData asks the next Initing to ignore the place and use the respawn point.
DIGSITE_TYPE(Core::PlayerPosition::PlayerPositionSave, "Core.PlayerPosition.PlayerPositionSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_Position", &PlayerPositionSave::m_Position)
    .Field("m_Rotation", &PlayerPositionSave::m_Rotation)
    .Field("m_IsNewData", &PlayerPositionSave::m_IsNewData)
    .Field("m_ResetDate", &PlayerPositionSave::m_ResetDate);
DIGSITE_TYPE(Core::PlayerPosition::PlayerPositionController, "Core.PlayerPosition.PlayerPositionController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(550))
    .Field("m_VerticalThreshold", &PlayerPositionController::m_VerticalThreshold)
    .Field("m_EventManager", &PlayerPositionController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &PlayerPositionController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_SettingsController", &PlayerPositionController::m_SettingsController, Tessel::Inject{})
    .Field("m_AdsController", &PlayerPositionController::m_AdsController, Tessel::Inject{});

namespace Core::PlayerPosition {

namespace {
bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a world point lies in the box of the scene terrain's extent; true without a terrain.
bool WithinTerrain(const Engine::Vector3& point) {
    // The true argument matches the other scene lookups in this code; without a terrain there is
    // no extent to judge by, so the point is accepted.
    const auto* terrain = Engine::FindObjectOfType<Engine::TerrainRuntime>(true);
    if (!terrain) {
        return true;
    }
    const Engine::Vector3 local = terrain->transform().InverseTransformPoint(point);
    // The extent corners may come in either order on each axis. With y values 0 and -20 the sorted
    // range is -20 to 0, so a local y of -5 passes; unsorted, no y could be both at least 0 and at
    // most -20. The borders themselves count as inside.
    const Engine::Vector3 lo = glm::min(terrain->m_ExtentMin, terrain->m_ExtentMax);
    const Engine::Vector3 hi = glm::max(terrain->m_ExtentMin, terrain->m_ExtentMax);
    return glm::all(glm::greaterThanEqual(local, lo)) && glm::all(glm::lessThanEqual(local, hi));
}
} // namespace

// Writing the place also persists the live terrain, so the stored position and the dug ground it
// refers to are saved together.
void PlayerPositionSave::BeforeSerialize() {
    Core::TerrainSave::TerrainSave::PersistLive();
}

PlayerPositionController::PlayerPositionController() = default;
PlayerPositionController::~PlayerPositionController() = default;

Korvex::OperationStatus PlayerPositionController::Initing() {
    // Guards against a second subscription when Initing runs again. Both handlers capture a plain
    // this and are removed in OnDestroy.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Core::PlayerDead::OnPlayerDead>(this, [this] { OnPlayerDead(); });
        m_EventManager->Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(
            this, [this](const int32_t& id) { OnLocationChange(id); });
    }
    m_RespawnPoint =
        Engine::Ref<Core::Locations::RespawnPoint>(Engine::FindObjectOfType<Core::Locations::RespawnPoint>(true));
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<PlayerPositionSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[PlayerPositionController] no PlayerPositionSave: the place is kept for this run only");
        // From here on m_Save points to a valid record, so the rest of Initing uses it without
        // null tests. The fallback is a member and lives as long as the controller.
        m_Save = &m_Fallback;
        m_Fallback.m_IsNewData = true;
    }
    // A rejected place is turned into a new record, so it takes the same path as a first start
    // instead of putting the player at broken coordinates.
    if (!m_Save->m_IsNewData && !IsUsable(*m_Save)) {
        Engine::Debug::LogError("[PlayerPositionController] the saved place is not usable: back to the respawn point");
        m_Save->m_IsNewData = true;
    }
    if (m_Save->m_IsNewData) {
        // Stores the respawn point's place first, which leaves a usable record even when there is
        // no player to move. With a player present, Respawn below overwrites it with the player's
        // actual transform.
        if (auto* point = m_RespawnPoint.Get()) {
            m_Cache.Position = point->transform().position();
            m_Cache.Rotation = point->transform().rotation();
            m_Save->SetPositionAndRotation(m_Cache);
        }
        // Cleared once the place has been chosen, so the next start restores the position that
        // Update records.
        m_Save->m_IsNewData = false;
        // A record marked new by a location change keeps its reset timer.
        if (m_Save->m_ResetDate.IsDefault()) {
            m_Save->SetResetDate(Utils::Timer::RefTimer(0));
        }
        Respawn();
    } else {
        m_Cache.Position = m_Save->m_Position;
        // Normalized because the stored rotation only has to be finite and non-zero to pass
        // IsUsable, while a rotation needs unit length.
        m_Cache.Rotation = glm::normalize(m_Save->m_Rotation);
        Place(m_Cache.Position, m_Cache.Rotation);
    }
    m_ResetButton = Engine::Ref<ResetPlayerPositionButton>(m_SettingsController ? m_SettingsController->GetResetButton()
                                                                                : nullptr);
    // The view is set before the listener is added, so the button already shows free or ad when it
    // starts to react.
    RefreshButton();
    if (auto* button = m_ResetButton.Get()) {
        const Engine::Ref<PlayerPositionController> self(this);
        button->AddListener([self] {
            if (auto* controller = self.Get()) {
                controller->OnClickReset();
            }
        });
    }
    // A wait still running from an earlier session is picked up again, so the button changes when
    // it ends.
    if (!m_Save->m_ResetDate.IsCompleted()) {
        StartTimer();
    }
    return Korvex::OperationStatus::Success();
}

// Accepts a record only if it can be placed: finite numbers, a rotation that can be normalized and
// a position within the terrain.
bool PlayerPositionController::IsUsable(const PlayerPositionSave& save) const {
    const Engine::Quaternion& q = save.m_Rotation;
    if (!Finite(save.m_Position) || !std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
        !std::isfinite(q.z)) {
        return false;
    }
    const float length = glm::length(q);
    // The length needs its own finite test, since finite parts can overflow when squared: 1e30
    // squared is beyond a float. The lower bound rejects an all-zero rotation, which normalizing
    // could not turn into a direction.
    return std::isfinite(length) && length > 1e-6f && WithinTerrain(save.m_Position);
}

void PlayerPositionController::OnDestroy() {
    // The timer is dropped first, so its end callback is not left pending while the rest is taken
    // down.
    m_Timer.reset();
    if (m_Subscribed && App::Core::EventBus::IsLive(m_EventManager)) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Core::PlayerDead::OnPlayerDead>(this);
        m_EventManager->UnSubscribe<Core::Locations::Signals::OnLocationChange>(this);
    }
}

// The player is inactive while it is moved and active again afterwards, even if it was inactive
// before. Does nothing without a player.
void PlayerPositionController::Place(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    auto* player = m_MovementController.Get();
    if (!player) {
        return;
    }
    Engine::Object& object = player->gameObject();
    object.SetActive(false);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    object.SetActive(true);
}

void PlayerPositionController::ReadPlayer() {
    if (auto* player = m_MovementController.Get()) {
        m_Cache.Position = player->transform().position();
        m_Cache.Rotation = player->transform().rotation();
    }
}

// Moves the player to the respawn point but keeps its own facing. The transform is then read back,
// so the record and the listeners get where the player really is, even when a missing point meant
// no move. VerticalChange fires whatever the height difference. Requires m_Save to be set.
void PlayerPositionController::Respawn() {
    auto* player = m_MovementController.Get();
    auto* point = m_RespawnPoint.Get();
    if (player && point) {
        Place(point->transform().position(), player->transform().rotation());
    }
    ReadPlayer();
    m_Save->SetPositionAndRotation(m_Cache);
    VerticalChange.Invoke(m_Cache);
}

void PlayerPositionController::OnPlayerDead() {
    Respawn();
}

void PlayerPositionController::ResetPosition() {
    Respawn();
}

void PlayerPositionController::OnLocationChange(int32_t /*id*/) {
    // This scene's respawn point is not the next one's: the next scene places the player at its own.
    m_IsLeaving = true;
    if (m_Save) {
        m_Save->m_IsNewData = true;
    }
}

void PlayerPositionController::Update() {
    if (m_IsLeaving || !m_Save || !m_MovementController) {
        return;
    }
    // The old height is taken before ReadPlayer overwrites the cache. The step is measured between
    // two consecutive updates and counts upward and downward alike.
    const float height = m_Cache.Position.y;
    ReadPlayer();
    m_Save->SetPositionAndRotation(m_Cache);
    if (std::fabs(m_Cache.Position.y - height) >= kVerticalStep) {
        VerticalChange.Invoke(m_Cache);
    }
}

void PlayerPositionController::RefreshButton() {
    if (auto* button = m_ResetButton.Get(); button && m_Save) {
        // True while the wait is running, which is the state in which a click asks for an ad.
        button->SetView(!m_Save->m_ResetDate.IsCompleted());
    }
}

// Callers make sure m_Save is set. The callback holds a Ref, so an end that arrives after the
// controller is gone is ignored.
void PlayerPositionController::StartTimer() {
    const Engine::Ref<PlayerPositionController> self(this);
    m_Timer = std::make_unique<Utils::Timer::TweenTimer>(m_Save->m_ResetDate, [self] {
        if (auto* controller = self.Get()) {
            controller->OnTimerEnd();
        }
    });
}

void PlayerPositionController::OnClickReset() {
    if (!m_Save) {
        return;
    }
    // While the wait runs, a click only requests the ad; the move happens in OnShowReward if it
    // was watched.
    if (!m_Save->m_ResetDate.IsCompleted()) {
        if (auto* ads = m_AdsController.Get()) {
            ads->ShowRewarded(kResetPlacement,
                              Engine::WhileAlive(this, &PlayerPositionController::OnShowReward));
        }
        return;
    }
    Respawn();
    // A free reset starts a new wait of kResetPeriod, so the very next click is an ad click again.
    m_Save->SetResetDate(Utils::Timer::RefTimer(kResetPeriod));
    if (auto* button = m_ResetButton.Get()) {
        button->SetView(true);
    }
    // The old timer is destroyed before the new one is built; the assignment in StartTimer alone
    // would create the new one first.
    m_Timer.reset();
    StartTimer();
}

// A failed or skipped ad changes nothing. A watched one moves the player but leaves m_ResetDate
// alone, so paying with an ad neither shortens nor restarts the wait for the free reset.
void PlayerPositionController::OnShowReward(bool rewarded) {
    if (!rewarded) {
        return;
    }
    Respawn();
    RefreshButton();
}

// Switches the button back to the free view once the date has completed. m_Timer is left in place,
// since this call comes from inside its callback.
void PlayerPositionController::OnTimerEnd() {
    RefreshButton();
}

} // namespace Core::PlayerPosition
