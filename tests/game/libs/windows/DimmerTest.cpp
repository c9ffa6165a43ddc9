/*
 * Drives the background controller through a real window manager and checks the dimmer it puts
 * behind popup windows: its place, size, colour, fade timing and reaction to taps. A test first
 * calls Screen to build a canvas with a safe area and, once, the controller, then declares windows
 * under that safe area and opens or closes them through the manager. The controller follows the
 * manager, so the tests never start a fade themselves. Timing is counted in frames of 1/60 s,
 * which makes a fade of 0.15 s last 9 frames.
 */
#include "App/Core/Canvases/ICanvasProvider.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "WindowFixture.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "libs/windows/Runtime/Animations/SceneObjectAnimatableEntity.h"
#include "libs/windows/Runtime/Background/UIBackgroundController.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

namespace {

using namespace Testing::Windows;
using App::Core::UI::Utility::SafeArea::SafeAreaRect;
using Engine::Rect;
using Engine::UI::RectTransform;
namespace B = App::Core::Windows::Runtime::Background;

// Hands back whatever Screen stored in it; the rectangle and the transform must describe the same
// area, as nothing here keeps them in step.
class FakeSafeArea final : public App::Core::UI::Utility::SafeArea::ISafeArea {
public:
    RectTransform* Self() override { return self.Get(); }
    SafeAreaRect Rect() const override { return rect; }
    void Reconfigure(const App::Core::UI::Utility::SafeArea::SafeAreaArgs&) override {}
    Engine::Ref<RectTransform> self;
    SafeAreaRect rect;
};

class FakeCanvas final : public App::Core::Canvases::ICanvasProvider {
public:
    Engine::UI::Canvas* Canvas() override { return canvas.Get(); }
    // Gives null when no canvas is held, so that a provider without its canvas can still be asked.
    RectTransform* Self() override { return canvas ? RectTransform::Of(canvas->gameObject()) : nullptr; }
    App::Core::UI::Utility::SafeArea::ISafeArea* SafeArea() override { return &safeArea; }
    App::Core::Canvases::UnsafeOverlayArea* UnsafeOverlayArea() override { return nullptr; }
    bool IsPopupActive() const override { return true; }
    Engine::Ref<Engine::UI::Canvas> canvas;
    FakeSafeArea safeArea;
};

class DimmerTest : public WindowTest {
protected:
    DimmerTest() {
        // The base fixture installs a function that returns no adapter, because its views are
        // plain objects. The windows here are scene components, so the library's own helper takes
        // its place, and it does so before the first Manager() call builds the manager from these
        // settings.
        settings.CreateAnimatableEntityFunc = &W::Animations::SceneObjectAnimatableEntityHelper::Create;
        config.Color = Engine::Color(0, 0, 0, 0.7f);
        config.FadeInDuration = 0.15f;
        config.FadeOutDuration = 0.15f;
        config.SiblingPosition = B::SiblingPosition::Lowest;
        // The order is top, right, bottom, left, measured as offsets along the axes: a negative
        // left or bottom and a positive right or top all reach outwards.
        config.Padding = B::Padding(100, 50, -350, -50);
    }
    ~DimmerTest() override {
        // The dimmer goes while the manager and logger it was built with still exist. The screen
        // size is set through a static call, so it is put back for the tests that follow.
        dimmer.reset();
        Engine::Screen::SetSize(1920, 1080);
    }

    // A popup canvas with a safe area at the given screen size and scale; windows go under the safe area.
    void Screen(int width, int height, Rect safe, float scale = 1) {
        Engine::Screen::SetSize(width, height);
        Engine::Object* canvasObject = Engine::Object::Create("PopupCanvas");
        RectTransform::Ensure(*canvasObject);
        auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvas->SetScaleFactor(scale);
        Engine::Object* safeObject = Engine::Object::Create("SafeArea", canvasObject);
        auto& rt = RectTransform::Ensure(*safeObject);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // The safe area is expressed as fractions of the canvas with no extra size. For a height
        // of 2250 on a 2340 screen the upper anchor is 2250 / 2340, about 0.96, which leaves 90
        // pixels uncovered at the top.
        rt.SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
        rt.SetSizeDelta({0, 0});
        popup = std::make_shared<FakeCanvas>();
        popup->canvas = canvas;
        popup->safeArea.self = &rt;
        popup->safeArea.rect = SafeAreaRect{safe, {w, h}, {}};
        // A later call, as after a scene change, replaces the canvas but keeps the controller.
        // Changes to `config` therefore have to be made before the first call.
        if (!dimmer) {
            dimmer = std::make_unique<B::UIBackgroundController>(Manager(), config, B::DefaultFadeFactory(),
                                                                 *logger);
        }
    }
    // A 400 x 400 window at the centre of the safe area.
    void Declare(const std::string& key, const std::function<void(W::IWindowBuilder&)>& options = {}) {
        Engine::Object* object = Engine::Object::Create(key, &popup->safeArea.self->gameObject());
        auto& rt = RectTransform::Ensure(*object);
        rt.SetSizeDelta({400, 400});
        object->AddComponent<Engine::UI::Image>();
        auto* view = object->AddComponent<W::Components::SimpleWindowGraphics>();
        auto builder = Manager().Declare(key);
        builder->InCanvas(popup);
        if (options) {
            options(*builder);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(builder->Submit(view));
    }
    B::DefaultFade* Fade() const { return dimmer->Fade(); }
    // Needs an existing fade, so a window must have been opened in the current scene first.
    float Alpha() const { return Fade()->Image()->color().a; }

    B::BackgroundConfig config;
    std::shared_ptr<FakeCanvas> popup;
    std::unique_ptr<B::UIBackgroundController> dimmer;
};

TEST_F(DimmerTest, FadesInWithTheFirstWindowAndOutWithTheLast) {
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    Declare("A");
    Declare("B");
    Manager().Open("A");
    // The dimmer exists as soon as Open returns, before any frame has run.
    ASSERT_TRUE(Fade());
    Engine::Object& object = Fade()->gameObject();
    EXPECT_EQ(object.name(), "Windows Background (DefaultFade)");
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(object.transform().parent(), &popup->safeArea.self->transform());
    // Index 0 puts it before its siblings, so the windows under the same safe area are drawn over
    // it.
    EXPECT_EQ(object.transform().GetSiblingIndex(), 0);
    auto* rt = RectTransform::Of(object);
    EXPECT_EQ(rt->anchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rt->offsetMin(), Engine::Vector2(-50, -350));
    // The upper offset is the padding of 100 plus the 90 pixels between the safe area and the top
    // of the screen, hence 190. The other sides touch the screen edge and show the plain padding.
    EXPECT_EQ(rt->offsetMax(), Engine::Vector2(50, 190));
    EXPECT_FLOAT_EQ(Alpha(), 0);
    app.Frames(3);
    // Three frames are 0.05 s, a third of the fade, so the alpha is about 0.233 of the full 0.7.
    EXPECT_NEAR(Alpha(), 0.7f * (3.0f / 60) / 0.15f, 1e-3f);
    app.Frames(7);
    EXPECT_NEAR(Alpha(), 0.7f, 1e-5f);
    Engine::Rect r;
    ASSERT_TRUE(Engine::UI::UISystem::TryGetScreenRect(object, r));
    // The width is 1080 + 50 + 50 = 1180 and the height 2340 + 350 + 100 = 2790.
    Testing::ExpectRectish(r, Rect{-50, -350, 1180, 2790});

    Manager().Open("B");
    app.Frames(5);
    EXPECT_TRUE(object.activeInHierarchy());
    // A second window must not restart the fade; a restart would show an alpha below 0.7 after 5
    // frames.
    EXPECT_NEAR(Alpha(), 0.7f, 1e-5f);
    EXPECT_EQ(object.transform().GetSiblingIndex(), 0);

    Manager().CloseAll();
    // Five frames are fewer than the 9 of a full fade-out, so the object is still active. The 6
    // below make 11, after which it is switched off.
    app.Frames(5);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_LT(Alpha(), 0.7f);
    app.Frames(6);
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(DimmerTest, AnInterruptedFadeTurnsBackFromTheColourItReached) {
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    Declare("A");
    Manager().Open("A");
    app.Frames(12);
    Manager().PopWindow();
    app.Frames(3);
    const float reached = Alpha();
    EXPECT_NEAR(reached, 0.7f * (1 - (3.0f / 60) / 0.15f), 1e-3f);
    Manager().Open("A");
    // Read before a frame passes, so it shows the starting point of the new fade: the alpha
    // reached, about 0.467, and neither 0 nor 0.7.
    EXPECT_NEAR(Alpha(), reached, 1e-3f);
    // Only a third of the way was faded out, so the way back takes 3 frames and not another 9:
    // still short after two, complete after the third.
    app.Frames(2);
    EXPECT_LT(Alpha(), 0.7f);
    app.Frames(1);
    EXPECT_NEAR(Alpha(), 0.7f, 1e-5f);
}

TEST_F(DimmerTest, AWindowsOwnColourTintsTheNextFadeInAndTheNextWindowRestoresTheDefault) {
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    // The digits are red, green, blue, alpha; 80 in hexadecimal is 128, giving an alpha of 128 /
    // 255.
    Declare("Red", [](W::IWindowBuilder& b) { b.SetWindowBackgroundColor("#FF000080"); });
    Declare("Plain");
    Manager().Open("Red");
    app.Frames(12);
    EXPECT_EQ(Fade()->Image()->color(), Engine::Color(1, 0, 0, 128.0f / 255));
    Manager().Open("Plain");
    app.Frames(12);
    // Between windows the dimmer is not recoloured; the default waits for the next fade.
    EXPECT_FALSE(Fade()->IsActiveColorChanged());
    EXPECT_EQ(Fade()->Image()->color(), Engine::Color(1, 0, 0, 128.0f / 255));
    // The dimmer has to fade out completely first, because the default colour is applied by the
    // next fade-in.
    Manager().CloseAll();
    app.Frames(12);
    Manager().Open("Plain");
    app.Frames(12);
    EXPECT_EQ(Fade()->Image()->color(), Engine::Color(0, 0, 0, 0.7f));
}

TEST_F(DimmerTest, ATapOnTheDimmerPopsTheTopWindowWhenItMayBePopped) {
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    Declare("A");
    Declare("Locked", [](W::IWindowBuilder& b) { b.SetPopIsAllowed(false); });
    Manager().Open("A");
    Manager().Open("Locked");
    app.Frames(12);
    // Clears what opening the windows may have logged, so the comparison below sees only the
    // message caused by the tap.
    app.log().Clear();
    // The window spans x from 340 to 740 around the centre, so a tap at 20, 20 misses it and lands
    // on the dimmer.
    EXPECT_EQ(app.Command("tap 20 20"), "");
    EXPECT_EQ(Manager().WindowsInStackCount(), 2);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "[Window Manager]: Window with key 'Locked' is not allowed to close via PopWindow function! "
            "You can change the value of this property when configuring WindowManager OR when you "
            "register this window."}));
    // Closing by key works although popping is forbidden, and it uncovers A, which the next tap
    // may pop.
    Manager().Close("Locked");
    app.Frames(12);
    EXPECT_EQ(app.Command("tap 20 20"), "");
    app.Frames(3);
    EXPECT_EQ(Manager().WindowsInStackCount(), 0);
    // A tap on the window itself is the window's.
    Manager().Open("A");
    app.Frames(12);
    // This is the centre of the safe area, 1080 / 2 and 2250 / 2, and so the centre of the window.
    EXPECT_EQ(app.Command("tap 540 1125"), "");
    EXPECT_EQ(Manager().WindowsInStackCount(), 1);
}

TEST_F(DimmerTest, CoversTheScreenAtACanvasScaleOtherThanOne) {
    // Half-size canvas units on a landscape screen with notches at the sides.
    Screen(2340, 1080, Rect{90, 0, 2160, 1080}, 0.5f);
    Declare("A");
    Manager().Open("A");
    app.Frames(1);
    Engine::Rect r;
    ASSERT_TRUE(Engine::UI::UISystem::TryGetScreenRect(Fade()->gameObject(), r));
    // The padding is in canvas units: half of it in pixels beyond each edge.
    Testing::ExpectRectish(r, Rect{-25, -175, 2340 + 50, 1080 + 175 + 50});
}

TEST_F(DimmerTest, AFreshDimmerAfterASceneChange) {
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    Declare("A");
    Manager().Open("A");
    app.Frames(12);
    Manager().PopWindow();
    app.Frames(12);
    // The id is kept instead of a pointer, since the object does not outlive its scene.
    const int32_t first = Fade()->gameObject().GetInstanceID();
    app.LoadScene("Next", R"({"objects":[]})");
    app.Frames(1);
    EXPECT_EQ(Fade(), nullptr);
    // The registration of A survives the scene change although its view does not, so the key is
    // freed before it is declared again.
    Manager().Unregister("A");
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    Declare("A");
    Manager().Open("A");
    ASSERT_TRUE(Fade());
    EXPECT_NE(Fade()->gameObject().GetInstanceID(), first);
    EXPECT_TRUE(Fade()->gameObject().activeInHierarchy());

    // Windows left on the stack over a scene change: the last pop meets a new, hidden dimmer and leaves it
    // so.
    app.LoadScene("Third", R"({"objects":[]})");
    app.Frames(1);
    app.log().Clear();
    Manager().PopWindow();
    app.Frames(2);
    ASSERT_TRUE(Fade());
    EXPECT_FALSE(Fade()->gameObject().activeInHierarchy());
    EXPECT_FALSE(app.log().Contains("can't be started"));
}

} // namespace

namespace {

TEST_F(DimmerTest, ASiblingPositionOutsideItsTwoValuesIsAnOutOfRangeError) {
    // Has to come before Screen, which hands `config` to the controller. Building the controller
    // raises nothing; the value is rejected when the first window opens.
    config.SiblingPosition = static_cast<B::SiblingPosition>(2);
    Screen(1080, 2340, Rect{0, 0, 1080, 2250});
    Declare("A");
    try {
        Manager().Open("A");
        ADD_FAILURE() << "no error raised";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("SiblingPosition"), std::string::npos) << e.what();
    }
}

} // namespace
