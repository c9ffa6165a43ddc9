// Steps 9 and 10: their windows come from the shipped templates; closing one completes its step.
#include <gtest/gtest.h>

#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Tutorial/Custom/TutorialSignals.h"
#include "Core/Tutorial/Custom/TutorialWindows.h"
#include "Core/Tutorial/Custom/WindowTutorialControllers.h"
#include "Core/Tutorial/TutorialController.h"
#include "TutorialFixture.h"
#include "engine/ui/Button.h"

namespace {

using namespace Core::Tutorial::Custom;

// Checks that the windows of tutorial steps 9 and 10 appear on their triggers and that pressing
// their button records the step as completed. The constructor wires both controllers to one
// tutorial controller, one UI controller and one event bus, all taken from the fixture. A test
// first sets the completed steps it needs, then calls StartAll, then fires a trigger and reads the
// window's active flag and the save.
class TutorialWindowsTest : public ::testing::Test {
protected:
    TutorialWindowsTest()
        : f(R"(,{"name":"UI","components":[{"type":"Core.Tech.UI.UIController"}]},
               {"name":"Windows","components":[{"type":"Core.Tutorial.Custom.TicketToRideTutorialController"},
                                               {"type":"Core.Tutorial.Custom.TargetsTutorialController"}]})") {
        auto* factory = f.Get<Core::Tech::UI::UIController>("UI");
        // The loader is a member declared after f, so it can be handed over in the constructor
        // body but not while f is being built.
        factory->SetAssetLoader(&loader);
        tickets = f.Get<TicketToRideTutorialController>("Windows");
        targets = f.Get<TargetsTutorialController>("Windows");
        tickets->m_TutorialController = targets->m_TutorialController = f.tutorial;
        tickets->m_UIController = targets->m_UIController = factory;
        tickets->m_EventManager = targets->m_EventManager = &f.bus;
    }
    void StartAll() {
        // Completed steps must be in f.save before this call, because the controllers decide at
        // start whether to make or show a window.
        f.Start();
        tickets->Init();
        targets->Init();
    }
    static void Close(TutorialWindowBase* window) {
        // An ASSERT in a helper returns from the helper alone, so the calling test carries on
        // after a failure here.
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->m_Button.Get(), nullptr);
        window->m_Button->onClick().Invoke();
    }

    Testing::TutorialFixture f;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    TicketToRideTutorialController* tickets = nullptr;
    TargetsTutorialController* targets = nullptr;
};

TEST_F(TutorialWindowsTest, TheTicketsWindowShowsOnATicketChangeUntilClosedOnce) {
    StartAll();
    TicketToRideTutorialWindow* window = tickets->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gameObject().activeSelf());
    (void)f.tickets->Add(1);
    EXPECT_TRUE(window->gameObject().activeSelf());
    Close(window);
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_TRUE(f.save.IsCompleted(9));
    (void)f.tickets->Add(1);
    // With step 9 completed, another ticket change no longer opens the window.
    EXPECT_FALSE(window->gameObject().activeSelf());
}

TEST_F(TutorialWindowsTest, TheTargetsWindowFollowsTheDiggingStep) {
    StartAll();
    TargetTutorialWindow* window = targets->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gameObject().activeSelf());
    f.bus.TriggerEvent<OnDigTutorialComplete>();
    EXPECT_TRUE(window->gameObject().activeSelf());
    Close(window);
    EXPECT_TRUE(f.save.IsCompleted(10));
}

TEST_F(TutorialWindowsTest, WithStepTwoDoneTheTargetsWindowShowsAtStart) {
    // No digging event is fired in this test; the saved step 2 alone makes the window visible.
    f.save.Completed = {1, 2};
    StartAll();
    ASSERT_NE(targets->Window(), nullptr);
    EXPECT_TRUE(targets->Window()->gameObject().activeSelf());
}

TEST_F(TutorialWindowsTest, CompletedStepsMakeNoWindow) {
    f.save.Completed = {9, 10};
    StartAll();
    // A null window means none was made, which differs from the hidden but existing window of the
    // earlier tests.
    EXPECT_EQ(tickets->Window(), nullptr);
    EXPECT_EQ(targets->Window(), nullptr);
}

} // namespace
