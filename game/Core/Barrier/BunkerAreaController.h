#pragma once
// Bunker areas: hollow spaces carved out once per save, at the first start of a playable scene, before the
// buried big treasures test their points; the save remembers each carved area by its index.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Engine {
class TerrainRuntime;
}

namespace Core::Barrier {

class BunkerAreaConfigController;
class BunkerAreaSave;
struct BunkerAreaInfo;

class BunkerAreaController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr int32_t kTexture = 6;
    static constexpr float kOpacity = 0.7f;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // No point counts as a bunker hit: the digs always dig.
    [[nodiscard]] bool GetIsBunkerHit(const Engine::Vector3& /*point*/) const { return false; }

    BunkerAreaConfigController* m_ConfigController = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    BunkerAreaSave* m_Save = nullptr;

private:
    bool Carve(const BunkerAreaInfo& area);

    Engine::Ref<Engine::TerrainRuntime> m_Terrain;
};

} // namespace Core::Barrier
