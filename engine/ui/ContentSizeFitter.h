#pragma once
// Sizes its own rectangle to the minimum or preferred size of its content (a layout group, a text, an
// image) along each axis it controls.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::UI {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public Component, public ILayoutController {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] FitMode horizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode mode);
    [[nodiscard]] FitMode verticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

} // namespace Engine::UI
