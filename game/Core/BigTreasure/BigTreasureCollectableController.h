#pragma once
// Trophies: a collectable reward shows its trophy object in the world; the ids won are saved per location
// and shown again at the next start.
#include <cstdint>
#include <vector>

#include "Core/BigTreasure/BigTreasureData.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::Locations {
class LocationsController;
}

namespace Core::BigTreasure {

class BigTreasureCollectableView final : public Engine::Component {
public:
    int32_t Id = 0;
};

class BigTreasureCollectableController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    // Shows the first trophy with that id (if any) and remembers the id once.
    void Collect(int32_t id);

    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::Locations::LocationsController> m_LocationsController;
    Data::BigTreasureCollectableSave* m_Save = nullptr;

private:
    [[nodiscard]] int32_t LocationId() const;

    std::vector<Engine::Ref<BigTreasureCollectableView>> m_Views;
    Data::BigTreasureCollectableSave m_Fallback;
};

} // namespace Core::BigTreasure
