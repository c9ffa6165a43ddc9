#pragma once
// File helpers with the safety rules of the project: atomic writes, reads of regular files only under a
// size cap, and paths that stay in their folder. Every read and write of saved data goes through here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    // What a read takes: beyond the cap a file is refused (so a huge or endless file can't exhaust memory).
    static constexpr size_t kMaxReadSize = size_t{64} << 20;
    struct ReadOptions {
        // False for data the program wrote itself: a link there is refused, never followed.
        bool followLinks = true;
        size_t maxSize = kMaxReadSize;
    };

    // Writes to a temporary file with a unique name in the same folder (created with O_EXCL | O_NOFOLLOW,
    // so nothing placed there beforehand is written through), flushes it, renames it over `path` and
    // syncs the folder. On failure the old file is left as it was and false is returned.
    // Missing folders are made: the callers are the program's own saves, in its own data folder.
    [[nodiscard]] static bool WriteAtomic(const std::string& path, std::string_view data);
    // For a file a user names (a screenshot, a dump): written as WriteAtomic does, but only to a new name or
    // over a regular file, in a folder that exists. A folder, FIFO, device, socket or link standing there is
    // left alone and no folder is made; false with the reason in `error` ("no folder 'DIR'", "it is a
    // FIFO", ...).
    [[nodiscard]] static bool WriteOutput(const std::string& path, std::string_view data, std::string& error);
    // Removes the temporary files a write of `path` left when the process died mid-write; the number
    // removed. Only names of WriteAtomic's own form are touched.
    static int RemoveLeftTemporaries(const std::string& path);
    // Why a read gave nothing.
    enum class ReadFailure { None, Missing, Link, NotRegular, TooLarge, CannotOpen, ReadError };
    struct ReadResult {
        std::optional<std::string> text;
        ReadFailure failure = ReadFailure::None;
        // For a line: "is not a regular file", "is larger than N bytes", "can't be opened: ...".
        std::string reason;
    };
    // ReadText without the error line, for callers that word their own.
    [[nodiscard]] static ReadResult Read(const std::string& path, const ReadOptions& options);
    // The whole file; nothing when it is missing or can't be read. Only regular files are read: a FIFO,
    // a device, a folder, a file over the cap (and, without followLinks, a link) is refused with an
    // error line. A missing file is not logged: callers say what its absence means.
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path, const ReadOptions& options);
    // Links refused: for files in the program's own data folder.
    [[nodiscard]] static std::optional<std::string> ReadOwnData(const std::string& path);
    [[nodiscard]] static bool Exists(const std::string& path);
    // True when anything at all stands at `path`, a dangling link or a link loop too (Exists follows links).
    [[nodiscard]] static bool IsPresent(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureDirectory(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    // Names of the entries of a folder (not recursive), sorted.
    [[nodiscard]] static std::vector<std::string> List(const std::string& folder);
    // True for a relative path that can't leave its folder: not empty, not absolute, no "..",
    // no backslashes, no control characters, no empty segments.
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view path);
    [[nodiscard]] static std::string Join(const std::string& folder, std::string_view name);
    // The absolute, normalised form of `path` ("a/./b/../c/" -> "/cwd/a/c"), links in the existing part
    // resolved; for comparing two spellings of one file.
    [[nodiscard]] static std::string Resolved(const std::string& path);
    // Text from a file made safe for one log line: control characters (C1 too), backslashes and bytes of no
    // well-formed UTF-8 character as escapes ("\n", "\x1b", "\xff"), so a file can't forge lines or
    // terminal sequences, and the line stays valid UTF-8.
    [[nodiscard]] static std::string Printable(std::string_view text);

    // Appends to one file of the program's own (a log, an event journal) whatever stands at its name: only
    // a regular file with no other name is written. A link (never followed), a FIFO (never waited on), a
    // device, a folder or a file with other hard links is refused with one report, and the appender stays
    // closed: the program goes on without that file. Calls must not overlap (callers hold their own lock).
    class Appender {
    public:
        struct Options {
            // 0: no cap. Otherwise an append that would take the file past this many bytes first renames it
            // to "<path>.1" (replacing the older one) and starts a new file.
            uint64_t maxSize = 0;
            // Told once why the file is given up; a line on stderr when empty.
            std::function<void(const std::string& reason)> report;
        };

        explicit Appender(std::string path);
        Appender(std::string path, Options options);
        ~Appender();
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        // Opens the file at the first call. False when the text was not written: the file was refused, or
        // a write failed (after which the file is given up too).
        bool Append(std::string_view text);
        [[nodiscard]] const std::string& path() const { return m_Path; }
        // True once the file is given up.
        [[nodiscard]] bool failed() const { return m_Failed; }

    private:
        bool Open();
        bool Rotate();
        void GiveUp(const std::string& why);

        std::string m_Path;
        Options m_Options;
        int m_Fd = -1;
        uint64_t m_Size = 0;
        bool m_Failed = false;
    };
};

} // namespace Engine
