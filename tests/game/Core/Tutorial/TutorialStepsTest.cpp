// Each tutorial step's start and completion, driven by the signals and flags it listens to.
#include <gtest/gtest.h>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Items/Signals/BombUseEvent.h"
#include "Core/StartDigArrowController/StartDigArrowController.h"
#include "Core/Tutorial/Custom/BombTutorialController.h"
#include "Core/Tutorial/Custom/BugDynamiteTutorialController.h"
#include "Core/Tutorial/Custom/DiggingTutorialController.h"
#include "Core/Tutorial/Custom/GarageTutorialController.h"
#include "Core/Tutorial/Custom/JetpackTutorialController.h"
#include "Core/Tutorial/Custom/MovementTutorialController.h"
#include "Core/Tutorial/Custom/TutorialSignals.h"
#include "Core/Tutorial/TutorialController.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "TutorialFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/UIMaterial.h"

namespace {

using namespace Core::Tutorial::Custom;
using Core::Health::Data::Events::OnBuyComplete;

// One object carries all six step controllers, so Get tells them apart by component type alone.
constexpr const char* kSteps = R"(,{"name":"Steps","components":[
  {"type":"Core.Tutorial.Custom.MovementTutorialController"},{"type":"Core.Tutorial.Custom.DiggingTutorialController"},
  {"type":"Core.Tutorial.Custom.GarageTutorialController"},{"type":"Core.Tutorial.Custom.JetpackTutorialController"},
  {"type":"Core.Tutorial.Custom.BombTutorialController"},{"type":"Core.Tutorial.Custom.BugDynamiteTutorialController"}]})";

// Runs all six step controllers against one tutorial scene. Tests set player flags, the looked-at
// layer or bus events, then check the record, the views and the overlay.
class TutorialStepsTest : public ::testing::Test {
protected:
    TutorialStepsTest() : f(kSteps) {
        move = f.Get<MovementTutorialController>("Steps");
        dig = f.Get<DiggingTutorialController>("Steps");
        garage = f.Get<GarageTutorialController>("Steps");
        jetpack = f.Get<JetpackTutorialController>("Steps");
        bomb = f.Get<BombTutorialController>("Steps");
        dynamite = f.Get<BugDynamiteTutorialController>("Steps");
        // The constructor only wires pointers. No controller is initialised until StartAll, so a
        // test can still prepare the record and the gold.
        move->m_TutorialController = dig->m_TutorialController = garage->m_TutorialController = f.tutorial;
        jetpack->m_TutorialController = bomb->m_TutorialController = dynamite->m_TutorialController = f.tutorial;
        // The garage step is left out because it gets no event manager here; its test drives it
        // through the trigger of View3.
        move->m_EventManager = dig->m_EventManager = jetpack->m_EventManager = &f.bus;
        bomb->m_EventManager = dynamite->m_EventManager = &f.bus;
        dynamite->m_GoldCurrencyController = f.gold;
        // Replaces the look ray with `lookLayer`: a negative value means nothing is hit, any other
        // value is a hit on that layer. It is read at each call, so a test can change the target
        // between ticks.
        dig->GetRaycast = [this](Engine::RaycastHit& hit) {
            hit.layer = lookLayer;
            return lookLayer >= 0;
        };
        // Only the address of `counter` matters, as the listener's identity; its value stays 0.
        const TemplateEvents::Listener me(&counter);
        f.bus.Subscribe<OnMoveTutorialComplete>(me, [this] { ++moveCompletes; });
        f.bus.Subscribe<OnDigTutorialComplete>(me, [this] { ++digCompletes; });
    }
    // The tutorial controller starts before the steps that point to it. Whatever Init should find,
    // such as completed steps or a gold balance, must be set before this call.
    void StartAll() {
        f.Start();
        move->Init();
        dig->Init();
        garage->Init();
        jetpack->Init();
        bomb->Init();
        dynamite->Init();
    }
    // Only these three steps are updated per frame. The garage, jetpack and dynamite steps advance
    // in their tests through a trigger, an event or a gold change.
    void Tick(float seconds) { f.Tick(seconds, {move, dig, bomb}); }
    // Reads the position from the overlay's material, so the tests check the value that is drawn
    // with and not a copy in the controller.
    [[nodiscard]] Engine::Vector4 Spot() const {
        return f.overlay->gameObject().GetComponent<Engine::UIMaterial>()->material().GetVector("_SpotPosition");
    }

    // Declared first because the pointers below lead into the scene it owns.
    Testing::TutorialFixture f;
    MovementTutorialController* move = nullptr;
    DiggingTutorialController* dig = nullptr;
    GarageTutorialController* garage = nullptr;
    JetpackTutorialController* jetpack = nullptr;
    BombTutorialController* bomb = nullptr;
    BugDynamiteTutorialController* dynamite = nullptr;
    // -1 means the player looks at nothing, so step 2 cannot start until a test sets a layer.
    int lookLayer = -1;
    int counter = 0;
    int moveCompletes = 0;
    int digCompletes = 0;
};

// Three seconds are 180 frames. The ticks after the move stop at 174 and then 186 frames, one on
// each side of the limit.
TEST_F(TutorialStepsTest, StepOneCompletesThreeSecondsAfterTheFirstMove) {
    StartAll();
    EXPECT_TRUE(f.ViewActive(1));
    ASSERT_TRUE(f.OverlayActive());
    EXPECT_FLOAT_EQ(Spot().x, 0.13f);
    EXPECT_FLOAT_EQ(Spot().y, 0.32f);
    // Five idle seconds, longer than the whole delay, show that the time counts from the first
    // move and not from the start.
    Tick(5);
    EXPECT_TRUE(f.ViewActive(1)) << "no move, no progress";
    f.movement->WasMoving = true;
    Tick(2.9f);
    EXPECT_FALSE(f.save.IsCompleted(1));
    Tick(0.2f);
    EXPECT_TRUE(f.save.IsCompleted(1));
    EXPECT_FALSE(f.ViewActive(1));
    EXPECT_EQ(moveCompletes, 1);
    // A fade takes 2 s, so one begun only at completion would still be showing here.
    EXPECT_FALSE(f.OverlayActive()) << "faded and hidden";
    // `WasMoving` is still true, so this also covers a completed step seeing the same flag again.
    Tick(5);
    EXPECT_EQ(moveCompletes, 1);
}

// Steps 1 and 2 share one overlay. Step 2 takes it over while step 1 is still open, so the late
// end of step 1 must leave it alone.
TEST_F(TutorialStepsTest, StepTwoStartsOnTheTerrainEvenDuringStepOneAndStepOnesFadeLeavesItsOverlay) {
    StartAll();
    lookLayer = 10;
    Tick(0.5f);
    EXPECT_FALSE(dig->IsStarted()) << "an interactive object is not the terrain";
    // Layer 8 is the terrain and the only change from the ticks before, so the layer alone decides
    // the start.
    lookLayer = 8;
    Tick(0.1f);
    EXPECT_TRUE(dig->IsStarted());
    EXPECT_TRUE(f.ViewActive(2));
    EXPECT_TRUE(f.ViewActive(1)) << "the movement hint is still up";
    // The spot has moved from step 1's 0.13 to 0.9, so the overlay now belongs to step 2.
    EXPECT_FLOAT_EQ(Spot().x, 0.9f);
    // The player moves: step 1 completes, and its fade must not take step 2's overlay away.
    f.movement->WasMoving = true;
    // Longer than the 3 s until step 1 completes plus a 2 s fade, so a wrongly started fade would
    // have hidden the overlay by now.
    Tick(5.5f);
    EXPECT_TRUE(f.save.IsCompleted(1));
    EXPECT_TRUE(f.OverlayActive());
    // 0.7 is the scene's `m_DarkenAmountEnd`, so the overlay is still fully dark and not partly
    // faded.
    EXPECT_NEAR(f.overlay->DarkenAmount(), 0.7f, 0.03f);
    f.movement->WasDigging = true;
    Tick(0.1f);
    EXPECT_TRUE(f.save.IsCompleted(2));
    EXPECT_FALSE(f.ViewActive(2));
    EXPECT_EQ(digCompletes, 1);
    // Outlasts the 2 s fade. `WasDigging` stays true meanwhile, so each of these frames could
    // raise the completion again if the step were not closed.
    Tick(2.5f);
    EXPECT_FALSE(f.OverlayActive());
    EXPECT_EQ(digCompletes, 1) << "further digs raise nothing";
}

TEST_F(TutorialStepsTest, ARecordWithStepsOneAndTwoShowsNoOverlay) {
    // Must come before StartAll, so that both steps already find themselves completed in Init.
    f.save.Completed = {1, 2};
    StartAll();
    lookLayer = 8;
    // With the terrain in view and both flags set, everything that would start or complete the two
    // steps is present; only the record holds them back.
    f.movement->WasMoving = f.movement->WasDigging = true;
    Tick(4);
    EXPECT_FALSE(f.OverlayActive());
    EXPECT_FALSE(f.ViewActive(1));
    EXPECT_FALSE(f.ViewActive(2));
    EXPECT_EQ(moveCompletes + digCompletes, 0);
}

TEST_F(TutorialStepsTest, WalkingIntoTheGarageCompletesStepThree) {
    StartAll();
    // The scene lists no separate collider for the player, so this lookup relies on the character
    // controller counting as one.
    Engine::Collider* other = f.movement->gameObject().GetComponent<Engine::Collider>();
    ASSERT_NE(other, nullptr);
    auto* trigger = f.Get<Core::Tutorial::View::TutorialTrigger>("View3");
    // The view's own box collider serves as something that is not the player, to show that the
    // trigger checks who enters.
    Engine::Collider* notPlayer = f.Get<Engine::Collider>("View3");
    // The callback is called directly, so no physics frame is needed and the result can be checked
    // at once.
    trigger->OnTriggerEnter(*notPlayer);
    EXPECT_FALSE(f.save.IsCompleted(3));
    trigger->OnTriggerEnter(*other);
    EXPECT_TRUE(f.save.IsCompleted(3));
    EXPECT_FALSE(f.ViewActive(3));
}

TEST_F(TutorialStepsTest, UsingTheJetpackCompletesStepFive) {
    StartAll();
    f.tutorial->RunStep(5);
    // No frame runs between the event and the checks, so the step has to complete inside the event
    // call.
    f.bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnUseJetpack>();
    EXPECT_TRUE(f.save.IsCompleted(5));
    EXPECT_FALSE(f.ViewActive(5));
}

TEST_F(TutorialStepsTest, DynamiteBoughtOnTheGroundShowsTheUseHintAndAThrowCompletesStepFour) {
    StartAll();
    // Ground means both a hit below the player and layer 8 on that hit; the purchase is then the
    // only condition still open.
    f.movement->IsBottomsHit = true;
    f.movement->RaycastBottom.layer = 8;
    Tick(0.5f);
    EXPECT_FALSE(f.ViewActive(4)) << "nothing bought yet";
    // The event carries the id of the bought item, and only "bomb" may arm the hint.
    f.bus.TriggerEvent<OnBuyComplete>("health");
    Tick(0.1f);
    EXPECT_FALSE(f.ViewActive(4));
    f.bus.TriggerEvent<OnBuyComplete>("bomb");
    // The hint comes from the per-frame update, which also checks the ground, so at least one
    // frame must pass after the purchase.
    Tick(0.1f);
    EXPECT_TRUE(f.ViewActive(4));
    f.bus.TriggerEvent<Core::Items::BombUseEvent>();
    EXPECT_TRUE(f.save.IsCompleted(4));
    EXPECT_FALSE(f.ViewActive(4));
}

// The purchase is remembered while the player is in the air. The throw has to end that wait, or
// landing would show a hint for a step already completed.
TEST_F(TutorialStepsTest, ABombThrownBeforeTheHintRanNeverShowsTheHintAfterwards) {
    StartAll();
    f.movement->IsBottomsHit = false;
    f.bus.TriggerEvent<OnBuyComplete>("bomb");
    Tick(0.5f);
    EXPECT_FALSE(f.ViewActive(4)) << "in the air: waits for the ground";
    f.bus.TriggerEvent<Core::Items::BombUseEvent>();
    EXPECT_TRUE(f.save.IsCompleted(4));
    f.movement->IsBottomsHit = true;
    f.movement->RaycastBottom.layer = 8;
    Tick(0.5f);
    EXPECT_FALSE(f.ViewActive(4));
}

TEST_F(TutorialStepsTest, TheDynamiteHintFollowsTheGoldAndBuyingDynamiteEndsIt) {
    // Set before Init, so the step starts from a balance that is too low for the hint.
    f.goldData.m_Value = 90;
    StartAll();
    // The balance goes 90, 120, 80, 150, so the hint must appear, vanish and appear again. The
    // rows place its limit above 90 and no higher than 120.
    const struct {
        int64_t to;
        bool shown;
    } golds[] = {{90, false}, {120, true}, {80, false}, {150, true}};
    for (const auto& g : golds) {
        const int64_t now = f.gold->GetValue();
        // Turns a target balance into a change: 90 to 120 adds 30, 120 to 80 spends 40, and the
        // first row spends 0. The casts drop the results and give both branches the type void.
        g.to > now ? (void)f.gold->Add(g.to - now) : (void)f.gold->Spend(now - g.to);
        EXPECT_EQ(f.ViewActive(7), g.shown) << g.to;
    }
    // The hint has been shown twice by now, so a second subscription to the purchase would have
    // happened already.
    EXPECT_FALSE(f.app.log().Contains("twice")) << "the purchase is listened to once";
    f.bus.TriggerEvent<OnBuyComplete>("bomb");
    EXPECT_TRUE(f.save.IsCompleted(7));
    EXPECT_FALSE(f.ViewActive(7));
    (void)f.gold->Add(500);
    EXPECT_FALSE(f.ViewActive(7)) << "completed for good";
}

// A small scene of its own with just the arrow and its controller, without the tutorial. Init is
// left to each test, since the record must be prepared first.
class StartDigArrowTest : public ::testing::Test {
protected:
    StartDigArrowTest() {
        f.bus.Init();
        app.LoadScene("Core", R"({"objects":[
          {"name":"Arrow","components":[{"type":"Core.StartDigArrowController.StartDigArrowView"}]},
          {"name":"Controller","components":[{"type":"Core.StartDigArrowController.StartDigArrowController"}]}]})");
        controller = app.Find("Controller")->GetComponent<Core::StartDigArrowController::StartDigArrowController>();
        view = app.Find("Arrow")->GetComponent<Core::StartDigArrowController::StartDigArrowView>();
        controller->m_EventManager = &f.bus;
        controller->m_Save = &save;
        // The counter's address doubles as the listener's identity.
        const TemplateEvents::Listener me(&firstDigs);
        f.bus.Subscribe<Core::StartDigArrowController::OnFirstDig>(me, [this] { ++firstDigs; });
    }
    // Lets the tests write `f.bus` as in the fixture above. It is declared before `app`, so the
    // bus is destroyed after the scene objects that hold its address.
    struct {
        TemplateEvents::EventManager bus;
    } f;
    Testing::HeadlessApp app;
    Core::StartDigArrowController::StartDigArrowSave save;
    Core::StartDigArrowController::StartDigArrowController* controller = nullptr;
    Core::StartDigArrowController::StartDigArrowView* view = nullptr;
    int firstDigs = 0;
};

TEST_F(StartDigArrowTest, TheFirstDigHidesTheBobbingArrowAndIsAnnouncedOnce) {
    save.WhenCreateNewData();
    controller->Init();
    EXPECT_TRUE(view->IsAnimating());
    // Down to 0 in the first half second, then up towards 1.5.
    app.Seconds(0.75);
    const float y = view->gameObject().transform().localPosition().y;
    EXPECT_GT(y, 0.2f);
    EXPECT_LT(y, 1.3f);
    // The second dig must find the flag already set by the first, so only one announcement is
    // counted.
    f.bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDig>();
    f.bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDig>();
    EXPECT_EQ(firstDigs, 1);
    EXPECT_TRUE(save.IsFirstDigging());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->IsAnimating());
}

TEST_F(StartDigArrowTest, ARecordWithTheFlagHidesTheArrowAndAnnouncesNothing) {
    // Despite the name, true means that the first dig has already happened; the test above sees
    // the flag turn true after digging.
    save.SetIsFirstDig(true);
    controller->Init();
    EXPECT_FALSE(view->gameObject().activeSelf());
    f.bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDig>();
    EXPECT_EQ(firstDigs, 0);
}

} // namespace

namespace {

// The plain arrow needs no controller, bus or Init: loading it active starts the movement, and
// switching the object off and on stops and restarts it.
TEST(ArrowViewTest, AnArrowBobsWhileEnabledAndStopsWhenDisabled) {
    Testing::HeadlessApp app;
    app.LoadScene("Core", R"({"objects":[{"name":"Arrow","components":[
        {"type":"Core.StartDigArrowController.ArrowView"}]}]})");
    auto* arrow = app.Find("Arrow")->GetComponent<Core::StartDigArrowController::ArrowView>();
    EXPECT_TRUE(arrow->IsAnimating());
    app.Seconds(0.25);
    const float y = arrow->gameObject().transform().localPosition().y;
    // After a quarter of a second the arrow is on its way down, so the range only demands clear
    // movement below 0 and no exact curve.
    EXPECT_LT(y, -0.3f);
    EXPECT_GT(y, -1.5f);
    arrow->gameObject().SetActive(false);
    EXPECT_FALSE(arrow->IsAnimating());
    arrow->gameObject().SetActive(true);
    EXPECT_TRUE(arrow->IsAnimating());
}

} // namespace
