// Files the program appends to (its log, event journals) and files a user names for output (screenshots,
// dumps): whatever stands at the name, nothing waits on it, writes through it or replaces what isn't a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "FileSizeLimit.h"
#include "HostileInput.h"
#include "TempDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

using Engine::Files;
namespace fs = std::filesystem;

// While it lives, what the process writes to stderr goes to a file instead.
class StderrCapture {
public:
    explicit StderrCapture(const std::string& file) : m_File(file) {
        std::fflush(stderr);
        m_Saved = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { Restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // Ends the capture and gives what was written.
    std::string Text() {
        Restore();
        return Files::ReadText(m_File).value_or("");
    }

private:
    void Restore() {
        if (m_Saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_Saved, 2);
            ::close(m_Saved);
            m_Saved = -1;
        }
    }
    std::string m_File;
    int m_Saved = -1;
};

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The hostile stands, and the two a write may go to: a new name and a regular file.
struct Stand {
    std::string name;
    std::function<void(const std::string& dir, const std::string& path)> make;
    std::function<bool(const std::string& dir, const std::string& path)> intact;
    const char* refusal; // what the reason says; nullptr: the file is written
};

std::vector<Stand> Stands() {
    const auto always = [](const std::string&, const std::string&) { return true; };
    std::vector<Stand> out = {
        {"new name", [](const std::string&, const std::string&) {}, always, nullptr},
        {"regular file",
         [](const std::string&, const std::string& p) { ASSERT_TRUE(Files::WriteAtomic(p, "old\n")); },
         always, nullptr},
    };
    for (const auto& stand : Testing::Hostile::Stands()) {
        out.push_back({stand.name, stand.make, stand.intact, stand.says});
    }
    return out;
}

TEST(FilesAppend, OnlyARegularFileIsAppendedToAndAnythingElseIsToldOnce) {
    for (const Stand& stand : Stands()) {
        SCOPED_TRACE(stand.name);
        Testing::TempDir dir;
        const std::string path = dir.File("journal.jsonl");
        stand.make(dir.path(), path);
        const bool existed = Files::IsPresent(path);
        std::vector<std::string> reports;
        Testing::Hostile::Watchdog watchdog("appending at a " + stand.name);
        Files::Appender appender(path, {0, [&](const std::string& why) { reports.push_back(why); }});
        const bool first = appender.Append("one\n");
        const bool second = appender.Append("two\n");
        if (!stand.refusal) {
            EXPECT_TRUE(first && second);
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(Files::ReadText(path), std::string(existed ? "old\n" : "") + "one\ntwo\n");
            continue;
        }
        EXPECT_FALSE(first || second);
        EXPECT_TRUE(appender.failed());
        ASSERT_EQ(reports.size(), 1u) << "told once, not at every append";
        EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(stand.refusal), std::string::npos) << reports[0];
        EXPECT_TRUE(stand.intact(dir.path(), path));
    }
}

// The two ways a writer could still reach something else: a FIFO that has a reader (so opening it for
// writing does not fail), and a second name of a file elsewhere (a hard link).
TEST(FilesAppend, AFifoWithAReaderAndAHardLinkAreRefusedToo) {
    Testing::TempDir dir;
    const std::string fifo = dir.File("log.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::vector<std::string> reports;
    Files::Appender::Options options{0, [&](const std::string& why) { reports.push_back(why); }};
    Files::Appender toFifo(fifo, options);
    EXPECT_FALSE(toFifo.Append("line\n"));
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the reader";
    ::close(reader);

    dir.Write("outside.txt", "precious");
    ASSERT_EQ(::link(dir.File("outside.txt").c_str(), dir.File("journal.jsonl").c_str()), 0);
    Files::Appender toLink(dir.File("journal.jsonl"), options);
    EXPECT_FALSE(toLink.Append("line\n"));
    EXPECT_EQ(Files::ReadText(dir.File("outside.txt")), "precious");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("is a FIFO"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("has other names (hard links)"), std::string::npos) << reports[1];
}

TEST(FilesAppend, AtTheCapTheFileMovesToOneOlderFileAndStartsAgain) {
    Testing::TempDir dir;
    const std::string path = dir.File("log.txt");
    ASSERT_TRUE(Files::WriteAtomic(path, "0123456789\n")); // left by an earlier run
    Files::Appender appender(path, {24, {}});
    std::string all = "0123456789\n";
    for (int i = 0; i < 9; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n"; // 7 bytes
        ASSERT_TRUE(appender.Append(line));
        all += line;
    }
    const std::string now = Files::ReadText(path).value_or("");
    const std::string older = Files::ReadText(path + ".1").value_or("");
    EXPECT_LE(now.size(), 24u);
    EXPECT_LE(older.size(), 24u);
    // The newest lines are kept, in order, across the two files; only what is older than both is gone.
    EXPECT_EQ(now, "line 7\nline 8\n");
    EXPECT_EQ(older, "line 4\nline 5\nline 6\n");
    EXPECT_EQ(Files::List(dir.path()), (std::vector<std::string>{"log.txt", "log.txt.1"}));
}

TEST(FilesAppend, AFailedWriteOrRotationIsToldOnceAndTheFileIsLeftAlone) {
    Testing::TempDir dir;
    std::vector<std::string> reports;
    Files::Appender::Options options{0, [&](const std::string& why) { reports.push_back(why); }};
    {
        Files::Appender appender(dir.File("full.txt"), options);
        ASSERT_TRUE(appender.Append("fits\n"));
        Testing::FileSizeLimit disk(8);
        EXPECT_FALSE(appender.Append("does not fit\n"));
        EXPECT_FALSE(appender.Append("x"));
    }
    // The older file's name is taken by a folder, so the cap can't be kept by moving the file away.
    ASSERT_TRUE(Files::EnsureDirectory(dir.File("capped.txt.1")));
    options.maxSize = 8;
    Files::Appender capped(dir.File("capped.txt"), options);
    ASSERT_TRUE(capped.Append("1234567\n"));
    EXPECT_FALSE(capped.Append("more\n"));
    EXPECT_FALSE(capped.Append("more\n"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("can't be written"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("can't be moved to"), std::string::npos) << reports[1];
    EXPECT_EQ(Files::ReadText(dir.File("capped.txt")), "1234567\n");
}

// The log is the first file the game touches: a FIFO there must not stop it before its first frame.
TEST(LogFile, WhatIsNoRegularFileAtLogTxtIsToldOnceOnStderrAndTheLogGoesOn) {
    for (const Stand& stand : Stands()) {
        if (!stand.refusal) {
            continue;
        }
        SCOPED_TRACE(stand.name);
        Testing::TempDir dir;
        stand.make(dir.path(), dir.File("log.txt"));
        Engine::LogCapture log;
        StderrCapture err(dir.File("stderr.txt"));
        {
            Testing::Hostile::Watchdog watchdog("the log at a " + stand.name);
            Engine::Debug::SetLogFolder(dir.path());
            Engine::Debug::Log("first line");
            Engine::Debug::Log("second line");
            Engine::Debug::SetLogFolder("");
        }
        const std::string text = err.Text();
        EXPECT_EQ(CountOf(text, "log.txt"), 1u) << text;
        EXPECT_EQ(CountOf(text, stand.refusal), 1u) << text;
        EXPECT_TRUE(log.Contains("second line")) << "the lines still reach the log's listeners";
        EXPECT_TRUE(stand.intact(dir.path(), dir.File("log.txt")));
    }
}

TEST(LogFile, TheLogIsCappedWithOneOlderFile) {
    Testing::TempDir dir;
    Engine::Debug::SetLogFolder(dir.path(), 4096);
    Engine::Debug::SetStderrEnabled(false);
    for (int i = 0; i < 1000; ++i) {
        Engine::Debug::Log("line " + std::to_string(i));
    }
    Engine::Debug::SetStderrEnabled(true);
    Engine::Debug::SetLogFolder("");
    const std::string now = Files::ReadText(dir.File("log.txt")).value_or("");
    const std::string older = Files::ReadText(dir.File("log.txt.1")).value_or("");
    EXPECT_LE(now.size(), 4096u);
    EXPECT_GT(older.size(), 4096u - 64);
    EXPECT_NE(now.find("[Log] line 999\n"), std::string::npos);
    EXPECT_EQ(Files::List(dir.path()), (std::vector<std::string>{"log.txt", "log.txt.1"}));
}

TEST(FilesOutput, OnlyANewNameOrARegularFileInAnExistingFolderIsWritten) {
    for (const Stand& stand : Stands()) {
        SCOPED_TRACE(stand.name);
        Testing::TempDir dir;
        const std::string path = dir.File("shot.png");
        stand.make(dir.path(), path);
        const std::vector<std::string> before = Files::List(dir.path());
        std::string error;
        Testing::Hostile::Watchdog watchdog("an output at a " + stand.name);
        const bool written = Files::WriteOutput(path, "png", error);
        if (!stand.refusal) {
            EXPECT_TRUE(written) << error;
            EXPECT_EQ(Files::ReadOwnData(path), "png");
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(std::string("it ") + stand.refusal), std::string::npos) << error;
        EXPECT_TRUE(stand.intact(dir.path(), path));
        EXPECT_EQ(Files::List(dir.path()), before) << "no temporary is left";
    }
    Testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteOutput(dir.File("no/such/shot.png"), "png", error));
    EXPECT_EQ(error, "no folder '" + dir.File("no/such") + "'");
    EXPECT_FALSE(Files::IsPresent(dir.File("no"))) << "no folder is made";
}

} // namespace
