#pragma once
// The rating flow of the core scene, shown once in a player's life at the first core-scene start: a
// request, a star rating (the fourth star or a later one lets the player go to the store page), a redirect
// to the support e-mail for a refusal or a low rating, and a thank-you. The flow is marked as shown when it
// opens. A "RateUsData" record of another type turns the flow off with an error line.
#include <array>
#include <memory>
#include <string>

#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Common::Data {
class IDataManager;
}
namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Canvases::External {
class PopupCanvas;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
class WindowWrapper;
namespace Common {
class IWindowGraphics;
}
} // namespace App::Core::Windows::Runtime
namespace TemplateEvents {
class IEventManager;
}
namespace Engine {
class Transform;
}

namespace Core::RateUs {
class RateUsData;
}

namespace Core::RateUs::Controller {

class RateUsDoneView;
class RateUsRateView;
class RateUsRedirectView;
class RateUsRequestView;

class RateUsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr int32_t m_MinRatingForMadeStoreRequest = 3;
    static constexpr int32_t m_OpenRateUsAtAcceptedWorkId = 5;
    static constexpr const char* m_RateUsRequestWindowKey = "RateUsRequestWindow";
    static constexpr const char* m_RateUsRateWindowKey = "RateUsRateWindow";
    static constexpr const char* m_RateUsDoneWindowKey = "RateUsDoneWindow";
    static constexpr const char* m_RateUsRedirectWindowKey = "RateUsRedirectWindow";

    RateUsController();

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    void Init();
    void OnNewWorkAcceptedSignalReceived(int32_t workID);
    void OnRatedSignalReceived(int32_t value);
    void OnStoreRequestSignalReceived(bool needRedirectToStore);
    void OnRateUsSupportRequestSignalReceived(bool wantSupportRequest);
    void OnDestroy() override;

    [[nodiscard]] bool IsInit() const { return m_IsInit; }
    [[nodiscard]] RateUsRateView* RateView() const { return m_RateView.Get(); }

    Common::Data::IDataManager* m_DataManager = nullptr;
    Core::RateUs::RateUsData* m_RateUsData = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<App::Core::Canvases::External::PopupCanvas> m_PopupCanvas;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    DIGSITE_REFLECTED;
    using Wrapper = std::shared_ptr<App::Core::Windows::Runtime::WindowWrapper>;
    void InitRateView();
    void InitDoneView();
    void InitRedirectView();
    void InitRequestView();
    // Makes the template `key` under the popup canvas's safe area; null (logged) when it is not loaded.
    template <typename TView> TView* Instantiate(const ResourceManager::Runtime::StringKeyEvaluator& key);
    [[nodiscard]] Wrapper Declare(const std::string& key,
                                  App::Core::Windows::Runtime::Common::IWindowGraphics* view);
    [[nodiscard]] Engine::Transform* PopupParent() const;

    std::array<ResourceManager::Runtime::StringKeyEvaluator, 4> m_AssetKeys;
    Engine::Ref<RateUsRequestView> m_RequestView;
    Engine::Ref<RateUsRateView> m_RateView;
    Engine::Ref<RateUsRedirectView> m_RedirectView;
    Engine::Ref<RateUsDoneView> m_DoneView;
    Wrapper m_RequestWindow;
    Wrapper m_RateWindow;
    Wrapper m_RedirectWindow;
    Wrapper m_DoneWindow;
    bool m_IsInit = false;
    // The record was of another type: the flow stays off.
    bool m_Refused = false;
};

} // namespace Core::RateUs::Controller
