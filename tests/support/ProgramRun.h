#pragma once
// Runs a program through the shell with its output captured, for the tests that drive the real game.
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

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

} // namespace Testing
