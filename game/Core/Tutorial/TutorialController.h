#pragma once
// The tutorial's hub: owns the record of completed steps, finds the step views of the scene, shows the
// timed hints (the fly hint after the jetpack upgrade) and the hint that the second location can be
// bought. The step controllers use its record, its views and RunStep.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "Core/Locations/LocationsData.h"
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::Tech::Lifecycle {
class LifecycleController;
}
namespace Core::Locations {
class LocationsController;
}
namespace App::Core::Currency::External {
class TicketCurrencyController;
}
namespace Core::Upgrades::Data::Events {
class UpgradeEvent;
}

namespace Core::Tutorial {

namespace Data {
class TutorialSave;
}
namespace View {
class TutorialView;
}

class TutorialController final : public Engine::Component,
                                 public Korvex::InitControlEntity,
                                 public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    void Init() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Shows the step's view for MiscConst::TutorialDelay seconds.
    void RunStep(int32_t step);
    // Counts a timed hint down by the frame time; hides its view when the time runs out.
    void CheckStep(int32_t step);
    // In location 1 with at least the ticket price of location 2.
    [[nodiscard]] bool IsNewLocationAvailable() const;
    void CheckNewLocation();

    // The record; never none once Init ran (a run without the saved record keeps a record of its own).
    [[nodiscard]] Data::TutorialSave& Save() const { return *m_Save; }
    [[nodiscard]] bool IsCompleted(int32_t step) const;
    // Adds the step to the completed ones; completion is final.
    void Complete(int32_t step);
    [[nodiscard]] const std::map<int32_t, Engine::Ref<View::TutorialView>>& Views() const { return m_Views; }
    // The step's view, or none.
    [[nodiscard]] View::TutorialView* GetView(int32_t step) const;
    // Shows or hides the step's view when the scene has one.
    void SetViewActive(int32_t step, bool active) const;
    // Completes the step and hides its view.
    void Finish(int32_t step);
    [[nodiscard]] std::optional<float> RemainingTime(int32_t step) const;

    std::optional<Core::Locations::Data::Config::LocationsConfig> m_LocationsConfig;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::Tech::Lifecycle::LifecycleController> m_LifecycleController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Core::Locations::LocationsController> m_LocationsController;
    Engine::Ref<App::Core::Currency::External::TicketCurrencyController> m_TicketCurrencyController;
    // Taken from the save-data manager in Init unless set before.
    Data::TutorialSave* m_Save = nullptr;

private:
    void ReadLocation2Price();
    void OnUpgrade(const Core::Upgrades::Data::Events::UpgradeEvent& event);
    [[nodiscard]] float DeltaTime() const;

    std::unique_ptr<Data::TutorialSave> m_OwnSave;
    std::map<int32_t, Engine::Ref<View::TutorialView>> m_Views;
    std::map<int32_t, std::optional<float>> m_Times{{4, std::nullopt}, {5, std::nullopt}};
    // None when "Config/Locations" has no location 2: the new-location hint is then off.
    std::optional<int32_t> m_Location2Price;
    bool m_Subscribed = false;
};

} // namespace Core::Tutorial
