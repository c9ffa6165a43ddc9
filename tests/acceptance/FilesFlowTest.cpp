// The files the game writes, in the real program: whatever a player's disk holds at those names (a FIFO,
// a link, a device), the game starts, plays and quits within a bound, writes through nothing, replaces no
// device, and a SIGTERM still ends it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "FlowSupport.h"
#include "HostileInput.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;
using Testing::ProgramRun;

// Long enough for a sanitizer build on a busy machine; a hang is killed at this bound and fails the story.
constexpr double kBound = 240;

ProgramRun RunBounded(const std::string& args) {
    return Testing::RunProgramWithin(DIGSITE_BINARY, args, kBound);
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

using Testing::Hostile::Stand;
using Testing::Hostile::Stands;

// The log is opened before the first frame, the stand-in services' journal at the start scene: with
// anything but a file at either name, a first run still plays into the first location and quits, saying
// once what stands there.
TEST(FilesFlowTest, ThingsAtTheLogOrTheJournalNameAreToldOnceAndThePlayGoesOn) {
    for (const char* file : {"log.txt", "services.jsonl"}) {
        for (const Stand& stand : Stands()) {
            SCOPED_TRACE(std::string(file) + " as " + stand.name);
            Testing::TempDir dir;
            const std::string data = dir.File("data");
            ASSERT_TRUE(Engine::Files::EnsureDirectory(data));
            stand.make(dir.path(), data + "/" + file);
            dir.Write("play.txt", std::string(Acceptance::kToCore) + "focus-lost\n");
            const ProgramRun run =
                RunBounded("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(CountOf(run.output, data + "/" + file + " " + stand.says), 1u) << run.output;
            EXPECT_TRUE(stand.intact(dir.path(), data + "/" + file));
            EXPECT_TRUE(Engine::Files::Exists(data + "/Data/DataQuit.json"))
                << "the game played on and saved";
        }
    }
}

TEST(FilesFlowTest, ASigtermEndsAGameWhoseLogIsAFifo) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    ASSERT_TRUE(Engine::Files::EnsureDirectory(data));
    ASSERT_EQ(::mkfifo((data + "/log.txt").c_str(), 0600), 0);
    Testing::BackgroundRun game(DIGSITE_BINARY, "--headless --data-dir " + data);
    ASSERT_TRUE(game.started());
    EXPECT_TRUE(game.WaitForOutput("postInit stage: Meta init stage", kBound)) << game.Output();
    game.Signal(SIGTERM);
    const auto status = game.WaitForExit(kBound);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the game\n" << game.Output();
    EXPECT_EQ(*status, 0) << game.Output();
}

// A SIGTERM ends a script run where it is, here a long wait in the first location: the game quits as after
// "quit", writing its saves, and says the script was stopped.
TEST(FilesFlowTest, ASigtermEndsAScriptRunAndTheGameSavesAsItQuits) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    dir.Write("play.txt", std::string(Acceptance::kToCore) + "seconds 80000\n");
    Testing::BackgroundRun game(DIGSITE_BINARY,
                                "--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForOutput("postInit stage: Core init stage", kBound)) << game.Output();
    ASSERT_FALSE(Engine::Files::IsPresent(data + "/Data/DataQuit.json")) << "saved before the quit";
    game.Signal(SIGTERM);
    const auto status = game.WaitForExit(60);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the script\n" << game.Output();
    EXPECT_EQ(*status, 1) << game.Output();
    EXPECT_NE(game.Output().find(" failed: stopped by a signal"), std::string::npos) << game.Output();
    EXPECT_TRUE(Engine::Files::Exists(data + "/Data/DataQuit.json")) << game.Output();
    EXPECT_TRUE(Engine::Files::Exists(data + "/prefs.json")) << game.Output();
}

// A script's outputs go to a new name or over a regular file in a folder that exists; anything else fails
// the line with what stands there, and is left as it was.
TEST(FilesFlowTest, ScreenshotsAndDumpsReplaceOnlyRegularFilesInFoldersThatExist) {
    struct Case {
        const char* command;
        const Stand* stand; // nullptr: a regular file stands there
    };
    const std::vector<Stand> stands = Stands();
    std::vector<Case> cases;
    const char* commands[] = {"screenshot", "dump-ui", "dump-scene"};
    for (size_t i = 0; i < stands.size(); ++i) {
        cases.push_back({commands[i % 3], &stands[i]});
    }
    for (const char* command : commands) {
        cases.push_back({command, nullptr});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " to a " + (c.stand ? c.stand->name : "regular file"));
        Testing::TempDir dir;
        const std::string out = dir.File("out/shot");
        dir.Write("out/shot", "old");
        if (c.stand) {
            ASSERT_TRUE(Engine::Files::Remove(out));
            c.stand->make(dir.path(), out);
        }
        dir.Write("shot.txt",
                  std::string("wait-scene StartScene 30\nframes 2\n") + c.command + " " + out + "\n");
        const ProgramRun run =
            RunBounded("--headless --data-dir " + dir.File("data") + " --script " + dir.File("shot.txt"));
        if (!c.stand) {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_NE(Engine::Files::ReadOwnData(out).value_or("old"), "old");
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("line 3 failed: can't write " + out + ": it " + c.stand->says),
                  std::string::npos)
            << run.output;
        EXPECT_TRUE(c.stand->intact(dir.path(), out));
        EXPECT_EQ(Engine::Files::List(dir.File("out")), std::vector<std::string>{"shot"})
            << "no temporary left";
    }
    Testing::TempDir dir;
    dir.Write("shot.txt", "wait-scene StartScene 30\nscreenshot " + dir.File("no/such/shot.png") + "\n");
    const ProgramRun run =
        RunBounded("--headless --data-dir " + dir.File("data") + " --script " + dir.File("shot.txt"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no folder '" + dir.File("no/such") + "'"), std::string::npos) << run.output;
    EXPECT_FALSE(Engine::Files::IsPresent(dir.File("no"))) << "no folder is made";
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

// The language file is the game's own: a link there is not followed, a broken one is named in one line, and
// the language the game then uses is stored, so the next start keeps it, whatever the device says then.
TEST(FilesFlowTest, ALinkedOrBrokenLanguageFileIsToldOnceAndTheLanguageUsedIsKept) {
    struct Case {
        const char* name;
        std::function<void(const Testing::TempDir&, const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"link to a Russian choice elsewhere",
         [](const Testing::TempDir& d, const std::string& p) {
             d.Write("elsewhere.json", "{\"CurrentLanguage\":30}");
             fs::create_symlink(d.File("elsewhere.json"), p);
         },
         "is a link; it is not read"},
        {"link to /etc/passwd",
         [](const auto&, const std::string& p) { fs::create_symlink("/etc/passwd", p); },
         "is a link; it is not read"},
        {"cut short",
         [](const Testing::TempDir& d, const std::string&) {
             d.Write("data/runtimeTranslationInfo.json", "{\"CurrentLanguage\":3");
         },
         "does not hold a language"},
    };
    const char* set = std::getenv("LC_ALL");
    const std::optional<std::string> saved = set ? std::optional<std::string>(set) : std::nullopt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const std::string data = dir.File("data");
        const std::string path = data + "/runtimeTranslationInfo.json";
        ASSERT_TRUE(Engine::Files::EnsureDirectory(data));
        c.make(dir, path);
        // The language is set in the start scene's steps.
        dir.Write("start.txt", "wait-log \"postInit stage: Start final stage\" 30\n");
        const std::string args = "--headless --data-dir " + data + " --script " + dir.File("start.txt");
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        const ProgramRun first = RunBounded(args);
        EXPECT_EQ(first.status, 0) << first.output;
        EXPECT_EQ(CountOf(first.output, "The language file " + path + " " + c.says), 1u) << first.output;
        EXPECT_EQ(first.output.find("[Exception]"), std::string::npos) << first.output;
        EXPECT_EQ(Engine::Files::ReadOwnData(path), "{\"CurrentLanguage\":10}");
        if (Engine::Files::IsPresent(dir.File("elsewhere.json"))) {
            EXPECT_EQ(Engine::Files::ReadText(dir.File("elsewhere.json")), "{\"CurrentLanguage\":30}");
        }
        // A Russian device now: the stored English stands.
        ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
        const ProgramRun again = RunBounded(args);
        Restore("LC_ALL", saved);
        EXPECT_EQ(again.status, 0) << again.output;
        EXPECT_EQ(again.output.find("The language file"), std::string::npos) << again.output;
        EXPECT_EQ(Engine::Files::ReadOwnData(path), "{\"CurrentLanguage\":10}") << "the kept choice stands";
    }
}

// A save killed while the terrain was written leaves a temporary as large as the terrain file; the next
// start clears it and keeps everything else.
TEST(FilesFlowTest, TerrainTemporariesOfAKilledSaveAreGoneAfterTheNextStart) {
    Testing::TempDir dir;
    const std::string data = Acceptance::Veteran(dir);
    const std::string terrain = data + "/Data/Terrain/";
    dir.Write("data/Data/Terrain/CoreScene.terrain.tmp.0123456789abcdef", std::string(size_t{2} << 20, 't'));
    dir.Write("data/Data/Terrain/CoreScene.terrain.tmp.notours", "kept");
    dir.Write("again.txt", std::string(Acceptance::kToCoreAgain) + "focus-lost\n");
    const ProgramRun run = RunBounded("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Removed 1 unfinished save(s) of " + terrain + "CoreScene.terrain"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(Engine::Files::IsPresent(terrain + "CoreScene.terrain.tmp.0123456789abcdef"));
    EXPECT_TRUE(Engine::Files::IsPresent(terrain + "CoreScene.terrain.tmp.notours"));
}

// The wall clock stands still, so the timed save and the quit a minute of play later share one stamp: the
// quit, written last, is what the next start loads.
TEST(FilesFlowTest, AQuitInTheSecondOfATimedSaveIsWhatTheNextStartLoads) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    dir.Write("play.txt", std::string("set-date 1.6.2025 12:00:00\n") + Acceptance::kToCore +
                              "wait-log \"Data60.json save successful\" 90\nfocus-lost\n");
    const ProgramRun first =
        RunBounded("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    const auto history = nlohmann::json::parse(
        Engine::Files::ReadText(data + "/Data/History.json").value_or(""), nullptr, false);
    ASSERT_TRUE(history.is_object()) << "no history";
    ASSERT_EQ(history["m_FileHistories"].size(), 2u) << history.dump();
    EXPECT_EQ(history["m_FileHistories"][0]["m_TimeStamp"], history["m_FileHistories"][1]["m_TimeStamp"]);

    dir.Write("again.txt", "wait-scene CoreScene 30\n");
    const ProgramRun second =
        RunBounded("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(second.status, 0) << second.output;
    const auto tried = second.output.find("DataManager >>> load by history from file ");
    ASSERT_NE(tried, std::string::npos) << second.output;
    EXPECT_EQ(second.output.substr(tried, second.output.find('\n', tried) - tried),
              "DataManager >>> load by history from file " + data + "/Data/DataQuit.json");
}

} // namespace
