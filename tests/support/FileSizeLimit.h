#pragma once
// While it lives, every write that would take a file of this process past `bytes` fails (EFBIG), as on a
// full disk; also for root, whom file modes don't stop.
#include <csignal>

#include <sys/resource.h>

namespace Testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The signal would end the process; the failing write() is what the code under test must see.
        m_Handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_Saved);
        rlimit limit = m_Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_Handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Saved{};
    void (*m_Handler)(int) = nullptr;
};

} // namespace Testing
