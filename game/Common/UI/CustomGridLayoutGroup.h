#pragma once
// The toolkit's grid layout, except that a last, incomplete row (or column) is placed by the child
// alignment on its own instead of in the columns of the full rows above it.
#include "engine/reflect/Type.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Utils::UI {

class CustomGridLayoutGroup : public Engine::UI::GridLayoutGroup {
    DIGSITE_REFLECTED;

public:
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    // Axis 0: every child's anchors and size; axis 1: every child's position.
    void SetCells(int axis);
};

} // namespace Utils::UI
