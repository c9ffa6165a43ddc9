#pragma once
// An outside HTTP peer for the stories: Python's plain file server over a folder, on 127.0.0.1 and a free
// port, its request log kept in a file. Stopped by its pid when the peer goes (or by `timeout` after ten
// minutes, should the test die first).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <string>

#include "engine/core/Files.h"

namespace Testing {

class PythonPeer {
public:
    // Serves `folder`; its request lines go to `logFile`. port() is 0 when it did not start.
    PythonPeer(const std::string& folder, const std::string& logFile) : m_Log(logFile) {
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (log >= 0) {
                ::dup2(log, STDERR_FILENO);
            }
            ::close(out[0]);
            ::execlp("timeout", "timeout", "600", "python3", "-u", "-m", "http.server", "0", "--bind",
                     "127.0.0.1", "--directory", folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        m_Out = out[0];
        // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_Out, POLLIN, 0};
            if (::poll(&p, 1, 200) > 0) {
                char buffer[256];
                const ssize_t n = ::read(m_Out, buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                line.append(buffer, static_cast<size_t>(n));
            }
        }
        const size_t at = line.find(" port ");
        if (at != std::string::npos) {
            m_Port = std::atoi(line.c_str() + at + 6);
        }
    }
    ~PythonPeer() { Stop(); }
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    [[nodiscard]] int port() const { return m_Port; }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    // The request lines so far ("GET /bundles/star4 HTTP/1.1" 200 ...).
    [[nodiscard]] std::string requests() const { return Engine::Files::ReadText(m_Log).value_or(""); }
    void Stop() {
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGTERM);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
            m_Pid = -1;
        }
        if (m_Out >= 0) {
            ::close(m_Out);
            m_Out = -1;
        }
        m_Port = 0;
    }

private:
    std::string m_Log;
    pid_t m_Pid = -1;
    int m_Out = -1;
    int m_Port = 0;
};

} // namespace Testing
