// Safe areas: the calculation for phone and tablet screens, the canvases' layout and re-layout, and the
// cached lookups that must not outlive their objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Canvases/UnsafeOverlayArea.h"
#include "App/Core/UI/Utility/SafeArea/External/SafeAreaGraphic.h"
#include "App/Core/UI/Utility/SafeArea/SafeAreaService.h"
#include "Common/Advertisement/Banner/BannerController.h"
#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace {

using namespace App::Core::UI::Utility::SafeArea;
using App::Core::Canvases::External::MainCanvas;
using App::Core::Canvases::External::PopupCanvas;

// A screen and the density-independent banner height the ads SDK reports.
struct ScreenSetup {
    // Width, height and `safe` are in pixels. `safe` is measured from the bottom left, so a phone
    // whose top 90 pixels are cut off has y 0 and height 2250 on a 2340 screen.
    int width, height;
    Engine::Rect safe;
    // The density turns the banner height into pixels as dp * dpi / 160: 50 at 480 gives 150, 90
    // at 320 gives 180.
    float dpi;
    float bannerDp;
};

// Screen and BannerSizeService are set through static functions, so what a test sets outlives its
// fixture object. The destructor puts both back, or the next test would start on this one's
// screen.
class SafeAreaFixture : public ::testing::Test {
protected:
    ~SafeAreaFixture() override {
        Engine::Screen::ResetSafeArea();
        BannerSizeService::SetAdaptiveHeightSource(nullptr);
    }
    static void Use(const ScreenSetup& s) {
        Engine::Screen::SetSize(s.width, s.height);
        Engine::Screen::SetSafeArea(s.safe);
        Engine::Screen::SetDpi(s.dpi);
        // The height is copied out of `s` because the lambda stays stored after Use returns, while
        // `s` may be a temporary, as in CanvasFixture. Capturing `s` by reference would leave the
        // source reading a dead object.
        const float dp = s.bannerDp;
        BannerSizeService::SetAdaptiveHeightSource([dp](float) { return dp; });
    }
    // Outlives the scene, whose canvases unsubscribe when they are destroyed.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
};

// Runs the calculation over a table of screens. Two adjustments are visible in it: the banner
// strip is cut from the bottom while the top edge stays, and 45 pixels go from the left and the
// right when the screen is squat enough and the canvas is not the popup one.
TEST_F(SafeAreaFixture, TheRectangleLeavesTheBannerStripAndPadsTabletsOnTheMainCanvas) {
    struct Case {
        const char* name;
        ScreenSetup screen;
        // The first flag asks for room for the banner, the second says that the canvas is the
        // popup one.
        SafeAreaArgs args;
        Engine::Rect rect;
    };
    // With the banner the strip takes 150 pixels: y goes from 0 to 150 and the height from 2250 to
    // 2100, so the top edge remains at 2250.
    const ScreenSetup phone{1080, 2340, {0, 0, 1080, 2250}, 480, 50};
    // 1536 less 45 on both sides leaves 1446, and a strip of 180 leaves 2048 - 180 = 1868.
    const ScreenSetup tablet{1536, 2048, {0, 0, 1536, 2048}, 320, 90};
    // No whole-pixel screen hits the ratio exactly; these two lie either side of it.
    const ScreenSetup above{410, 591, {0, 0, 410, 591}, 160, 0};
    // The ratio is height over width: 591 / 410 is about 1.4415 and gets no padding, 1477 / 1025
    // is about 1.4410 and does.
    const ScreenSetup below{1025, 1477, {0, 0, 1025, 1477}, 160, 0};
    // Held sideways, this phone has a ratio of 1080 / 2340, about 0.46, so it is padded like a
    // tablet. The padding is added to the safe rectangle, not to the screen edge: x is 100 + 45
    // and the width 2140 - 90.
    const ScreenSetup landscape{2340, 1080, {100, 0, 2140, 1080}, 480, 50};
    const ScreenSetup noDpi{1080, 2340, {0, 0, 1080, 2340}, 0, 50};
    const Case cases[] = {
        {"phone, banner on", phone, {true, false}, {0, 150, 1080, 2100}},
        {"phone, banner on, popup", phone, {true, true}, {0, 150, 1080, 2100}},
        {"phone, banner off", phone, {false, false}, {0, 0, 1080, 2250}},
        {"tablet main canvas", tablet, {false, false}, {45, 0, 1446, 2048}},
        {"tablet popup canvas", tablet, {false, true}, {0, 0, 1536, 2048}},
        {"tablet with banner", tablet, {true, false}, {45, 180, 1446, 1868}},
        {"just above the ratio", above, {false, false}, {0, 0, 410, 591}},
        {"just below the ratio", below, {false, false}, {45, 0, 935, 1477}},
        {"landscape", landscape, {false, false}, {145, 0, 2050, 1080}},
        {"dpi 0 gives no banner", noDpi, {true, false}, {0, 0, 1080, 2340}},
    };
    const SafeAreaService service;
    for (const Case& c : cases) {
        Use(c.screen);
        const SafeAreaRect r = service.CalculateSafeArea(c.args);
        EXPECT_EQ(r.Rect, c.rect) << c.name;
        EXPECT_EQ(r.Screen.Width, static_cast<float>(c.screen.width)) << c.name;
        EXPECT_EQ(r.Screen.Height, static_cast<float>(c.screen.height)) << c.name;
        // Anchors are fractions of the whole screen and not of the safe rectangle, hence the
        // division by the full width and height.
        EXPECT_FLOAT_EQ(r.Anchor.Min.x, c.rect.x / c.screen.width) << c.name;
        EXPECT_FLOAT_EQ(r.Anchor.Max.y, (c.rect.y + c.rect.height) / c.screen.height) << c.name;
    }
    // The loop ended on the screen without a density, so the phone has to be set again. The
    // literals below are 150 / 2340 and 2250 / 2340.
    Use(phone);
    const SafeAreaRect r = service.CalculateSafeArea({true, false});
    EXPECT_NEAR(r.Anchor.Min.y, 0.0641, 1e-4);
    EXPECT_NEAR(r.Anchor.Max.y, 0.9615, 1e-4);
    EXPECT_FLOAT_EQ(r.Anchor.Max.x, 1.0f);
    // The padding is reported as 45 even while a phone is set; whether it applies is decided in
    // CalculateSafeArea.
    EXPECT_FLOAT_EQ(service.GetHorizontalPaddingOnIpad(), 45.0f);
}

TEST_F(SafeAreaFixture, TheStandInBannerIsFiftyDensityUnitsOnPhones) {
    // Null removes the source that a test supplies, so the service falls back on its own height:
    // 50 * 480 / 160 = 150. A density of 0 gives a height of 0.
    BannerSizeService::SetAdaptiveHeightSource(nullptr);
    Engine::Screen::SetSize(1080, 2340);
    Engine::Screen::SetDpi(480);
    EXPECT_FLOAT_EQ(BannerSizeService().GetBannerHeight(), 150.0f);
    Engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(BannerSizeService().GetBannerHeight(), 0.0f);
}

// A main and a popup canvas, each with its safe area and overlay, and the banner.
class CanvasFixture : public SafeAreaFixture {
protected:
    // The screen is set before the scene is loaded, and the collaborators are assigned by hand
    // after it. Init is left to the tests, so that they can first take parts away.
    CanvasFixture() {
        Use({1080, 2340, {0, 0, 1080, 2250}, 480, 50});
        bus.Init();
        app.LoadScene("Core", R"({"objects":[
          {"name":"Banner","components":[{"type":"Common.Advertisement.BannerController"}]},
          {"name":"AdService","components":[{"type":"Common.Advertisement.AdsController"}]},
          {"name":"MainCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
             {"type":"App.Core.Canvases.External.MainCanvas"}],"children":[
             {"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},
                {"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]},
             {"name":"Unsafe","active":false,"components":[{"type":"Engine.UI.RectTransform"},
                {"type":"App.Core.Canvases.UnsafeOverlayArea"}]}]},
          {"name":"PopupCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
             {"type":"App.Core.Canvases.External.PopupCanvas"}],"children":[
             {"name":"Holder","active":false,"children":[{"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},
                {"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]}]}]}]})");
        app.Frames(1);
        banner = app.Find("Banner")->GetComponent<Common::Advertisement::BannerController>();
        banner->m_EventManager = &bus;
        // The banner starts enabled so that the first layout has a strip, which DisableBanner can
        // then give back.
        banner->m_AdsController =
            Testing::StartAdService(app, nullptr, balance, R"({"banner_enabled": true})", false);
        (void)banner->Initing();
        main = app.Find("MainCanvas")->GetComponent<MainCanvas>();
        popup = app.Find("PopupCanvas")->GetComponent<PopupCanvas>();
        // Both pointers are cast to the base because a braced list in a range-for needs a single
        // element type.
        for (auto* canvas : {static_cast<App::Core::Canvases::External::CanvasBase*>(main),
                             static_cast<App::Core::Canvases::External::CanvasBase*>(popup)}) {
            canvas->m_EventManager = &bus;
            canvas->m_BannerController = banner;
        }
    }
    // The path must exist and carry a RectTransform, since neither lookup is checked for null.
    Engine::UI::RectTransform* Rect(const std::string& path) const {
        return app.Find(path)->GetComponent<Engine::UI::RectTransform>();
    }
    // Collects the error texts in log order. The fixture does not clear the log itself, so an
    // exact comparison also covers errors from the set-up.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.type == Engine::LogType::Error) {
                out.push_back(m.message);
            }
        }
        return out;
    }

    Testing::AdBalanceSource balance;
    Common::Advertisement::BannerController* banner = nullptr;
    MainCanvas* main = nullptr;
    PopupCanvas* popup = nullptr;
};

TEST_F(CanvasFixture, LookupsFindTheRectanglesEvenWhenInactiveAndKeepThem) {
    EXPECT_FALSE(main->IsPopupActive());
    // The answer depends on the kind of canvas, since no window has been opened here.
    EXPECT_TRUE(popup->IsPopupActive());
    ASSERT_NE(main->SafeArea(), nullptr);
    EXPECT_EQ(main->SafeArea()->Self(), Rect("MainCanvas/SafeArea"));
    // The popup's safe area lies two levels down under an inactive holder, so the lookup has to
    // search the whole subtree and include inactive objects.
    EXPECT_EQ(popup->SafeArea()->Self(), Rect("PopupCanvas/Holder/SafeArea"));
    ASSERT_NE(main->UnsafeOverlayArea(), nullptr);
    EXPECT_EQ(main->UnsafeOverlayArea()->Self(), Rect("MainCanvas/Unsafe"));
    EXPECT_EQ(popup->UnsafeOverlayArea(), nullptr);
    EXPECT_EQ(main->SafeArea(), main->SafeArea());
    EXPECT_NE(main->Canvas(), nullptr);
    EXPECT_EQ(main->Self(), Rect("MainCanvas"));
    EXPECT_EQ(main->SafeArea()->Rect().Rect, Engine::Rect{}) << "all zero before the first layout";
}

// On this phone both canvases get the same rectangle, because the ratio of about 2.17 rules out
// the padding that would tell them apart.
TEST_F(CanvasFixture, InitLaysOutBothSafeAreasAndTheBannerSwitchGivesTheStripBack) {
    main->Init();
    popup->Init();
    EXPECT_TRUE(Errors().empty());
    EXPECT_NEAR(Rect("MainCanvas/SafeArea")->anchorMin().y, 150.0f / 2340, 1e-5);
    EXPECT_NEAR(Rect("MainCanvas/SafeArea")->anchorMax().y, 2250.0f / 2340, 1e-5);
    EXPECT_NEAR(Rect("PopupCanvas/Holder/SafeArea")->anchorMin().y, 150.0f / 2340, 1e-5);
    // No frame runs between the call and the checks, so both canvases must be laid out again
    // before DisableBanner returns.
    banner->DisableBanner();
    EXPECT_FALSE(banner->BannerIsEnabled());
    EXPECT_FLOAT_EQ(Rect("MainCanvas/SafeArea")->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(Rect("PopupCanvas/Holder/SafeArea")->anchorMin().y, 0);
    EXPECT_EQ(main->SafeArea()->Rect().Rect, (Engine::Rect{0, 0, 1080, 2250}));
}

TEST_F(CanvasFixture, MissingPartsAreLoggedAndNothingBreaks) {
    main->m_BannerController = {};
    // The object goes before Init, so the canvas has no earlier lookup to fall back on.
    Engine::DestroyImmediate(app.Find("MainCanvas/SafeArea"));
    main->Init();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"m_SafeArea is null", "m_BannerController is null"}));
    // The signal is sent to a canvas that has neither a safe area nor a banner, and handling it
    // must not crash.
    bus.TriggerEvent<Common::Advertisement::BannerDisabledSignal>();
}

TEST_F(CanvasFixture, ACachedSafeAreaWhoseObjectWasDestroyedIsLookedUpAgain) {
    main->Init();
    ASSERT_NE(main->SafeArea(), nullptr);
    // Destroy is deferred, so a frame has to pass before the object is gone; DestroyImmediate
    // would need none.
    Engine::Destroy(app.Find("MainCanvas/SafeArea"));
    app.Frames(1);
    EXPECT_EQ(main->SafeArea(), nullptr) << "a destroyed safe area reads as none";
    // The banner signal after that must not reach the destroyed rectangle.
    banner->DisableBanner();
    // The new object has another name, so the lookup must go by component. It also shows that the
    // null answer above was not cached.
    Engine::Object* replacement = Engine::Object::Create("SafeArea2", app.Find("MainCanvas"));
    replacement->AddComponent<Engine::UI::RectTransform>();
    auto* graphic = replacement->AddComponent<External::SafeAreaGraphic>();
    EXPECT_EQ(main->SafeArea(), graphic);
}

TEST_F(CanvasFixture, ADeadRectangleStillStoresTheNewRect) {
    auto* graphic = app.Find("MainCanvas/SafeArea")->GetComponent<External::SafeAreaGraphic>();
    ASSERT_NE(graphic->Self(), nullptr);
    // Only the RectTransform is destroyed; the graphic on the same object lives on and must still
    // record its rectangle, though it has no anchors left to write.
    Engine::DestroyImmediate(graphic->Self());
    graphic->Reconfigure({false, false});
    EXPECT_EQ(graphic->Rect().Rect, (Engine::Rect{0, 0, 1080, 2250}));
}

} // namespace
