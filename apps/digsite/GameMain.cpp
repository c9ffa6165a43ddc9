/*
 * Reads the game's command line into GameOptions and runs the game from start to exit status.
 * RunGame sets up the application, network settings, fonts and, if wanted, a window, then starts
 * loading the first scene. From there either a script runner drives the frames or a plain loop
 * ticks the application until something asks it to stop. SIGINT and SIGTERM only raise a shared
 * flag that both ways of running watch, so shutdown takes the same path however the run ends. The
 * order of the setup steps matters.
 */
#include "GameMain.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Automation.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetworkSettings.h"
#include "engine/net/Reachability.h"
#include "engine/render/Window.h"
#include "engine/ui/Font.h"

namespace Digsite {

namespace {
// Atomic because it is set inside a signal handler, where locking, allocating or logging isn't
// allowed. The handler does nothing else; the frame loop and the script runner notice the flag
// later.
std::atomic<bool> g_Stop{false};
void OnSignal(int) { g_Stop = true; }

// Moves `i` on to the value, so the caller's loop then continues with the next option. The value
// is taken as it is, even if it starts with dashes.
bool NeedValue(const std::vector<std::string>& args, size_t& i, std::string& out, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    out = args[++i];
    return true;
}
// The frame time the game asked for (Application's target frame rate), 60 fps when it set none.
std::chrono::duration<double> FrameTime() {
    // A target outside 1 to 1000 falls back to 60, which also keeps the division away from zero. A
    // target of 30 gives about 33.3 ms.
    const int fps = Engine::Application::targetFrameRate();
    return std::chrono::duration<double>(1.0 / (fps > 0 && fps <= 1000 ? fps : 60));
}

// A window that won't open is a warning, not an error, and the game goes on headless. The result
// tells RunGame whether there is a window to close later.
bool OpenWindow(Engine::Application& app) {
    std::string error;
    if (!Engine::Render::Window::Open(app, error)) {
        Engine::Debug::LogWarning("No window (" + error + "): running headless");
        return false;
    }
    return true;
}
} // namespace

std::string UsageText() {
    return "usage: digsite [options]\n"
           "  --headless          run without a window\n"
           "  --data-dir DIR      the persistent data folder (default $XDG_DATA_HOME/digsite)\n"
           "  --content DIR       the shipped content folder\n"
           "  --script FILE       run an automation script, then quit (exit 0: all met, 1: a line failed\n"
           "                      or a SIGTERM/SIGINT stopped it)\n"
           "  --fixed-dt S        advance time by S seconds per frame (default 1/60 with --script)\n"
           "  --scene NAME        the scene to open first (default StartScene)\n"
           "  --language CODE     the device language (default from LC_ALL/LANG, else en)\n"
           "  --frames N          quit after N frames\n"
           "  --network FILE      the outside services' addresses (default content/Services/Network.json)\n"
           "  --reachability N    the network reachability: 0 none, 1 carrier, 2 local network (default: the\n"
           "                      device's)\n"
           "  --help              this text\n";
}

// Stops at the first bad argument with the reason in `error`; options before it have already been
// stored in `o`. A repeated option keeps its last value.
bool ParseOptions(const std::vector<std::string>& args, GameOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!NeedValue(args, i, o.dataDir, error)) {
                return false;
            }
        } else if (a == "--content") {
            if (!NeedValue(args, i, o.contentDir, error)) {
                return false;
            }
        } else if (a == "--script") {
            if (!NeedValue(args, i, o.script, error)) {
                return false;
            }
        } else if (a == "--scene") {
            if (!NeedValue(args, i, o.scene, error)) {
                return false;
            }
        } else if (a == "--language") {
            if (!NeedValue(args, i, o.language, error)) {
                return false;
            }
        } else if (a == "--network") {
            if (!NeedValue(args, i, o.networkFile, error)) {
                return false;
            }
        } else if (a == "--reachability") {
            long n = -1;
            // A missing value ends up here too, and the message below replaces the one from
            // NeedValue, so every mistake with this option reads the same.
            if (!NeedValue(args, i, v, error) || !Engine::ScriptRunner::ParseInt(v, n) || n < 0 || n > 2) {
                error = "--reachability needs 0, 1 or 2";
                return false;
            }
            o.reachability = static_cast<int>(n);
        } else if (a == "--fixed-dt") {
            double dt = 0;
            if (!NeedValue(args, i, v, error) || !Engine::ScriptRunner::ParseFloat(v, dt) || dt <= 0 || dt > 1) {
                error = "--fixed-dt needs a step in seconds (0 < S <= 1)";
                return false;
            }
            o.fixedDt = dt;
        } else if (a == "--frames") {
            long n = 0;
            if (!NeedValue(args, i, v, error) || !Engine::ScriptRunner::ParseInt(v, n) || n < 0) {
                error = "--frames needs a whole number";
                return false;
            }
            o.frames = n;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// Returns the exit status: 0 for a good run, 2 for an unreadable script or one with a usage error,
// 1 for a failed script or scene, otherwise whatever the application set.
int RunGame(const GameOptions& options) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string scriptText;
    // The script is read before the application exists, so a wrong path ends the run with nothing
    // started and nothing to shut down.
    if (!options.script.empty()) {
        auto text = Engine::Files::ReadText(options.script);
        if (!text) {
            std::fprintf(stderr, "digsite: can't read the script %s\n", options.script.c_str());
            return 2;
        }
        scriptText = *text;
    }
    Engine::ApplicationOptions appOptions;
    appOptions.contentRoot = options.contentDir;
    appOptions.dataPath = options.dataDir;
    appOptions.headless = options.headless;
    appOptions.language = options.language;
    // An explicit --fixed-dt wins; a script without one gets 1/60 so that its timing doesn't
    // depend on the machine's speed; otherwise 0 leaves the step unfixed.
    appOptions.fixedFrameTime = options.fixedDt > 0 ? options.fixedDt : (options.script.empty() ? 0 : 1.0 / 60.0);
    Engine::Application app(appOptions);
    // The file has to be chosen before Current() is called below, since that call is where the
    // settings are read.
    if (!options.networkFile.empty()) {
        Engine::Net::NetworkSettings::UseFile(options.networkFile);
    }
    // Read now, so a refused address is reported at the start of the run.
    (void)Engine::Net::NetworkSettings::Current();
    // A negative value means the option wasn't given, and the device's own reachability is left in
    // force.
    if (options.reachability >= 0) {
        Engine::Net::Reachability::Set(options.reachability);
    }
    // Texts are measured with the font files they are drawn with, headless or in a window, so a headless
    // run lays its texts out (and its screenshots show them) as a window does.
    Engine::UI::Font::SetUseFontFiles(true);
    const bool windowed = !options.headless && OpenWindow(app);

    int exitCode = 0;
    bool sceneFailed = false;
    // Connected before the load starts, so a failure reported straight away isn't missed. The
    // lambda refers to the local `sceneFailed`, and the scoped connection is declared after it, so
    // it is released first. Only the loop without a script reads the flag.
    Engine::ScopedConnection failed = Engine::SceneManager::sceneLoadFailed().Connect(
        [&](const std::string&, const std::string&) { sceneFailed = true; });
    auto firstScene = Engine::SceneManager::LoadSceneAsync(options.scene);

    if (!options.script.empty()) {
        Engine::ScriptRunner runner(app);
        // A SIGTERM ends the script where it is; the game then quits and saves as after "quit".
        runner.StopWhen(&g_Stop);
        if (!runner.Run(scriptText)) {
            std::fprintf(stderr, "digsite: script line %d failed: %s\n", runner.failedLine(),
                         runner.failure().c_str());
            // A script with a usage error gives 2, like a bad command line; a line that ran and
            // failed gives 1.
            exitCode = runner.usageError() ? 2 : 1;
        } else if (!runner.quitRequested() && !app.quitRequested()) {
            // A script that ends before the first scene is in still owes the answer whether it loads.
            runner.AdvanceUntil([&] { return firstScene->isDone(); }, 30);
            // By now every line of the script has been met, so a fatal error found after the wait
            // is what turns a seemingly good run into status 1.
            if (!runner.fatal().empty()) {
                std::fprintf(stderr, "digsite: the script ended, but %s\n", runner.fatal().c_str());
                exitCode = 1;
            }
        }
    } else {
        long frame = 0;
        // The conditions are looked at between frames, so a signal or a failed scene lets the
        // current Tick finish first.
        while (!g_Stop && !app.quitRequested() && !sceneFailed) {
            const auto start = std::chrono::steady_clock::now();
            app.Tick();
            // Frames are counted only when a limit was given; a negative value means none. With
            // --frames 3 the third Tick brings the count to 3 and the loop ends without a last
            // sleep.
            if (options.frames >= 0 && ++frame >= options.frames) {
                break;
            }
            // With a fixed step, frames follow each other as fast as they can. Otherwise the wait
            // is measured from the frame's start: at 60 fps a 5 ms Tick sleeps for about 11.7 ms,
            // and a Tick that overran doesn't sleep at all.
            if (options.fixedDt <= 0) {
                // Sleep to the target rate; with vsync the swap has usually waited already.
                std::this_thread::sleep_until(start + FrameTime());
            }
        }
        if (sceneFailed) {
            exitCode = 1;
        }
    }
    // The application's own status counts only if nothing failed above, so a script or scene
    // failure isn't overwritten.
    if (app.exitCode() != 0 && exitCode == 0) {
        exitCode = app.exitCode();
    }
    // Shutdown runs while the window is still open, and Close is called only if this run opened
    // one.
    app.Shutdown();
    if (windowed) {
        Engine::Render::Window::Close();
    }
    return exitCode;
}

} // namespace Digsite
