#pragma once
// The mine cave: the first time in each run of a playable scene that the player comes down to the target
// height, a chain of cavities is carved below the player, each rolling ore along random downward rays.
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Common::Data {
class IDataManager;
}
namespace Core::Ore {
class OreSpawnController;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Mines {

class MineConfigController;
class MineData;

class MineController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr float kOpacity = 0.5f;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Update() override;

    // Carves the cave below the player.
    void Dig();
    // Rolls a mine ore at start + each configured ore offset.
    void SpawnOres(const Engine::Vector3& start);
    [[nodiscard]] static Engine::Vector3 GetRandomPointOnSphere(const Engine::Vector3& centre, float radius);
    [[nodiscard]] static std::vector<Engine::Vector3> GetMultipleRandomPointsOnSphere(const Engine::Vector3& centre,
                                                                                      float radius, int count);
    [[nodiscard]] bool IsMineCreated() const;

    MineConfigController* m_ConfigController = nullptr;
    Common::Data::IDataManager* m_DataManager = nullptr;
    MineData* m_MineData = nullptr;
    Engine::Ref<Core::Ore::OreSpawnController> m_OreSpawnController;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Core::Mines
