/*
 * Stores the mask's one setting and marks the UI dirty whenever it is set or the mask is enabled
 * or disabled.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::Mask, "Engine.UI.Mask")
    .Module("Engine")
    .Field("m_ShowMaskGraphic", &Engine::UI::Mask::m_ShowMaskGraphic);

namespace Engine::UI {

void Mask::SetShowMaskGraphic(bool show) {
    m_ShowMaskGraphic = show;
    UISystem::MarkDirty();
}

void Mask::OnEnable() {
    UISystem::MarkDirty();
}
void Mask::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace Engine::UI
