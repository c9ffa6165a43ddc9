#pragma once
// Clips its children to its rectangle: pointers outside it don't reach them (and a renderer draws them
// clipped). With showMaskGraphic off, the mask's own graphic is not drawn.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {

class Mask final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool show);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_ShowMaskGraphic = true;
};

} // namespace Engine::UI
