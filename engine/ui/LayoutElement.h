#pragma once
// Sizes that a layout group should use for this object, overriding those of its other components; or
// "leave me alone" (ignoreLayout).
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UITypes.h"

namespace Engine::UI {

class RectTransform;

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore);
    [[nodiscard]] float minWidth() const override { return m_MinWidth; }
    [[nodiscard]] float minHeight() const override { return m_MinHeight; }
    [[nodiscard]] float preferredWidth() const override { return m_PreferredWidth; }
    [[nodiscard]] float preferredHeight() const override { return m_PreferredHeight; }
    [[nodiscard]] float flexibleWidth() const override { return m_FlexibleWidth; }
    [[nodiscard]] float flexibleHeight() const override { return m_FlexibleHeight; }
    [[nodiscard]] int layoutPriority() const override { return m_LayoutPriority; }
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_IgnoreLayout = false;
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;
    int m_LayoutPriority = 1;
};

// The sizes of an object as its layout elements give them (the highest priority with an opinion, the
// largest value among equals); 0 when none has one.
class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, int axis);
    [[nodiscard]] static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace Engine::UI
