#pragma once
// The automation script: one command a line, "#" starts a comment. Tests and outside checks drive the
// game through it. Engine modules and the game add commands through Automation::Register.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

class Application;
class Object;
class ScriptRunner;

// Implemented by UI elements that a script can click, hold or read.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;
    // False when the element can't be used now (not interactable); `why` says so.
    [[nodiscard]] virtual bool CanClick(std::string& why) const = 0;
    virtual void Click() = 0;
    virtual void Press(bool down) { (void)down; }
};
class ITextSource {
public:
    virtual ~ITextSource() = default;
    [[nodiscard]] virtual std::string GetDisplayText() const = 0;
};

struct CommandResult {
    bool ok = true;
    std::string message;
    bool quit = false;
    // The line itself is wrong (arguments, unknown command), not the game: the program exits 2.
    bool usage = false;
    static CommandResult Ok() { return {}; }
    static CommandResult Fail(std::string why) { return {false, std::move(why), false, false}; }
    // "usage: " and the command's registered usage.
    static CommandResult UsageOf(const std::string& command);
};

using CommandHandler =
    std::function<CommandResult(const std::vector<std::string>& args, ScriptRunner& runner)>;

class Automation {
public:
    // Adds or replaces a command, the engine's own included ("screenshot" and "dump-ui" wait for a module
    // to provide them). `usage` is shown in errors, e.g. "teleport X Y Z".
    static void Register(const std::string& name, std::string usage, CommandHandler handler);
    [[nodiscard]] static const CommandHandler* Find(const std::string& name);
    [[nodiscard]] static std::vector<std::string> Names();
    [[nodiscard]] static std::string Usage(const std::string& name);
    // Writes a command's output file (Files::WriteOutput); fails, writing nothing, when its folder does not
    // exist or something other than a regular file stands at its name.
    [[nodiscard]] static CommandResult WriteOutput(const std::string& file, std::string_view text);
    // Splits a line into words; "double quotes" keep spaces.
    [[nodiscard]] static std::vector<std::string> Split(const std::string& line);
};

class ScriptRunner {
public:
    explicit ScriptRunner(Application& app);

    // Runs every line; false at the first failing line (see failure()).
    bool Run(const std::string& script);
    bool RunLine(const std::string& line);
    [[nodiscard]] const std::string& failure() const { return m_Failure; }
    [[nodiscard]] int failedLine() const { return m_FailedLine; }
    // The failing line was malformed (see CommandResult::usage).
    [[nodiscard]] bool usageError() const { return m_UsageError; }
    [[nodiscard]] bool quitRequested() const { return m_Quit; }
    // A flag that a signal handler sets (SIGTERM, SIGINT): once it is set, waits end, no further line runs
    // and Run() fails with "stopped by a signal", so the program quits as after "quit".
    void StopWhen(const std::atomic<bool>* flag) { m_Stop = flag; }
    [[nodiscard]] bool stopRequested() const { return m_Stop && m_Stop->load(); }

    // For command handlers.
    [[nodiscard]] Application& app() { return m_App; }
    void Frame();
    // Advances frames until `done` holds; false when `seconds` of game time pass first.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds);
    [[nodiscard]] const LogCapture& log() const { return m_Log; }
    // Forgets the lines heard so far: later log commands look at the lines after this call only.
    void ClearLog() { m_Log.Clear(); }
    // Set when a scene failed to load: every later command fails with it.
    [[nodiscard]] const std::string& fatal() const { return m_Fatal; }

    static bool ParseFloat(const std::string& text, double& out);
    static bool ParseInt(const std::string& text, long& out);

private:
    Application& m_App;
    LogCapture m_Log;
    std::string m_Failure;
    std::string m_Fatal;
    int m_FailedLine = 0;
    bool m_Quit = false;
    bool m_UsageError = false;
    const std::atomic<bool>* m_Stop = nullptr;
    ScopedConnection m_SceneFailed;
};

} // namespace Engine
