#pragma once
// The player's place in the save: restored when a playable scene starts, written every frame, moved back
// to the scene's respawn point after death, on a location change (the next scene starts at its own
// respawn point) and on a reset (free once a day, otherwise for a rewarded ad). Announces height changes.
#include <memory>
#include <string>

#include "Common/Data/IData.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "Utils/Timer/RefTimer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::GameSettings {
class GameSettingsController;
}
namespace Core::Ads {
class GameAdsController;
}
namespace Core::Locations {
class RespawnPoint;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace Utils::Timer {
class TweenTimer;
}
class ResetPlayerPositionButton;

namespace Core::PlayerPosition {

struct TransformData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation{1, 0, 0, 0};
};

class PlayerPositionSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "PlayerPositionSave"; }
    void WhenCreateNewData() override { m_IsNewData = true; }
    // Every save of the records persists the edited terrain with them.
    void BeforeSerialize() override;
    void SetPositionAndRotation(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        m_Position = position;
        m_Rotation = rotation;
        m_IsNewData = false;
    }
    void SetPositionAndRotation(const TransformData& data) { SetPositionAndRotation(data.Position, data.Rotation); }
    void SetResetDate(const Utils::Timer::RefTimer& timer) { m_ResetDate = timer; }

    Engine::Vector3 m_Position{0.0f};
    Engine::Quaternion m_Rotation{1, 0, 0, 0};
    bool m_IsNewData = false;
    Utils::Timer::RefTimer m_ResetDate{0, Engine::DateTime{}};
};

class PlayerPositionController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr float kResetPeriod = 86400;
    static constexpr float kVerticalStep = 0.001f;
    static constexpr const char* kResetPlacement = "resetPlayer";

    PlayerPositionController();
    ~PlayerPositionController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Update() override;
    void OnDestroy() override;

    void OnPlayerDead();
    void OnLocationChange(int32_t id);
    void ResetPosition();
    void OnClickReset();
    void OnShowReward(bool rewarded);
    void OnTimerEnd();
    [[nodiscard]] const TransformData& GetPosition() const { return m_Cache; }
    [[nodiscard]] PlayerPositionSave* Save() const { return m_Save; }

    Engine::Event<const TransformData&> VerticalChange;

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::GameSettings::GameSettingsController> m_SettingsController;
    Engine::Ref<Core::Ads::GameAdsController> m_AdsController;
    float m_VerticalThreshold = 0;
    PlayerPositionSave* m_Save = nullptr;

private:
    void Respawn();
    void Place(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void ReadPlayer();
    void RefreshButton();
    void StartTimer();
    // A saved place that can be used: finite numbers, a rotation that normalises, and a position within
    // the scene terrain's extent (a scene without a terrain checks no extent).
    [[nodiscard]] bool IsUsable(const PlayerPositionSave& save) const;

    Engine::Ref<Core::Locations::RespawnPoint> m_RespawnPoint;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
    Engine::Ref<ResetPlayerPositionButton> m_ResetButton;
    std::unique_ptr<Utils::Timer::TweenTimer> m_Timer;
    TransformData m_Cache;
    PlayerPositionSave m_Fallback;
    bool m_Subscribed = false;
    // Set once the location changes: the scene that is going away stops writing its coordinates.
    bool m_IsLeaving = false;
};

} // namespace Core::PlayerPosition
