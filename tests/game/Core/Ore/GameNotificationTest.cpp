// HUD notifications: the taken-ore and new-kind notes, the full bag during and after the first-sale
// tutorial, unconfigured ore, the battery warnings and the 2.1 s show-and-hide fade.
#include <gtest/gtest.h>

#include <vector>

#include "Core/Battery/Signals/BatterySignals.h"
#include "Core/GameNotification/External/GameNotificationController.h"
#include "Core/GameNotification/External/GameNotificationView.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/Sell/OreController.h"
#include "OreFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

namespace GN = Core::GameNotification::External;
namespace Ev = Core::Ore::Data::Events;
using Testing::OreFixture;

// Creates a view with its panel image on the same object and its text on a child. The active state
// is set last, when the references are already in place, so an inactive view is wired just like an
// active one.
template <typename V> V* MakeView(Engine::Object* parent, const char* name, bool active = true) {
    auto* object = Engine::Object::Create(name, parent);
    auto* view = object->AddComponent<V>();
    view->m_Panel = object->AddComponent<Engine::UI::Image>();
    view->m_Text = Engine::Object::Create("Text", object)->AddComponent<Engine::UI::Text>();
    object->SetActive(active);
    return view;
}

// Puts a notification controller and a full set of views on top of OreFixture, whose bus, ore
// configuration and sale it shares. Every test calls Start first, because the view pointers are
// null until then.
class GameNotificationTest : public ::testing::Test {
protected:
    void Start(bool tutorialOver) {
        // The flag has to be set before f.Start(), which initialises the bag with this save.
        f.bagSave.is_tutorial_end = tutorialOver;
        f.Start();
        auto* root = Engine::Object::Create("Notifications");
        // The root is switched off while its views are built. The controller's Initing has to turn
        // it on again, which the first test checks.
        root->SetActive(false);
        view = root->AddComponent<GN::GameNotificationView>();
        view->m_NewOresNotificationView = newOre = MakeView<GN::Views::ShowAndHideWithDelayAndTextNotificationView>(root, "NewOre", false);
        view->m_NewMaterialNotificationView = newMaterial = MakeView<GN::Views::ShowAndHideWithADelayNotificationView>(root, "NewMaterial");
        // This view and the upgrade prompt are wired so that the set is complete, but no test
        // looks at them, so no pointer is kept.
        view->m_OreDestroyNotificationView = MakeView<GN::Views::ShowAndHideWithADelayNotificationView>(root, "Lost");
        view->m_InventoryFullNotificationView = full = MakeView<GN::Views::NotificationView>(root, "Full");
        view->m_BatteryLowNotificationView = low = MakeView<GN::Views::NotificationView>(root, "Low");
        view->m_BatteryCriticalNotificationView = critical = MakeView<GN::Views::NotificationView>(root, "Critical");
        view->m_InventoryFullTutorialNotificationView = fullTutorial = MakeView<GN::Views::NotificationView>(root, "FullTutorial", false);
        view->m_UpgradeTutorialNotificationView = MakeView<GN::Views::NotificationView>(root, "UpgradeTutorial", false);
        auto* object = Engine::Object::Create("GameNotificationController");
        controller = object->AddComponent<GN::GameNotificationController>();
        // All references must be set before Initing runs below.
        controller->m_EventManager = &f.bus;
        controller->m_OresConfigController = &f.ores;
        controller->m_OreController = f.sale;
        controller->m_GameNotificationView = view;
        controller->m_GameNotificationSave = &save;
        (void)controller->Initing();
        // These listeners come after both initialisations, so the counters start at zero and hold
        // only what the test itself causes.
        const TemplateEvents::Listener me(&listener);
        f.bus.Subscribe<GN::OnNotification>(me, [this] { ++notifications; });
        f.bus.Subscribe<GN::OnNotificationCritical>(me, [this] { ++criticals; });
        f.bus.Subscribe<Ev::OnNewOreDiscovered, int32_t>(me, [this](const int32_t& id) { discovered.push_back(id); });
    }
    // The text's alpha stands for the visibility of the whole view; the panel's fade is not
    // checked.
    static float Alpha(const Engine::Ref<Engine::UI::Text>& text) { return text->color().a; }

    OreFixture f;
    GN::GameNotificationSave save;
    GN::GameNotificationView* view = nullptr;
    GN::GameNotificationController* controller = nullptr;
    GN::Views::ShowAndHideWithDelayAndTextNotificationView* newOre = nullptr;
    GN::Views::ShowAndHideWithADelayNotificationView* newMaterial = nullptr;
    GN::Views::NotificationView *full = nullptr, *low = nullptr, *critical = nullptr, *fullTutorial = nullptr;
    int listener = 0, notifications = 0, criticals = 0;
    std::vector<int> discovered;
};

// Ore 2 is taken twice. The first take is a discovery: it is saved, signalled and shown in both
// views. The second must leave the saved kinds alone and only replay the name.
TEST_F(GameNotificationTest, TheFirstTakeOfAKindIsANewMaterialAndLaterTakesOnlyShowTheName) {
    Start(true);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(newOre->m_Text), 0) << "Init makes the views invisible";
    f.Carry(2, 1);
    EXPECT_EQ(discovered, (std::vector<int>{2}));
    EXPECT_EQ(save.m_FindOres, (std::vector<int32_t>{2}));
    // Only the leading plus is compared, so the test does not depend on the ore's displayed name.
    EXPECT_EQ(newOre->m_Text->text().substr(0, 1), "+");
    EXPECT_TRUE(newOre->IsAnimating());
    EXPECT_TRUE(newMaterial->IsAnimating());
    // Waits a little longer than the 2.1 s sequence, so that an animation seen after the next take
    // must be a new one.
    f.app.Seconds(2.2);
    EXPECT_FALSE(newMaterial->IsAnimating());
    f.Carry(2, 1);
    EXPECT_EQ(discovered.size(), 1u);
    EXPECT_FALSE(newMaterial->IsAnimating()) << "a known kind is no new material";
    EXPECT_TRUE(newOre->IsAnimating());
}

// The fixture's first bag level holds 10, so ten takes fill it exactly. Those ten takes raise a
// single OnNotification, which means that the notes for taken ore are not counted by it.
TEST_F(GameNotificationTest, AFullBagShowsTheTutorialPromptUntilTheFirstSaleThenTheNotice) {
    Start(false);
    f.Carry(1, 10);
    EXPECT_TRUE(fullTutorial->gameObject().activeSelf());
    EXPECT_TRUE(fullTutorial->IsShowed());
    EXPECT_FALSE(full->IsShowed());
    EXPECT_EQ(notifications, 1);
    // One click has to do two things: hide the prompt and end the tutorial in the save. The next
    // ten ores then lead to the ordinary notice.
    f.bus.TriggerEvent<Ev::OnSellAllOresButtonClick>();
    EXPECT_FALSE(fullTutorial->gameObject().activeSelf()) << "the sale hides the prompt";
    EXPECT_TRUE(f.bagSave.is_tutorial_end) << "and ends the tutorial";
    f.Carry(1, 10);
    EXPECT_TRUE(full->IsShowed());
    EXPECT_EQ(notifications, 2);
}

// The fixture configures ores 1 and 2 only, so 7 is an ore without configuration. Nine known ores
// plus this one make ten, the full bag.
TEST_F(GameNotificationTest, AnUnconfiguredOreShowsNothingEvenIntoAFullBag) {
    Start(true);
    f.Carry(1, 9);
    // Drops whatever the first nine takes raised, so that the check covers the last take alone.
    notifications = 0;
    f.Carry(7, 1);
    // Proves that the unknown ore did take the last place; without this the silence could simply
    // mean that the bag was not full.
    ASSERT_TRUE(f.bag->GetIsFullInventory());
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(full->IsShowed());
    EXPECT_TRUE(save.m_FindOres == (std::vector<int32_t>{1}));
}

// The order matters: a critical signal hides a low warning that is already showing, but a low
// signal that comes later does not hide the critical one. Critical warnings have their own signal
// and counter.
TEST_F(GameNotificationTest, TheCriticalBatteryHidesTheLowWarning) {
    Start(true);
    f.bus.TriggerEvent<Core::Battery::Signals::OnBatteryLowValue, bool>(true);
    EXPECT_TRUE(low->IsShowed());
    EXPECT_EQ(notifications, 1);
    f.bus.TriggerEvent<Core::Battery::Signals::OnBatteryCriticalValue, bool>(true);
    EXPECT_FALSE(low->IsShowed());
    EXPECT_TRUE(critical->IsShowed());
    EXPECT_EQ(criticals, 1);
    f.bus.TriggerEvent<Core::Battery::Signals::OnBatteryLowValue, bool>(true);
    EXPECT_TRUE(low->IsShowed() && critical->IsShowed()) << "both stand";
}

// The waits add up to 0.35, 1.35 and 2.2 s: after the fade in, during the hold, and just past the
// end of the sequence.
TEST_F(GameNotificationTest, AShowAndHideLasts2Point1SecondsAndASecondShowRestartsIt) {
    Start(true);
    newMaterial->Show();
    f.app.Seconds(0.35);
    EXPECT_NEAR(Alpha(newMaterial->m_Text), 1, 1e-3);
    f.app.Seconds(1.0);
    EXPECT_NEAR(Alpha(newMaterial->m_Text), 1, 1e-3) << "still on screen at 1.35 s";
    f.app.Seconds(0.85);
    EXPECT_NEAR(Alpha(newMaterial->m_Text), 0, 1e-3) << "gone after 2.1 s";
    EXPECT_FALSE(newMaterial->IsAnimating());
    newMaterial->Show();
    f.app.Seconds(1.0);
    // At 1.0 s the text is fully visible, so an alpha of 0 right after this call can only come
    // from the running sequence being finished first. The new one then fades in from nothing.
    newMaterial->Show();
    EXPECT_NEAR(Alpha(newMaterial->m_Text), 0, 1e-3) << "the first sequence completes at once";
    f.app.Seconds(0.35);
    EXPECT_NEAR(Alpha(newMaterial->m_Text), 1, 1e-3);
}

} // namespace
