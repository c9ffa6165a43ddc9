#pragma once
// A canvas's safe-area rectangle: Reconfigure fits its anchors to the calculated safe area.
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "App/Core/UI/Utility/SafeArea/SafeAreaService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace App::Core::UI::Utility::SafeArea::External {

class SafeAreaGraphic final : public Engine::Component, public ISafeArea {
public:
    [[nodiscard]] Engine::UI::RectTransform* Self() override;
    [[nodiscard]] SafeAreaRect Rect() const override { return m_Rect; }
    void SetRect(const SafeAreaRect& rect) { m_Rect = rect; }
    // Stores the new rectangle; sets the anchors only while the rectangle transform is alive.
    void Reconfigure(const SafeAreaArgs& args) override;

private:
    SafeAreaService m_SafeAreaService;
    Engine::Ref<Engine::UI::RectTransform> m_Self;
    SafeAreaRect m_Rect;
};

} // namespace App::Core::UI::Utility::SafeArea::External
