// The first runnable game: StartScene, then MetaScene, then CoreScene on the start button, with the save
// written on focus loss and read back on the next start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "ServicesJournal.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::RunGame;

using Testing::ProgramRun;

// Every line of `text` that contains one of the stage prefixes, in order.
std::vector<std::string> StageLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        for (const char* prefix : {"preload stage: ", "init stage: ", "postInit stage: "}) {
            const auto at = line.find(prefix);
            if (at != std::string::npos && (at == 0 || line[at - 1] == ' ')) {
                out.push_back(line.substr(at));
                break;
            }
        }
    }
    return out;
}

long IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

TEST(GameFlowTest, StartMetaCoreThenTheQuitSaveLoadsOnTheNextStart) {
    Testing::TempDir dir;
    dir.Write("flow.txt", std::string(R"SCRIPT(wait-scene MetaScene 30
wait-log "postInit stage: Meta init stage" 10
expect-text StartSceneLoadingController/StartScreen/Version "0.1.0 (1)"
)SCRIPT") + Acceptance::kCloseOffers + R"SCRIPT(click MetaCanvas/StartButton
expect-active MetaCanvas/Loading
wait-scene CoreScene 30
wait-log "postInit stage: Core init stage" 10
# The core stage's paced post-init hides the start screen a few frames after its log line.
seconds 1
expect-inactive StartSceneLoadingController/StartScreen
focus-lost
)SCRIPT");
    const std::string data = dir.File("data");
    const ProgramRun first = RunGame("--headless --data-dir " + data + " --script " + dir.File("flow.txt"));
    ASSERT_EQ(first.status, 0) << first.output;

    // The stages of the three scenes, each scene's passes in order and the scenes one after the other.
    const auto lines = StageLines(first.output);
    const std::vector<std::string> order = {
        "preload stage: Start tessel stage", "preload stage: Start final stage", "init stage: Start tessel stage",
        "init stage: Start final stage",     "postInit stage: Start final stage", "preload stage: Meta tessel stage",
        "init stage: Meta init stage",       "postInit stage: Meta init stage",
        "postInit stage: Meta window presentation stage",                        "preload stage: Tessel stage",
        "init stage: Core init stage",       "postInit stage: Core init stage"};
    long previous = -1;
    for (const auto& expected : order) {
        const long at = IndexOf(lines, expected);
        ASSERT_GE(at, 0) << "missing: " << expected << "\n" << first.output;
        EXPECT_GT(at, previous) << expected << " is out of order";
        previous = at;
    }
    EXPECT_NE(first.output.find("DataManager >>> it's user without saves"), std::string::npos);

    ASSERT_TRUE(Engine::Files::Exists(data + "/Data/DataQuit.json"));
    ASSERT_TRUE(Engine::Files::Exists(data + "/Data/History.json"));
    const auto events = Testing::JournalEvents(Testing::ReadServicesJournal(data));
    EXPECT_NE(std::find(events.begin(), events.end(), "ClickStart"), events.end());

    // Later runs go straight to the current location.
    dir.Write("again.txt", "wait-scene CoreScene 30\n");
    const ProgramRun second = RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("DataManager >>> load by history from file " + data + "/Data/DataQuit.json"),
              std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("DataManager >>> success"), std::string::npos);
    EXPECT_EQ(second.output.find("it's user without saves"), std::string::npos);
}

// The second click lands in the frame between 90 percent and activation: the accepted second load of the
// core scene runs after the first without leaving the game stuck, and the second click's event, still
// queued when the meta scene goes, goes with it.
TEST(GameFlowTest, ASecondStartClickJustBeforeActivationLoadsAgain) {
    Testing::TempDir dir;
    dir.Write("double.txt", std::string(R"SCRIPT(wait-scene MetaScene 30
)SCRIPT") + Acceptance::kCloseOffers + R"SCRIPT(hold MetaCanvas/StartButton 0.05
click MetaCanvas/StartButton
wait-scene CoreScene 30
frames 10
wait-log "postInit stage: Core init stage" 10
)SCRIPT");
    const std::string data = dir.File("data");
    const ProgramRun run = RunGame("--headless --data-dir " + data + " --script " + dir.File("double.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto events = Testing::JournalEvents(Testing::ReadServicesJournal(data));
    EXPECT_EQ(std::count(events.begin(), events.end(), "ClickStart"), 1) << run.output;
    const auto lines = StageLines(run.output);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "preload stage: Tessel stage"), 2) << run.output;
}

TEST(GameFlowTest, OpeningAnotherSceneGoesThroughTheStartSceneFirst) {
    Testing::TempDir dir;
    dir.Write("detour.txt", R"(wait-scene StartScene 5
wait-log "postInit stage: Start final stage" 30
wait-scene MetaScene 30
)");
    for (const char* scene : {"CoreScene", "MetaScene"}) {
        const ProgramRun run = RunGame(std::string("--headless --data-dir ") + dir.File(scene) + " --scene " + scene +
                                " --script " + dir.File("detour.txt"));
        EXPECT_EQ(run.status, 0) << scene << "\n" << run.output;
        // The start scene runs once: the guard doesn't send it round again.
        const auto lines = StageLines(run.output);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "preload stage: Start tessel stage"), 1) << scene;
    }
}

} // namespace
