/*
 * Reads, replaces, appends to and lists files, with checks on what stands at a name. Whole-file
 * writes meet in ReplaceWith(), which fills a temporary beside the target and renames it into
 * place, so a reader finds the old content or the new, not a half-written mix. Read() opens first
 * and then checks type and size on the descriptor, and the ReadText() forms add logging to it.
 * Appender holds one descriptor across calls, moves the file aside at a size limit and stops for
 * good at its first failure.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Describe(const std::string& path) { return "Files >>> " + Files::Printable(path); }

// A fresh name beside `path`; the caller creates it with O_EXCL, so a name taken meanwhile is just retried.
std::string TemporaryName(const std::string& path) {
    // The seed is drawn once per process. Multiplying the counter by an odd number maps different
    // counts to different 64-bit values, so one process does not repeat a name; the seed and
    // process id set it apart from others.
    static std::atomic<uint64_t> counter{0};
    static const uint64_t seed = [] {
        std::random_device device;
        return (uint64_t{device()} << 32) ^ device();
    }();
    const uint64_t n = seed ^ (uint64_t(::getpid()) << 40) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    char suffix[24];
    // ".tmp." plus 16 hex digits and the final zero take 22 of the 24 bytes.
    // RemoveLeftTemporaries() recognises exactly this form, so the two must change together.
    std::snprintf(suffix, sizeof suffix, ".tmp.%016llx", static_cast<unsigned long long>(n));
    return path + suffix;
}

// Gives an open descriptor with its name in `tmp`, or -1 with errno from the last open. Only a
// taken name (EEXIST) earns another of the 16 tries; other errors would just repeat.
int CreateTemporary(const std::string& path, std::string& tmp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = TemporaryName(path);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// write() may take only part of the data, so each turn goes on behind what was accepted. On false,
// errno still holds the reason, which the callers put into their messages.
bool WriteAll(int fd, std::string_view data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Reads at most `cap` + 1 bytes, so a file that grows past the cap while it is read is still caught.
std::optional<std::string> ReadAll(int fd, size_t expected, size_t cap) {
    std::string out;
    // `expected` only sizes the buffer in advance; the end of the file decides how much is
    // returned.
    out.reserve(std::min(expected, cap));
    char buffer[1 << 16];
    while (out.size() <= cap) {
        // The request shrinks to what is left of cap + 1. With a cap of 4096 and 4000 bytes read,
        // it asks for at most 97; if all arrive, the size is 4097, the loop ends and the result is
        // nullopt. A file of exactly 4096 bytes gets one more read, which returns 0, and is
        // accepted.
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, cap + 1 - out.size()));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            return out;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    return std::nullopt;
}

// What stands at a name, for a reason given to the user: "a FIFO", "a link", ...
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISLNK(mode)) {
        return "a link";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return S_ISREG(mode) ? "a regular file" : "not a regular file";
}

// Why an output may not replace what stands at `path`; empty for a new name or a regular file.
std::string OutputRefusal(const std::string& path) {
    struct stat st {};
    // lstat looks at the name itself, so a link is refused even when it points to a regular file.
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::string()
                               : std::string("it can't be looked at: ") + std::strerror(errno);
    }
    return S_ISREG(st.st_mode) ? std::string() : "it is " + KindOf(st.st_mode);
}

// Writes `data` to a fresh temporary beside `path`, flushes it and renames it over `path` when `refusal`
// (asked again just before the rename) has nothing against it, then syncs the folder. On failure nothing
// of the write is left and `error` says why.
bool ReplaceWith(const std::string& path, const fs::path& folder, std::string_view data, std::string& error,
                 const std::function<std::string()>& refusal) {
    std::string tmp;
    const int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        error = std::string("can't make a temporary file: ") + std::strerror(errno);
        return false;
    }
    // Flushed before the rename, or a crash could leave the final name pointing to content that
    // never reached the disk.
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Kept now because close() may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // When the write itself succeeded, close() is what failed, and errno is its own.
        error = std::string("can't write it: ") + std::strerror(written ? errno : writeErrno);
        ::unlink(tmp.c_str());
        return false;
    }
    // WriteAtomic() passes no check, so it also replaces a link or a FIFO; WriteOutput() passes
    // one.
    if (refusal) {
        error = refusal();
        if (!error.empty()) {
            ::unlink(tmp.c_str());
            return false;
        }
    }
    // The temporary lies in the same folder, which keeps the rename within one file system, where
    // it swaps the name in a single step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = errno == EISDIR ? "it is a folder" : std::string("can't replace it: ") + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the rename itself last through a crash. Failure here is ignored, since the new content
    // is already in place under its name.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// "a/b.txt" gives "a"; a bare "b.txt" gives ".", because an empty path can't be opened as a
// folder.
fs::path FolderOf(const std::string& path) {
    const fs::path target(path);
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

} // namespace

bool Files::WriteAtomic(const std::string& path, std::string_view data) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    // The error is not looked at: if the folder is missing afterwards, creating the temporary
    // fails and the call returns false.
    fs::create_directories(folder, ec);
    std::string error;
    return ReplaceWith(path, folder, data, error, {});
}

bool Files::WriteOutput(const std::string& path, std::string_view data, std::string& error) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    // Unlike WriteAtomic(), creates no folder: a mistyped one is reported. "out/" is refused as
    // well, as it names no file.
    if (path.empty() || !fs::path(path).has_filename() || !fs::is_directory(folder, ec)) {
        error = "no folder '" + folder.string() + "'";
        return false;
    }
    error = OutputRefusal(path);
    if (!error.empty()) {
        return false;
    }
    // Asked again before the rename: the write takes a while, and something may have been put there
    // meanwhile.
    return ReplaceWith(path, folder, data, error, [&path] { return OutputRefusal(path); });
}

// Returns how many were deleted. A temporary still being written matches too, so call this only
// while no write to `path` is under way.
int Files::RemoveLeftTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = FolderOf(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    int removed = 0;
    for (const std::string& name : List(folder.string())) {
        // For "save.json" the prefix is "save.json.tmp." (14 characters), so a match has 30
        // characters and ends in 16 lower-case hex digits; "save.json.tmp.old" stays.
        const bool ours = name.size() == prefix.size() + 16 && name.compare(0, prefix.size(), prefix) == 0 &&
                          name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
        // unlink removes a link itself, never what it points to.
        if (ours && ::unlink((folder / name).c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

std::optional<std::string> Files::ReadText(const std::string& path) { return ReadText(path, ReadOptions{}); }

std::optional<std::string> Files::ReadOwnData(const std::string& path) {
    ReadOptions options;
    // Concerns the last part of the path only; links among its parent folders are still followed.
    options.followLinks = false;
    return ReadText(path, options);
}

Files::ReadResult Files::Read(const std::string& path, const ReadOptions& options) {
    ReadResult result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below like any non-file.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (options.followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // With links allowed, ELOOP means a chain of links that is too long or circular, and is
        // reported as an open error below.
        if (errno == ELOOP && !options.followLinks) {
            result.failure = ReadFailure::Link;
            result.reason = "is a link; it is not read";
        } else if (errno == ENOENT) {
            result.failure = ReadFailure::Missing;
            result.reason = "does not exist";
        } else {
            result.failure = ReadFailure::CannotOpen;
            result.reason = std::string("can't be opened: ") + std::strerror(errno);
        }
        return result;
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the file checked is the file read even if the name is
    // given to another meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.failure = ReadFailure::NotRegular;
        result.reason = "is not a regular file; it is not read";
    } else if (static_cast<uint64_t>(st.st_size) > options.maxSize) {
        result.failure = ReadFailure::TooLarge;
        result.reason = "is larger than " + std::to_string(options.maxSize) + " bytes; it is not read";
    } else {
        result.text = ReadAll(fd, static_cast<size_t>(st.st_size), options.maxSize);
        if (!result.text) {
            result.failure = ReadFailure::ReadError;
            result.reason = "could not be read whole (read error, or it grew past " +
                            std::to_string(options.maxSize) + " bytes)";
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> Files::ReadText(const std::string& path, const ReadOptions& options) {
    ReadResult result = Read(path, options);
    // A missing file is not logged: callers say what its absence means.
    if (result.failure != ReadFailure::None && result.failure != ReadFailure::Missing) {
        Debug::LogError(Describe(path) + " " + result.reason);
    }
    // The move is spelled out because a member of a local is not moved on return by itself.
    return std::move(result.text);
}

// Follows links, so a link whose target is gone counts as absent; IsPresent() says true for it.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsPresent(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool Files::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false when the folder was already there, so the answer comes
    // from looking. A regular file at `path` gives false.
    return fs::is_directory(path, ec);
}

// False both when nothing was there and when removal failed; a folder goes only if it is empty.
bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // An error ends the loop and keeps the names found so far; a missing folder gives an empty
    // list. Folders and links are listed too.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        out.push_back(it->path().filename().string());
    }
    // The file system returns names in no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Judges the text alone and never looks at the disk, so links along the path are not noticed.
bool Files::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') {
            return false;
        }
    }
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view seg = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Whole segments are compared: "a/../b" fails at its second one, "a//b" at the empty one,
        // while "a/..b" passes.
        if (seg.empty() || seg == "." || seg == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::string Files::Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    if (folder.back() == '/') {
        return folder + std::string(name);
    }
    return folder + "/" + std::string(name);
}

std::string Files::Resolved(const std::string& path) {
    std::error_code ec;
    // Resolves links in the part that exists and tidies the rest as text, so a path not yet
    // created works too. If that fails, the fallback below tidies the text only and leaves links
    // unresolved.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) {
        resolved = fs::absolute(path, ec).lexically_normal();
    }
    std::string out = resolved.string();
    // "dir/" and "dir" name one folder.
    while (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

// Makes text fit for one line of a message: line breaks, controls and broken bytes become visible
// escapes, and well-formed multi-byte characters pass unchanged. A backslash is doubled, so a real
// "\n" typed as two characters can be told from an escaped line break.
std::string Files::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char c) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8SequenceLength(text, i);
        // C1 controls (U+0080..U+009F, "\xc2\x80".."\xc2\x9f") drive terminals as ESC does.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // A broken sequence loses one byte per turn, so a good character right behind it is still
        // recognised; a C1 control takes both its bytes.
        if (length == 0 || c1) {
            // A byte of no well-formed character, or a control: shown, never passed on.
            const size_t n = c1 ? 2 : 1;
            for (size_t k = 0; k < n; ++k) {
                escape(static_cast<unsigned char>(text[i + k]));
            }
            i += n;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                escape(c);
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    return out;
}

Files::Appender::Appender(std::string path) : Appender(std::move(path), Options{}) {}

// Opens nothing yet; the file is opened or created at the first Append().
Files::Appender::Appender(std::string path, Options options)
    : m_Path(std::move(path)), m_Options(std::move(options)) {}

Files::Appender::~Appender() {
    if (m_Fd >= 0) {
        ::close(m_Fd);
    }
}

bool Files::Appender::Append(std::string_view text) {
    if (m_Failed || (m_Fd < 0 && !Open())) {
        return false;
    }
    // Rotates before a write that would pass the limit: with a maxSize of 100 and 80 bytes there,
    // 20 more still fit, 21 rotate first. An empty file is never rotated, so a text above the
    // limit is written whole into it. A maxSize of 0 means no limit.
    if (m_Options.maxSize > 0 && m_Size > 0 && m_Size + text.size() > m_Options.maxSize && !Rotate()) {
        return false;
    }
    if (!WriteAll(m_Fd, text)) {
        GiveUp(std::string("can't be written: ") + std::strerror(errno));
        return false;
    }
    m_Size += text.size();
    return true;
}

bool Files::Appender::Open() {
    // Looked at first, so a device is never even opened (opening some has effects of its own) ...
    struct stat st {};
    // A failed lstat is no refusal: the file may simply not exist yet, and the open below creates
    // it or reports the error.
    if (::lstat(m_Path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        GiveUp("is " + KindOf(st.st_mode));
        return false;
    }
    // ... and checked again on what was opened: O_NOFOLLOW refuses a link put there meanwhile, O_NONBLOCK
    // keeps a FIFO from waiting for a reader.
    const int fd = ::open(
        m_Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP) {
            GiveUp("is a link");
        } else if (errno == ENXIO) {
            GiveUp("is a FIFO");
        } else {
            GiveUp(std::string("can't be opened: ") + std::strerror(errno));
        }
        return false;
    }
    const bool statted = ::fstat(fd, &st) == 0;
    // More than one hard link means that appending would also change a file known under another
    // name.
    if (!statted || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        ::close(fd);
        GiveUp(statted && S_ISREG(st.st_mode)
                   ? "has other names (hard links)"
                   : "is " + (statted ? KindOf(st.st_mode) : "not a regular file"));
        return false;
    }
    m_Fd = fd;
    // Counts what earlier runs left, so the size limit holds for the whole file.
    m_Size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool Files::Appender::Rotate() {
    ::close(m_Fd);
    // Cleared at once, so that neither GiveUp() nor the destructor closes the same number twice.
    m_Fd = -1;
    const std::string older = m_Path + ".1";
    // Replaces an earlier ".1", so one older file is kept at most.
    if (::rename(m_Path.c_str(), older.c_str()) != 0) {
        GiveUp("can't be moved to " + Printable(older) + ": " + std::strerror(errno));
        return false;
    }
    return Open();
}

// Final for this object: Append() returns false from here on, so the reason is reported once.
void Files::Appender::GiveUp(const std::string& why) {
    if (m_Fd >= 0) {
        ::close(m_Fd);
        m_Fd = -1;
    }
    // Set before the report, so a report function that appends here again gets false instead of
    // looping.
    m_Failed = true;
    const std::string line = Describe(m_Path) + " " + why + "; it is not written";
    if (m_Options.report) {
        m_Options.report(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace Engine
