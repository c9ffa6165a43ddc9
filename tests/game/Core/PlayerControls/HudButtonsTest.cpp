// The shipped HUD driving the player through the UI's pointers, as a thumb does: the held jump and jetpack
// buttons, the buttons let go when a window opens, and the fixed joystick taking the thumb on its ring.
#include <gtest/gtest.h>

#include <string>

#include "App/Core/UI/MainWindowController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Jetpack/JetpackController.h"
#include "Core/PlayerControls/PlayerInputController.h"
#include "HudFixture.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using Core::Player::PlayerInput::PlayerInputBlockGraphic;
using Core::Player::PlayerInput::PlayerInputController;

constexpr int kThumb = -7;

// The player on flat ground with the shipped HUD, its input controller and a jetpack of force 4.
class HudButtons : public ::testing::Test, protected Testing::HudFixture {
protected:
    HudButtons()
        : HudFixture(R"(,{"type":"Core.Player.PlayerInput.PlayerInputController"})",
                     R"(,{"name":"Jetpack","components":[{"type":"Core.Jetpack.JetpackController"}]})") {
        auto& app = fixture.app();
        jetConfig.Main.emplace();
        jetConfig.Main->upgrade.levels.resize(2);
        jetConfig.Main->options = {{0, 0, 0}, {4, 3, 2}};
        jetSave.current_level = 1;
        jetUpgrade.m_Config = &jetConfig;
        jetUpgrade.m_Save = &jetSave;
        jetpack = app.Find("Jetpack")->GetComponent<Core::Jetpack::JetpackController>();
        jetpack->m_Config = &jetConfig;
        jetpack->m_Upgrade = &jetUpgrade;
        jetpack->Init();

        input = app.Find("Hud")->GetComponent<PlayerInputController>();
        input->m_MainWindowController = Engine::Ref<Core::UI::MainWindowController>(hud);
        input->Init();
        app.Frames(2);
    }

    PlayerInputBlockGraphic& Block() const { return *hud->GetPlayerInputBlock(); }
    Trevik::Lunvar::MovementController& Player() { return fixture.player(); }
    float Height() { return Player().transform().position().y; }

    // The centre of an element's rectangle on the screen.
    static Engine::Vector2 Centre(const Engine::Object& o) {
        Engine::Rect r;
        EXPECT_TRUE(Engine::UI::UISystem::TryGetScreenRect(o, r)) << o.name() << " is not on the screen";
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Press(const Trevik::MobileButton& button) {
        Engine::UI::EventSystem::Current().PointerDown(kThumb, Centre(button.gameObject()));
    }
    void Release(const Trevik::MobileButton& button) {
        Engine::UI::EventSystem::Current().PointerUp(kThumb, Centre(button.gameObject()));
    }

    Core::Jetpack::JetpackConfigController jetConfig;
    Core::Jetpack::JetpackUpgradeController jetUpgrade;
    Core::Jetpack::Data::JetpackSave jetSave;
    Core::Jetpack::JetpackController* jetpack = nullptr;
    PlayerInputController* input = nullptr;
};

// Held: the player rises; let go: the thrust ends and the player comes down. The jetpack switches itself
// off at its height while still held; letting go then does not lift the player again.
TEST_F(HudButtons, TheJetpackLiftsWhileHeldAndItsOwnStopOutlastsTheRelease) {
    ASSERT_TRUE(Block().Jetpack);
    ASSERT_TRUE(Block().Jetpack->IsInteractable()) << "force 4 at the saved level";
    const float ground = Height();
    Press(*Block().Jetpack);
    fixture.app().Seconds(0.6);
    EXPECT_TRUE(Player().IsJetpackEnabled());
    const float lifted = Height();
    EXPECT_GT(lifted, ground + 0.1f) << "held, the jetpack lifts";
    Release(*Block().Jetpack);
    EXPECT_FALSE(Player().IsJetpackEnabled());
    // Let go, the thrust ends: the player coasts up on what speed it had and comes down.
    fixture.app().Seconds(0.45);
    const float top = Height();
    EXPECT_LT(top, lifted + 0.8f);
    fixture.app().Seconds(0.2);
    EXPECT_LT(Height(), top) << "let go, the player stops rising";
    fixture.app().Seconds(2);
    EXPECT_NEAR(Height(), ground, 0.1f) << "and lands";

    // Held until the jetpack stops by itself at height 2.
    Press(*Block().Jetpack);
    for (int i = 0; i < 600 && Player().IsJetpackEnabled(); ++i) {
        fixture.app().Frames(1);
    }
    ASSERT_FALSE(Player().IsJetpackEnabled()) << "the jetpack never reached its height";
    EXPECT_GE(Height(), 2.0f);
    fixture.app().Seconds(0.3);
    const float falling = Height();
    Release(*Block().Jetpack);
    fixture.app().Seconds(0.3);
    EXPECT_FALSE(Player().IsJetpackEnabled()) << "the release does not start the jetpack again";
    EXPECT_LT(Height(), falling) << "the player keeps falling";
}

// The jump button jumps while held and stops asking to jump once let go.
TEST_F(HudButtons, TheJumpButtonJumpsWhileHeld) {
    ASSERT_TRUE(Block().Jump);
    Player().m_JumpForce = 4; // the shipped player's
    const float ground = Height();
    Press(*Block().Jump);
    EXPECT_TRUE(Player().Input_Jump);
    fixture.app().Seconds(0.2);
    EXPECT_GT(Height(), ground + 0.05f);
    Release(*Block().Jump);
    EXPECT_FALSE(Player().Input_Jump);
    fixture.app().Seconds(2);
    EXPECT_NEAR(Height(), ground, 0.1f) << "no jump after the release";
}

// A window that opens while a button is held takes its release: the player lets go of both there.
TEST_F(HudButtons, UnbindingForAWindowLetsGoOfTheHeldButtons) {
    Press(*Block().Jetpack);
    Engine::UI::EventSystem::Current().PointerDown(kThumb - 1, Centre(Block().Jump->gameObject()));
    fixture.app().Frames(2);
    ASSERT_TRUE(Player().IsJetpackEnabled());
    ASSERT_TRUE(Player().Input_Jump);
    input->Unsubscribe();
    EXPECT_FALSE(Player().IsJetpackEnabled());
    EXPECT_FALSE(Player().Input_Jump);
    Release(*Block().Jetpack);
    Engine::UI::EventSystem::Current().PointerUp(kThumb - 1, Centre(Block().Jump->gameObject()));
    input->Subscribe();
    EXPECT_FALSE(Player().IsJetpackEnabled()) << "bound again, nothing is held";
    EXPECT_FALSE(Player().Input_Jump);
}

// The shipped stick is fixed: it stays on the screen and a thumb on its ring moves it; the free screen
// around it is left to the look.
TEST_F(HudButtons, TheFixedJoystickStaysOnTheScreenAndTakesTheThumbOnItsRing) {
    auto* joystick = Engine::FindObjectOfType<Trevik::Joystick>(true);
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(joystick->m_JoystickMode, Trevik::JoystickMode::Fixed);
    EXPECT_TRUE(joystick->gameObject().activeInHierarchy());
    auto* ring = joystick->JoystickView();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->gameObject().activeInHierarchy());
    ASSERT_TRUE(joystick->m_JoystickTouchAreaImage);
    EXPECT_FALSE(joystick->m_JoystickTouchAreaImage->enabled()) << "a fixed stick hides its touch area";

    const Engine::Vector2 centre = Centre(ring->gameObject());
    auto& events = Engine::UI::EventSystem::Current();
    events.PointerDown(kThumb, centre);
    EXPECT_TRUE(joystick->IsHeld());
    events.PointerMove(kThumb, centre + Engine::Vector2(60, 0));
    events.PointerMove(kThumb, centre + Engine::Vector2(400, 0));
    EXPECT_FLOAT_EQ(joystick->Horizontal, 1) << "dragged beyond the ring: full right";
    EXPECT_FLOAT_EQ(joystick->Vertical, 0);
    fixture.app().Seconds(0.5);
    EXPECT_GT(Player().transform().position().x, 0.1f) << "the player walks right";
    events.PointerUp(kThumb, centre + Engine::Vector2(400, 0));
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_FLOAT_EQ(joystick->Horizontal, 0);

    // Beside the ring, inside the stick's touch area: the hidden area takes no thumb.
    const Engine::Vector2 beside = centre + Engine::Vector2(0, ring->rect().height);
    EXPECT_NE(Engine::UI::UISystem::Raycast(beside).gameObject.Get(), &joystick->gameObject());
    events.PointerDown(kThumb, beside);
    EXPECT_FALSE(joystick->IsHeld());
    events.PointerUp(kThumb, beside);
}

} // namespace
