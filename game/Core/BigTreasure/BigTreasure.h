#pragma once
// A big treasure in the ground. Until excavation exists it can never be taken.
#include "engine/core/Component.h"

namespace Trevik::Lunvar {

class BigTreasure final : public Engine::Component {
public:
    [[nodiscard]] bool CanTake() const { return false; }
    void Take() {}
};

} // namespace Trevik::Lunvar
