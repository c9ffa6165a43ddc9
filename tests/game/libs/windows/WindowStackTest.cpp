/*
 * Checks the window stack on its own, through a table in which each row starts from a list of
 * keys, applies one operation and states what must come of it. A fresh controller is filled with
 * the row's keys, then an observer is attached and the log emptied, so that what both hold
 * afterwards belongs to the operation. The operation turns its result into a short text such as
 * "ok close A reveal B", which is compared along with the remaining keys, the published event, the
 * log and what Peek reports. Keys run from the bottom of the stack to the top.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Logger.h"
#include "libs/windows/Runtime/StackManagement/WindowsStackController.h"

namespace {

using namespace App::Core::Windows::Runtime::StackManagement;
using Keys = std::vector<std::string>;

struct Recorder final : IWindowStackObserver {
    void NotifyOnStackChanged(const StackOperationInfo& info) override {
        // A top without a value prints as "-", while an empty key prints as nothing and leaves two
        // spaces. The rows need the difference: popping the last window gives "Pop - 0", clearing
        // gives "Pop  0".
        events.push_back(info.StackOperationName() + " " + info.TopWindow().value_or("-") + " " +
                         std::to_string(info.StackCount()));
    }
    std::vector<std::string> events;
};

TEST(WindowStackTest, OperationsChangeTheStackAndSayWhatToHideCloseAndReveal) {
    struct Case {
        const char* name;
        Keys initial;
        std::function<std::string(WindowsStackController&)> op;
        Keys after;
        std::string outcome;
        std::string event;
        std::string log;
    };
    // Key and flag are captured by value, since the returned operation runs after this call's
    // arguments are gone.
    auto push = [](std::string key, bool unique) {
        return [key, unique](WindowsStackController& s) {
            const auto r = s.Push(WindowPushArgs(key, unique));
            return std::string(r.Result() ? "ok" : "refused") +
                   (r.HasWindowToHide() ? " hide " + r.ToHideWindowKey() : "");
        };
    };
    // Pull, Pop and Clear share this text form; a part is left out when the result has no such
    // window.
    auto pop = [](const WindowPopArgs& r) {
        return std::string(r.Result() ? "ok" : "refused") +
               (r.HasWindowToClose() ? " close " + r.ToCloseWindow() : "") +
               (r.HasWindowToReveal() ? " reveal " + r.ToRevealWindow() : "");
    };
    // In the remove rows the outcome is the number of entries taken out. {A, E, A, E, B} without E
    // would be {A, A, B}; the equal neighbours merge to {A, B}, and the count stays 2 because the
    // merged A is not part of it.
    const Case cases[] = {
        {"push on empty", {}, push("A", true), {"A"}, "ok", "Push A 1", ""},
        {"push over", {"A"}, push("B", true), {"A", "B"}, "ok hide A", "Push B 2", ""},
        {"push of the top", {"A"}, push("A", true), {"A"}, "refused", "", "Window 'A' already opened!"},
        {"unique moves up", {"A", "B", "E"}, push("A", true), {"B", "E", "A"}, "ok hide E", "Push A 3", ""},
        {"not unique is pushed again",
         {"A", "B"},
         push("A", false),
         {"A", "B", "A"},
         "ok hide B",
         "Push A 3",
         ""},
        {"pull below the top",
         {"A", "B", "A", "C"},
         [&](WindowsStackController& s) { return pop(s.Pull("B")); },
         {"A", "C"},
         "ok close B",
         "",
         ""},
        {"pull the top",
         {"B", "A"},
         [&](WindowsStackController& s) { return pop(s.Pull("A")); },
         {"B"},
         "ok close A reveal B",
         "Pop B 1",
         ""},
        {"pull missing",
         {"A"},
         [&](WindowsStackController& s) { return pop(s.Pull("X")); },
         {"A"},
         "refused",
         "",
         "Window 'X' not in stack!"},
        {"pop the last",
         {"A"},
         [&](WindowsStackController& s) { return pop(s.Pop()); },
         {},
         "ok close A",
         "Pop - 0",
         ""},
        {"pop empty",
         {},
         [&](WindowsStackController& s) { return pop(s.Pop()); },
         {},
         "refused",
         "",
         "Windows stack is empty!"},
        {"clear",
         {"A", "B", "E"},
         [&](WindowsStackController& s) { return pop(s.Clear()); },
         {},
         "ok close E",
         "Pop  0",
         ""},
        {"clear empty",
         {},
         [&](WindowsStackController& s) { return pop(s.Clear()); },
         {},
         "refused",
         "",
         "Windows stack is empty!"},
        {"remove collapses neighbours",
         {"A", "E", "A", "E", "B"},
         [](WindowsStackController& s) { return std::to_string(s.Remove("E")); },
         {"A", "B"},
         "2",
         "",
         ""},
        {"remove between equals",
         {"A", "B", "A"},
         [](WindowsStackController& s) { return std::to_string(s.Remove("B")); },
         {"A"},
         "1",
         "",
         ""},
    };
    Engine::Debug::SetStderrEnabled(false);
    for (const Case& c : cases) {
        Engine::LogCapture log;
        WindowsStackController stack(Engine::DefaultLogger());
        // Pushed as not unique, so that a key can occur twice, as in {A, B, A}; a unique push
        // would move the first A up.
        for (const auto& key : c.initial) {
            (void)stack.Push(WindowPushArgs(key, false));
        }
        Recorder recorder;
        stack.StackEvents().Attach(&recorder);
        log.Clear();
        EXPECT_EQ(c.op(stack), c.outcome) << c.name;
        EXPECT_EQ(stack.Keys(), c.after) << c.name;
        // An empty text means that no event may come, not one event with an empty text.
        EXPECT_EQ(recorder.events, c.event.empty() ? Keys{} : Keys{c.event}) << c.name;
        if (c.log.empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        } else {
            EXPECT_TRUE(log.Contains(c.log, Engine::LogType::Log)) << c.name;
        }
        const auto peek = stack.Peek();
        EXPECT_EQ(peek.HasOpenedWindows(), !c.after.empty()) << c.name;
        EXPECT_EQ(peek.OpenedWindowCount(), static_cast<int>(c.after.size())) << c.name;
        EXPECT_EQ(peek.TopWindowKey(), c.after.empty() ? std::string() : c.after.back()) << c.name;
    }
    Engine::Debug::SetStderrEnabled(true);
}

} // namespace
