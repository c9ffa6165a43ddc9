#pragma once
// What the main and the popup canvas share: cached lookups of the canvas, its rectangle, its safe area
// and its unsafe overlay area, the safe-area layout at start-up and again when the banner is switched off.
#include "App/Core/Canvases/ICanvasProvider.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Common::Advertisement {
class BannerController;
}
namespace App::Core::UI::Utility::SafeArea::External {
class SafeAreaGraphic;
}

namespace App::Core::Canvases::External {

class CanvasBase : public Engine::Component, public Korvex::InitControlEntity, public ICanvasProvider {
public:
    [[nodiscard]] Engine::UI::Canvas* Canvas() override;
    [[nodiscard]] Engine::UI::RectTransform* Self() override;
    // The first safe-area graphic on the canvas or below it (inactive ones too). A cached one whose
    // object was destroyed is looked up again: none when there is none.
    [[nodiscard]] UI::Utility::SafeArea::ISafeArea* SafeArea() override;
    [[nodiscard]] Canvases::UnsafeOverlayArea* UnsafeOverlayArea() override;

    void Init() override;
    void OnBannerDisabled();
    void OnDestroy() override;

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Common::Advertisement::BannerController> m_BannerController;

private:
    void Reconfigure();

    Engine::Ref<Engine::UI::Canvas> m_Canvas;
    Engine::Ref<Engine::UI::RectTransform> m_Self;
    Engine::Ref<UI::Utility::SafeArea::External::SafeAreaGraphic> m_SafeArea;
    Engine::Ref<Canvases::UnsafeOverlayArea> m_UnsafeOverlayArea;
    bool m_Subscribed = false;
};

// The HUD's canvas; its safe area gets the tablet side padding.
class MainCanvas final : public CanvasBase {
public:
    [[nodiscard]] bool IsPopupActive() const override { return false; }
};

// The canvas every window is created under.
class PopupCanvas final : public CanvasBase {
public:
    [[nodiscard]] bool IsPopupActive() const override { return true; }
};

} // namespace App::Core::Canvases::External
