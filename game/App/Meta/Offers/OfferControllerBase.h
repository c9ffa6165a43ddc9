#pragma once
// What the meta scene's offer controllers share: their injected services, the saved state, the trigger
// controller the offer system hands over, and the making and closing of their windows.
#include <functional>
#include <string>

#include "App/Meta/Offers/IOfferController.h"
#include "App/Meta/Offers/OfferSaves.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace App::Core::Canvases::External {
class PopupCanvas;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
namespace Common {
class IWindowGraphics;
}
} // namespace App::Core::Windows::Runtime
namespace Common::Data {
class IDataManager;
}
namespace ResourceManager {
class AssetLoader;
namespace Runtime {
class StringKeyEvaluator;
}
} // namespace ResourceManager
namespace Engine {
class Object;
}

namespace Meta::Offers {

class WindowPresentationController;

class OfferControllerBase : public Engine::Component, public IOfferController, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    [[nodiscard]] bool IsActive() const override {
        return HasStatus(Common::OrvanLiveOps::Offers::OfferStatus::Active);
    }
    [[nodiscard]] bool IsDenied() const override {
        return HasStatus(Common::OrvanLiveOps::Offers::OfferStatus::Denied);
    }
    [[nodiscard]] bool IsBought() const override {
        return HasStatus(Common::OrvanLiveOps::Offers::OfferStatus::Bought);
    }
    [[nodiscard]] bool IsWasted() const override {
        return HasStatus(Common::OrvanLiveOps::Offers::OfferStatus::Wasted);
    }
    [[nodiscard]] bool IsActivated() const { return m_IsActivated; }

    Engine::Ref<App::Core::Canvases::External::PopupCanvas> m_WindowCanvas;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Common::Data::IDataManager* m_DataManager = nullptr;
    Engine::Ref<WindowPresentationController> m_WindowPresentationController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

protected:
    // The status the saved state holds; -1 without it.
    [[nodiscard]] virtual int32_t CurrentStatus() const = 0;
    [[nodiscard]] bool HasStatus(int32_t status) const { return CurrentStatus() == status; }
    // 2, 3 and 4 end an offer for good.
    [[nodiscard]] bool IsOver() const;
    // The saved record `name` when it is a T; none otherwise.
    template <typename T> [[nodiscard]] T* TakeData(const std::string& name) const {
        return dynamic_cast<T*>(FindData(name));
    }
    // The Unix seconds of the clock's now plus `seconds`.
    [[nodiscard]] static int64_t UnixNowPlus(int64_t seconds);
    // Closes the window when the window manager has it.
    void CloseWindow(const std::string& key) const;
    void Queue(const std::string& key, int32_t priority) const;
    // Makes the template under the popup canvas's safe area and registers it under `key` (an earlier
    // registration is dropped); the view, or none (logged) when the template is not loaded.
    template <typename TView>
    TView* MakeWindow(const ResourceManager::Runtime::StringKeyEvaluator& asset, const std::string& key) {
        Engine::Object* object = Instantiate(asset);
        TView* view = object ? object->GetComponent<TView>() : nullptr;
        Register(key, view);
        return view;
    }
    // A buy press: refused with "[owner] activate it firstly" before the first activation, else the offer's
    // trigger is added (every offer is evaluated again inside). True when the press is taken.
    [[nodiscard]] bool TakeBuy(const char* owner, const char* trigger) const;
    // Subscribes the buy signal TBuy (and the focus return, when `onFocus` is given) or unsubscribes them.
    template <typename TBuy>
    void Listen(bool on, std::function<void()> onBuy, std::function<void()> onFocus = {}) {
        if (!m_EventManager || on == m_Listening) {
            return;
        }
        m_Listening = on;
        if (on) {
            m_EventManager->Subscribe<TBuy>(this, std::move(onBuy));
            if (onFocus) {
                m_EventManager->Subscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(
                    this, std::move(onFocus));
            }
            return;
        }
        m_EventManager->UnSubscribe<TBuy>(this);
        m_EventManager->UnSubscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(this);
    }
    void StoreActivation(ITriggerController* triggerController) {
        m_IsActivated = true;
        m_TriggerController = triggerController;
    }

    ITriggerController* m_TriggerController = nullptr;
    bool m_IsActivated = false;
    bool m_Listening = false;

private:
    [[nodiscard]] Common::Data::IData* FindData(const std::string& name) const;
    [[nodiscard]] Engine::Object*
    Instantiate(const ResourceManager::Runtime::StringKeyEvaluator& asset) const;
    void Register(const std::string& key, App::Core::Windows::Runtime::Common::IWindowGraphics* view) const;
};

} // namespace Meta::Offers
