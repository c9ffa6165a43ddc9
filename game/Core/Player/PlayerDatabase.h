#pragma once
// How the other features reach the player: its mark and its movement controller, found when it starts.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Player {

class PlayerMark;

class PlayerDatabase final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();

    [[nodiscard]] Core::Player::PlayerMark* PlayerMark() const { return m_PlayerMark.Get(); }
    [[nodiscard]] Trevik::Lunvar::MovementController* MovementController() const {
        return m_MovementController.Get();
    }

private:
    Engine::Ref<Core::Player::PlayerMark> m_PlayerMark;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Core::Player
