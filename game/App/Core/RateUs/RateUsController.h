#pragma once
// The review prompt of the core scene: a yes/no window ("UI/RateUs/Window") that opens when the upgrade
// tutorial ends and at every collection of the big treasure with id 14; "yes" runs the store's in-app
// review (request, then launch), logging a failed step by its error's name.
#include <memory>

#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Routine.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace Engine::UI {
class Button;
}
namespace Core::Treasure::Data {
struct TreasureElementConfig;
}

namespace Core::RateUs {

class RateUsSave;

class RateUsWindow final : public Engine::Component,
                           public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    RateUsWindow();
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEvents;
    }

    Engine::Ref<Engine::UI::Button> YesButton;
    Engine::Ref<Engine::UI::Button> NoButton;

private:
    DIGSITE_REFLECTED;
    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEvents;
};

class RateUsController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr const char* RateUsWindowName = "UI/RateUs/Window";
    static constexpr int32_t kTreasureId = 14;

    void Init() override;
    void OnUpgradeTutorialEnd();
    void OnCollectBigTreasure(const Core::Treasure::Data::TreasureElementConfig& config);
    // The yes button: closes the window and starts the review.
    void ShowRateUs();
    // The no button.
    void CloseWindow();
    Engine::Routine OpenAndroidRateUs();
    void OnDestroy() override;

    [[nodiscard]] RateUsWindow* Window() const { return m_RateUsWindow.Get(); }

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<RateUsWindow> m_RateUsWindow;

private:
    DIGSITE_REFLECTED;
    RateUsSave* m_Save = nullptr;
    bool m_Subscribed = false;
};

} // namespace Core::RateUs
