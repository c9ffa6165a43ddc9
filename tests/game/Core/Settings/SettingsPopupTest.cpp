// The settings popup: the animated switch (one announcement per accepted tap, taps during the 0.05 s
// slide ignored with the toggle put back in step, the handle press), the view on the shipped template
// (the start-up signals, one handler per button, the logged buttons, close), and the controller with
// the window manager (registration, SettingsOpenSignal, the missing-template error).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/Sound/MockSoundController.h"
#include "Core/Settings/Scripts/Controller/SettingsController.h"
#include "Core/Settings/Scripts/Signals/SettingsSignals.h"
#include "Core/Settings/Scripts/View/SettingsView.h"
#include "HeadlessApp.h"
#include "PopupCanvasScene.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace {

using namespace Core::Settings::Scripts;
using Signals::MusicChangeSignal;
using Signals::SoundChangeSignal;
using View::AnimatedSliderToggle;
using View::SettingsView;

// A sound service whose switches the test sets.
class Switches final : public Common::Sound::ISoundController {
public:
    // Set these before the view's Init, which takes its first announcement and the position of
    // each switch from them.
    bool sound = true, music = true;
    [[nodiscard]] bool IsMusicActive() const override { return music; }
    void SetIsMusicActive(bool v) override { music = v; }
    [[nodiscard]] bool IsSoundActive() const override { return sound; }
    void SetIsSoundActive(bool v) override { sound = v; }
    [[nodiscard]] bool IsVibrationActive() const override { return false; }
    void SetIsVibrationActive(bool) override {}
    void PlaySound(const std::string&, float, float) override {}
    void PlayLoopSound(const std::string&, float, float, float) override {}
    void Stop(const std::string&, float) override {}
    void PauseLoopedSounds() override {}
    void UnpauseLoopedSounds() override {}
    // Follows the sound switch, so volume and IsSoundActive cannot disagree.
    [[nodiscard]] float GetSoundVolume() const override { return sound ? 1.0f : 0.0f; }
};

// The shipped template, loaded as a scene of its own.
std::string TemplateScene() {
    // The file holds a single object, which is wrapped into a scene's object list. If it cannot be
    // read, the fallback keeps the scene valid JSON with one empty object.
    const auto text =
        Engine::Files::ReadText(Engine::Paths::DefaultContentRoot() + "/Templates/UI/SettingsWindow.json");
    return R"({"objects":[)" + text.value_or("{}") + "]}";
}

// Loads the popup and records both change signals. The subscriptions are made before any test
// calls Init, so the start-up announcements are captured too. The bus is declared before the app
// and so outlives the view that is given a pointer to it.
class SettingsViewTest : public ::testing::Test {
protected:
    SettingsViewTest() {
        bus.Init();
        app.LoadScene("Popup", TemplateScene());
        app.Frames(1);
        view = app.Find("SettingsPopup")->GetComponent<SettingsView>();
        // The address of the listener member stands for this subscriber; the value of the int is
        // not used.
        const TemplateEvents::Listener me(&listener);
        bus.Subscribe<SoundChangeSignal, bool>(me, [this](const bool& v) { sounds.push_back(v); });
        bus.Subscribe<MusicChangeSignal, bool>(me, [this](const bool& v) { musics.push_back(v); });
    }
    AnimatedSliderToggle* SoundSwitch() const { return view->m_SoundToggle.Get(); }

    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    Switches switches;
    SettingsView* view = nullptr;
    int listener = 0;
    std::vector<bool> sounds, musics;
};

TEST_F(SettingsViewTest, InitAnnouncesEachSwitchOnceWithTheServicesStateAndShowsIt) {
    ASSERT_NE(view, nullptr);
    ASSERT_NE(SoundSwitch(), nullptr);
    // Sound is off while music stays on, so a view that mixed up the two switches would put the
    // wrong value in each list.
    switches.sound = false;
    view->Init(&bus, switches);
    EXPECT_EQ(sounds, std::vector<bool>{false});
    EXPECT_EQ(musics, std::vector<bool>{true});
    AnimatedSliderToggle* s = SoundSwitch();
    // The slider mirrors the state as a number: 0 is off and 1 is on.
    EXPECT_FLOAT_EQ(s->Slider()->value(), 0);
    EXPECT_FALSE(s->Toggle()->isOn());
    EXPECT_FALSE(s->Slider()->interactable()) << "only the toggle takes taps";
    EXPECT_FLOAT_EQ(view->m_MusicToggle->Slider()->value(), 1);
    view->Init(&bus, switches); // again: one handler each, one more announcement each
    EXPECT_EQ(sounds, (std::vector<bool>{false, false}));
    // One tap adds one entry. If the second Init had added a handler beside the first, this tap
    // would be announced twice.
    s->Toggle()->Click();
    EXPECT_EQ(sounds, (std::vector<bool>{false, false, true}));
}

TEST_F(SettingsViewTest, ASecondTapWithinTheSlideIsIgnoredAndTheToggleStaysInStep) {
    view->Init(&bus, switches);
    // Drops the start-up announcement, so the list holds only what the taps cause.
    sounds.clear();
    AnimatedSliderToggle* s = SoundSwitch();
    s->Toggle()->Click(); // on -> off
    // One frame is too short to finish the slide, so the next tap lands in the middle of it; the
    // six frames further down are enough to end it.
    app.Frames(1);
    EXPECT_TRUE(s->IsPlayingSliderAnim());
    // A click flips the toggle before the switch can judge it. Ignoring the tap therefore also
    // means undoing that flip, or the toggle would show on while the last announced state is off.
    s->Toggle()->Click(); // within 0.05 s: ignored
    EXPECT_EQ(sounds, std::vector<bool>{false});
    EXPECT_FALSE(s->Toggle()->isOn()) << "the toggle shows the announced state";
    app.Frames(6);
    EXPECT_FALSE(s->IsPlayingSliderAnim());
    EXPECT_FLOAT_EQ(s->Slider()->value(), 0);
    // Off was the last state announced, so this tap must announce on. Had the ignored tap left the
    // toggle flipped, this one would have asked for off again.
    s->Toggle()->Click(); // the next tap flips the announced state
    EXPECT_EQ(sounds, (std::vector<bool>{false, true}));
    app.Frames(6);
    EXPECT_FLOAT_EQ(s->Slider()->value(), 1);
    EXPECT_TRUE(s->Toggle()->isOn());
}

TEST_F(SettingsViewTest, PressingShrinksTheHandleAndSlidingOffRestoresItWithoutAChange) {
    view->Init(&bus, switches);
    sounds.clear();
    AnimatedSliderToggle* s = SoundSwitch();
    // The pointer handlers are called directly with default event data, so the test does not
    // depend on where the handle lies on screen.
    Engine::UI::PointerEventData pointer;
    s->OnPointerDown(pointer);
    app.Frames(6);
    // The press is animated, so the scale is read after some frames and compared with a small
    // tolerance.
    EXPECT_NEAR(s->Handle()->gameObject().transform().localScale().x, 0.85, 1e-4);
    // Leaving the switch ends the press. That is why the release that follows counts as no tap and
    // announces nothing.
    s->OnPointerExit(pointer);
    app.Frames(6);
    EXPECT_NEAR(s->Handle()->gameObject().transform().localScale().x, 1, 1e-4);
    s->OnPointerUp(pointer); // no longer pressed: nothing
    EXPECT_TRUE(sounds.empty());
}

TEST_F(SettingsViewTest, TheFiveOtherButtonsLogAndCloseSendsTheCloseSignal) {
    view->Init(&bus, switches);
    // Init runs twice on purpose: handlers that piled up would show as two log lines for one
    // press.
    view->Init(&bus, switches);
    struct Case {
        Engine::UI::Button* button;
        const char* log;
    };
    const std::vector<Case> cases = {
        {view->m_SupportButton.Get(), "[SettingsView] Click ClickSupport"},
        {view->m_RemoveAdsButton.Get(), "[SettingsView] Click ClickRemoveAds"},
        {view->m_RestorePurchaseButton.Get(), "[SettingsView] Click ClickRestorePurchase"},
        {view->m_StartNewGameButton.Get(), "[SettingsView] Click ClickStartNewGame"},
        {view->m_ChooseLanguageButton.Get(), "[SettingsView] Click ClickChooseLanguage"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.log;
        // Cleared for each button, so the count below belongs to this press alone.
        app.log().Clear();
        c.button->Press();
        size_t n = 0;
        for (const auto& m : app.log().Messages()) {
            // Adds 1 only when both type and text match. These click messages are logged as
            // errors, so the same text at another level would not count.
            n += m.type == Engine::LogType::Error && m.message == c.log;
        }
        EXPECT_EQ(n, 1u) << c.log << ": one handler after two Inits";
    }
    struct Observer final : App::Core::Windows::Runtime::Common::ISignalsObserver {
        std::vector<std::string> got;
        void OnSignalReceived(const std::string& key) override { got.push_back(key); }
    };
    // The test keeps its own shared pointer so that it can read what the observer received.
    auto observer = std::make_shared<Observer>();
    view->SignalEvents()->Attach(observer);
    view->m_CloseViewButton->Press();
    // A single entry even after two Inits, so the close button too has just one handler.
    EXPECT_EQ(observer->got, std::vector<std::string>{"close_signal"});
    // Switches off the whole remove-ads object, not only the button inside it.
    view->SetRemoveAdsActive(false);
    EXPECT_FALSE(view->m_RemoveAds->activeSelf());
}

// The controller in a container with the window manager and the asset loader.
class SettingsControllerTest : public ::testing::Test {
protected:
    // Builds the scene, starts the container and sets the controller's fields by hand. The
    // controller's Init is left to the tests, because the outcome depends on whether the template
    // was loaded before it.
    SettingsControllerTest() {
        // The text begins with a comma because it continues the object list of the popup canvas
        // scene.
        Testing::LoadPopupCanvasScene(app, R"(,
          {"name":"Settings","components":[{"type":"Core.Settings.Scripts.Controller.SettingsController"}]})");
        context = Testing::StartWindowContext(app);
        manager = context->GetBean<App::Core::Windows::Runtime::IWindowsManager>();
        settings = app.Find("Settings")->GetComponent<Controller::SettingsController>();
        settings->m_WindowsManager = manager;
        settings->m_AssetLoader = context->GetBean<ResourceManager::AssetLoader>();
        settings->m_EventManager = &bus;
        settings->m_PopupCanvas = Engine::Ref<App::Core::Canvases::External::PopupCanvas>(
            app.Find("PopupCanvas")->GetComponent<App::Core::Canvases::External::PopupCanvas>());
        // The bus is made ready before the subscription here and before any test starts the
        // controller that uses it.
        bus.Init();
        const TemplateEvents::Listener me(&listener);
        bus.Subscribe<SoundChangeSignal, bool>(me, [this](const bool& v) { sounds.push_back(v); });
    }
    ~SettingsControllerTest() override {
        // The controller lets go of its template in OnDestroy, while the loader still exists.
        Engine::DestroyImmediate(&settings->gameObject());
        // The shared current context is cleared before the fixture gives up its own pointer, so it
        // does not carry over into the next test.
        Tessel::ApplicationContext::ResetCurrent();
        context.reset();
    }

    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    std::shared_ptr<Tessel::ApplicationContext> context;
    App::Core::Windows::Runtime::IWindowsManager* manager = nullptr;
    Controller::SettingsController* settings = nullptr;
    int listener = 0;
    std::vector<bool> sounds;
};

TEST_F(SettingsControllerTest, ATemplateThatIsNotLoadedLeavesNoPopupAndNoListener) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(settings->m_AssetLoader, nullptr);
    // Without the template, Init logs the error and does none of its later work: no window is
    // registered, nothing listens for the open signal and no switch state is announced.
    settings->Init(); // nothing was queued
    EXPECT_TRUE(app.log().Contains("Settings Window not loaded ", Engine::LogType::Error));
    EXPECT_FALSE(manager->HasWindow("SettingsWindow"));
    EXPECT_EQ(bus.ListenerCount<Signals::SettingsOpenSignal>(), 0u);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(SettingsControllerTest, TheLoadedPopupIsRegisteredAndOpensOnItsSignalAndClosesByItsButton) {
    // The order matters: PreInit queues the template, the load finishes it, and only then can Init
    // find it and build the popup.
    ASSERT_TRUE(settings->PreInit().IsSuccess);
    auto loaded = settings->m_AssetLoader->LoadSync<Engine::Assets::TemplateAsset>(
        ResourceManager::Runtime::StringKeyEvaluator("SettingsWindow"));
    ASSERT_TRUE(loaded.IsExist());
    settings->Init();
    EXPECT_FALSE(app.log().Contains("Settings Window not loaded "));
    ASSERT_NE(settings->SettingsView(), nullptr);
    // The popup is placed in the safe area inside the canvas, not directly under the canvas.
    EXPECT_EQ(settings->SettingsView()->gameObject().parent(), app.Find("PopupCanvas/SafeArea"));
    EXPECT_TRUE(manager->HasWindow("SettingsWindow"));
    // Only the sound signal is subscribed in this fixture, so the music announcement does not
    // appear in the count.
    EXPECT_EQ(sounds.size(), 1u) << "the start-up announcement";
    EXPECT_TRUE(settings->SettingsView()->m_RemoveAds->activeSelf());
    // Opening and closing take time in the window manager, so simulated time passes before each
    // check of the active state.
    app.Seconds(0.5);
    EXPECT_FALSE(settings->SettingsView()->gameObject().activeSelf()) << "closed until opened";
    bus.TriggerEvent<Signals::SettingsOpenSignal>();
    app.Seconds(0.5);
    EXPECT_TRUE(settings->SettingsView()->gameObject().activeSelf());
    // The whole round trip: the button sends the close signal, and the window manager then hides
    // the popup that the open signal had shown.
    settings->SettingsView()->m_CloseViewButton->Press();
    app.Seconds(1);
    EXPECT_FALSE(settings->SettingsView()->gameObject().activeSelf());
}

} // namespace
