/*
 * Resizes the object's own rectangle to its content, one axis at a time: the horizontal and
 * vertical layout calls both go to Fit, with axis 0 for the width and 1 for the height. Changing a
 * mode, enabling or disabling only marks the UI dirty and sizes nothing itself.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::ContentSizeFitter, "Engine.UI.ContentSizeFitter")
    .Module("Engine")
    .Implements<Engine::UI::ILayoutController>()
    .Field("m_HorizontalFit", &Engine::UI::ContentSizeFitter::m_HorizontalFit)
    .Field("m_VerticalFit", &Engine::UI::ContentSizeFitter::m_VerticalFit);

namespace Engine::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    m_HorizontalFit = mode;
    UISystem::MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    m_VerticalFit = mode;
    UISystem::MarkDirty();
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = RectTransform::Of(gameObject());
    const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Without a RectTransform, or on an unconstrained axis, the current size is left as it is.
    if (!rt || mode == FitMode::Unconstrained) {
        return;
    }
    // Unconstrained has already returned, so whatever is not MinSize is taken as the preferred
    // size.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void ContentSizeFitter::OnEnable() {
    UISystem::MarkDirty();
}
void ContentSizeFitter::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace Engine::UI
