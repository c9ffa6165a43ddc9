// Locations: the scene the start chooses, applying a bought location at the end of the frame, and the
// boards of the location menu with their highlight, price and buy window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "App/Core/Scene/SceneController.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Locations/LocationMenuController.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerControls/RaycastController.h"
#include "HeadlessApp.h"
#include "TreasureFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Core::Locations::LocationMenuController;
using Core::Locations::LocationsController;
using Core::Locations::Data::Config::LocationsConfig;
using Core::Locations::Data::Save::LocationsSave;

// Rows of id, ticket price and scene name. Location 1 costs nothing; 500 and 1500 are the prices
// that the boards of locations 2 and 3 show.
LocationsConfig ThreeLocations() {
    LocationsConfig config;
    config.locations = {{1, 0, "TestFirst"}, {2, 500, "TestSecond"}, {3, 1500, "TestThird"}};
    return config;
}

// Plays whole starts of the game against scene files held by the headless app, and records the
// location changes announced on the bus.
class LocationsFlowTest : public ::testing::Test {
protected:
    LocationsFlowTest() {
        bus.Init();
        // Registers a small file such as "Scenes/TestFirst.json" for each scene these tests enter.
        // "TestThird" gets none, so a test that travels to location 3 has to add it here.
        for (const char* scene : {"MetaScene", "TestFirst", "TestSecond"}) {
            app.AddContent(std::string("Scenes/") + scene + ".json",
                           std::string(R"({"name":")") + scene + R"(","objects":[{"name":"Here"}]})");
        }
        const TemplateEvents::Listener me(&listener);
        // Keeps every announced id in order, so a test can tell one announcement from two.
        bus.Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(
            me, [this](const int32_t& id) { changes.push_back(id); });
    }
    // One start of the game from the start scene with `save`.
    void StartWith(LocationsSave& save) {
        // Loading the start scene again gives fresh controllers, so `save` is what carries state
        // from one start to the next. Pointers from an earlier start must not be used afterwards,
        // which is why `locations` is looked up anew.
        app.LoadScene("Start", R"({"objects":[
          {"name":"Scenes","components":[{"type":"Core.Scene.SceneController"}]},
          {"name":"Locations","components":[{"type":"Core.Locations.LocationsController"}]}]})");
        locations = app.Find("Locations")->GetComponent<LocationsController>();
        auto* scenes = app.Find("Scenes")->GetComponent<Core::Scene::SceneController>();
        (void)scenes->Initing();
        // The scene controller is initialised before it is handed over, and all four fields are
        // set before PreInit(), Initing() and PostInit() run in that order.
        locations->m_SceneController = scenes;
        locations->m_LocationsConfig = ThreeLocations();
        locations->m_LocationsSave = &save;
        locations->m_EventManager = &bus;
        (void)locations->PreInit();
        (void)locations->Initing();
        (void)locations->PostInit();
        // The chosen scene is not active at once; these frames give the load time to finish before
        // a test asks for Active().
        app.Frames(5);
    }
    // Gives an empty string when no scene is active, so a failed load shows up as a name mismatch
    // and not as a null dereference.
    [[nodiscard]] static std::string Active() {
        auto* scene = Engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string();
    }

    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    LocationsController* locations = nullptr;
    std::vector<int32_t> changes;
    int listener = 0;
};

TEST_F(LocationsFlowTest, TheFirstRunGoesToTheMetaSceneAndLaterRunsToTheCurrentLocation) {
    LocationsSave save;
    save.WhenCreateNewData();
    StartWith(save);
    EXPECT_EQ(Active(), "MetaScene");
    // Two different fields with similar names: the start sets the first and must leave the second
    // false.
    EXPECT_TRUE(save.is_meta_scene_loaded);
    EXPECT_FALSE(save.m_IsMetaSceneLoaded);
    // Same save, second start: the flag set by the first start now leads past the meta scene to
    // the current location.
    StartWith(save);
    EXPECT_EQ(Active(), "TestFirst");
    save.current_location = 2;
    StartWith(save);
    EXPECT_EQ(Active(), "TestSecond");
}

TEST_F(LocationsFlowTest, ALocationWithoutARowFallsBackToLocationOneWithAnError) {
    // One id past the last row, zero and a negative one, so no unknown id may get through as an
    // index or a scene.
    for (const int32_t current : {7, 0, -3}) {
        LocationsSave save;
        save.current_location = current;
        // Without this flag the start would go to the meta scene and the fallback would not show
        // in Active().
        save.is_meta_scene_loaded = true;
        StartWith(save);
        EXPECT_EQ(Active(), "TestFirst") << current;
        // The fallback is also written to the save, so the next start finds a valid location.
        EXPECT_EQ(save.current_location, 1) << current;
        // The log is shared by the three rounds, but the message holds the id, so each round looks
        // for its own line.
        EXPECT_TRUE(app.log().Contains("[LocationsController] location " + std::to_string(current) +
                                       " has no row in \"Config/Locations\": back to location 1"));
    }
}

TEST_F(LocationsFlowTest, ABoughtLocationIsAppliedAtTheEndOfTheFrameAnnouncedOnceAndLoaded) {
    LocationsSave save;
    save.is_meta_scene_loaded = true;
    StartWith(save);
    ASSERT_EQ(Active(), "TestFirst");
    // This merely notes the wish. The save changes at the end of the frame, hence the check both
    // before and after Frames(1).
    locations->SelectLocation(2);
    EXPECT_EQ(save.current_location, 1) << "not before the end of the frame";
    app.Frames(1);
    EXPECT_EQ(save.current_location, 2);
    // 0 means that no choice is pending; resetting it keeps the next frame from applying the same
    // choice again.
    EXPECT_EQ(locations->m_SelectedLocation, 0);
    // Exactly one entry also shows that the start itself announced nothing.
    EXPECT_EQ(changes, (std::vector<int32_t>{2}));
    app.Frames(5);
    EXPECT_EQ(Active(), "TestSecond");
    // Checked again after the load, since arriving in the new scene must not announce the change a
    // second time.
    EXPECT_EQ(changes.size(), 1u);
}

// Boards of locations 2, 3 and 9 (no row) in location 1, the ticket account and the buy window.
const char* kBoards = R"({"objects":[
  {"name":"Tickets","components":[{"type":"App.Core.Currency.External.TicketCurrencyController"}]},
  {"name":"Locations","components":[{"type":"Core.Locations.LocationsController"}]},
  {"name":"Board2","components":[{"type":"Core.RaycastController.RaycastMark"},
     {"type":"Core.Locations.View.LocationBuyView","fields":{"Id":2,"RaycastMark":"Board2",
        "m_ImageHighlight":"Board2/Light","m_TextPrice":"Board2/Price"}}],
   "children":[{"name":"Light","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"}]},
               {"name":"Price","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text","fields":{"m_Text":"-"}}]}]},
  {"name":"Board3","components":[{"type":"Core.RaycastController.RaycastMark"},
     {"type":"Core.Locations.View.LocationBuyView","fields":{"Id":3,"RaycastMark":"Board3",
        "m_ImageHighlight":"Board3/Light","m_TextPrice":"Board3/Price"}}],
   "children":[{"name":"Light","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"}]},
               {"name":"Price","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text","fields":{"m_Text":"-"}}]}]},
  {"name":"Board9","components":[{"type":"Core.RaycastController.RaycastMark"},
     {"type":"Core.Locations.View.LocationBuyView","fields":{"Id":9,"RaycastMark":"Board9",
        "m_ImageHighlight":"Board9/Light","m_TextPrice":"Board9/Price"}}],
   "children":[{"name":"Light","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"}]},
               {"name":"Price","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text","fields":{"m_Text":"-"}}]}]},
  {"name":"BuyWindow","components":[{"type":"Core.Locations.View.LocationBuyWindow","fields":{
     "m_ButtonBuy":"BuyWindow/Buy","m_ButtonStay":"BuyWindow/Stay"}}],
   "children":[
     {"name":"Buy","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
        {"type":"Core.Tech.UI.Elements.ButtonUI","fields":{"m_Button":"BuyWindow/Buy"}}]},
     {"name":"Stay","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
        {"type":"Core.Tech.UI.Elements.ButtonUI","fields":{"m_Button":"BuyWindow/Stay"}}]}]},
  {"name":"Menu","components":[{"type":"Core.Locations.LocationMenuController"}]}]})";

// Drives the location menu without a player or a ray: tests set the aim flag on a board, call
// OnUpdate() or Interact(), and press the window's buttons through their click events.
class LocationMenuTest : public ::testing::Test {
protected:
    LocationMenuTest() {
        // The texts must be loaded before the menu's Init(), because the price labels are checked
        // as translated text such as "500 tickets".
        Testing::LoadEnglishTexts();
        bus.Init();
        app.LoadScene("Core", kBoards);
        tickets = app.Find("Tickets")->GetComponent<App::Core::Currency::External::TicketCurrencyController>();
        // The account works on this member, so a test can change the balance at any moment, even
        // between opening the window and pressing Buy.
        tickets->m_TicketCurrencyData = &ticketData;
        tickets->m_EventManager = &bus;
        locations = app.Find("Locations")->GetComponent<LocationsController>();
        // The locations controller gets a save but is not started here, so a selection stays in
        // `m_SelectedLocation` where the tests can read it.
        locations->m_LocationsSave = &save;
        menu = app.Find("Menu")->GetComponent<LocationMenuController>();
        menu->m_Config = ThreeLocations();
        menu->m_TicketCurrencyController = tickets;
        menu->m_LocationsController = locations;
        menu->m_LocationBuyWindow = app.Find("BuyWindow")->GetComponent<Core::Locations::View::LocationBuyWindow>();
        menu->Init();
    }
    // The translations are global state and would otherwise carry over into the tests that run
    // next.
    ~LocationMenuTest() override { TarnPlugins::Localization::TranslationManager::Reset(); }
    // Writes the flag straight to the mark. It stays set until cleared, so a test has to switch
    // one board off before aiming at another.
    void Aim(const std::string& board, bool on) {
        app.Find(board)->GetComponent<Core::RaycastController::RaycastMark>()->SetRaycasted(on);
    }
    [[nodiscard]] Engine::UI::Image* Light(const std::string& board) const {
        return app.Find(board + "/Light")->GetComponent<Engine::UI::Image>();
    }
    [[nodiscard]] std::string Price(const std::string& board) const {
        return app.Find(board + "/Price")->GetComponent<Engine::UI::Text>()->text();
    }
    // Fires the click event directly, whether or not the window is open; the last test relies on
    // this to press Buy after Stay.
    void Press(const char* button) {
        app.Find(std::string("BuyWindow/") + button)->GetComponent<Core::Tech::UI::Elements::ButtonUI>()->OnClick.Invoke();
    }

    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    App::Core::Currency::External::TicketCurrencyData ticketData;
    App::Core::Currency::External::TicketCurrencyController* tickets = nullptr;
    LocationsSave save;
    LocationsController* locations = nullptr;
    LocationMenuController* menu = nullptr;
};

TEST_F(LocationMenuTest, BoardsShowTheirPriceAndStartUnlit) {
    EXPECT_EQ(Price("Board2"), "500 tickets");
    EXPECT_EQ(Price("Board3"), "1,500 tickets");
    // The "-" is the text from the scene, left untouched because id 9 matches no row.
    EXPECT_EQ(Price("Board9"), "-") << "a board without a row shows no price";
    for (const char* board : {"Board2", "Board3", "Board9"}) {
        EXPECT_FALSE(Light(board)->gameObject().activeSelf()) << board;
    }
}

TEST_F(LocationMenuTest, TheAimedBoardLightsInTheYesColourOnlyWhenItCanBeBoughtNow) {
    // 5000 covers both prices, so Board3 is refused for its place in the order: from location 1
    // the next one is 2. Board9 is refused for having no row.
    ticketData.SetValue(5000);
    const auto* board2 = app.Find("Board2")->GetComponent<Core::Locations::View::LocationBuyView>();
    struct Case {
        const char* board;
        bool yes;
    };
    for (const Case& c : {Case{"Board2", true}, Case{"Board3", false}, Case{"Board9", false}}) {
        Aim(c.board, true);
        menu->OnUpdate();
        EXPECT_TRUE(Light(c.board)->gameObject().activeSelf()) << c.board;
        // Board2's colours stand for all three boards, as the scene sets no colours on any of
        // them. A refused board still lights up, in the No colour.
        EXPECT_EQ(Light(c.board)->color(), c.yes ? board2->m_ColorYes : board2->m_ColorNo) << c.board;
        Aim(c.board, false);
        menu->OnUpdate();
        EXPECT_FALSE(Light(c.board)->gameObject().activeSelf()) << c.board;
    }
    // One ticket below the price of 500, so the same board that was a Yes above turns to No.
    ticketData.SetValue(499);
    Aim("Board2", true);
    menu->OnUpdate();
    EXPECT_EQ(Light("Board2")->color(), board2->m_ColorNo) << "not enough tickets";
}

TEST_F(LocationMenuTest, BuyingSpendsExactlyThePriceAndSelectsTheLocation) {
    // Exactly the price, to show that an equal balance is enough and leaves 0.
    ticketData.SetValue(500);
    menu->Interact();
    EXPECT_EQ(menu->SelectedElement(), nullptr) << "nothing aimed";
    Aim("Board3", true);
    menu->Interact();
    EXPECT_EQ(menu->SelectedElement(), nullptr) << "not the next location";
    Aim("Board3", false);
    Aim("Board2", true);
    menu->Interact();
    // ASSERT stops the test here, since the next line follows this pointer.
    ASSERT_NE(menu->SelectedElement(), nullptr);
    EXPECT_EQ(menu->SelectedElement()->Config->id, 2);
    Press("Buy");
    EXPECT_EQ(ticketData.Value(), 0);
    EXPECT_EQ(locations->m_SelectedLocation, 2);
}

TEST_F(LocationMenuTest, AFailedSpendLeavesTheLocationAndStayForgetsTheBoard) {
    ticketData.SetValue(500);
    Aim("Board2", true);
    menu->Interact();
    // The balance falls after the board was accepted, so the failure has to be caught when Buy is
    // pressed and must take nothing from the 499.
    ticketData.SetValue(499);
    Press("Buy");
    EXPECT_EQ(ticketData.Value(), 499);
    EXPECT_EQ(locations->m_SelectedLocation, 0);
    Press("Stay");
    EXPECT_EQ(menu->SelectedElement(), nullptr);
    // Enough tickets again, so the forgotten board is the one reason why this Buy spends nothing.
    ticketData.SetValue(500);
    Press("Buy");
    EXPECT_EQ(ticketData.Value(), 500) << "no board remembered";
}

} // namespace
