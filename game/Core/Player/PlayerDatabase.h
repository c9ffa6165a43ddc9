#pragma once
// How the other features reach the player: its mark and its movement controller, found when it starts.
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Player {

class PlayerMark;

class PlayerDatabase final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;

    [[nodiscard]] Core::Player::PlayerMark* PlayerMark() const { return m_PlayerMark.Get(); }
    [[nodiscard]] Trevik::Lunvar::MovementController* MovementController() const {
        return m_MovementController.Get();
    }

private:
    Engine::Ref<Core::Player::PlayerMark> m_PlayerMark;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Core::Player
