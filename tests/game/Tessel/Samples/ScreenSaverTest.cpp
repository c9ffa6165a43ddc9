// The custom-scope sample: its scene shows one frame at a time in the run's colour, and its scope
// renews an object once it is more than five seconds old.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Samples/MainConfigurator.h"
#include "Tessel/Samples/PeriodicalScope.h"
#include "Tessel/Samples/ScreenSaverService.h"
#include "Tessel/Samples/ScreenSaverTesselController.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"

namespace SamplesTest {
// Checks the screen saver's scene as a whole and its scope alone. The scene test loads the JSON,
// runs the app for given times and compares the objects under the service with the colour bean of
// the controller's context. The scope test moves the wall clock by hand and compares the pointers
// that repeated lookups return. This type counts its live instances in a static, which outlasts a
// context, so the test zeroes it before building one and reads it again after the context is gone.
struct Tick {
    static inline int alive = 0;
    Tick() { ++alive; }
    ~Tick() { --alive; }
    Tick(const Tick&) = delete;
    Tick& operator=(const Tick&) = delete;
    int value = 7;
};
} // namespace SamplesTest

// The type carries no marker, so it becomes a bean through the definition the test adds, whose
// class string joins this name and this module.
DIGSITE_TYPE(SamplesTest::Tick, "SamplesTest.Tick").Module("SamplesTest.Periodical");

namespace {

using Engine::Object;

struct ScreenSaverScene : ::testing::Test {
    Testing::HeadlessApp app;
    ScreenSaver::TesselController* controller = nullptr;
    ScreenSaver::ScreenSaverService* service = nullptr;
    void SetUp() override {
        const auto text = Engine::Paths::ReadContent("Scenes/ScreenSaver.json");
        // A fatal failure here makes gtest skip the test body, so the body can use both pointers
        // without checking them again.
        ASSERT_TRUE(text.has_value());
        app.LoadScene("ScreenSaver", *text);
        controller = Engine::FindObjectOfType<ScreenSaver::TesselController>();
        service = Engine::FindObjectOfType<ScreenSaver::ScreenSaverService>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(service, nullptr);
    }
    // The frames under the service's object.
    std::vector<Object*> Frames() const {
        std::vector<Object*> out;
        for (size_t i = 0; i < service->transform().childCount(); ++i) {
            out.push_back(&service->transform().GetChild(i)->gameObject());
        }
        return out;
    }
};

TEST_F(ScreenSaverScene, OneFrameAtATimeInTheRunsColour) {
    ASSERT_NE(controller->Context(), nullptr);
    const Engine::Color* colour = controller->Context()->GetBean<Engine::Color>();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->a, 1.0f);
    for (float channel : {colour->r, colour->g, colour->b}) {
        EXPECT_GE(channel, 0.0f);
        EXPECT_LE(channel, 254.0f / 255.0f);
    }
    EXPECT_EQ(controller->Context()->GetBean<ScreenSaver::ColorService>()->Color(), *colour);

    app.Frames(5); // well under a second
    EXPECT_TRUE(Frames().empty());
    // A Ref can still be asked whether its object exists after the frame is destroyed; a plain
    // pointer would dangle.
    Engine::Ref<ScreenSaver::ImageFrame> previous;
    for (int shown = 0; shown < 4; ++shown) {
        // Each round runs slightly past a second, and four rounds add up to 4.2 s, so the surplus
        // stays far below one more second.
        app.Seconds(1.05);
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), 1u) << "after frame " << shown;
        Object* frame = frames.front();
        EXPECT_TRUE(frame->activeInHierarchy());
        const auto* image = frame->GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color(), *colour);
        const Engine::Vector3 at = frame->transform().position();
        EXPECT_GE(at.x, 0.0f);
        EXPECT_LT(at.x, 500.0f);
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LT(at.y, 300.0f);
        EXPECT_EQ(at.z, 0.0f);
        // The round trip through int drops any fraction: 137.0 passes, while 137.5 turns into 137
        // and fails.
        EXPECT_EQ(at.x, static_cast<float>(static_cast<int>(at.x)));
        // Trivially true in the first round, where nothing has been stored yet; from the second
        // round on it shows that the old frame was destroyed and not just hidden.
        EXPECT_TRUE(previous.IsNull()) << "the previous frame is gone";
        previous = service->Last();
        ASSERT_TRUE(previous.IsNotNull());
        app.Frames(1);
    }
    // Besides the frame on show, only the template is left, and it stays hidden.
    const auto all = Engine::FindObjectsOfType<ScreenSaver::ImageFrame>(true);
    // Passing true counts inactive objects too, which brings in the template; the same search with
    // false finds one.
    ASSERT_EQ(all.size(), 2u);
    const auto shown = Engine::FindObjectsOfType<ScreenSaver::ImageFrame>(false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), service->Last().Get());
}

struct PeriodicalScopeTest : ::testing::Test {
    Testing::HeadlessApp app;
    // Runs even when an assertion ends the body early, so later tests don't inherit the fixed
    // time.
    void TearDown() override { Engine::WallClock::UseSystem(); }
};

TEST_F(PeriodicalScopeTest, AnObjectIsRenewedOnceItIsMoreThanFiveSecondsOld) {
    SamplesTest::Tick::alive = 0;
    Engine::WallClock::Set(Engine::DateTime(2026, 3, 1, 12, 0, 0));
    auto context = Tessel::ApplicationContext::Create(
        std::nullopt, std::vector<std::type_index>{typeid(SamplesTest::Tick)}, true);
    // The definition below refers to its scope by name, so the scope is in place before the
    // context is initialised; an unknown scope name is an error.
    context->AddScope(ScreenSaver::MainConfigurator::PeriodicalScope, std::make_shared<ScreenSaver::PeriodicalScope>());
    context->AddBeanDefinition("Tick", "SamplesTest.Tick, SamplesTest.Periodical", "Periodical");
    context->InitContext({});
    auto tick = [&] { return context->GetBean("Tick").As<SamplesTest::Tick>(); };
    SamplesTest::Tick* first = tick();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tick(), first);
    // Ages count from the last renewal: 4, then 5, which is not yet more than five, then 5.5,
    // which renews and starts again at 0. After that 5 keeps the object, 66 renews it and 0 keeps
    // the new one.
    struct Step {
        double seconds; // moved on before the lookup
        bool renewed;
    };
    // 61 s is a minute and one second: renewed, though its seconds field alone would read 1.
    const Step steps[] = {{4, false}, {1, false}, {0.5, true}, {5, false}, {61, true}, {0, false}};
    SamplesTest::Tick* current = first;
    for (const Step& step : steps) {
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(step.seconds));
        SamplesTest::Tick* now = tick();
        ASSERT_NE(now, nullptr);
        // Comparing addresses is reliable because replaced objects stay alive, so a new one can't
        // land on an old address.
        EXPECT_EQ(now != current, step.renewed) << "after " << step.seconds << " s";
        current = now;
    }
    // Objects handed out earlier stay usable as long as the context that asked for them.
    EXPECT_EQ(first->value, 7);
    // The first object plus the two renewals, at 5.5 s and 66 s.
    EXPECT_EQ(SamplesTest::Tick::alive, 3);
    context.reset();
    Tessel::ApplicationContext::ResetCurrent();
    EXPECT_EQ(SamplesTest::Tick::alive, 0);
}

} // namespace
