/*
 * Loads a tutorial scene from JSON, looks its components up by object name and points them at the
 * bus, record and currency data that the fixture owns. The work is split in two so that a test can
 * change the record, balances or locations in between: the constructor wires, and Start hands over
 * the late inputs and calls Init. After that Tick moves time on, and the two Active queries read
 * the scene back.
 */
#include "TutorialFixture.h"

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Core/Tutorial/TutorialController.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "LunvarMobile/Scripts/MovementController.h"

namespace Testing {

namespace {
// Every item ends with a comma, so the caller has to put another object after this text; the
// constructor continues with the Canvas. Step 3 alone starts active and gets a trigger collider.
std::string Views() {
    std::string out;
    for (int step = 1; step <= 7; ++step) {
        out += R"({"name":"View)" + std::to_string(step) + R"(","active":)" + (step == 3 ? "true" : "false") +
               R"(,"components":[{"type":"Core.Tutorial.View.TutorialView","fields":{"ElementId":)" +
               std::to_string(step) + "}}" +
               (step == 3 ? R"(,{"type":"Engine.BoxCollider","fields":{"m_IsTrigger":true}},
                              {"type":"Core.Tutorial.View.TutorialTrigger"})"
                          : "") +
               "]},";
    }
    return out;
}
} // namespace

TutorialFixture::TutorialFixture(const std::string& extraObjects) {
    bus.Init();
    save.WhenCreateNewData();
    // The second value is the ticket price: the step 6 hint appears once the balance reaches
    // location 2's 10.
    locations.locations = {{1, 0, "CoreScene"}, {2, 10, "Location2"}};
    app.LoadScene("Core", R"({"objects":[)" + Views() + R"(
      {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],"children":[
        {"name":"Overlay","active":false,"components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"},
          {"type":"Engine.UIMaterial","fields":{"m_Material":"TutorialOverlay"}},
          {"type":"Core.Tutorial.View.ImageDarkenWithWhiteSpot","fields":{"m_Image":"Canvas/Overlay",
            "m_DarkenAmountStart":0,"m_DarkenAmountEnd":0.7}}]}]},
      {"name":"Player","components":[{"type":"Engine.CharacterController"},{"type":"Trevik.Lunvar.MovementController"}]},
      {"name":"Currencies","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"},
                                         {"type":"App.Core.Currency.External.TicketCurrencyController"}]},
      {"name":"Locations","components":[{"type":"Core.Locations.LocationsController"}]},
      {"name":"Tutorial","components":[{"type":"Core.Tutorial.TutorialController"}]})" +
                               extraObjects + "]}");
    tutorial = Get<Core::Tutorial::TutorialController>("Tutorial");
    overlay = Get<Core::Tutorial::View::ImageDarkenWithWhiteSpot>("Canvas/Overlay");
    movement = Get<Trevik::Lunvar::MovementController>("Player");
    gold = Get<App::Core::Currency::External::GoldCurrencyController>("Currencies");
    tickets = Get<App::Core::Currency::External::TicketCurrencyController>("Currencies");
    // These are addresses of the fixture's own members, so a copied fixture would still point into
    // the first one.
    gold->m_EventManager = &bus;
    gold->m_GoldCurrencyData = &goldData;
    tickets->m_EventManager = &bus;
    tickets->m_TicketCurrencyData = &ticketData;
    tutorial->m_EventManager = &bus;
    tutorial->m_LocationsController = Get<Core::Locations::LocationsController>("Locations");
    tutorial->m_TicketCurrencyController = tickets;
}

void TutorialFixture::Start() {
    // Set here and not in the constructor, so a test may still replace `locations` before Start.
    tutorial->m_LocationsConfig = locations;
    tutorial->m_Save = &save;
    tutorial->Init();
}

void TutorialFixture::Tick(float seconds, const std::vector<Core::Tech::Lifecycle::Interfaces::IUpdatable*>& updatables) {
    // Rounds to the nearest frame at 60 per second: 2.9 s gives 174 frames and 0.1 s gives 6. A
    // plain cast could lose a frame to float error.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        app.Frames(1);
        tutorial->OnUpdate();
        for (auto* u : updatables) {
            u->OnUpdate();
        }
    }
}

// A missing object also reads as not active.
bool TutorialFixture::ViewActive(int step) const {
    const Engine::Object* o = app.Find("View" + std::to_string(step));
    return o && o->activeSelf();
}

bool TutorialFixture::OverlayActive() const {
    const Engine::Object* o = app.Find("Canvas/Overlay");
    return o && o->activeSelf();
}

} // namespace Testing
