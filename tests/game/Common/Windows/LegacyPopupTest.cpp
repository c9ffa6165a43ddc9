/*
 * Plays popups on a headless app and checks their state after set stretches of game time. Showing
 * a popup tells the controller, which dims the background and, if another popup is open, has that
 * one hide first and normally puts it on a stack; when the newer popup ends its hide, the stacked
 * one returns. A tap on the background travels the other way and closes the open popup. The fade
 * of the background alone and a toggle with a sliding knob are tested at the end.
 */
#include <gtest/gtest.h>

#include "Common/Windows/Elements/GameToggle.h"
#include "Common/Windows/HidableUIService.h"
#include "Common/Windows/PublicBackground.h"
#include "Common/Windows/UIGradient.h"
#include "Common/Windows/Window.h"
#include "Common/Windows/WindowsController.h"
#include "HeadlessApp.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

using Common::Windows::Window;
using Common::Windows::WindowsController;

// Popups, background and gradient start inactive, and the background is transparent. NotAPopup has
// no Window component, so the controller must count two popups among the three children of Root.
// The controller and the background get their targets by path, so a renamed object has to be
// changed there as well.
constexpr const char* kScene = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],"children":[
    {"name":"Background","active":false,"components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchorMin":{"x":0,"y":0},"m_AnchorMax":{"x":1,"y":1},"m_SizeDelta":{"x":0,"y":0}}},
        {"type":"Engine.UI.Image","fields":{"m_Color":{"r":0,"g":0,"b":0,"a":0}}},
        {"type":"Engine.UI.EventTrigger"},
        {"type":"Common.Windows.PublicBackground","fields":{"back":"Canvas/Background","trigger":"Canvas/Background",
            "uIGradient":"Canvas/Background/Gradient"}}],
     "children":[{"name":"Gradient","active":false,"components":[
        {"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image","fields":{"m_RaycastTarget":false}},
        {"type":"Common.Windows.UIGradient"}]}]},
    {"name":"Root","components":[{"type":"Engine.UI.RectTransform"}],"children":[
      {"name":"A","active":false,"components":[{"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":400,"y":400}}},
        {"type":"Engine.UI.Image"},{"type":"Engine.UI.CanvasGroup"},{"type":"Common.Windows.Window"}]},
      {"name":"B","active":false,"components":[{"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":400,"y":400}}},
        {"type":"Engine.UI.Image"},{"type":"Engine.UI.CanvasGroup"},{"type":"Common.Windows.Window"}]},
      {"name":"NotAPopup","components":[{"type":"Engine.UI.RectTransform"}]}]},
    {"name":"Popups","components":[{"type":"Common.Windows.WindowsController","fields":{
        "background":"Canvas/Background","root":"Canvas/Root"}}]}]}]})";

class LegacyPopupTest : public ::testing::Test {
protected:
    LegacyPopupTest() {
        app.LoadScene("Popups", kScene);
        app.Frames(1);
        controller = app.Find("Canvas/Popups")->GetComponent<WindowsController>();
        // PreInit collects the popups, so it must come after the scene is loaded. EXPECT is used
        // since ASSERT can't stand in a constructor.
        EXPECT_TRUE(controller->PreInit().IsSuccess);
        a = app.Find("Canvas/Root/A")->GetComponent<Window>();
        b = app.Find("Canvas/Root/B")->GetComponent<Window>();
        background = app.Find("Canvas/Background")->GetComponent<Common::Windows::PublicBackground>();
    }
    float BackAlpha() const {
        return app.Find("Canvas/Background")->GetComponent<Engine::UI::Image>()->color().a;
    }
    static float Alpha(const Window* w) { return w->GetComponent<Engine::UI::CanvasGroup>()->alpha(); }
    static float Scale(const Window* w) { return w->transform().localScale().x; }
    void Tap() {
        // The background covers the screen; the popups sit at its centre.
        EXPECT_EQ(app.Command("tap 40 40"), "");
    }

    Testing::HeadlessApp app;
    WindowsController* controller = nullptr;
    Window* a = nullptr;
    Window* b = nullptr;
    Common::Windows::PublicBackground* background = nullptr;
};

// The popup and the background run at different speeds: after 0.22 s the popup has finished while
// the background is still fading, and 0.4 s later the background has reached 0.7 too.
TEST_F(LegacyPopupTest, OnePopupShowsDimsAndClosesOnABackgroundTap) {
    EXPECT_EQ(controller->AllWindows().size(), 2u);
    a->Show(false, false);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(app.Find("Canvas/Background")->activeSelf());
    // The show starts at scale 0 and alpha 0.7, whereas the hide below ends at scale 0.3 and alpha
    // 0.7; the popup is switched off there without shrinking to nothing.
    EXPECT_EQ(Scale(a), 0);
    EXPECT_FLOAT_EQ(Alpha(a), 0.7f);
    EXPECT_TRUE(a->IsPlayingShowTween());
    app.Seconds(0.1);
    EXPECT_GT(Scale(a), 0);
    EXPECT_LT(Scale(a), 1);
    app.Seconds(0.12);
    EXPECT_FLOAT_EQ(Scale(a), 1);
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    EXPECT_TRUE(a->FullVisible());
    EXPECT_FALSE(a->IsPlayingShowTween());
    EXPECT_LT(BackAlpha(), 0.7f);
    app.Seconds(0.4);
    EXPECT_NEAR(BackAlpha(), 0.7f, 1e-5f);
    EXPECT_EQ(controller->ActiveWindow(), a);

    Tap();
    // IsPlayingShowTween is true during a hide as well, so it means that the popup is animating,
    // not that it is opening.
    EXPECT_TRUE(a->IsPlayingShowTween());
    EXPECT_FALSE(a->FullVisible());
    app.Seconds(0.25);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_NEAR(Scale(a), 0.3f, 1e-5f);
    EXPECT_NEAR(Alpha(a), 0.7f, 1e-5f);
    EXPECT_FALSE(app.Find("Canvas/Background")->activeSelf());
    EXPECT_EQ(BackAlpha(), 0);
    EXPECT_EQ(controller->ActiveWindow(), nullptr);
}

TEST_F(LegacyPopupTest, ANewerPopupWaitsForTheCoveredOneAndTheCoveredOneComesBack) {
    a->Show(false, false);
    app.Seconds(0.7);
    b->Show(false, false);
    // A plays its hide as a temporary hide; B waits, hidden and paused; the background stays dimmed.
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_NEAR(BackAlpha(), 0.7f, 1e-5f);
    ASSERT_EQ(controller->ShowStack().size(), 1u);
    EXPECT_EQ(controller->ShowStack()[0].Get(), a);
    // The stack holds the covered popup only. B is already the active window although its object
    // stays switched off until A has finished hiding.
    EXPECT_EQ(controller->ActiveWindow(), b);
    app.Seconds(0.25);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    app.Seconds(0.25);
    EXPECT_TRUE(b->FullVisible());

    b->Hide();
    // During B's hide the background takes A's settings; at its end A comes back and leaves the stack.
    app.Seconds(0.25);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(controller->ActiveWindow(), a);
    EXPECT_TRUE(controller->ShowStack().empty());
    app.Seconds(0.7);
    EXPECT_TRUE(a->FullVisible());
    EXPECT_TRUE(app.Find("Canvas/Background")->activeSelf());
    EXPECT_NEAR(BackAlpha(), 0.7f, 1e-5f);
}

// The second argument of Show decides: with true, A is hidden for B but not stacked, so closing B
// leaves no popup and the background goes as well.
TEST_F(LegacyPopupTest, APopupShownNotToBeStackedDoesNotComeBack) {
    a->Show(false, true);
    app.Seconds(0.7);
    b->Show(false, false);
    app.Seconds(0.5);
    EXPECT_TRUE(controller->ShowStack().empty());
    b->Hide();
    app.Seconds(0.7);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(controller->ActiveWindow(), nullptr);
    EXPECT_FALSE(app.Find("Canvas/Background")->activeSelf());
}

TEST_F(LegacyPopupTest, BackgroundTapsOnlyCloseWhatMayBeClosed) {
    a->SetWindowConfig(
        Common::Windows::WindowConfig(0.2f, 0.3f, true, false, 0.5f, 0.7f, false, false, {}, {}));
    a->Show(false, false);
    app.Seconds(0.7);
    EXPECT_NEAR(BackAlpha(), 0.5f, 1e-5f);
    Tap();
    app.Seconds(0.3);
    EXPECT_TRUE(a->gameObject().activeSelf());
    a->SetWindowConfig(Common::Windows::WindowConfig());
    // The popup is already open, so config and background are both set to allow the tap; what
    // refuses it now is the controller alone.
    background->SetAllowCloseClick(true);
    controller->SetCloseByBackgroundEnabled(false);
    Tap();
    app.Seconds(0.3);
    EXPECT_TRUE(a->gameObject().activeSelf());
    controller->SetCloseByBackgroundEnabled(true);
    // A tap while the popup animates is lost too.
    Tap();
    // The first of the two taps starts the hide and the second lands inside it. The popup still
    // ends up closed after 0.3 s.
    Tap();
    app.Seconds(0.3);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

// A popup whose permission to show can be withdrawn by the test through valid.
class Expiring : public Window {
public:
    bool IsValidateShowWindow() override { return valid; }
    bool valid = true;
};

TEST_F(LegacyPopupTest, CoveredPopupsThatMayNoLongerShowOrWereDestroyedAreDropped) {
    Engine::Object* root = app.Find("Canvas/Root");
    auto makePopup = [&](const std::string& name) {
        Engine::Object* o = Engine::Object::Create(name, root);
        Engine::UI::RectTransform::Ensure(*o).SetSizeDelta({200, 200});
        o->AddComponent<Engine::UI::CanvasGroup>();
        auto* w = o->AddComponent<Expiring>();
        o->SetActive(false);
        return w;
    };
    Expiring* old = makePopup("Old");
    Expiring* gone = makePopup("Gone");
    controller->RemoveAllWindowFromStack();
    // The controller only knows popups found at PreInit: wire these two by hand.
    int endHides = 0;
    auto c1 = old->OnEndHide.Connect([&](Window&) { ++endHides; });
    // The controller learns of a show through this event. Without the forwarding, the two popups
    // would open without being stacked.
    auto s1 = old->OnBecomeShow.Connect([&](Window& w, bool n) { controller->AtWindowBecomeShow(w, n); });
    auto s2 = gone->OnBecomeShow.Connect([&](Window& w, bool n) { controller->AtWindowBecomeShow(w, n); });
    old->Show(false, false);
    app.Seconds(0.7);
    gone->Show(false, false);
    app.Seconds(0.7);
    b->Show(false, false);
    app.Seconds(0.7);
    ASSERT_EQ(controller->ShowStack().size(), 2u);
    // The newest covered popup was destroyed: it is passed over; the older one may no longer show.
    Engine::DestroyImmediate(&gone->gameObject());
    old->valid = false;
    // The query doesn't just count entries: Gone is destroyed and Old is no longer allowed, so
    // nothing remains to come back. OnEndHide of Old has fired once in all, although Old was first
    // hidden for Gone and then dropped.
    EXPECT_FALSE(controller->HasAnyWindowInStack());
    EXPECT_EQ(endHides, 1);
    struct Other : Window {};
    Other* none = nullptr;
    EXPECT_FALSE(controller->TryGetWindow<Other>(none));
    EXPECT_EQ(none, nullptr);
    Window* first = nullptr;
    // The base type matches A and B alike; the result is A, not the active B.
    EXPECT_TRUE(controller->TryGetWindow<Window>(first));
    EXPECT_EQ(first, a);
}

// The background is driven directly here, without a popup. Its fade takes about 0.6 s, so it has
// ended after 0.61 s.
TEST_F(LegacyPopupTest, BackgroundFadesAndGradient) {
    background->DoAlpha(0.5f, true, true);
    EXPECT_TRUE(app.Find("Canvas/Background/Gradient")->activeSelf());
    EXPECT_EQ(app.Find("Canvas/Background")->GetComponent<Engine::UI::Image>()->color(),
              Engine::Color(1, 1, 1, 0));
    app.Seconds(0.61);
    EXPECT_NEAR(BackAlpha(), 0.5f, 1e-5f);
    background->SetCustomBack(Engine::Color::Red(), Engine::Color::Blue());
    EXPECT_EQ(app.Find("Canvas/Background/Gradient")->GetComponent<Common::Windows::UIGradient>()->Color1(),
              Engine::Color::Red());
    // A hide of time 0 takes the fade time.
    background->DoHide(0);
    // Had 0 meant at once, the background would be off by now; it goes off only between 0.3 s and
    // 0.61 s.
    app.Seconds(0.3);
    EXPECT_TRUE(app.Find("Canvas/Background")->activeSelf());
    app.Seconds(0.31);
    EXPECT_FALSE(app.Find("Canvas/Background")->activeSelf());
    EXPECT_FALSE(app.Find("Canvas/Background/Gradient")->activeSelf());
}

// A marks the off end, at x = -60, and B the on end, at 60. SetValue jumps to the end without an
// event, while a click slides the knob over 0.2 s and reports the new value.
TEST(GameToggleTest, ClicksSlideTheKnobAndSetValueIsQuiet) {
    Testing::HeadlessApp app;
    Engine::UI::Sprites::Register("On", 10, 10);
    Engine::UI::Sprites::Register("Off", 10, 10);
    app.LoadScene("Toggle", R"({"objects":[
      {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],"children":[
        {"name":"Switch","components":[
            {"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":200,"y":80}}},
            {"type":"Engine.UI.Image"},
            {"type":"Common.Windows.Elements.GameToggle","fields":{"knob":"Canvas/Switch/Knob","back":"Canvas/Switch",
                "a":"Canvas/Switch/A","b":"Canvas/Switch/B","pressedSprite":"On","notPressedSprite":"Off",
                "changeTime":0.2}}],
         "children":[
            {"name":"Knob","components":[{"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":60,"y":60}}}]},
            {"name":"A","components":[{"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":-60,"y":0}}}]},
            {"name":"B","components":[{"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":60,"y":0}}}]}]}]}]})");
    app.Frames(1);
    auto* toggle = app.Find("Canvas/Switch")->GetComponent<Common::Windows::Elements::GameToggle>();
    auto* knob = app.Find("Canvas/Switch/Knob")->GetComponent<Engine::UI::RectTransform>();
    auto* back = app.Find("Canvas/Switch")->GetComponent<Engine::UI::Image>();
    std::vector<bool> events;
    auto c = toggle->OnValueChange.Connect([&](bool v) { events.push_back(v); });
    toggle->SetValue(true);
    EXPECT_EQ(knob->anchoredPosition().x, 60);
    EXPECT_EQ(back->sprite()->key, "On");
    EXPECT_TRUE(events.empty());

    EXPECT_EQ(app.Command("click Canvas/Switch"), "");
    EXPECT_FALSE(toggle->Value());
    EXPECT_EQ(back->sprite()->key, "Off");
    // The click command itself lets time pass: the knob has left 60 without a call to Frames.
    // Value and sprite have already changed while the slide is still under way.
    const float midway = knob->anchoredPosition().x;
    EXPECT_LT(midway, 60);
    EXPECT_GT(midway, -60);
    // A click while the knob moves turns it back from where it is.
    EXPECT_EQ(app.Command("click Canvas/Switch"), "");
    // A restart from the off end at -60 would put the knob below midway.
    EXPECT_GE(knob->anchoredPosition().x, midway);
    app.Seconds(0.3);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 60);
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    // Switched off mid-slide: the knob snaps to its end.
    EXPECT_EQ(app.Command("click Canvas/Switch"), "");
    // The test runs no frames after this, so the slide can't finish by itself; the knob must be
    // put at -60 by the switch-off.
    app.Find("Canvas/Switch")->SetActive(false);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -60);

    Common::HidableUIService service;
    service.Show(*app.Find("Canvas/Switch"));
    EXPECT_TRUE(app.Find("Canvas/Switch")->activeSelf());
    service.Hide(*app.Find("Canvas/Switch"));
    EXPECT_FALSE(app.Find("Canvas/Switch")->activeSelf());
}

} // namespace
