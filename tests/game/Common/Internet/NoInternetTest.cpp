/*
 * Checks the no-connection controller and its window in the shipped test scene, run headlessly.
 * ShowNoInternetWindow takes an action: an empty one gives an OK window that just hides, a filled
 * one a Retry window that also runs the action when its button is pressed. Showing and hiding are
 * animated, so the tests let a second pass before they expect the window to be at rest or closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/Internet/NoInternetController.h"
#include "Common/Internet/NoInternetWindow.h"
#include "Common/WebRequests/WebManager.h"
#include "HeadlessApp.h"
#include "Localization/Runtime/LanguageISO.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using Common::Internet::NoInternetController;
using Common::Internet::NoInternetWindow;
using Engine::Net::Reachability;

constexpr const char* kWindow = "Canvas/Root/NoInternetWindow";
constexpr const char* kClickButton = "click Canvas/Root/NoInternetWindow/Button";

TEST(NoInternetChecksTest, TheStaticChecksFollowTheDeviceAndNeverTheEmulation) {
    Testing::HeadlessApp app;
    // Emulation is switched on and set to 0. WebManager's value follows it and stays 0 for each
    // device state, while the static checks see the device, where 0 alone means no connection.
    Engine::Prefs::SetInt("network_reachability_emulation", 1);
    Engine::Prefs::SetInt("emulated_network_reachability", 0);
    for (const int device : {0, 1, 2}) {
        Reachability::Set(device);
        EXPECT_EQ(NoInternetController::HasInternet(), device != 0);
        EXPECT_EQ(NoInternetController::CheckInternet(), device != 0);
        EXPECT_EQ(NoInternetController::NoInternet(), device == 0);
        EXPECT_EQ(Common::WebRequests::WebManager::internetReachability(), 0);
    }
}

// The shipped test scene: the controller (unstaged), the window, the older popups' stack.
class NoInternetWindowTest : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed read is reported
    // with EXPECT_TRUE.
    NoInternetWindowTest() {
        const auto text = Engine::Paths::ReadContent("Scenes/NoInternetTestScene.json");
        EXPECT_TRUE(text);
        app.LoadScene("NoInternetTestScene", text.value_or("{}"));
        app.Frames(3);
        controller = app.Find("NoInternetController")->GetComponent<NoInternetController>();
        window = app.Find(kWindow)->GetComponent<NoInternetWindow>();
    }
    std::string Caption() const {
        return app.Find("Canvas/Root/NoInternetWindow/Button/Label")
            ->GetComponent<Engine::UI::Text>()
            ->text();
    }
    // An empty reply is what a successful click gives, so any error text from the command fails
    // the test here.
    void Press() { EXPECT_EQ(app.Command(kClickButton), ""); }
    bool Open() const { return app.Find(kWindow)->activeSelf(); }

    Testing::HeadlessApp app;
    NoInternetController* controller = nullptr;
    NoInternetWindow* window = nullptr;
};

TEST_F(NoInternetWindowTest, TheUnstagedControllerStillPreloads) {
    EXPECT_TRUE(app.log().Contains("NoInternetController preloaded"));
    EXPECT_TRUE(app.log().Contains("marked as UNSTAGED", Engine::LogType::Error));
}

TEST_F(NoInternetWindowTest, AnOkWindowOnlyHides) {
    controller->ShowNoInternetWindow(std::function<void()>());
    EXPECT_TRUE(app.log().Contains("No internet"));
    EXPECT_TRUE(window->IsShowing());
    EXPECT_EQ(Caption(), "OK");
    // A second call during the show animation only logs.
    controller->ShowNoInternetWindow(std::function<void()>());
    EXPECT_EQ(app.log().Count("No internet"), 2u);
    app.Seconds(1);
    // IsShowing is true only during the show animation; an open window at rest gives false, so
    // Open() is what tells whether it is on screen.
    EXPECT_FALSE(window->IsShowing());
    EXPECT_TRUE(Open());
    Press();
    app.Seconds(1);
    EXPECT_FALSE(Open());
}

TEST_F(NoInternetWindowTest, RetryHidesTheWindowAndRunsTheActionOnce) {
    int retries = 0;
    int checks = 0;
    controller->ShowNoInternetWindow([&] { ++retries; });
    EXPECT_EQ(Caption(), "Retry");
    app.Seconds(1);
    Press();
    // The action has run by the time the press returns, without waiting for the hide animation to
    // end.
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(window->IsShowing());
    app.Seconds(1);
    EXPECT_FALSE(Open());
    // The check form runs the check as its retry.
    controller->ShowNoInternetWindow(NoInternetController::CheckInternetReachability([&] {
        ++checks;
        return true;
    }));
    app.Seconds(1);
    Press();
    EXPECT_EQ(checks, 1);
    app.Seconds(1);
    // An "ok" window after a retry one does not retry.
    controller->ShowNoInternetWindow(std::function<void()>());
    EXPECT_EQ(Caption(), "OK");
    app.Seconds(1);
    Press();
    app.Seconds(1);
    // Both counters stand still: showing the window with an empty action replaces the earlier one.
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(Open());
}

TEST_F(NoInternetWindowTest, TheCaptionsReadInRussian) {
    TarnPlugins::Localization::TranslationManager::SetLanguage(
        TarnPlugins::Localization::SystemLanguage::Russian, false);
    controller->ShowNoInternetWindow([] {});
    EXPECT_EQ(Caption(), "Повторить");
    app.Seconds(1);
    Press();
    app.Seconds(1);
    controller->ShowNoInternetWindow(std::function<void()>());
    // This expected text is in Cyrillic letters; it looks like the Latin OK of the other tests but
    // is a different string.
    EXPECT_EQ(Caption(), "ОК");
    EXPECT_EQ(app.Find("Canvas/Root/NoInternetWindow/Title")->GetComponent<Engine::UI::Text>()->text(),
              "Нет соединения");
}

} // namespace
