#pragma once
// Windows for tests: views that record what the library does with them, animations that end when the test
// says so (or never), and a trace of state changes, stack events and results with their frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Utils/Extensions/LoggerExtensions.h"
#include "Utils/Extensions/WithPrefixLogger.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "libs/windows/Runtime/Animations/IWindowAnimation.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/StackManagement/WindowsStackController.h"
#include "libs/windows/Runtime/WindowRoutineRunner.h"
#include "libs/windows/Runtime/WindowsManager.h"

namespace Testing::Windows {

namespace W = App::Core::Windows::Runtime;

class FakeGraphics final : public W::Common::IWindowGraphics {
public:
    void SetActive(bool isActive) override {
        active = isActive;
        calls.push_back(isActive);
    }
    [[nodiscard]] std::shared_ptr<W::Common::SignalEventsProducer> SignalEvents() const override {
        return signals;
    }
    bool active = true;
    std::vector<bool> calls;
    std::shared_ptr<W::Common::SignalEventsProducer> signals =
        std::make_shared<W::Common::SignalEventsProducer>();
};

// Ends when `finished` is set (never, unless the test sets it); its duration is what the backup timer waits.
class ManualAnimation final : public W::Animations::IWindowAnimation {
public:
    explicit ManualAnimation(float duration) : m_Duration(duration) {}
    void SetAnimatableEntity(std::shared_ptr<W::Animations::IAnimatableEntity>) override {}
    Engine::Routine Animate() override { return Wait(finished); }
    [[nodiscard]] float Duration() const override { return m_Duration; }
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);

private:
    static Engine::Routine Wait(std::shared_ptr<bool> done) {
        // A named awaiter: g++ 12 destroys the temporaries of a co_await operand twice.
        Engine::WaitUntil finished([done] { return *done; });
        co_await finished;
    }
    float m_Duration;
};

// Records "f<frame> <key>:<state>" and "f<frame> <Push|Pop> <top or -> <count>" in the order they happen.
class Trace final : public W::Common::IWindowStatementObserver,
                    public W::StackManagement::IWindowStackObserver {
public:
    explicit Trace(int64_t startFrame = 0) : m_Start(startFrame) {}
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& state) override {
        lines.push_back(Frame() + windowKey + ":" + state);
    }
    void NotifyOnStackChanged(const W::StackManagement::StackOperationInfo& info) override {
        const auto& top = info.TopWindow();
        lines.push_back(Frame() + info.StackOperationName() + " " +
                        (top ? (top->empty() ? "\"\"" : *top) : "-") + " " +
                        std::to_string(info.StackCount()));
    }
    void Note(const std::string& text) { lines.push_back(Frame() + text); }
    void Restart() {
        lines.clear();
        m_Start = Engine::Time::frameCount();
    }
    std::vector<std::string> lines;

private:
    std::string Frame() const {
        return std::string("f").append(std::to_string(Engine::Time::frameCount() - m_Start)).append(" ");
    }
    int64_t m_Start;
};

// A headless app with a window manager whose log lines carry the game's prefix.
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(W::WindowAnimationInteraction mode = W::WindowAnimationInteraction::Wait) {
        app.LoadScene("Windows", R"({"objects":[]})");
        // The first frame has no length: get it over with, so that every later frame is 1/60 s.
        app.Frames(1);
        settings.WindowAnimationInteraction = mode;
        settings.IsUniqueInStack = true;
        settings.StatementObservers.push_back(W::Common::Held<W::Common::IWindowStatementObserver>(trace));
        // Views in these tests are plain objects: no animatable adapter.
        settings.CreateAnimatableEntityFunc = [](W::Common::IWindowGraphics*) {
            return std::shared_ptr<W::Animations::IAnimatableEntity>();
        };
    }
    ~WindowTest() override { manager.reset(); }

    W::WindowsManager& Manager() {
        if (!manager) {
            runner = std::make_shared<W::WindowRoutineRunner>();
            stack = std::make_shared<W::StackManagement::WindowsStackController>(*logger);
            manager = std::make_unique<W::WindowsManager>(settings, stack, runner, *logger);
            manager->StackEvents().Attach(W::Common::Held<W::StackManagement::IWindowStackObserver>(trace));
        }
        return *manager;
    }

    // Declares and submits `key` with a fake view; returns the view.
    std::shared_ptr<FakeGraphics> Window(const std::string& key,
                                         const std::function<void(W::IWindowBuilder&)>& options = {}) {
        auto view = std::make_shared<FakeGraphics>();
        auto builder = Manager().Declare(key);
        if (options) {
            options(*builder);
        }
        EXPECT_NE(builder->Submit(W::GraphicsHandle(view)), nullptr) << key;
        views[key] = view;
        return view;
    }

    [[nodiscard]] std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.type == Engine::LogType::Error) {
                out.push_back(m.message);
            }
        }
        return out;
    }

    HeadlessApp app;
    std::unique_ptr<Utils::Extensions::WithPrefixLogger> logger =
        Utils::Extensions::LoggerExtensions::WithPrefix(Engine::DefaultLogger(), "[Window Manager]: ");
    W::WindowsManagerSettings settings;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    std::shared_ptr<W::WindowRoutineRunner> runner;
    std::shared_ptr<W::StackManagement::WindowsStackController> stack;
    std::unique_ptr<W::WindowsManager> manager;
    std::map<std::string, std::shared_ptr<FakeGraphics>> views;
};

} // namespace Testing::Windows

namespace Testing {
inline void ExpectRectish(const Engine::Rect& actual, const Engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.width, expected.width, 0.05f);
    EXPECT_NEAR(actual.height, expected.height, 0.05f);
}
} // namespace Testing
