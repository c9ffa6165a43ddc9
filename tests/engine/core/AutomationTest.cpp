#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "HeadlessApp.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Tests::Automation {

class FakeButton : public Engine::Component, public Engine::IClickTarget, public Engine::ITextSource {
public:
    bool m_Interactable = true;
    int clicks = 0;
    bool CanClick(std::string& why) const override {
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

DIGSITE_TYPE(Tests::Automation::FakeButton, "Tests.Automation.FakeButton")
    .Module("Tests")
    .Field("m_Interactable", &Tests::Automation::FakeButton::m_Interactable);

namespace {

using Tests::Automation::FakeButton;

TEST(AutomationTest, CommandsDriveTheGameAndReportFailures) {
    Testing::HeadlessApp app;
    app.LoadScene("Menu", R"({"objects":[{"name":"Canvas","children":[
        {"name":"Start","components":[{"type":"Tests.Automation.FakeButton"}]},
        {"name":"Locked","components":[{"type":"Tests.Automation.FakeButton","fields":{"m_Interactable":false}}]},
        {"name":"Hidden","active":false,"components":[{"type":"Tests.Automation.FakeButton"}]}]}]})");
    struct Case {
        const char* line;
        const char* failure; // empty: must pass
    };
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
        {"wait-scene Other 0.2", "scene 'Other' not active"},
        {"wait-log never-said 0.1", "no log line contains 'never-said'"},
        {"frames x", "usage: frames N"},
        {"jump 3", "unknown command 'jump'"},
        {"set-date 1.2.2027 10:00:00", ""},
        {"set-date 31.2.2027 10:00:00", "not a date"},
        {"screenshot out.png", "no renderer"},
    };
    for (const auto& c : cases) {
        const std::string failure = app.Command(c.line);
        if (*c.failure == 0) {
            EXPECT_EQ(failure, "") << c.line;
        } else {
            EXPECT_NE(failure.find(c.failure), std::string::npos) << c.line << " -> " << failure;
        }
    }
    EXPECT_EQ(Engine::WallClock::Now().ToString(), "1.2.2027 10:00:00");
    EXPECT_EQ(app.Command("advance-clock 90"), "");
    EXPECT_EQ(Engine::WallClock::Now().ToString(), "1.2.2027 10:01:30");
    Engine::WallClock::UseSystem();
}

TEST(AutomationTest, DumpSceneWritesEveryLoadedScene) {
    Testing::HeadlessApp app;
    app.LoadScene("Menu", R"({"objects":[{"name":"Root","children":[{"name":"Leaf"}]}]})");
    const std::string out = app.dataDir() + "/dump.json";
    ASSERT_EQ(app.Command("dump-scene " + out), "");
    auto dump = nlohmann::json::parse(*Engine::Files::ReadText(out));
    ASSERT_TRUE(dump.is_array());
    EXPECT_EQ(dump[0]["name"], "Menu");
    EXPECT_EQ(dump[0]["objects"][0]["children"][0]["path"], "Root/Leaf");
}

int RunProgram(const std::string& args) {
    const int status = std::system((std::string(DIGSITE_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AutomationTest, ProgramExitCodes) {
    Testing::TempDir dir;
    dir.Write("content/Scenes/Good.json", R"({"objects":[{"name":"Root"}]})");
    dir.Write("content/Scenes/Broken.json",
              R"({"objects":[{"name":"Root","components":[{"type":"Nope.Missing"}]}]})");
    dir.Write("pass.txt", "wait-scene Good 2\nexpect-active Root\n");
    dir.Write("fail.txt", "wait-scene Good 2\nexpect-active Nothing\n");
    const std::string common = "--headless --data-dir " + dir.File("data") + " --content " + dir.File("content");
    EXPECT_EQ(RunProgram(common + " --scene Good --script " + dir.File("pass.txt")), 0);
    EXPECT_EQ(RunProgram(common + " --scene Good --script " + dir.File("fail.txt")), 1);
    EXPECT_EQ(RunProgram(common + " --scene Broken --script " + dir.File("pass.txt")), 1);
    EXPECT_EQ(RunProgram(common + " --scene Broken --frames 5"), 1);
    EXPECT_EQ(RunProgram("--no-such-option"), 2);
    EXPECT_EQ(RunProgram(common + " --scene Good --frames 3"), 0);
    EXPECT_TRUE(Engine::Files::Exists(dir.File("data/log.txt")));
}

} // namespace
