#pragma once
// The metal detector: shown while an untaken small treasure is within range of the player's camera, its
// lamps telling how straight the camera looks at the first such treasure (one lamp, two, or all three).
#include <cstdint>
#include <optional>
#include <vector>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Core/Treasure/TreasureData.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Player {
class PlayerDatabase;
}

namespace Core::Treasure {

class TreasureDatabase;

class TreasureDetectorMono final : public Engine::Component {
public:
    // Lights the lamps 0..level (level 0 lights one).
    void Refresh(int32_t level);
    void RefreshActive(bool active);
    [[nodiscard]] bool IsShown() const;

    std::vector<Engine::Ref<Engine::Object>> m_On;
    std::vector<Engine::Ref<Engine::Object>> m_Off;
};

class TreasureDetectorController final : public Engine::Component,
                                         public Korvex::InitControlEntity,
                                         public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    void Init() override;
    void OnUpdate() override;
    [[nodiscard]] int32_t OldLevel() const { return m_OldLevel; }

    std::optional<Data::TreasureDetectorConfig> m_Config;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Core::Player::PlayerDatabase> m_PlayerDatabase;
    Engine::Ref<TreasureDatabase> m_TreasureDatabase;
    Engine::Ref<TreasureDetectorMono> m_View;

private:
    int32_t m_OldLevel = 0;
};

} // namespace Core::Treasure
