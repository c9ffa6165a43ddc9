#pragma once
// The game program: options, the main loop, the automation script.
#include <string>
#include <vector>

namespace Digsite {

struct GameOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::string contentDir;
    std::string script;
    std::string scene = "StartScene";
    std::string language;
    // The outside services' addresses in place of content/Services/Network.json.
    std::string networkFile;
    // 0, 1 or 2: the network reachability for this run; -1: the device's.
    int reachability = -1;
    double fixedDt = 0;
    long frames = -1;
};

// Parses the command line; false with `error` set on a usage error.
bool ParseOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error);
std::string UsageText();
// Runs the game; the process exit code: 0 done, 1 a failed script line or a scene that can't load.
int RunGame(const GameOptions& options);

} // namespace Digsite
