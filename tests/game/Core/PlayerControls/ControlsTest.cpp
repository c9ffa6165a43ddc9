/*
 * Checks the player's controls from the finger inwards: the joystick and the screen button, the
 * camera look, what a tap or a press does to the object aimed at, the dig animation and the
 * highlight. Most tests load a small scene, wire the components by hand, feed in keys, pointer
 * calls or drags, and run a frame before reading the result. The routing tests and the window test
 * use the full player fixture, whose counters and event bus show what an action led to. The window
 * test follows the buttons being unbound while windows are open and bound again when the stack is
 * empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../Player/PlayerFixture.h"
#include "Core/BigTreasure/BigTreasure.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Ore/LootView.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/PlayerControls/PlayerInteraction.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/PlayerControls/Signals/AimSignals.h"
#include "HeadlessApp.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Core::Player::PlayerInput::PlayerInteraction;

// ---------------- the joystick ----------------

TEST(JoystickTest, KnobOffsetsBecomeAxesToTheThousandth) {
    Testing::HeadlessApp app;
    app.LoadScene("J", R"({"objects":[{"name":"Stick","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Trevik.Joystick"}],"children":[{"name":"Ring","components":[{"type":"Engine.UI.RectTransform",
        "fields":{"m_SizeDelta":{"x":200,"y":200}}}]}]}]})");
    auto* stick = app.Find("Stick")->GetComponent<Trevik::Joystick>();
    stick->m_HandleBaseRectTransform = Engine::Ref<Engine::UI::RectTransform>(
        app.Find("Stick/Ring")->GetComponent<Engine::UI::RectTransform>());
    // The axes are measured against half of this width, so the cases below count on a radius of
    // 100.
    ASSERT_FLOAT_EQ(stick->m_HandleBaseRectTransform->sizeDelta().x, 200);
    struct Case {
        Engine::Vector2 local;
        float h, v;
    };
    // The offset is divided by the radius of 100, limited to a length of 1 and rounded to
    // thousandths. 12.3456 gives 0.123, 0.04 gives 0.0004 and so 0, and 0.06 gives 0.0006 and so
    // 0.001. A NaN in one coordinate clears both axes.
    const Case cases[] = {
        {{200, 200}, 0.707f, 0.707f},  // twice the radius on the diagonal: a length of 1
        {{50, 0}, 0.5f, 0},
        {{0, -300}, 0, -1},
        {{12.3456f, 0}, 0.123f, 0},
        {{0.04f, 0}, 0.0f, 0},
        {{0.06f, 0}, 0.001f, 0},
        {{NAN, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        stick->SetInput(c.local);
        EXPECT_FLOAT_EQ(stick->Horizontal, c.h) << c.local.x << "," << c.local.y;
        EXPECT_FLOAT_EQ(stick->Vertical, c.v) << c.local.x << "," << c.local.y;
    }
    // Rounding goes to the nearest thousandth and treats both signs alike.
    EXPECT_FLOAT_EQ(Trevik::Joystick::RoundAxis(0.0024f), 0.002f);
    EXPECT_FLOAT_EQ(Trevik::Joystick::RoundAxis(-0.7071f), -0.707f);
    // A number outside the known modes falls back to Fixed.
    stick->SetMode(7);
    EXPECT_EQ(stick->m_JoystickMode, Trevik::JoystickMode::Fixed);
    stick->SetMode(3);
    EXPECT_EQ(stick->m_JoystickMode, Trevik::JoystickMode::Dynamic);
}

// On a desktop W, A, S, D and the arrows push the knob to the ring's edge as a thumb would, while no
// finger holds the stick; releasing them lets it go; a finger on the stick wins over the keys.
TEST(JoystickTest, KeysPushTheKnobWhileNoFingerHoldsIt) {
    Testing::HeadlessApp app;
    app.LoadScene("J", R"({"objects":[{"name":"Stick","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Trevik.Joystick"}],"children":[{"name":"Ring","components":[{"type":"Engine.UI.RectTransform",
        "fields":{"m_SizeDelta":{"x":200,"y":200}}}]}]}]})");
    auto* stick = app.Find("Stick")->GetComponent<Trevik::Joystick>();
    stick->m_HandleBaseRectTransform = Engine::Ref<Engine::UI::RectTransform>(
        app.Find("Stick/Ring")->GetComponent<Engine::UI::RectTransform>());
    namespace Key = Engine::KeyCode;
    struct Case {
        std::vector<int> keys;
        float h, v;
    };
    // Two keys at right angles still give a length of 1, hence 0.707 on each axis, and opposite
    // keys cancel. Letters and arrows can be mixed.
    const Case cases[] = {
        {{'w'}, 0, 1},
        {{Key::UpArrow}, 0, 1},
        {{'s'}, 0, -1},
        {{Key::DownArrow}, 0, -1},
        {{'a'}, -1, 0},
        {{Key::LeftArrow}, -1, 0},
        {{'d'}, 1, 0},
        {{Key::RightArrow}, 1, 0},
        {{'w', 'd'}, 0.707f, 0.707f},
        {{'a', Key::DownArrow}, -0.707f, -0.707f},
        {{'a', 'd'}, 0, 0},
    };
    for (const auto& c : cases) {
        for (const int k : c.keys) {
            Engine::Input::FeedKey(k, true);
        }
        // The stick reads the keys during a frame, so one has to pass after each change before the
        // axes are checked.
        app.Frames(1);
        EXPECT_FLOAT_EQ(stick->Horizontal, c.h) << c.keys.front();
        EXPECT_FLOAT_EQ(stick->Vertical, c.v) << c.keys.front();
        // All keys of the case are let go, as the key state carries over and would add to the next
        // case.
        for (const int k : c.keys) {
            Engine::Input::FeedKey(k, false);
        }
        app.Frames(1);
        EXPECT_FLOAT_EQ(stick->Horizontal, 0) << "released " << c.keys.front();
        EXPECT_FLOAT_EQ(stick->Vertical, 0) << "released " << c.keys.front();
    }
    // A finger on the stick: the keys are not read until it lifts.
    stick->SetMode(0);
    Engine::UI::PointerEventData finger;
    stick->OnPointerDown(finger);
    // The touch itself may already move the knob, so its reading is kept for comparison and not
    // assumed to be zero.
    const float fingerH = stick->Horizontal, fingerV = stick->Vertical;
    Engine::Input::FeedKey('d', true);
    app.Frames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal, fingerH);
    EXPECT_FLOAT_EQ(stick->Vertical, fingerV);
    // The key is still down at this point, so the next frame takes it up without a new key press.
    stick->OnPointerUp(finger);
    app.Frames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal, 1) << "with the finger gone the held key pushes the knob";
    Engine::Input::FeedKey('d', false);
    app.Frames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal, 0);
}

// ---------------- the on-screen button ----------------

TEST(MobileButtonTest, ModesChooseWhatPressAndReleaseRaise) {
    Testing::HeadlessApp app;
    app.LoadScene("B", R"({"objects":[{"name":"B","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Trevik.MobileButton"}]}]})");
    auto* button = app.Find("B")->GetComponent<Trevik::MobileButton>();
    std::vector<std::string> seen;
    button->AddClickListener([&] { seen.push_back("click"); });
    button->AddAfterClickListener([&] { seen.push_back("after"); });
    button->AddButtonPressListener([&] { seen.push_back("press"); });
    button->AddButtonReleaseListener([&] { seen.push_back("release"); });
    button->AddToggleOnListener([&] { seen.push_back("on"); });
    button->AddToggleOffListener([&] { seen.push_back("off"); });
    struct Case {
        Trevik::ButtonMode mode;
        std::vector<std::string> twoPresses;
    };
    // Two presses are needed to tell the modes apart: Toggle alternates between on and off, while
    // the others repeat themselves. A mode raises its own events and no others, so a Toggle button
    // gives no click.
    const Case cases[] = {
        {Trevik::ButtonMode::SingleTap, {"click", "click"}},
        {Trevik::ButtonMode::Toggle, {"on", "off"}},
        {Trevik::ButtonMode::PressAndRelease, {"press", "release", "press", "release"}},
    };
    for (const auto& c : cases) {
        seen.clear();
        button->m_ButtonMode = c.mode;
        // The mode is written straight into the field, so the button is told to take up its
        // settings again before it is pressed.
        button->OnChangeSettings();
        for (int i = 0; i < 2; ++i) {
            button->PointerDown();
            button->PointerUp();
        }
        EXPECT_EQ(seen, c.twoPresses) << static_cast<int>(c.mode);
    }
    // The loop left the button in PressAndRelease, so the checks from here on would see a press
    // and a release from a working button.
    seen.clear();
    button->SetInteractable(false);
    button->PointerDown();
    button->PointerUp();
    EXPECT_TRUE(seen.empty());
    button->SetInteractable(true);
    // Removing the press listeners leaves the release listeners in place, so half of the pair
    // still arrives.
    button->RemoveButtonPressAllListeners();
    button->PointerDown();
    button->PointerUp();
    EXPECT_EQ(seen, std::vector<std::string>{"release"});
}

// Scripts press the HUD's buttons through the event system, as a finger does, in every mode.
TEST(MobileButtonTest, ScriptsClickAndHoldItAsAFingerWould) {
    Testing::HeadlessApp app;
    // The button needs a canvas above it, a size and an image to be found by a pointer at a point
    // on the screen, which is how the commands reach it.
    const char* scene = R"({"objects":[{"name":"Hud","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Engine.UI.Canvas"}],"children":[
        {"name":"B","components":[{"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":100,"y":100}}},
          {"type":"Engine.UI.Image"},{"type":"Trevik.MobileButton"}]}]}]})";
    // What the button raised, each with the frame it came in.
    std::vector<std::pair<std::string, int64_t>> seen;
    Trevik::MobileButton* button = nullptr;
    // Loads the scene anew for each part, so a cover or a disabled button does not carry over. The
    // button pointer is replaced each time and the listeners go on the new button, so an earlier
    // pointer must not be kept.
    const auto load = [&](Trevik::ButtonMode mode) {
        app.LoadScene("B", scene);
        app.Frames(1);
        button = app.Find("Hud/B")->GetComponent<Trevik::MobileButton>();
        button->m_ButtonMode = mode;
        button->OnChangeSettings();
        seen.clear();
        const auto note = [&seen](const char* what) {
            // The text is kept as a bare pointer, which works because the callers pass string
            // literals.
            return [&seen, what] { seen.emplace_back(what, Engine::Time::frameCount()); };
        };
        button->AddClickListener(note("click"));
        button->AddButtonPressListener(note("press"));
        button->AddButtonReleaseListener(note("release"));
    };
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& [what, frame] : seen) {
            out.push_back(what);
        }
        return out;
    };
    using Names = std::vector<std::string>;

    load(Trevik::ButtonMode::PressAndRelease);
    // A command answers with an empty text when it succeeds and with the reason when it is
    // refused.
    ASSERT_EQ(app.Command("hold Hud/B 0.5"), "");
    ASSERT_EQ(names(), (Names{"press", "release"}));
    // Released half a second (30 frames) after the press.
    EXPECT_EQ(seen[1].second - seen[0].second, 30);
    seen.clear();
    ASSERT_EQ(app.Command("click Hud/B"), "");
    ASSERT_EQ(names(), (Names{"press", "release"}));
    // A click presses and releases within one frame, unlike a hold.
    EXPECT_EQ(seen[0].second, seen[1].second);

    load(Trevik::ButtonMode::SingleTap);
    ASSERT_EQ(app.Command("click Hud/B"), "");
    EXPECT_EQ(names(), Names{"click"});

    struct Failure {
        std::function<void()> change;
        const char* text;
    };
    // The lambdas hold the button variable by reference, so they act on the button of the latest
    // load and have to run after it.
    const Failure failures[] = {
        {[&] { button->SetInteractable(false); },
         "'Hud/B' is not interactable: the button is not interactable"},
        {[&] {
             Engine::Object* cover = Engine::Object::Create("Cover", app.Find("Hud"));
             // The cover is 300 units wide over a button of 100 and comes later among the
             // children, so it lies on top. The point in the message, (960, 540), is the middle of
             // a 1920 by 1080 screen.
             Engine::UI::RectTransform::Ensure(*cover).SetSizeDelta({300, 300});
             cover->AddComponent<Engine::UI::Image>();
         },
         "'Hud/B' is covered by 'Hud/Cover' at (960, 540)"},
    };
    for (const Failure& f : failures) {
        load(Trevik::ButtonMode::PressAndRelease);
        f.change();
        for (const char* line : {"click Hud/B", "hold Hud/B 0.1"}) {
            EXPECT_EQ(app.Command(line), f.text) << line;
        }
        // A refused command must not leave half its work done, such as a press with no release.
        EXPECT_TRUE(seen.empty()) << f.text;
    }
}

// ---------------- the look ----------------

class LookTest : public ::testing::Test {
protected:
    LookTest() {
        app.LoadScene("L", R"({"objects":[{"name":"Player","components":[{"type":"Trevik.CameraLook"}],
          "children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"Engine.Camera"}]}]}]})");
        app.Frames(1);
        look = app.Find("Player")->GetComponent<Trevik::CameraLook>();
        // With a sensitivity of 1, the turn in a frame is the drag times the frame time, which
        // keeps the expected numbers simple.
        look->SetSensitivity({1, 1});
    }
    Testing::HeadlessApp app;
    Trevik::CameraLook* look = nullptr;
};

// The length of one frame in the headless app, used to work out the expected turns.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(LookTest, DragsCountOnAReferenceScreenForYawAndRawForPitch) {
    Engine::Screen::SetSize(1280, 720);
    // A tenth of the screen each way becomes a tenth of 1920 by 1080: 128 of 1280 gives 192 and 72
    // of 720 gives 108.
    const Engine::Vector2 d = Trevik::CameraLook::GetPercentDelta({128, 72});
    EXPECT_FLOAT_EQ(d.x, 192);
    EXPECT_FLOAT_EQ(d.y, 108);
    look->Delta = {0, 72};
    app.Frames(1);
    // The pitch takes the 72 as it is and turns by 1.2 degrees. The scaled value of 108 would have
    // given 1.8.
    EXPECT_NEAR(look->Pitch(), 72 * kFrame, 1e-4);
    // The drag is used up by the frame, so a thumb at rest adds no further turn.
    EXPECT_FLOAT_EQ(look->Delta.y, 0);
}

TEST_F(LookTest, PitchStopsAtTheClamps) {
    // One frame of this drag asks for more than 16000 degrees, so the second pass goes from one
    // clamp straight to the other.
    for (const float drag : {1e6f, -1e6f}) {
        look->Delta = {0, drag};
        app.Frames(1);
        EXPECT_FLOAT_EQ(look->Pitch(), drag > 0 ? 90.0f : -90.0f);
    }
}

TEST_F(LookTest, AFlickGlidesOutAtMostAtTheThreshold) {
    look->SetDecelerationThreshold(5);
    look->SetDeceleration(30);
    look->Delta = {1e5f, 0};  // a fast flick
    app.Frames(1);
    // While the drag lasts, the turn is not held to the threshold. The limit applies to the glide
    // after it.
    EXPECT_GT(look->Yaw(), 5);
    app.Frames(1);  // the thumb stopped
    // In the first frame without a drag the speed is cut to 5 and then loses 30 / 60 = 0.5, which
    // leaves 4.5.
    EXPECT_NEAR(look->Yaw(), 5 - 30 * kFrame, 1e-4);
    float last = look->Yaw();
    for (int i = 0; i < 100 && look->Yaw() > 0; ++i) {
        app.Frames(1);
        // The last step is cut short at zero, so the glide ends there and never turns the view
        // back the other way.
        EXPECT_NEAR(look->Yaw(), std::max(0.0f, last - 30 * kFrame), 1e-4);
        last = look->Yaw();
    }
    EXPECT_FLOAT_EQ(look->Yaw(), 0);
}

// ---------------- the take routing ----------------

class RoutingTest : public ::testing::Test {
protected:
    // The objects named Loot, Big and Stand carry one kind of component each, while Both carries
    // all three to show which kind wins. The interaction is a plain member and not part of the
    // scene, so its player and event bus are set by hand.
    RoutingTest()
        : fixture(R"(,
      {"name":"Loot","position":{"x":0,"y":0,"z":2},"components":[{"type":"Core.Ore.LootView"}]},
      {"name":"Big","position":{"x":0,"y":0,"z":3},"components":[{"type":"Trevik.Lunvar.BigTreasure"}]},
      {"name":"Both","position":{"x":0,"y":0,"z":2},"components":[{"type":"Core.Ore.LootView"},
          {"type":"Trevik.Lunvar.BigTreasure"},{"type":"Core.Health.Data.Events.BuyInteractiveObject","fields":{"m_Key":"bomb"}}]},
      {"name":"Stand","components":[{"type":"Core.Health.Data.Events.BuyInteractiveObject","fields":{"m_Key":"bomb"}}]})") {
        interaction.m_Player = Engine::Ref<Trevik::Lunvar::MovementController>(&fixture.player());
        interaction.m_EventManager = &fixture.bus();
        // The player stands at the origin, so a position given to a stand is also its distance.
        fixture.Teleport({0, 0, 0});
        const TemplateEvents::Listener me(&listener);
        fixture.bus().Subscribe<Core::Health::Data::Events::OnBuy, std::string>(
            me, [this](const std::string& k) { buys.push_back(k); });
        fixture.bus().Subscribe<Trevik::Lunvar::OnDigBigTreasure>(me, [this] { ++bigDigs; });
        fixture.bus().Subscribe<Lunvar_Mobile::Scripts::Signals::OnDigHitBarrier>(me, [this] { ++barrierHits; });
    }
    // Makes a hit without casting a ray, so a test can choose the layer freely. The name has to
    // exist in the scene, since the object is used at once, and the point is the object's position
    // at the time of the call.
    Engine::RaycastHit HitOn(const std::string& name, int layer = Engine::Layers::Interactive) {
        Engine::RaycastHit hit;
        auto* o = fixture.app().Find(name);
        hit.gameObject = Engine::Ref<Engine::Object>(o);
        hit.point = o->transform().position();
        hit.layer = layer;
        return hit;
    }
    Testing::PlayerFixture fixture;
    PlayerInteraction interaction;
    int listener = 0;
    std::vector<std::string> buys;
    int bigDigs = 0;
    int barrierHits = 0;
};

TEST_F(RoutingTest, BuriedLootIsDugAtAndLootComesBeforeEverythingElse) {
    interaction.TakeItem(HitOn("Both", Engine::Layers::Treasure));
    EXPECT_EQ(fixture.items, 1);  // the dig at buried loot
    // The same object also has a big treasure and a stand, and neither may react once the loot has
    // been dealt with.
    EXPECT_EQ(bigDigs, 0);
    EXPECT_TRUE(buys.empty());
}

TEST_F(RoutingTest, ABigTreasureNotYetTakeableIsDugAtAfterItsSignal) {
    interaction.TakeItem(HitOn("Big", Engine::Layers::Treasure));
    // Both things happen for a big treasure: the signal goes out and the dig still takes place.
    EXPECT_EQ(bigDigs, 1);
    EXPECT_EQ(fixture.items, 1);
}

TEST_F(RoutingTest, ABuyStandActsOnlyNearerThanFive) {
    auto& stand = fixture.app().Find("Stand")->transform();
    struct Case {
        float distance;
        bool buys, inReach;
    };
    // Buying needs a distance below 5, while the reach check also accepts exactly 5, so at 5.0 the
    // stand counts as in reach and yet nothing is bought.
    for (const Case c : {Case{4.99f, true, true}, Case{5.0f, false, true}, Case{5.01f, false, false}}) {
        buys.clear();
        stand.SetPosition({c.distance, 0, 0});
        // Taken after the stand has moved, because the hit copies the position.
        const auto hit = HitOn("Stand");
        interaction.TakeItem(hit);
        interaction.TakeItemTap(hit);
        // Two purchases, one from the take and one from the tap, which follow the same distance
        // rule.
        EXPECT_EQ(buys.size(), c.buys ? 2u : 0u) << c.distance;
        EXPECT_EQ(interaction.IsBuyInReach(hit), c.inReach) << c.distance;
    }
}

TEST_F(RoutingTest, TheCameraRayDrivesTheTapAndTheButton) {
    // A camera looking straight down at the ground, through the real ray.
    auto* rayObject = fixture.app().Find("Player");
    auto* look = rayObject->AddComponent<Trevik::CameraLook>();
    look->SetCameraTransform(&fixture.app().Find("Player/Camera")->transform());
    // A turn of 90 degrees about the x axis points the camera from straight ahead to straight
    // down.
    fixture.app().Find("Player/Camera")->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(90.0f), Engine::Vector3(1, 0, 0)));
    auto* raycast = rayObject->AddComponent<Core::RaycastController::RaycastController>();
    raycast->m_CameraLook = Engine::Ref<Trevik::CameraLook>(look);
    (void)raycast->Initing();
    interaction.m_Raycast = Engine::Ref<Core::RaycastController::RaycastController>(raycast);
    // The ray is cast during a frame, so one has to pass before there is a hit to read.
    fixture.app().Frames(1);
    Engine::RaycastHit hit;
    ASSERT_TRUE(raycast->GetRaycast(hit));
    EXPECT_EQ(hit.layer, Engine::Layers::Terrain);

    fixture.energy = 2;
    fixture.battery = 2;  // equal: the tap does not dig
    // The tap digs only when the battery holds more than the dig's energy: 2 against 2 is refused,
    // and 2.5 against 2 further down is accepted.
    interaction.InteractiveTap();
    EXPECT_EQ(fixture.haptics, 0);
    interaction.InteractiveButton();  // the button digs and lets the battery decide
    EXPECT_EQ(fixture.haptics, 1);
    fixture.battery = 2.5f;
    fixture.app().Frames(1);
    interaction.InteractiveTap();
    EXPECT_EQ(fixture.haptics, 2);
    // The ground hit here is on the terrain layer, so none of the digs may be reported as hitting
    // a barrier.
    EXPECT_EQ(barrierHits, 0);
}

} // namespace

// ---------------- the buttons and the window stack ----------------

#include "Core/HudViews/HudViews.h"
#include "Core/PlayerControls/PlayerInputController.h"
#include "libs/windows/Runtime/StackManagement/StackRecords.h"

namespace {

TEST(PlayerInputTest, WindowsUnbindTheButtonsAndStopThePlayerUntilTheStackEmpties) {
    // The jump button is set to a mode with separate press and release events, because a jump
    // lasts as long as it is held. Digging keeps the default mode and listens for clicks.
    Testing::PlayerFixture fixture(R"(,
      {"name":"Block","components":[{"type":"Core.Player.PlayerInput.PlayerInputBlockGraphic"}],"children":[
        {"name":"Jump","components":[{"type":"Engine.UI.RectTransform"},{"type":"Trevik.MobileButton","fields":{"m_ButtonMode":2}}]},
        {"name":"Dig","components":[{"type":"Engine.UI.RectTransform"},{"type":"Trevik.MobileButton"}]}]},
      {"name":"Input","components":[{"type":"Core.Player.PlayerInput.PlayerInputController"},
        {"type":"Core.Player.PlayerInput.DisableInputWhenWindowOpenController"}]})");
    auto& app = fixture.app();
    auto* block = app.Find("Block")->GetComponent<Core::Player::PlayerInput::PlayerInputBlockGraphic>();
    auto* jump = app.Find("Block/Jump")->GetComponent<Trevik::MobileButton>();
    auto* dig = app.Find("Block/Dig")->GetComponent<Trevik::MobileButton>();
    block->Jump = Engine::Ref<Trevik::MobileButton>(jump);
    block->Dig = Engine::Ref<Trevik::MobileButton>(dig);
    jump->OnChangeSettings();
    auto* input = app.Find("Input")->GetComponent<Core::Player::PlayerInput::PlayerInputController>();
    auto* guard = app.Find("Input")->GetComponent<Core::Player::PlayerInput::DisableInputWhenWindowOpenController>();
    guard->m_PlayerInputController = Engine::Ref<Core::Player::PlayerInput::PlayerInputController>(input);
    input->Init();
    input->Subscribe();  // bound already: nothing is added twice
    auto& player = fixture.player();
    EXPECT_EQ(jump->PressListenerCount(), 1u);
    EXPECT_EQ(dig->ClickListenerCount(), 1u);

    // Jump is held when the first window opens. That is the case where the release would be lost
    // along with the listeners.
    jump->PointerDown();
    EXPECT_TRUE(player.Input_Jump);
    using App::Core::Windows::Runtime::StackManagement::StackOperationInfo;
    // The last number is how many windows are on the stack after the operation, and the guard goes
    // by it: movement stays off for 1 and 2 and comes back at 0.
    guard->NotifyOnStackChanged(StackOperationInfo("Push", "UI/Ore/Inventory/Window", 1));
    EXPECT_FALSE(player.IsMovementEnabled);
    EXPECT_EQ(dig->ClickListenerCount(), 0u);
    EXPECT_FALSE(player.Input_Jump) << "the release can't come any more: the held jump is let go";
    jump->PointerUp();
    EXPECT_FALSE(player.Input_Jump);
    guard->NotifyOnStackChanged(StackOperationInfo("Push", "UI/Treasure/Window", 2));
    // One window closes but another is still open, so a pop alone must not give the controls back.
    guard->NotifyOnStackChanged(StackOperationInfo("Pop", "UI/Ore/Inventory/Window", 1));
    EXPECT_FALSE(player.IsMovementEnabled);
    guard->NotifyOnStackChanged(StackOperationInfo("Pop", std::nullopt, 0));
    guard->NotifyOnStackChanged(StackOperationInfo("Pop", std::nullopt, 0));  // a second empty report
    EXPECT_TRUE(player.IsMovementEnabled);
    // Still one listener each after two reports of an empty stack. A second one would make a
    // single press act twice.
    EXPECT_EQ(jump->PressListenerCount(), 1u);
    EXPECT_EQ(dig->ClickListenerCount(), 1u);
    jump->PointerDown();  // a press after the window jumps, a release stops
    EXPECT_TRUE(player.Input_Jump);
    jump->PointerUp();
    EXPECT_FALSE(player.Input_Jump);
}

} // namespace

// ---------------- the dig animation ----------------

#include "Core/PlayerControls/DigAnimation.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/anim/Animator.h"

namespace {

TEST(DigAnimationTest, OneDigLastsOneCooldown) {
    Core::Player::DigAnimation dig;
    struct Case {
        float frequency, speed;
    };
    // The speeds fit 0.667 divided by the value given, so a larger value means a slower animation:
    // 0.667 / 0.5 = 1.334 and 0.667 / 2 = 0.3335. Zero, negative and NaN values can't be used as a
    // length of time and give the normal pace of 1.
    for (const Case c : {Case{0.5f, 1.334f}, Case{0.667f, 1.0f}, Case{2.0f, 0.3335f}, Case{0.0f, 1.0f},
                         Case{-1.0f, 1.0f}, Case{NAN, 1.0f}}) {
        EXPECT_NEAR(dig.SpeedFor(c.frequency), c.speed, 1e-4) << c.frequency;
    }
}

TEST(DigAnimationTest, ADigSignalSetsTheAnimatorPace) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene("D", R"({"objects":[{"name":"Shovel","components":[
        {"type":"Engine.Animator","fields":{"m_Controller":"Animation/ShovelAnimator"}},
        {"type":"Core.Player.DigAnimation"}]}]})");
    app.Frames(1);
    auto* animator = app.Find("Shovel")->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDig>();
    // No shovel in the scene: the clip's own pace.
    EXPECT_NEAR(animator->speed(), 1.0f, 1e-4);
}

} // namespace

// ---------------- the highlight ----------------

#include "Core/PlayerControls/HighlightController.h"

namespace {

// Builds a scene with two groups: the station, with a mark on the left and one on the right, and
// the crate between them, which is its own group. The camera stays at the origin, with the targets
// 6 units ahead, and the tests move just its aim.
class HighlightTest : public ::testing::Test {
protected:
    HighlightTest() {
        app.LoadScene("H", R"({"objects":[
          {"name":"Look","components":[{"type":"Trevik.CameraLook"}],"children":[
             {"name":"Camera","tag":"MainCamera","components":[{"type":"Engine.Camera"}]}]},
          {"name":"Station","layer":10,"components":[{"type":"Core.Highlight.View.HighlightGroupView"}],"children":[
             {"name":"Left","layer":10,"position":{"x":-2,"y":0,"z":6},"components":[{"type":"Engine.BoxCollider"},{"type":"Core.Highlight.HighlightMark"}]},
             {"name":"Right","layer":10,"position":{"x":2,"y":0,"z":6},"components":[{"type":"Engine.BoxCollider"},{"type":"Core.Highlight.HighlightMark"}]}]},
          {"name":"Crate","layer":10,"position":{"x":0,"y":0,"z":6},"components":[{"type":"Engine.BoxCollider"},
             {"type":"Core.Highlight.HighlightMark"},{"type":"Core.Highlight.View.HighlightGroupView"}]},
          {"name":"Rays","components":[{"type":"Core.RaycastController.RaycastController"},{"type":"Core.Highlight.HighlightController"}]}]})");
        app.Frames(1);
        auto* station = app.Find("Station")->GetComponent<Core::Highlight::View::HighlightGroupView>();
        for (const char* side : {"Station/Left", "Station/Right"}) {
            // A mark is tied to its group by this reference, which is how two separate colliders
            // come to light one station.
            app.Find(side)->GetComponent<Core::Highlight::HighlightMark>()->Group =
                Engine::Ref<Core::Highlight::View::HighlightGroupView>(station);
        }
        auto* crate = app.Find("Crate");
        crate->GetComponent<Core::Highlight::HighlightMark>()->Group =
            Engine::Ref<Core::Highlight::View::HighlightGroupView>(crate->GetComponent<Core::Highlight::View::HighlightGroupView>());
        rays = app.Find("Rays")->GetComponent<Core::RaycastController::RaycastController>();
        (void)rays->Initing();
        highlight = app.Find("Rays")->GetComponent<Core::Highlight::HighlightController>();
        highlight->m_RaycastController = Engine::Ref<Core::RaycastController::RaycastController>(rays);
        highlight->Init();
    }
    // Turns the camera to the point and lets a frame pass.
    void AimAt(Engine::Vector3 target) {
        auto& camera = app.Find("Look/Camera")->transform();
        // The target is used as a direction, which is right only because the camera sits at the
        // origin. It must not be zero, which can't be normalized, nor straight up, where the up
        // vector gives no sideways direction.
        camera.SetLocalRotation(glm::quatLookAtLH(glm::normalize(target), Engine::Vector3(0, 1, 0)));
        app.Frames(1);
        // Comes after the frame, so that the controller works with the ray cast from the new aim
        // and not the one before.
        highlight->OnUpdate();
    }
    bool Lit(const char* name) {
        return app.Find(name)->GetComponent<Core::Highlight::View::HighlightGroupView>()->IsHighlighted();
    }
    Testing::HeadlessApp app;
    Core::RaycastController::RaycastController* rays = nullptr;
    Core::Highlight::HighlightController* highlight = nullptr;
};

TEST_F(HighlightTest, MovingBetweenMarksOfOneGroupKeepsItLit) {
    AimAt({-2, 0, 6});
    ASSERT_NE(highlight->LastSelected(), nullptr);
    EXPECT_TRUE(Lit("Station"));
    // The aim jumps from one mark to the other in a single step, so the crate in between is never
    // hit on the way.
    AimAt({2, 0, 6});
    EXPECT_TRUE(Lit("Station"));
    // The selection does change to the new mark. It is the group that stays the same, and so the
    // light stays on.
    EXPECT_EQ(highlight->LastSelected(), app.Find("Station/Right")->GetComponent<Core::Highlight::HighlightMark>());
    AimAt({0, 0, 6});
    EXPECT_FALSE(Lit("Station"));
    EXPECT_TRUE(Lit("Crate"));
    AimAt({0, 10, 6});  // the sky
    // Aiming at nothing both puts out the light and clears the selection, so no mark stays chosen
    // after the view has left it.
    EXPECT_FALSE(Lit("Crate"));
    EXPECT_EQ(highlight->LastSelected(), nullptr);
}

} // namespace
