/*
 * Tests the automation commands in two ways: inside the test process, by handing lines or scripts
 * to a headless app, and from outside, by starting the built program and reading its exit status
 * and output. A small reflected component gives the scenes something to click, and reports each
 * click through the log and its text, where other commands can see it. Screen size, wall clock and
 * command table are reached globally rather than through the app, so tests that change the size,
 * the clock or a built-in command set it again before they end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "HeadlessApp.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Tests::Automation {

// Stands in for a real button: the click command asks CanClick first and calls Click only on a
// yes. Its effects can then be checked by expect-log and expect-text.
class FakeButton : public Engine::Component, public Engine::IClickTarget, public Engine::ITextSource {
public:
    // Registered as a field below, so a scene can switch it off in its JSON.
    bool m_Interactable = true;
    int clicks = 0;
    bool CanClick(std::string& why) const override {
        // Written on both outcomes, so a text left from an earlier call doesn't survive a yes.
        // "disabled" comes back at the end of the command's failure, "is not interactable:
        // disabled".
        why = m_Interactable ? "" : "disabled";
        return m_Interactable;
    }
    void Click() override {
        ++clicks;
        Engine::Debug::Log("clicked " + gameObject().name());
    }
    std::string GetDisplayText() const override { return "Clicks: " + std::to_string(clicks); }
};

} // namespace Tests::Automation

// Scenes name the component by this dotted string in "type", so the two must stay the same. Only
// the registered field can be set from a scene; the click count can't.
DIGSITE_TYPE(Tests::Automation::FakeButton, "Tests.Automation.FakeButton")
    .Module("Tests")
    .Field("m_Interactable", &Tests::Automation::FakeButton::m_Interactable);

namespace {

using Tests::Automation::FakeButton;

TEST(AutomationTest, CommandsDriveTheGameAndReportFailures) {
    Testing::HeadlessApp app;
    // Three buttons, one for each answer to a click: Start accepts it, Locked is active but not
    // interactable, and Hidden is inactive.
    app.LoadScene("Menu", R"({"objects":[{"name":"Canvas","children":[
        {"name":"Start","components":[{"type":"Tests.Automation.FakeButton"}]},
        {"name":"Locked","components":[{"type":"Tests.Automation.FakeButton","fields":{"m_Interactable":false}}]},
        {"name":"Hidden","active":false,"components":[{"type":"Tests.Automation.FakeButton"}]}]}]})");
    struct Case {
        const char* line;
        const char* failure; // empty: must pass
    };
    // The lines run in order in one app, and later ones build on earlier ones. The single
    // successful click is why the text is "Clicks: 1" and why expect-no-log fails. Waiting 86400
    // seconds for Menu passes because that scene is already active, which shows that the number is
    // accepted where 1e300 is not. The valid date and the last resize leave values that are
    // checked after the loop.
    const Case cases[] = {
        {"frames 3", ""},
        {"# a comment line", ""},
        {"wait-scene Menu 1", ""},
        {"click Canvas/Start", ""},
        {"expect-log \"clicked Start\"", ""},
        {"expect-text Canvas/Start \"Clicks: 1\"", ""},
        {"expect-text Canvas/Start \"Clicks: 2\"", "shows 'Clicks: 1', expected 'Clicks: 2'"},
        {"click Canvas/Locked", "is not interactable: disabled"},
        {"click Canvas/Hidden", "is inactive"},
        {"click Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
        {"expect-active Canvas/Start", ""},
        {"expect-inactive Canvas/Hidden", ""},
        {"expect-active Canvas/Hidden", "is inactive"},
        {"expect-no-log clicked", "a log line contains 'clicked'"},
        {"wait-scene Other 0.2", "scene 'Other' not active after 0.2s"},
        {"wait-scene Other", "scene 'Other' not active after 30s"},
        {"wait-scene Menu abc", "usage: wait-scene NAME [S]"},
        {"wait-scene Menu -1", "usage: wait-scene NAME [S]"},
        {"wait-scene Menu inf", "usage: wait-scene NAME [S]"},
        {"wait-scene Menu 1 2", "usage: wait-scene NAME [S]"},
        {"wait-log clicked nan", "usage: wait-log TEXT [S]"},
        {"wait-active Canvas/Start soon", "usage: wait-active PATH [S]"},
        {"expect-inactive Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
        {"wait-log never-said 0.1", "no log line contains 'never-said'"},
        {"frames x", "usage: frames N"},
        {"frames -1", "usage: frames N"},
        {"frames 99999999999", "usage: frames N"},
        {"seconds 1e300", "usage: seconds S"},
        {"seconds inf", "usage: seconds S"},
        {"wait-scene Menu 1e300", "usage: wait-scene NAME [S]"},
        {"wait-scene Menu 86400", ""},
        {"tap 10 nan", "usage: tap X Y"},
        {"advance-clock -5", "usage: advance-clock S"},
        {"jump 3", "unknown command 'jump'"},
        {"set-date 1.2.2027 10:00:00", ""},
        {"set-date 31.2.2027 10:00:00", "not a date"},
        {"screenshot out.png", "no renderer"},
        {"resize 1280", "usage: resize W H"},
        {"resize 0 720", "usage: resize W H"},
        {"resize 1280 -720", "usage: resize W H"},
        {"resize 9000 720", "usage: resize W H"},
        {"resize 12.5 720", "usage: resize W H"},
        {"resize 1280 720", ""},
    };
    for (const auto& c : cases) {
        const std::string failure = app.Command(c.line);
        // An empty string marks a line that must pass, and then the failure has to be exactly
        // empty. Otherwise the expected text need only occur somewhere in the message.
        if (*c.failure == 0) {
            EXPECT_EQ(failure, "") << c.line;
        } else {
            EXPECT_NE(failure.find(c.failure), std::string::npos) << c.line << " -> " << failure;
        }
    }
    EXPECT_EQ(Engine::Screen::width(), 1280);
    EXPECT_EQ(Engine::Screen::height(), 720);
    Engine::Screen::SetSize(1920, 1080);
    // The refused date, the 31st of February, came after the valid one and must not have moved the
    // clock.
    EXPECT_EQ(Engine::WallClock::Now().ToString(), "1.2.2027 10:00:00");
    // 90 seconds carry over into the minutes: 10:00:00 becomes 10:01:30.
    EXPECT_EQ(app.Command("advance-clock 90"), "");
    EXPECT_EQ(Engine::WallClock::Now().ToString(), "1.2.2027 10:01:30");
    // Without this, later tests in the same process would still read the date set here.
    Engine::WallClock::UseSystem();
}

TEST(AutomationTest, DumpSceneWritesEveryLoadedScene) {
    Testing::HeadlessApp app;
    app.LoadScene("Menu", R"({"objects":[{"name":"Root","children":[{"name":"Leaf"}]}]})");
    const std::string out = app.dataDir() + "/dump.json";
    ASSERT_EQ(app.Command("dump-scene " + out), "");
    auto dump = nlohmann::json::parse(*Engine::Files::ReadText(out));
    // The top level is an array with one element per scene, even when a single scene is loaded.
    ASSERT_TRUE(dump.is_array());
    EXPECT_EQ(dump[0]["name"], "Menu");
    // An object's path is its ancestors' names and its own, joined by slashes, the form in which
    // the commands take paths.
    EXPECT_EQ(dump[0]["objects"][0]["children"][0]["path"], "Root/Leaf");
}

TEST(AutomationTest, DumpSceneWritesOnlyIntoAnExistingFolder) {
    Testing::HeadlessApp app;
    app.LoadScene("Menu", R"({"objects":[{"name":"Root"}]})");
    const std::string missing = app.dataDir() + "/no/such/folder";
    const std::string failure = app.Command("dump-scene " + missing + "/out.json");
    EXPECT_NE(failure.find("no folder '" + missing + "'"), std::string::npos) << failure;
    // Looks for the topmost missing folder, so creating any part of the path would be noticed.
    EXPECT_FALSE(Engine::Files::Exists(app.dataDir() + "/no")) << "the dump made the folder";
    EXPECT_NE(app.Command("dump-scene " + app.dataDir()).find("it is a folder"), std::string::npos);
}

// The engine's stand-in "screenshot" gives way to a module that registers the real one later.
TEST(AutomationTest, ALaterModuleCommandReplacesTheBuiltIn) {
    Testing::HeadlessApp app;
    ASSERT_EQ(app.Command("screenshot shot.png"), "no renderer");
    // Copied by value before the new registration replaces the table's entry, so that it can be
    // put back at the end.
    const Engine::CommandHandler builtin = *Engine::Automation::Find("screenshot");
    Engine::Automation::Register("screenshot", "screenshot FILE", [](const auto& a, Engine::ScriptRunner&) {
        // Failing with the argument in the text shows both that the new handler ran and that it
        // was given the file name.
        return Engine::CommandResult::Fail("took " + a.at(0));
    });
    EXPECT_EQ(app.Command("screenshot shot.png"), "took shot.png");
    // The command table outlives this app, so other tests in the process would otherwise get the
    // replacement.
    Engine::Automation::Register("screenshot", "screenshot FILE", builtin);
}

struct ProgramRun {
    int status = -1;
    std::string output;
};

// A signal during a wait ends the run with "stopped by a signal", whatever the wait was waiting for; a
// signal between lines stops the next line from running.
TEST(AutomationTest, ASignalEndsTheRunWhereverItIs) {
    Testing::HeadlessApp app;
    app.LoadScene("Menu", R"({"objects":[{"name":"Hidden","active":false}]})");
    std::atomic<bool> stop{false};
    Engine::Automation::Register("raise-stop", "raise-stop",
                                 [&stop](const std::vector<std::string>&, Engine::ScriptRunner&) {
                                     // The command itself succeeds. It is the runner that must see
                                     // the flag and turn it into a failure.
                                     stop = true;
                                     return Engine::CommandResult{};
                                 });
    struct Case {
        const char* script;
        int failedLine;
    };
    const Case cases[] = {
        {"frames 1\nraise-stop\nframes 1\n", 2},
        {"wait-active Hidden 5\n", 1},
        {"wait-log \"never said\" 5\n", 1},
        {"seconds 5\n", 1},
    };
    for (const Case& c : cases) {
        // A new runner for each script, so the failure and line number of one can't be taken for
        // those of the next.
        Engine::ScriptRunner runner(app.app());
        runner.StopWhen(&stop);
        // Raised before the run, unless the script raises it itself.
        stop = std::string(c.script).find("raise-stop") == std::string::npos;
        EXPECT_FALSE(runner.Run(c.script)) << c.script;
        EXPECT_EQ(runner.failure(), "stopped by a signal") << c.script;
        EXPECT_EQ(runner.failedLine(), c.failedLine) << c.script;
        stop = false;
    }
}

// Starts the program through the shell and waits for it. Standard output goes to a file and the
// error stream is then joined to it, in that order, so both end up in the log. The temporary
// folder lives until the log has been read.
ProgramRun RunProgram(const std::string& args) {
    Testing::TempDir out("digsite-run");
    const std::string log = out.File("out.txt");
    const int status = std::system((std::string(DIGSITE_BINARY) + " " + args + " >" + log + " 2>&1").c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. Anything but
    // a normal exit gives -1, which no case expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Engine::Files::ReadText(log).value_or("")};
}

TEST(AutomationTest, ProgramExitCodes) {
    Testing::TempDir dir;
    dir.Write("content/Scenes/Good.json", R"({"objects":[{"name":"Root"}]})");
    dir.Write("content/Scenes/Broken.json",
              R"({"objects":[{"name":"Root","components":[{"type":"Nope.Missing"}]}]})");
    // 1e999 is valid JSON syntax but too large for a double, so loading must fail and name the
    // scene file.
    dir.Write("content/Scenes/Huge.json", R"({"objects":[{"name":"Root","position":{"x":1e999}}]})");
    dir.Write("pass.txt", "wait-scene Good 2\nexpect-active Root\n");
    dir.Write("fail.txt", "wait-scene Good 2\nexpect-active Nothing\n");
    dir.Write("empty.txt", "");
    dir.Write("negative.txt", "wait-scene Good 2\nframes -1\n");
    dir.Write("timeout.txt", "wait-scene Good abc\n");
    dir.Write("unknown.txt", "jump 3\n");
    const std::string common = "--headless --data-dir " + dir.File("data") + " --content " + dir.File("content");
    struct Case {
        std::string args;
        int status;
        const char* output; // a text the output holds
    };
    // Status 1 means that the run failed, through an unmet expectation or a scene that doesn't
    // load; 2 means that the command line or a script line was malformed. A broken or missing
    // scene fails the run whether the script is empty, would pass, or is replaced by --frames. An
    // empty output text matches any output.
    const Case cases[] = {
        {common + " --scene Good --script " + dir.File("pass.txt"), 0, ""},
        {common + " --scene Good --script " + dir.File("fail.txt"), 1, "line 2 failed: no object at 'Nothing'"},
        {common + " --scene Broken --script " + dir.File("pass.txt"), 1, "unknown type 'Nope.Missing'"},
        {common + " --scene Broken --frames 5", 1, "unknown type 'Nope.Missing'"},
        {common + " --scene Huge --frames 5", 1, "Scenes/Huge.json"},
        {common + " --scene Nope --script " + dir.File("empty.txt"), 1, "Scenes/Nope.json: scene file not found"},
        {common + " --scene Good --script " + dir.File("negative.txt"), 2, "line 2 failed: usage: frames N"},
        {common + " --scene Good --script " + dir.File("timeout.txt"), 2, "usage: wait-scene NAME [S]"},
        {common + " --scene Good --script " + dir.File("unknown.txt"), 2, "unknown command 'jump'"},
        {"--no-such-option", 2, "unknown option"},
        {common + " --scene Good --frames 3", 0, ""},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.args << "\n" << run.output;
    }
    // The log has to be in the folder given with --data-dir, which the runs above share.
    EXPECT_TRUE(Engine::Files::Exists(dir.File("data/log.txt")));
}

} // namespace
