#pragma once
// Runs a program through the shell with its output captured, for the tests that drive the real game.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "TempDir.h"
#include "engine/core/Files.h"

namespace Testing {

struct ProgramRun {
    int status = -1;     // the exit status; -1 when the program did not exit normally
    std::string output;  // standard output and error together
};

// `program` and `args` are joined with a space; both are the caller's own text, never data.
inline ProgramRun RunProgram(const std::string& program, const std::string& args) {
    TempDir out("digsite-run");
    const std::string log = out.File("out.txt");
    std::ostringstream command;
    command << program << ' ' << args << " >" << log << " 2>&1";
    const int status = std::system(command.str().c_str());
    ProgramRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = Engine::Files::ReadText(log).value_or("");
    return r;
}

// The program started in the background, its output going to a file, for stories that bound its time or
// signal it. Still running when this goes, it is killed.
class BackgroundRun {
public:
    // `program` and `args` are joined with a space, as for RunProgram.
    BackgroundRun(const std::string& program, const std::string& args)
        : m_Dir(std::make_unique<TempDir>("digsite-run")), m_Log(m_Dir->File("out.txt")) {
        const std::string command = "exec " + program + " " + args + " >" + m_Log + " 2>&1";
        std::string sh = "/bin/sh", dashC = "-c", line = command;
        char* argv[] = {sh.data(), dashC.data(), line.data(), nullptr};
        if (::posix_spawn(&m_Pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) {
            m_Pid = -1;
        }
    }
    ~BackgroundRun() {
        if (m_Pid > 0 && !m_Status) {
            ::kill(m_Pid, SIGKILL);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    [[nodiscard]] bool started() const { return m_Pid > 0; }
    [[nodiscard]] std::string Output() const { return Engine::Files::ReadText(m_Log).value_or(""); }
    // True once the output holds `text`; false after `seconds`, or when the program ended without it.
    bool WaitForOutput(const std::string& text, double seconds) {
        return Poll(seconds, [&] { return Output().find(text) != std::string::npos; }) &&
               Output().find(text) != std::string::npos;
    }
    // The exit status (-1 when the program did not exit normally), or nothing while it still runs after
    // `seconds`.
    std::optional<int> WaitForExit(double seconds) {
        Poll(seconds, [] { return false; });
        return m_Status;
    }
    void Signal(int signal) {
        if (m_Pid > 0 && !m_Status) {
            ::kill(m_Pid, signal);
        }
    }

private:
    // Checks `done` and whether the program has ended, every 20 ms for `seconds`; true when `done` said so or
    // the program ended.
    template <typename Done> bool Poll(double seconds, Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_Pid > 0) {
            if (done()) {
                return true;
            }
            if (!m_Status) {
                int status = 0;
                if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                    m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                }
            }
            if (m_Status) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::unique_ptr<TempDir> m_Dir;
    std::string m_Log;
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
};

// RunProgram with a bound: a program still running after `seconds` is killed, and the run says so.
inline ProgramRun RunProgramWithin(const std::string& program, const std::string& args, double seconds) {
    BackgroundRun run(program, args);
    ProgramRun r;
    const std::optional<int> status = run.WaitForExit(seconds);
    r.status = status.value_or(-1);
    r.output = run.Output();
    if (!status) {
        r.output += "\n(still running after " + std::to_string(seconds) + " s: killed)";
    }
    return r;
}

} // namespace Testing
