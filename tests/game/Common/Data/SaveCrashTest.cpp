// A process that saves in a loop is killed with SIGKILL at random moments; after every kill the next start
// must load a complete set of records, all from one save.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "Common/Data/MainDataManager.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "HeadlessApp.h"
#include "TempDir.h"
#include "TestRecords.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child runs
// with the same environment as the test.
extern char** environ;

namespace {

// Starts the saving child on `dir` and returns its pid, or -1 if it could not be started. With
// `once` the child gets one more argument, "once". The caller has to collect the child with
// waitpid, or it stays behind as a zombie.
pid_t Spawn(const std::string& dir, bool once) {
    std::string program = SAVE_CRASH_CHILD;
    // The arguments are passed as mutable char pointers, so the text lives in local strings that
    // last until posix_spawn has returned; the child has its own copy by then.
    std::string mode = "once";
    std::vector<char*> argv = {program.data(), const_cast<char*>(dir.c_str())};
    if (once) {
        argv.push_back(mode.data());
    }
    // The argument list has no length of its own; the null pointer ends it.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// The values are copied out because the manager and its records are gone when LoadOnce returns.
// The defaults stand for a load that failed: fromFile stays false.
struct Loaded {
    bool fromFile = false;
    int coins = 0;
    std::string label;
    float depth = 0;
    float flaky = 0;
};

// A fresh start's load; with `only`, that one save file alone.
Loaded LoadOnce(const std::string& dir, const char* only = nullptr) {
    Engine::Paths::SetPersistentDataPath(dir);
    Common::Serialization::JsonMemorySerializer memory;
    Common::Serialization::JsonFileSerializer file;
    Tests::CoinsSave coins;
    Tests::DepthSave depth;
    Tests::FlakySave flaky;
    // The manager gets the addresses of the three records, so they are declared before it and
    // destroyed after it.
    Common::Data::MainDataManager manager(memory, file, {&coins, &depth, &flaky});
    manager.PrepareFiles();
    Loaded out;
    if (only) {
        if (!manager.LoadFromFile(manager.SavePath() + only)) {
            return out;
        }
        auto& c = dynamic_cast<const Tests::CoinsSave&>(*manager.GetData("CoinsSave").Object());
        out.fromFile = true;
        out.coins = c.m_Coins;
        out.label = c.m_Label;
        out.depth = dynamic_cast<const Tests::DepthSave&>(*manager.GetData("DepthSave").Object()).m_Depth;
        out.flaky = dynamic_cast<const Tests::FlakySave&>(*manager.GetData("FlakySave").Object()).m_Value;
        return out;
    }
    manager.LoadRecords();
    // Each record counts how often it was created fresh. A sum of 0 means that none of the three
    // had to start anew; a single missing record makes it 1 and fromFile false.
    out.fromFile = coins.created + depth.created + flaky.created == 0;
    const auto& c = dynamic_cast<const Tests::CoinsSave&>(*manager.GetData("CoinsSave").Object());
    out.coins = c.m_Coins;
    out.label = c.m_Label;
    out.depth = dynamic_cast<const Tests::DepthSave&>(*manager.GetData("DepthSave").Object()).m_Depth;
    out.flaky = dynamic_cast<const Tests::FlakySave&>(*manager.GetData("FlakySave").Object()).m_Value;
    return out;
}

TEST(SaveCrashTest, KillingASavingProcessNeverLosesTheLastCompleteSave) {
    Testing::HeadlessApp app;
    Testing::TempDir dir("digsite-crash");
    // The fixed default makes the sequence of delays repeatable, and the variable lets a run use
    // another one. The seed is part of the trace below, so a failing sequence can be run again,
    // though the exact point of a kill still depends on scheduling.
    const unsigned seed =
        std::getenv("DIGSITE_CRASH_SEED") ? std::stoul(std::getenv("DIGSITE_CRASH_SEED")) : 20240305u;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 25);

    // One complete save to start from.
    pid_t first = Spawn(dir.path(), true);
    ASSERT_GT(first, 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    // The exit status means something only if the child ended by itself, so WIFEXITED is asked
    // first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int highest = 0;
    int killedRunning = 0;
    // The folder is not emptied between rounds: each child starts from whatever the killed one
    // before it left behind.
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i) + ", seed " + std::to_string(seed));
        pid_t pid = Spawn(dir.path(), false);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that had ended before the signal is reported as exited, not as signaled, and is
        // not counted. The total is compared with 200 after the loop.
        killedRunning += WIFSIGNALED(status) ? 1 : 0;

        // The checks for log messages must see this start alone, not the one of an earlier round.
        app.log().Clear();
        const Loaded loaded = LoadOnce(dir.path());
        ASSERT_TRUE(loaded.fromFile) << "every record comes from a save file";
        ASSERT_FALSE(app.log().Contains("it's user without saves"));
        ASSERT_FALSE(app.log().Contains("error with"));
        ASSERT_GT(loaded.coins, 0);
        // One generation throughout: no save mixes records of two rounds.
        ASSERT_EQ(loaded.depth, static_cast<float>(loaded.coins));
        ASSERT_EQ(loaded.flaky, static_cast<float>(loaded.coins));
        // The label is derived from the coins: 27 coins give 27 % 26 = 1, so 4000 times 'b'. A
        // label that is cut short or comes from another round's save differs in length or letter.
        ASSERT_EQ(loaded.label, std::string(4000, static_cast<char>('a' + loaded.coins % 26)));
        highest = std::max(highest, loaded.coins);

        // Not only the newest: every save file on disk is whole, and so is the history.
        for (const char* name : {"Data60.json", "Data600.json", "DataQuit.json"}) {
            if (!Engine::Files::Exists(dir.File("Data/") + name)) {
                continue;
            }
            const Loaded one = LoadOnce(dir.path(), name);
            ASSERT_TRUE(one.fromFile) << name;
            ASSERT_EQ(one.depth, static_cast<float>(one.coins)) << name;
            ASSERT_EQ(one.label, std::string(4000, static_cast<char>('a' + one.coins % 26))) << name;
        }
        auto history = Engine::Files::ReadText(dir.File("Data/History.json"));
        // accept only checks the syntax and does not throw on bad text; the null test before it
        // covers a history that could not be read.
        ASSERT_TRUE(history && nlohmann::json::accept(*history));
    }
    EXPECT_EQ(killedRunning, 200) << "every child was killed, none had ended";
    EXPECT_GT(highest, 1) << "the children got to save";
}

} // namespace
