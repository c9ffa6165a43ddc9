// The window demonstration: kept out of the game's container, refusing to run outside its scene, and its
// example animations (the broken one is cut off by the manager's backup timer).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Core/WindowExample/ExampleAnimations.h"
#include "App/Core/WindowExample/ExampleStartup.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "libs/windows/Runtime/Animations/SceneObjectAnimatableEntity.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace {

namespace A = App::Core::Windows::Examples::Runtime::Animations;
namespace TB = App::Core::Windows::Examples::Runtime::TesselBridge;
namespace W = App::Core::Windows::Runtime;

TEST(WindowExampleTest, NoDemonstrationTypeCarriesAMarkerTheGamesContainerActsOn) {
    // Counts the types checked, because the loop would pass without testing anything if the
    // module's name changed or its types were not registered.
    int demoTypes = 0;
    for (const auto* type : Engine::Reflect::Registry::Instance().All()) {
        if (type->module != "WindowExamples") {
            continue;
        }
        ++demoTypes;
        EXPECT_FALSE(type->HasMarker<Tessel::Attributes::Configurator>()) << type->key;
        // Looks through the base classes too, as a demonstration type could otherwise become a
        // controller by inheritance alone.
        EXPECT_EQ(type->GetInheritedMarker<Tessel::Attributes::Controller>(), nullptr) << type->key;
    }
    EXPECT_GE(demoTypes, 10) << "the demonstration's types are registered in their own module";
    const auto* configurator =
        Engine::Reflect::Registry::Instance().Find(typeid(TB::WindowManagerExampleConfigurator));
    ASSERT_NE(configurator, nullptr);
    // The configurator carries the demonstration's own marker in place of the general one, which
    // keeps it recognisable to the example's startup.
    EXPECT_TRUE(configurator->HasMarker<TB::WindowExampleConfigurator>());
}

// The active scene decides: the constructor throws under CoreScene and succeeds under
// WindowExampleScene.
TEST(WindowExampleTest, TheConfiguratorRefusesToBeBuiltOutsideItsScene) {
    Testing::HeadlessApp app;
    app.LoadScene("CoreScene", R"({"objects":[]})");
    try {
        TB::WindowManagerExampleConfigurator configurator;
        // Reached only if nothing was thrown. It records a failure without ending the test, so the
        // second half still runs.
        ADD_FAILURE() << "built outside its scene";
    } catch (const Tessel::TesselException& e) {
        EXPECT_STREQ(e.what(),
                     "WindowManagerExampleConfigurator destined to initialize only for WindowExampleScene! "
                     "Remove [Configurator] attribute from "
                     "App.Core.Windows.Examples.Runtime.TesselBridge.WindowManagerExampleConfigurator type!");
    }
    app.LoadScene("WindowExampleScene", R"({"objects":[]})");
    // Built after the refused attempt, in the same process, so a refusal must not leave anything
    // behind that blocks a later one.
    TB::WindowManagerExampleConfigurator configurator;
    EXPECT_NE(configurator.GetWindowManager(), nullptr);
}

class ExampleAnimationTest : public ::testing::Test {
protected:
    ExampleAnimationTest() {
        // The scene's name matters: the configurator created below throws under any other.
        app.LoadScene("WindowExampleScene",
                      R"({"objects":[{"name":"Popups","components":[{"type":"Engine.UI.RectTransform"}],
          "children":[{"name":"View","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.CanvasGroup"},
             {"type":"App.Core.Windows.Runtime.Components.SimpleWindowGraphics"}]}]}]})");
        app.Frames(1);
        view = app.Find("Popups/View");
        configurator = std::make_unique<TB::WindowManagerExampleConfigurator>();
        manager = configurator->GetWindowManager();
        // Drops what the setup logged, so the tests see just the messages of their own windows.
        app.log().Clear();
    }
    // Registers the scene's view under the name "animated" with the given opening animation. It
    // has to come before Open("animated"), and the tests treat a null result as a failed
    // declaration.
    std::shared_ptr<W::WindowWrapper> Declare(std::shared_ptr<W::Animations::IWindowAnimation> open) {
        auto* graphics = view->GetComponent<W::Components::SimpleWindowGraphics>();
        return manager->Declare("animated")
            ->WithOpenAnimation(std::move(open))
            .Submit(W::GraphicsHandle(graphics));
    }
    // Members are destroyed in reverse order, so the manager and the configurator go before the
    // app whose scene they work on.
    Testing::HeadlessApp app;
    Engine::Object* view = nullptr;
    std::unique_ptr<TB::WindowManagerExampleConfigurator> configurator;
    std::unique_ptr<W::IWindowsManager> manager;
};

TEST_F(ExampleAnimationTest, DefaultsMatchTheirTable) {
    EXPECT_FLOAT_EQ(A::FadeWindowAnimation().Duration(), 0.5f);
    EXPECT_FLOAT_EQ(A::ScaleWindowAnimation().Duration(), 0.5f);
    EXPECT_FLOAT_EQ(A::RotateAndScaleWindowAnimation().Duration(), 0.4f);
    EXPECT_FLOAT_EQ(A::BrokenAnimation().Duration(), 0.5f);
    // Unlike the defaults above, this checks that a duration passed to the helper reaches the
    // animation.
    EXPECT_FLOAT_EQ(A::FadeAnimationHelper::GetFadeInAnimation(0.25f)->Duration(), 0.25f);
}

TEST_F(ExampleAnimationTest, AFadeAndAScaleEndAtTheirTargets) {
    ASSERT_NE(Declare(A::FadeAnimationHelper::GetFadeInAnimation(0.25f)), nullptr);
    ASSERT_TRUE(manager->Open("animated"));
    app.Frames(1);
    // After a single frame of a 0.25 s fade the view must still be mostly transparent, which shows
    // that the fade starts low and does not jump to its end.
    EXPECT_LT(view->GetComponent<Engine::UI::CanvasGroup>()->alpha(), 0.5f);
    app.Seconds(0.5);
    EXPECT_NEAR(view->GetComponent<Engine::UI::CanvasGroup>()->alpha(), 1, 1e-4);
    auto entity = std::make_shared<W::Animations::SceneObjectAnimatableEntity>(*view);
    // Run as a coroutine on the view's own component, without the manager. OutBack overshoots its
    // target before settling, so the scale is checked at the start and after the end, not between.
    A::ScaleWindowAnimation scale(0.5f, Engine::Ease::OutBack, 0, 1);
    scale.SetAnimatableEntity(entity);
    view->GetComponent<W::Components::SimpleWindowGraphics>()->StartCoroutine(scale.Animate());
    // No frame has run since the start, so the coroutine's first step must already have applied
    // the starting scale of 0.
    EXPECT_NEAR(view->transform().localScale().x, 0, 1e-4);
    app.Seconds(0.6);
    EXPECT_NEAR(view->transform().localScale().x, 1, 1e-4);
}

TEST_F(ExampleAnimationTest, TheBrokenAnimationIsCutOffByTheBackupTimer) {
    ASSERT_NE(Declare(std::make_shared<A::BrokenAnimation>()), nullptr);
    ASSERT_TRUE(manager->Open("animated"));
    // Still inside the animation's 0.5 s, so no error may be the latest message yet. The next wait
    // brings the time to 0.8 s, when the backup timer must have fired.
    app.Seconds(0.3);
    EXPECT_TRUE(app.log().Messages().empty() || app.log().Messages().back().type != Engine::LogType::Error);
    app.Seconds(0.5);
    bool broken = false;
    for (const auto& m : app.log().Messages()) {
        // A position of 0 means the message starts with the manager's tag. The whole log is
        // searched, since other lines may follow the report.
        broken = broken || (m.type == Engine::LogType::Error && m.message.find("[Window Manager]: ") == 0);
    }
    EXPECT_TRUE(broken) << "the backup timer reports the transition that never ended";
    // The stack goes on: the window counts as opened and can be closed.
    EXPECT_TRUE(manager->Close("animated"));
}

} // namespace
