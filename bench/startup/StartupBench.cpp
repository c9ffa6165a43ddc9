// Wall time of headless starts of the whole program: the first start until the meta scene is active, and a
// later start into the first location with a save holding 0 or 10,000 standing flags (the peer is the
// start without flags), until the flags stand.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MetaOffers.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

// Times each run of the program on the data folder with the script; false when one fails.
bool TimeRuns(benchmark::State& state, const std::string& data, const std::string& script) {
    std::ostringstream line;
    line << DIGSITE_BINARY << " --headless --data-dir " << data << " --script " << script
         << " >/dev/null 2>&1";
    const std::string command = line.str();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program failed");
            return false;
        }
    }
    return true;
}

void BM_HeadlessStartToMetaScene(benchmark::State& state) {
    Testing::TempDir dir;
    dir.Write("script.txt", "wait-scene MetaScene 30\nquit\n");
    (void)TimeRuns(state, dir.File("data"), dir.File("script.txt"));
}
BENCHMARK(BM_HeadlessStartToMetaScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// Replaces the fields of the record `name` in a save file; false when it can't.
bool EditRecord(const std::string& file, const std::string& name, const nlohmann::json& fields) {
    auto save = nlohmann::json::parse(Engine::Files::ReadText(file).value_or(""), nullptr, false);
    if (!save.is_object()) {
        return false;
    }
    for (auto& entry : save["ObjectRepositories"]) {
        if (entry.value("m_ObjectType", "") == name) {
            auto record = nlohmann::json::parse(entry.value("m_Object", ""), nullptr, false);
            for (const auto& [key, value] : fields.items()) {
                record[key] = value;
            }
            entry["m_Object"] = record.dump();
            return Engine::Files::WriteAtomic(file, save.dump());
        }
    }
    return false;
}

// A player past the tutorial whose save holds `count` flags on the ground of the first location.
bool SaveWithFlags(const Testing::TempDir& dir, int count) {
    dir.Write("first.txt", std::string("wait-scene MetaScene 30\n") + Testing::kCloseOfferWindows +
                           "click MetaCanvas/StartButton\nwait-scene CoreScene 30\n"
                           "wait-log \"postInit stage: Core init stage\" 20\nfocus-lost\n");
    const auto first = Testing::RunProgram(DIGSITE_BINARY, "--headless --data-dir " + dir.File("data") +
                                                               " --script " + dir.File("first.txt"));
    if (first.status != 0) {
        return false;
    }
    const std::string save = dir.File("data") + "/Data/DataQuit.json";
    const auto steps = nlohmann::json::array({1, 2, 3, 4, 5, 6, 7, 9, 10});
    nlohmann::json flags = nlohmann::json::array();
    const char* keys[] = {"Flags/FlagRed", "Flags/FlagBlue", "Flags/FlagYellow"};
    for (int i = 0; i < count; ++i) {
        flags.push_back(
            {{"id", i},
             {"rotation", {{"w", 1}, {"x", 0}, {"y", 0}, {"z", 0}}},
             {"position", {{"x", -37.5 + 0.75 * (i % 101)}, {"y", 0}, {"z", -37.5 + 0.75 * (i / 101)}}},
             {"prefabKey", keys[i % 3]}});
    }
    return EditRecord(save, "TutorialSave", {{"completed", steps}, {"Completed", steps}}) &&
           EditRecord(save, "FlagSave", {{"flag_positions", flags}});
}

void BM_HeadlessStartWithSavedFlags(benchmark::State& state) {
    Testing::TempDir dir;
    if (!SaveWithFlags(dir, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the save could not be made");
        return;
    }
    // The saved flags stand a few frames after the scene's start (their models are preloaded first).
    dir.Write("start.txt",
              "wait-scene CoreScene 30\nwait-log \"postInit stage: Core init stage\" 20\nframes 5\n");
    if (!TimeRuns(state, dir.File("data"), dir.File("start.txt"))) {
        return;
    }
    // The same start, then what stands: every saved flag.
    dir.Write("check.txt",
              "wait-scene CoreScene 30\nwait-log \"postInit stage: Core init stage\" 20\nframes 5\n"
              "dump-scene " +
                  dir.File("scene.json") + "\n");
    (void)Testing::RunProgram(DIGSITE_BINARY, "--headless --data-dir " + dir.File("data") + " --script " +
                                                  dir.File("check.txt"));
    const std::string scene = Engine::Files::ReadText(dir.File("scene.json")).value_or("");
    size_t standing = 0;
    for (size_t at = scene.find("\"Core.Flags.FlagView\""); at != std::string::npos;
         at = scene.find("\"Core.Flags.FlagView\"", at + 1)) {
        ++standing;
    }
    if (standing != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("the saved flags did not all stand");
    }
}
BENCHMARK(BM_HeadlessStartWithSavedFlags)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
