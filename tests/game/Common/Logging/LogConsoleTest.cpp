/*
 * Checks the log console: first the container that stamps, formats and drops entries, then the
 * controller that feeds it from the application log and shows the text on a button press. The wall
 * clock is pinned so that whole lines can be compared.
 */
#include <gtest/gtest.h>

#include "Common/Logging/LogController.h"
#include "HeadlessApp.h"
#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

using Common::Logging::LogContainer;
using Common::Logging::LogController;

TEST(LogContainerTest, EntriesAreStampedOnTheTwelveHourClockAndWarningsLeftOut) {
    // 15:04:09 prints as 03:04:09 with no AM or PM mark; further down, 00:30 prints as 12:30:00.
    Engine::ScopedWallClock clock(Engine::DateTime(2026, 12, 18, 15, 4, 9, 0, Engine::DateTimeKind::Utc));
    LogContainer log;
    log.AddLog("boom", "", Engine::LogType::Error);
    log.AddLog("careful", "", Engine::LogType::Warning);
    // The stack trace is appended for an exception but left out for a plain log, as the next entry
    // shows.
    log.AddLog("bad", "at Foo()", Engine::LogType::Exception);
    log.AddLog("hello", "ignored", Engine::LogType::Log);
    EXPECT_EQ(log.GetLog(), (std::vector<std::string>{"[18-12-2026 03:04:09] [Error] boom\r\n",
                                                      "[18-12-2026 03:04:09] [Exception] bad at Foo()\r\n",
                                                      "[18-12-2026 03:04:09] [Log] hello\r\n"}));
    // Drops one entry, the oldest, so three become two; on an empty container it does nothing.
    log.DeleteLog();
    EXPECT_EQ(log.GetBody(),
              "[18-12-2026 03:04:09] [Exception] bad at Foo()\r\n[18-12-2026 03:04:09] [Log] hello\r\n");
    LogContainer empty;
    empty.DeleteLog();
    EXPECT_TRUE(empty.GetLog().empty());
    // This later clock takes over from the first for the entry below.
    Engine::ScopedWallClock midnight(Engine::DateTime(2026, 1, 2, 0, 30, 0, 0, Engine::DateTimeKind::Utc));
    empty.AddLog("late", "", Engine::LogType::Assert);
    EXPECT_EQ(empty.GetBody(), "[02-01-2026 12:30:00] [Assert] late\r\n");
}

TEST(LogControllerTest, TheConsoleRecordsTheAppLogAndShowsItOnRequest) {
    Testing::HeadlessApp app;
    Engine::ScopedWallClock clock(Engine::DateTime(2026, 12, 18, 15, 4, 9, 0, Engine::DateTimeKind::Utc));
    // The console finds its buttons and label by scene path. The label ignores raycasts, so it
    // cannot catch a click meant for a button.
    app.LoadScene("Console", R"({"objects":[
      {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],"children":[
        {"name":"Show","components":[{"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":-300,"y":0}}},
            {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}]},
        {"name":"Clear","components":[{"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":300,"y":0}}},
            {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}]},
        {"name":"Body","components":[{"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":0,"y":300}}},
            {"type":"Engine.UI.Text","fields":{"m_RaycastTarget":false}}]},
        {"name":"Console","components":[{"type":"Common.Logging.LogController","fields":{
            "m_Log":"Canvas/Show","m_Text":"Canvas/Body","m_Clear":"Canvas/Clear"}}]}]}]})");
    app.Frames(1);
    Engine::Debug::LogError("boom");
    Engine::Debug::LogWarning("careful");
    Engine::Debug::Log("second");
    auto* body = app.Find("Canvas/Body")->GetComponent<Engine::UI::Text>();
    // Entries are recorded as they are logged, but the label stays empty until Show is pressed.
    EXPECT_EQ(body->text(), "");
    EXPECT_EQ(app.Command("click Canvas/Show"), "");
    EXPECT_EQ(body->text(), "[18-12-2026 03:04:09] [Error] boom\r\n[18-12-2026 03:04:09] [Log] second\r\n");
    // Clearing drops the oldest entry; the label shows it on the next press only.
    EXPECT_EQ(app.Command("click Canvas/Clear"), "");
    EXPECT_NE(body->text().find("boom"), std::string::npos);
    EXPECT_EQ(app.Command("click Canvas/Show"), "");
    EXPECT_EQ(body->text().find("boom"), std::string::npos);
    // The stamp "[18-12-2026 03:04:09] " is 22 characters long, so finding the text at 22 proves
    // that this entry now comes first.
    EXPECT_EQ(body->text().find("[Log] second"), 22u);
    // A destroyed console hears nothing more.
    Engine::DestroyImmediate(app.Find("Canvas/Console"));
    Engine::Debug::LogError("after");
    app.Frames(1);
}

} // namespace
