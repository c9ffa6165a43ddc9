// The file helpers: atomic writes that can't be redirected, reads that take regular files only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "HostileInput.h"
#include "TempDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

using Engine::Files;
using Engine::LogType;
namespace fs = std::filesystem;

// The second write has to replace the first one's content, and comparing the whole listing with
// one name means that a stray helper file of any name in the folder fails the test.
TEST(FilesWrite, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    Testing::TempDir dir;
    const std::string file = dir.File("sub/save.json");
    ASSERT_TRUE(Files::WriteAtomic(file, "one"));
    ASSERT_TRUE(Files::WriteAtomic(file, "two"));
    EXPECT_EQ(Files::ReadText(file), "two");
    EXPECT_EQ(Files::List(dir.File("sub")), std::vector<std::string>{"save.json"});
}

// Both links point at a file outside the data folder, so a write that followed either of them
// would change "precious". ReadText follows links but outside.txt is a plain file, so the check on
// it sees the real content.
TEST(FilesWrite, LinksPlacedBesideTheFileAreNeverWrittenThrough) {
    Testing::TempDir dir;
    const std::string outside = dir.File("outside.txt");
    dir.Write("outside.txt", "precious");
    dir.Write("data/save.json", "old");
    // A link at the name a temporary file used to have, and one standing for the file itself.
    fs::create_symlink(outside, dir.File("data/save.json.tmp"));
    fs::create_symlink(outside, dir.File("data/other.json"));
    ASSERT_TRUE(Files::WriteAtomic(dir.File("data/save.json"), "new"));
    ASSERT_TRUE(Files::WriteAtomic(dir.File("data/other.json"), "mine"));
    EXPECT_EQ(Files::ReadText(outside), "precious");
    EXPECT_EQ(Files::ReadText(dir.File("data/save.json")), "new");
    // The link itself was replaced by a file of our own.
    EXPECT_FALSE(fs::is_symlink(dir.File("data/other.json")));
    // ReadOwnData refuses links, so getting "mine" back also shows that a regular file now stands
    // at the name.
    EXPECT_EQ(Files::ReadOwnData(dir.File("data/other.json")), "mine");
}

// A directory can't be replaced by a file, so the write has to report failure. The listing then
// holds just the folder: it is still there, and the data prepared for it has been cleared away.
TEST(FilesWrite, AFolderAtTheNameFailsAndLeavesNothing) {
    Testing::TempDir dir;
    ASSERT_TRUE(Files::EnsureDirectory(dir.File("taken")));
    EXPECT_FALSE(Files::WriteAtomic(dir.File("taken"), "x"));
    EXPECT_EQ(Files::List(dir.path()), std::vector<std::string>{"taken"});
}

// One row of the read table. make builds the entry inside the given folder and returns its path,
// ownData chooses ReadOwnData over ReadText, and error is a piece of the expected log line.
struct ReadCase {
    const char* name;
    std::string (*make)(const Testing::TempDir&);
    bool ownData;
    const char* error; // nullptr: read, no error line
};

std::string RegularFile(const Testing::TempDir& d) {
    d.Write("plain.json", "{}");
    return d.File("plain.json");
}
std::string LinkToFile(const Testing::TempDir& d) {
    d.Write("target.json", "{}");
    fs::create_symlink(d.File("target.json"), d.File("link.json"));
    return d.File("link.json");
}
std::string Fifo(const Testing::TempDir& d) {
    // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
    // here, so a reader that opened it like a plain file would hang the test run.
    EXPECT_EQ(::mkfifo(d.File("pipe.json").c_str(), 0600), 0);
    return d.File("pipe.json");
}
// The entry is a link, and ReadText follows links, so the check for a regular file has to look at
// the target. Reading /dev/zero never reaches an end, and it has no useful size to compare with
// the cap.
std::string LinkToDevZero(const Testing::TempDir& d) {
    fs::create_symlink("/dev/zero", d.File("zero.json"));
    return d.File("zero.json");
}
std::string Folder(const Testing::TempDir& d) {
    Files::EnsureDirectory(d.File("folder.json"));
    return d.File("folder.json");
}
std::string Huge(const Testing::TempDir& d) {
    // Sparse: one byte over the cap costs no disk.
    const std::string path = d.File("huge.json");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    // ftruncate grows the empty file to the cap plus one, 67108864 + 1 = 67108865 bytes, which is
    // the smallest size that must be refused.
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(Files::kMaxReadSize + 1)), 0);
    ::close(fd);
    return path;
}

// The same link appears twice with opposite results: content may be reached through a link, while
// a file of the program's own data may not. Each row gets a new folder, so no entry is left over
// from the row before.
TEST(FilesRead, OnlyRegularFilesUnderTheCapAreRead) {
    const ReadCase cases[] = {
        {"regular file", RegularFile, true, nullptr},
        {"link, followed for content", LinkToFile, false, nullptr},
        {"link in own data", LinkToFile, true, "is a link; it is not read"},
        {"FIFO (would block for ever)", Fifo, false, "is not a regular file"},
        {"/dev/zero (endless)", LinkToDevZero, false, "is not a regular file"},
        {"folder", Folder, false, "is not a regular file"},
        {"over 64 MB", Huge, false, "is larger than 67108864 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const std::string path = c.make(dir);
        // The capture starts after the entry is made, so the lines it holds come from the read
        // alone. The success branch depends on that, as it expects no line at all.
        Engine::LogCapture log;
        const auto text = c.ownData ? Files::ReadOwnData(path) : Files::ReadText(path);
        if (c.error) {
            EXPECT_FALSE(text.has_value());
            EXPECT_TRUE(log.Contains(c.error, LogType::Error));
            // The reason alone isn't enough; the path must be logged too, so that the reader of
            // the log can tell which file was refused.
            EXPECT_TRUE(log.Contains(path));
        } else {
            EXPECT_EQ(text, "{}");
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// Each thing that is no plain file, where a file is expected: refused with a line naming it (a dangling
// link reads as a missing file), at once, without reading 2 GB.
TEST(FilesRead, ThingsThatAreNoFileAreRefusedAtOnce) {
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        const std::string name = place.name;
        for (const bool own : {false, true}) {
            Testing::TempDir dir;
            const std::string path = dir.File("file.json");
            place.make(path);
            // The watchdog is created after the place has been made and lives to the end of this
            // pass, so it spans the read and not the setup. Its label carries the name of the
            // place, which tells a stuck case from the others.
            Testing::Hostile::Watchdog watchdog("Files::ReadText: " + name);
            Engine::LogCapture log;
            const auto text = own ? Files::ReadOwnData(path) : Files::ReadText(path);
            // Root passes the permission check on reading, so under that user the file is simply
            // read and its content "[]" comes back. The refusal checks below don't apply then and
            // are skipped.
            if (name == "no read permission" && ::geteuid() == 0) {
                EXPECT_EQ(text, "[]");
                continue;
            }
            EXPECT_FALSE(text.has_value());
            // ReadText follows the link, finds nothing at its end and stays silent, as for a file
            // that was never there. ReadOwnData looks at the link itself, which does exist, so it
            // must log an error.
            if (name == "dangling link" && !own) {
                EXPECT_TRUE(log.Lines().empty()) << "reads as a missing file";
            } else {
                EXPECT_TRUE(log.Contains(path, LogType::Error)) << (own ? "own data" : "content");
            }
        }
    }
}

// A missing file gives an empty result just like a refused one. The log is what separates the two:
// silence means absent, an error line means present but not read.
TEST(FilesRead, AMissingFileIsNothingWithoutALine) {
    Testing::TempDir dir;
    Engine::LogCapture log;
    EXPECT_FALSE(Files::ReadText(dir.File("none.json")).has_value());
    EXPECT_TRUE(log.Lines().empty());
}

// The cap is inclusive: five bytes pass with maxSize 5 and fail with maxSize 4. The message quotes
// the cap in force, not the size of the file.
TEST(FilesRead, ASmallerCapRefusesAFileJustOverIt) {
    Testing::TempDir dir;
    dir.Write("f.txt", "12345");
    Files::ReadOptions options;
    options.maxSize = 5;
    EXPECT_EQ(Files::ReadText(dir.File("f.txt"), options), "12345");
    options.maxSize = 4;
    Engine::LogCapture log;
    EXPECT_FALSE(Files::ReadText(dir.File("f.txt"), options).has_value());
    EXPECT_TRUE(log.Contains("is larger than 4 bytes", LogType::Error));
}

// Only the folder Data exists; the JSON files named here are never created. Resolved therefore has
// to give a stable answer for a path whose last part isn't on disk yet.
TEST(FilesNames, SpellingsOfOneFileResolveAlike) {
    Testing::TempDir dir;
    ASSERT_TRUE(Files::EnsureDirectory(dir.File("Data")));
    const std::string plain = Files::Resolved(dir.File("Data/Data60.json"));
    for (const std::string& other : {dir.path() + "//Data/./Data60.json", dir.path() + "/Data/../Data/Data60.json",
                                     dir.path() + "/./Data//Data60.json"}) {
        EXPECT_EQ(Files::Resolved(other), plain) << other;
    }
    EXPECT_EQ(Files::Resolved(dir.File("Data/")), Files::Resolved(dir.File("Data")));
    const std::string cwd = fs::current_path().string();
    // The current directory belongs to the whole process, so it is put back straight after the
    // relative path is checked. The check between is an EXPECT, which lets the test go on to the
    // restore even when it fails.
    fs::current_path(dir.path());
    EXPECT_EQ(Files::Resolved("Data/Data60.json"), plain);
    fs::current_path(cwd);
    // Data60 is the beginning of Data600, so a comparison that looked at a common prefix only
    // would wrongly treat the two as one file.
    EXPECT_NE(Files::Resolved(dir.File("Data/Data600.json")), plain);
}

TEST(FilesNames, PrintableEscapesWhatCouldForgeALine) {
    // Control characters and broken UTF-8 come out as escapes, and a backslash is doubled so that
    // real text can't be mistaken for an escape. Well-formed UTF-8 passes unchanged unless it
    // encodes a control character. The NUL case gives its length, 3 + 1 + 3 = 7, because a string
    // built from the bare literal would end at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"Data60.json", "Data60.json"},
        {"a\nDataManager >>> success", "a\\nDataManager >>> success"},
        {"x\r\ty", "x\\r\\ty"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2J", "\\x1b[2J"},
        {"back\\slash", "back\\\\slash"},
        {"\x7f", "\\x7f"},
        {"ünï", "ünï"},
        {"bad \xff byte", "bad \\xff byte"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xc2\x9b[2J", "\\xc2\\x9b[2J"},
        {"no\xc2\xa0 break \xf0\x9f\x92\x8e", "no\xc2\xa0 break \xf0\x9f\x92\x8e"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Files::Printable(in), out);
    }
}

} // namespace

namespace {

// A leftover is recognised by the file's own name, ".tmp." and sixteen hex digits. Each kept name
// breaks one part of that: no suffix, no digits, a word in their place, another file's name, or a
// last character "g" that isn't hex.
TEST(FilesWrite, TemporariesLeftByADeadWriterAreRemovedAndNothingElse) {
    Testing::TempDir dir;
    dir.Write("outside.txt", "precious");
    const std::string keep[] = {"save.json", "save.json.tmp", "save.json.tmp.notours", "other.json.tmp.0123456789abcdef",
                                "save.json.tmp.0123456789abcdeg"};
    for (const auto& name : keep) {
        dir.Write("data/" + name, "x");
    }
    dir.Write("data/save.json.tmp.0123456789abcdef", "half a sa");
    // This link has a proper leftover name, so it counts as the second removal. Only the link may
    // go; its target is read again at the end.
    fs::create_symlink(dir.File("outside.txt"), dir.File("data/save.json.tmp.fedcba9876543210"));
    EXPECT_EQ(Files::RemoveLeftTemporaries(dir.File("data/save.json")), 2);
    std::vector<std::string> expected(std::begin(keep), std::end(keep));
    // The expected names are sorted because the comparison with List is by position, so List has
    // to return its names in sorted order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files::List(dir.File("data")), expected);
    EXPECT_EQ(Files::ReadText(dir.File("outside.txt")), "precious");
}

} // namespace
