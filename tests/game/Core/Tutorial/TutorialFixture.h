#pragma once
// A core scene of the tutorial: its controller, the step views 1 to 7 (all hidden but the garage's), the
// darkening overlay, a player's movement controller whose flags the test sets, the gold and ticket
// accounts, and the bus. The per-frame updates are run by Tick, as the lifecycle runs them.
#include <functional>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Locations/LocationsData.h"
#include "Core/Tutorial/Data/TutorialSave.h"
#include "HeadlessApp.h"

namespace Trevik::Lunvar {
class MovementController;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
class TicketCurrencyController;
} // namespace App::Core::Currency::External
namespace Core::Locations {
class LocationsController;
}
namespace Core::Tech::Lifecycle::Interfaces {
class IUpdatable;
}
namespace Core::Tutorial {
class TutorialController;
namespace View {
class ImageDarkenWithWhiteSpot;
}
} // namespace Core::Tutorial

namespace Testing {

class TutorialFixture {
public:
    // `extraObjects`: more objects of the scene (step controllers), a JSON list's items with a leading comma.
    explicit TutorialFixture(const std::string& extraObjects = "");

    // Starts the tutorial controller with the record as it is now.
    void Start();
    // Runs frames for `seconds`, each followed by the per-frame updates of the tutorial and `updatables`.
    void Tick(float seconds, const std::vector<Core::Tech::Lifecycle::Interfaces::IUpdatable*>& updatables = {});
    [[nodiscard]] bool ViewActive(int step) const;
    [[nodiscard]] bool OverlayActive() const;
    template <typename T> T* Get(const std::string& object) const;

    TemplateEvents::EventManager bus;
    HeadlessApp app;
    Core::Tutorial::Data::TutorialSave save;
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::TicketCurrencyData ticketData;
    Core::Locations::Data::Config::LocationsConfig locations;
    Core::Tutorial::TutorialController* tutorial = nullptr;
    Core::Tutorial::View::ImageDarkenWithWhiteSpot* overlay = nullptr;
    Trevik::Lunvar::MovementController* movement = nullptr;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    App::Core::Currency::External::TicketCurrencyController* tickets = nullptr;
};

template <typename T> T* TutorialFixture::Get(const std::string& object) const {
    Engine::Object* o = app.Find(object);
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace Testing
