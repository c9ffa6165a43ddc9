// The HUD made from the shipped templates, its gold counter and accessors, and the small UI components.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/UI/FormatTranslator.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "App/Core/UI/Utility/UtilityComponents.h"
#include "App/Core/UI/WorldObjects/WorldObjects.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "HeadlessApp.h"
#include "PopupCanvasScene.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Core::UI::MainWindowController;

std::string Text(Engine::UI::Text* t) {
    return t ? t->text() : "<none>";
}

class HudTest : public ::testing::Test {
protected:
    // Builds a scene with the canvas, the gold controller and the HUD controller, then sets their
    // references by hand. Init is left to each test, so that a test can first change the balance
    // or the catalogue, which Init is to pick up.
    HudTest() {
        // The catalogue is one instance for the whole process. It is reset here and again in the
        // destructor, so entries added by one test do not reach the next.
        Engine::Assets::ContentCatalogue::Instance().Reset();
        bus.Init();
        app.LoadScene("Core", R"({"objects":[
          )" + std::string(Testing::kMainCanvasObject) +
                                  R"(,
          {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
          {"name":"Hud","components":[{"type":"Core.UI.MainWindowController"}]}]})");
        app.Frames(1);
        hud = app.Find("Hud")->GetComponent<MainWindowController>();
        hud->m_EventManager = &bus;
        hud->m_MainCanvas = app.Find("MainCanvas")->GetComponent<App::Core::Canvases::External::MainCanvas>();
        hud->m_AssetLoaderController = &loader;
        gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
        gold->m_EventManager = &bus;
        gold->m_GoldCurrencyData = &goldData;
        // The HUD and the gold controller now share one bus and one balance, which lets a test
        // drive the label either by raising the event itself or through gold->Add.
        hud->m_GoldCurrencyController = gold;
    }
    ~HudTest() override { Engine::Assets::ContentCatalogue::Instance().Reset(); }
    // Looks the label up anew on each call, so it gives null before Init and after the main window
    // is gone. Just the window pointer is checked: Currencies and Soft are taken as wired, which
    // the first test relies on too.
    Engine::UI::Text* Count() const {
        auto* main = hud->MainWindow();
        return main ? main->Currencies->Soft->m_Count.Get() : nullptr;
    }
    // Keeps the order of the log, so front() is the first error and back() the latest. Messages of
    // other types are left out.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.type == Engine::LogType::Error) {
                out.push_back(m.message);
            }
        }
        return out;
    }

    // Declared before app and therefore destroyed after it: the scene's components hold a pointer
    // to this bus.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    MainWindowController* hud = nullptr;
};

TEST_F(HudTest, InitMakesBothPartsInTheirAreasWithEveryElementWired) {
    EXPECT_EQ(hud->GetPlayerInputBlock(), nullptr) << "no HUD before Init";
    hud->Init();
    // The conditional keeps front() off an empty list. The first error is printed because later
    // ones are often its consequences.
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
    auto* main = hud->MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().parent(), app.Find("MainCanvas/SafeArea"));
    ASSERT_NE(hud->MainWindowUnsafe(), nullptr);
    // The HUD comes in two parts under different parents. Objects are compared by address, so a
    // part nested one level deeper would not pass.
    EXPECT_EQ(hud->MainWindowUnsafe()->gameObject().parent(), app.Find("MainCanvas/UnsafeOverlayArea"));
    EXPECT_TRUE(main->gameObject().activeSelf());
    EXPECT_FALSE(main->Hint->gameObject().activeSelf()) << "the hint starts hidden";
    auto* block = hud->GetPlayerInputBlock();
    ASSERT_NE(block, nullptr);
    // A braced list in a range-for needs one pointer type for all its entries. Elements that do
    // not belong in it are checked one by one after the loop.
    for (const auto* button :
         {block->Dig.Get(), block->Jetpack.Get(), block->Jump.Get(), block->Flashlight.Get(),
          block->Bomb.Get(), block->Inventory.Get(), block->Settings.Get(), block->Flag.Get()}) {
        EXPECT_NE(button, nullptr);
    }
    EXPECT_NE(block->ShovelUpgrade.Get(), nullptr);
    EXPECT_NE(block->SaleInventory.Get(), nullptr);
    // An ASSERT, because the next line goes through this pointer; the plain EXPECT checks guard
    // nothing that follows them.
    ASSERT_NE(block->ChangeInstrument.Get(), nullptr);
    EXPECT_NE(block->ChangeInstrument->m_Button.Get(), nullptr);
    auto* notes = hud->GetMainNotificationView();
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(notes->m_NewOresNotificationView.Get(), nullptr);
    // By the placeholder rules tested further down, an argument of 5 would turn this format into
    // "+5".
    EXPECT_EQ(notes->m_NewOresNotificationView->m_Format, "+{0}");
    for (const auto* view :
         {notes->m_InventoryFullNotificationView.Get(), notes->m_BatteryLowNotificationView.Get(),
          notes->m_BatteryCriticalNotificationView.Get(),
          notes->m_InventoryFullTutorialNotificationView.Get(),
          notes->m_UpgradeTutorialNotificationView.Get()}) {
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->m_Text.Get(), nullptr);
    }
    EXPECT_NE(notes->m_OreDestroyNotificationView.Get(), nullptr);
    EXPECT_NE(notes->m_NewMaterialNotificationView.Get(), nullptr);
    ASSERT_NE(hud->GetHealthView(), nullptr);
    EXPECT_NE(hud->GetHealthView()->Progress.Get(), nullptr);
    EXPECT_NE(hud->GetHealthView()->Restore.Get(), nullptr);
    EXPECT_NE(hud->GetHealthDamageView(), nullptr);
    // The joystick accessor gives the Base child, not the Joystick object above it, and it lies in
    // the unsafe part. That is why it still works when the main part is missing.
    EXPECT_EQ(hud->GetJoystick(),
              app.Find("MainCanvas/UnsafeOverlayArea/MainWindowUnsafe/PlayerInput/Joystick/Base")
                  ->GetComponent<Engine::UI::RectTransform>());
    EXPECT_NE(main->ShovelAdsView.Get(), nullptr);
    ASSERT_NE(main->Currencies->TaskViewContainer.Get(), nullptr);
    EXPECT_NE(main->Currencies->TaskViewContainer->FirstTask.Get(), nullptr);
    EXPECT_NE(main->Currencies->TaskViewContainer->SecondTask.Get(), nullptr);
    EXPECT_NE(main->gameObject().GetComponentInChildren<Core::Battery::BatteryView>(true), nullptr);
}

TEST_F(HudTest, TheGoldLabelShowsTheBalanceInPlainDigits) {
    // Set before Init and with no event raised by the test, so the first text has to come from the
    // stored balance.
    goldData.m_Value = 1500;
    hud->Init();
    EXPECT_EQ(Text(Count()), "1500$");
    struct Case {
        int64_t value;
        const char* text;
    };
    // The cases cover zero, a number that grouping would split, and the largest int64_t. The last
    // would come out as 9223372036854775808 if it went through a double on the way.
    for (const Case c :
         {Case{0, "0$"}, Case{1234567, "1234567$"}, Case{9223372036854775807, "9223372036854775807$"}}) {
        // Raised straight on the bus while goldData still holds 1500, so the label can show "0$"
        // only by using the value the event carries.
        bus.TriggerEvent<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(c.value);
        EXPECT_EQ(Text(Count()), c.text);
    }
    // Two below the largest int64_t, so adding 5 would pass the limit by 3. The balance stops at
    // the limit, Add still returns true and the label follows.
    goldData.m_Value = 9223372036854775805;
    EXPECT_TRUE(gold->Add(5));
    EXPECT_EQ(Text(Count()), "9223372036854775807$") << "saturated, no wrap";
}

TEST_F(HudTest, AMissingTemplateLeavesTheHudOffWithoutACrash) {
    Engine::Assets::ContentCatalogue::Instance().Reset();
    // The main part's key gets a path that does not load while the unsafe part's key gets a real
    // template, so one half fails and the other can succeed.
    Engine::Assets::ContentCatalogue::Instance().Add("UI/MainWindow", "Templates/UI/Nowhere.json",
                                                     Engine::Assets::AssetKind::Template);
    Engine::Assets::ContentCatalogue::Instance().Add(
        "UI/MainWindow/Unsafe", "Templates/UI/MainWindowUnsafe.json", Engine::Assets::AssetKind::Template);
    hud->Init();
    EXPECT_EQ(hud->MainWindow(), nullptr);
    EXPECT_EQ(hud->GetPlayerInputBlock(), nullptr);
    EXPECT_EQ(hud->GetMainNotificationView(), nullptr);
    EXPECT_EQ(hud->GetHealthView(), nullptr);
    EXPECT_NE(hud->GetJoystick(), nullptr) << "the other part is still made";
    // Must stop the test when the list is empty, since back() on an empty vector is undefined. The
    // summary line is expected last, after whatever the loading itself reported.
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), "[MainWindowController] the HUD could not be made; it stays off");
    // No expectation follows: the line passes by not crashing when the balance changes and there
    // is no label to write to.
    bus.TriggerEvent<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(10);
}

TEST_F(HudTest, TheButtonBlockReadsAsNoneOnceTheHudIsDestroyed) {
    hud->Init();
    ASSERT_NE(hud->GetPlayerInputBlock(), nullptr);
    Engine::Destroy(&hud->MainWindow()->gameObject());
    // The accessors are read after a frame has run, so the test does not depend on the object
    // going away within the Destroy call.
    app.Frames(1);
    // The controller sits on the separate Hud object and outlives the window. Its accessors must
    // notice the destroyed part and give null, not an old pointer.
    EXPECT_EQ(hud->GetPlayerInputBlock(), nullptr);
    EXPECT_EQ(hud->MainWindow(), nullptr);
    bus.TriggerEvent<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(10);
}

TEST_F(HudTest, TheHintShowsAndHides) {
    hud->Init();
    auto* hint = hud->MainWindow()->Hint.Get();
    hint->Show("Gold ore");
    EXPECT_TRUE(hint->gameObject().activeSelf());
    EXPECT_EQ(Text(hint->m_Text.Get()), "Gold ore");
    // Shown again without a Hide between, the hint must replace its text and stay up.
    hint->Show("Copper ore");
    EXPECT_EQ(Text(hint->m_Text.Get()), "Copper ore");
    hint->Hide();
    // The second call checks that hiding a hidden hint does no harm.
    hint->Hide();
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EXPECT_EQ(Text(hint->m_Text.Get()), "Copper ore") << "the text stays";
}

TEST(FormatTranslatorTest, OnlyTheFirstPlaceholderIsReadSoStrayBracesCannotBreakIt) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // A placeholder is exactly the three characters "{0}", and every occurrence is replaced. There
    // is no escaping, so "{{0}}" keeps its outer braces and gives "{42}", and "{0:N0}" is not
    // recognised at all.
    const Case cases[] = {
        {"Depth {0} m", "Depth 42 m"},
        {"{0}", "42"},
        {"{0} and {0}", "42 and 42"},
        {"no placeholder", "no placeholder"},
        {"{1} {0}", "{1} 42"},
        {"stray { brace", "stray { brace"},
        {"closing } only {0", "closing } only {0"},
        {"{{0}}", "{42}"},
        {"{0:N0}", "{0:N0}"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Core::UI::FormatTranslator::Apply(c.format, "42"), c.expected) << c.format;
    }
    // An implementation that searched from the start after each replacement would find its own
    // argument again and never finish.
    EXPECT_EQ(Core::UI::FormatTranslator::Apply("{0}!", "{0}"), "{0}!") << "the argument is not read again";
}

class SmallComponentsTest : public ::testing::Test {
protected:
    // Mover is loaded inactive, so its first enable happens inside the test and not during
    // loading. CircleFill's fields name their targets by scene path, which ties them to the
    // children's names.
    SmallComponentsTest() {
        app.LoadScene("Ui", R"({"objects":[
          {"name":"Circle","components":[{"type":"Engine.UI.RectTransform"},
             {"type":"App.Core.UI.Utility.CircleFill","fields":{"m_ProgressImage":"Circle/Fill","m_RotateContainer":"Circle/Marker"}}],
           "children":[{"name":"Fill","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image","fields":{"m_Type":3}}]},
                       {"name":"Marker","components":[{"type":"Engine.UI.RectTransform"}]}]},
          {"name":"Scroll","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.RawImage"},
             {"type":"App.Core.UI.Utility.RawImageScroller"}]},
          {"name":"Mover","active":false,"position":{"x":1,"y":2,"z":3},
             "components":[{"type":"Core.UI.WorldObjects.WorldObjectMover","fields":{"m_MoveFactor":0.5}}]}]})");
        app.Frames(1);
    }
    Testing::HeadlessApp app;
};

TEST_F(SmallComponentsTest, CircleFillTurnsTheMarkerWithTheArc) {
    auto* circle = app.Find("Circle")->GetComponent<App::Core::UI::Utility::CircleFill>();
    auto* fill = app.Find("Circle/Fill")->GetComponent<Engine::UI::Image>();
    auto& marker = app.Find("Circle/Marker")->transform();
    struct Case {
        float value, fill, z;
    };
    // The value is a percentage: 25 fills 25 / 100 = 0.25 and turns the marker by -360 * 0.25 =
    // -90 degrees. Going from 100 back to 0 shows that nothing accumulates.
    for (const Case c : {Case{25, 0.25f, -90}, Case{100, 1, -360}, Case{0, 0, 0}, Case{50, 0.5f, -180}}) {
        circle->SetValue(c.value);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.value;
        // Euler angles come back in 0..360.
        const float z = marker.localEulerAngles().z;
        // -90 may come back as 270; the difference of 360 has remainder 0, so both count as equal.
        // A full turn and no turn also look the same here, and the fill amount tells them apart.
        EXPECT_NEAR(std::remainder(z - c.z, 360.0f), 0, 1e-2) << c.value << " gave " << z;
    }
    // The loop ended with a fill of 0.5, so reading 0 proves that NaN was handled and not just
    // ignored.
    circle->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0) << "NaN fills nothing";
}

TEST_F(SmallComponentsTest, TheScrollerMovesTheTextureLeftByOnePerSecond) {
    auto* image = app.Find("Scroll")->GetComponent<Engine::UI::RawImage>();
    const Engine::Rect before = image->uvRect();
    app.Seconds(1.0);
    // At one unit per second the tolerance allows 0.02 s of difference between the frames run and
    // the second asked for.
    EXPECT_NEAR(image->uvRect().x - before.x, -1.0f, 0.02f);
    EXPECT_FLOAT_EQ(image->uvRect().y, before.y);
    EXPECT_FLOAT_EQ(image->uvRect().width, before.width);
}

TEST_F(SmallComponentsTest, WorldObjectsFitTheNoCameraSizeOnEveryEnable) {
    EXPECT_FLOAT_EQ(Core::UI::WorldObjects::ScreenSize::GetScreenToWorldHeight(), 9.25f);
    EXPECT_FLOAT_EQ(Core::UI::WorldObjects::ScreenSize::GetScreenToWorldWidth(), 9.25f);
    Engine::Object* mover = app.Find("Mover");
    mover->SetActive(true);
    // Enabling moves the object left by 9.25 * 0.5 = 4.625, from 1 to -3.625.
    EXPECT_NEAR(mover->transform().position().x, 1 - 9.25f * 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 2);
    mover->SetActive(false);
    mover->SetActive(true);
    // The second move starts from the current position, not the loaded one: -3.625 - 4.625 =
    // -8.25.
    EXPECT_NEAR(mover->transform().position().x, 1 - 9.25f, 1e-4) << "the move repeats";
}

} // namespace
