#include "engine/terrain/TerrainRead.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Terrain {

ReadStatus ReadRegularFile(const std::string& path, uint64_t cap, std::vector<unsigned char>& out, bool followLinks) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        return errno == ENOENT ? ReadStatus::Missing : (errno == ELOOP ? ReadStatus::NotRegular : ReadStatus::Failed);
    }
    struct stat st {};
    ReadStatus status = ReadStatus::Read;
    if (::fstat(fd, &st) != 0) {
        status = ReadStatus::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        status = ReadStatus::NotRegular;
    } else if (uint64_t(st.st_size) > cap) {
        status = ReadStatus::TooBig;
    } else {
        out.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += size_t(n);
        }
        out.resize(got); // a file that shrank while read shows as truncated
    }
    ::close(fd);
    return status;
}

const char* Describe(ReadStatus status) {
    switch (status) {
    case ReadStatus::Read:
        return "was read";
    case ReadStatus::Missing:
        return "is missing";
    case ReadStatus::NotRegular:
        return "is not a regular file";
    case ReadStatus::TooBig:
        return "is too large";
    case ReadStatus::Failed:
        break;
    }
    return "can't be read";
}

} // namespace Engine::Terrain
