/*
 * The Korvex init steps report success at once, so the work happens in OnUpdate, which picks the
 * aimed treasure and moves the light to it. The chosen treasure is kept between updates and is
 * what LastSelected hands out.
 */
#pragma once
// Lights the big treasure under the aim (its view shows the light only while the treasure is takeable);
// one treasure at a time.
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::RaycastController {
class RaycastController;
}
namespace Core::Treasure {
class TreasureController;
}
namespace Trevik::Lunvar {
class BigTreasure;
}

namespace Core::Highlight {

class BigTreasureHighlightController final : public Engine::Component,
                                             public Korvex::IControlEntity,
                                             public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init() {}
    void OnUpdate() override;
    // Null before the first selection and after the aim has left a treasure and it was released.
    [[nodiscard]] Trevik::Lunvar::BigTreasure* LastSelected() const { return m_LastSelected.Get(); }

    Engine::Ref<Core::RaycastController::RaycastController> m_RaycastController;
    Engine::Ref<Core::Treasure::TreasureController> m_TreasureController;

private:
    [[nodiscard]] bool Counts(const Trevik::Lunvar::BigTreasure& treasure) const;

    // Once this is replaced, the class has no other record of the previous treasure, so unlighting
    // has to come first.
    Engine::Ref<Trevik::Lunvar::BigTreasure> m_LastSelected;
};

} // namespace Core::Highlight
