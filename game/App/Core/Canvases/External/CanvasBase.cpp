/*
 * Finds the parts of a canvas on demand and keeps its safe area laid out for the current banner
 * state. Init lays the area out once and subscribes to the banner-disabled signal; the signal
 * leads back through OnBannerDisabled to the same Reconfigure. The main and popup canvases differ
 * only in IsPopupActive, which Reconfigure passes on. OnDestroy ends the subscription, whose
 * callback holds a plain pointer to this canvas.
 */
#include "App/Core/Canvases/External/CanvasBase.h"

#include "App/Core/Canvases/UnsafeOverlayArea.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/External/SafeAreaGraphic.h"
#include "Common/Advertisement/Banner/BannerController.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using CanvasBaseType = App::Core::Canvases::External::CanvasBase;

DIGSITE_TYPE(App::Core::Canvases::ICanvasProvider, "App.Core.Canvases.ICanvasProvider");

// The injected fields are registered here once; both concrete canvases name this type as their
// base instead of listing them again.
DIGSITE_TYPE(App::Core::Canvases::External::CanvasBase, "App.Core.Canvases.External.CanvasBase")
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Canvases::ICanvasProvider>()
    .Field("m_EventManager", &CanvasBaseType::m_EventManager, Tessel::Inject{})
    .Field("m_BannerController", &CanvasBaseType::m_BannerController, Tessel::Inject{});

DIGSITE_TYPE(App::Core::Canvases::External::MainCanvas, "App.Core.Canvases.External.MainCanvas")
    .Base<CanvasBaseType>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-10))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(-10))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(-10));

// Carries the same three init phases and the same value as MainCanvas, so a change to one usually
// belongs in both.
DIGSITE_TYPE(App::Core::Canvases::External::PopupCanvas, "App.Core.Canvases.External.PopupCanvas")
    .Base<CanvasBaseType>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-10))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(-10))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(-10));

namespace App::Core::Canvases::External {

// The lookup runs again as long as the cached reference is empty, so a canvas component added
// later is still found.
Engine::UI::Canvas* CanvasBase::Canvas() {
    if (!m_Canvas) {
        m_Canvas = GetComponent<Engine::UI::Canvas>();
    }
    return m_Canvas.Get();
}

Engine::UI::RectTransform* CanvasBase::Self() {
    if (!m_Self) {
        m_Self = GetComponent<Engine::UI::RectTransform>();
    }
    return m_Self.Get();
}

UI::Utility::SafeArea::ISafeArea* CanvasBase::SafeArea() {
    // Held through a handle: a safe area destroyed with its object reads as none and is looked up again.
    if (!m_SafeArea) {
        m_SafeArea =
            gameObject().GetComponentInChildren<UI::Utility::SafeArea::External::SafeAreaGraphic>(true);
    }
    return m_SafeArea.Get();
}

Canvases::UnsafeOverlayArea* CanvasBase::UnsafeOverlayArea() {
    if (!m_UnsafeOverlayArea) {
        m_UnsafeOverlayArea = gameObject().GetComponentInChildren<Canvases::UnsafeOverlayArea>(true);
    }
    return m_UnsafeOverlayArea.Get();
}

// A missing safe area or banner controller is logged but does not stop the start-up, since
// Reconfigure copes with both.
void CanvasBase::Init() {
    if (!SafeArea()) {
        Engine::Debug::LogError("m_SafeArea is null");
    }
    if (!m_BannerController) {
        Engine::Debug::LogError("m_BannerController is null");
    }
    Reconfigure();
    // The flag keeps a second Init from subscribing this canvas twice; the layout above is still
    // redone.
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<Common::Advertisement::BannerDisabledSignal>(
            this, [this] { OnBannerDisabled(); });
        m_Subscribed = true;
    }
}

void CanvasBase::OnBannerDisabled() {
    Reconfigure();
}

// Asks SafeArea() each time instead of using the cached field, so a replaced safe area is
// configured too. Without one, nothing happens.
void CanvasBase::Reconfigure() {
    if (UI::Utility::SafeArea::ISafeArea* safeArea = SafeArea()) {
        // A missing controller counts as a disabled banner: a popup canvas without one passes
        // false for the banner and true for the popup.
        const auto* banner = m_BannerController.Get();
        safeArea->Reconfigure({banner && banner->BannerIsEnabled(), IsPopupActive()});
    }
}

void CanvasBase::OnDestroy() {
    // The bus is checked for being live before it is used, because it is a raw pointer and may go
    // away before this canvas does. The flag limits the call to a canvas that did subscribe.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_EventManager->UnSubscribe<Common::Advertisement::BannerDisabledSignal>(this);
        m_Subscribed = false;
    }
}

} // namespace App::Core::Canvases::External
