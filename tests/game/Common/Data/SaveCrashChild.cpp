// Saves in a loop until it is killed: each round gives every record the next generation number and writes
// a timed save (advancing 60 s of game time) or a focus-loss save. Started by the crash test.
//
//   save_crash_child DATA_DIR [once]
#include <cstdio>
#include <string>

#include "Common/Data/MainDataManager.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "TestRecords.h"
#include "engine/core/Application.h"

namespace {
// A label big enough that a save takes a while to write.
std::string LabelOf(int generation) {
    return std::string(4000, static_cast<char>('a' + generation % 26));
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_crash_child DATA_DIR [once]\n");
        return 2;
    }
    const bool once = argc > 2 && std::string(argv[2]) == "once";
    Engine::ApplicationOptions options;
    options.dataPath = argv[1];
    options.fixedFrameTime = 0.5;
    options.logToStderr = false;
    Engine::Application app(options);

    Common::Serialization::JsonMemorySerializer memory;
    Common::Serialization::JsonFileSerializer file;
    Tests::CoinsSave coins;
    Tests::DepthSave depth;
    Tests::FlakySave flaky;
    Common::Data::MainDataManager manager(memory, file, {&coins, &depth, &flaky});
    manager.Init();
    auto& live = dynamic_cast<Tests::CoinsSave&>(*manager.GetData("CoinsSave").Object());
    auto& liveDepth = dynamic_cast<Tests::DepthSave&>(*manager.GetData("DepthSave").Object());
    auto& liveFlaky = dynamic_cast<Tests::FlakySave&>(*manager.GetData("FlakySave").Object());
    int generation = live.m_Coins;
    for (int round = 0;; ++round) {
        ++generation;
        live.m_Coins = generation;
        live.m_Label = LabelOf(generation);
        liveDepth.m_Depth = static_cast<float>(generation);
        liveFlaky.m_Value = static_cast<float>(generation);
        if (round % 2 == 0) {
            app.RunSeconds(60);
        } else {
            manager.SaveByExit();
        }
        if (once) {
            return 0;
        }
    }
}
