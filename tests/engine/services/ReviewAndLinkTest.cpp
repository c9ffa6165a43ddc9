// The review-flow stand-in (steps that complete frames later, with the error a setting names) and the
// link opener (which links are handed to the desktop, how xdg-open is started and reaped).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "TempDir.h"
#include "engine/core/Files.h"
#include "engine/services/ReviewSdk.h"
#include "engine/services/UrlOpener.h"

namespace {

using Engine::Services::ReviewInfo;
using Engine::Services::ReviewSdk;
using Engine::Services::UrlOpener;

// Puts a fake xdg-open first in PATH for the test's lifetime: it writes its argument count and each
// argument on a line of "args" beside itself, then ends with `status`.
class FakeXdgOpen {
public:
    // The script writes to args.tmp and renames it when finished, so a test never reads half a
    // file. A missing PATH is taken as empty, because building a string from a null pointer is
    // undefined.
    explicit FakeXdgOpen(int status = 0) : m_OldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script =
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
            "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\nexit " +
            std::to_string(status) + "\n";
        m_Dir.Write("xdg-open", script);
        // Without the execute bit the script could not be started as a program.
        chmod(m_Dir.File("xdg-open").c_str(), 0755);
        // The old PATH stays behind the new directory because the script itself needs dirname and
        // mv. The change applies to the whole process, children included.
        setenv("PATH", (m_Dir.path() + ":" + m_OldPath).c_str(), 1);
    }
    ~FakeXdgOpen() { setenv("PATH", m_OldPath.c_str(), 1); }
    // A copy would put the old PATH back when it was destroyed, while the original was still in
    // use.
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    // Empty when the script has not finished writing or was never started, which is how the tests
    // check that nothing ran.
    [[nodiscard]] std::string Args() const {
        return Engine::Files::ReadText(m_Dir.File("args")).value_or("");
    }
    [[nodiscard]] const Testing::TempDir& dir() const { return m_Dir; }

private:
    Testing::TempDir m_Dir{"fake-xdg-open"};
    std::string m_OldPath;
};

// Runs frames until the opener has reaped every child (at most about 10 s of real time).
bool RunUntilReaped(Testing::HeadlessApp& app) {
    // Children are reaped while frames run. The 10 ms sleep gives the child real time to finish,
    // since headless frames alone could all pass before it does.
    for (int i = 0; i < 1000 && UrlOpener::Instance().RunningChildren() > 0; ++i) {
        app.Frames(1);
        usleep(10000);
    }
    return UrlOpener::Instance().RunningChildren() == 0;
}

// Refusal gives an empty text for a link that may be opened and the reason otherwise; the reason
// is printed when a case fails.
TEST(UrlOpener, RefusesEveryLinkButAShortMailOrHttpsOne) {
    struct Case {
        const char* name;
        std::string url;
        bool safe;
    };
    const std::vector<Case> cases = {
        {"mail", "mailto:help@example.org?subject=Hi%20there&body=A%0AB", true},
        {"https", "https://store.example.org/apps/x", true},
        {"plain http", "http://store.example.org/", false},
        {"a file", "file:///etc/passwd", false},
        {"an option", "--help", false},
        {"an option after the scheme's place", "-mailto:x@example.org", false},
        {"upper-case scheme", "MAILTO:x@example.org", false},
        {"a line feed", "mailto:x@example.org?body=a\nb", false},
        {"a blank", "https://example.org/a b", false},
        {"a delete", std::string("https://example.org/\x7f"), false},
        {"a NUL", std::string("https://example.org/\0x", 21), false},
        {"1999 bytes", "https://example.org/" + std::string(1999 - 20, 'a'), true},
        {"2000 bytes", "https://example.org/" + std::string(2000 - 20, 'a'), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UrlOpener::Refusal(c.url).empty(), c.safe) << UrlOpener::Refusal(c.url);
    }
}

TEST(UrlOpener, RecordModeJournalsTheLinkAndStartsNothing) {
    FakeXdgOpen fake;
    Testing::HeadlessApp app;
    // The command answers with an empty text when it succeeds.
    ASSERT_EQ(app.Command("service-set UrlOpener.json mode record"), "");
    const std::string link = "mailto:help@example.org?subject=Hi&body=UID%3A%20abcdef123456";
    EXPECT_TRUE(UrlOpener::Instance().Open(link));
    EXPECT_EQ(UrlOpener::Instance().RunningChildren(), 0u);
    // Gives a program started by mistake some frames before its argument file is looked for.
    app.Frames(3);
    EXPECT_EQ(fake.Args(), "");
    const auto opens =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "UrlOpener", "Open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0]["url"], link);
    EXPECT_EQ(opens[0]["mode"], "record");
    // The log shows the mail's query only by its size: the body carries the player's ids.
    const size_t query = link.size() - link.find('?') - 1;
    EXPECT_TRUE(app.log().Contains("mailto:help@example.org?(" + std::to_string(query) + " bytes)"));
    EXPECT_FALSE(app.log().Contains("abcdef123456"));
}

// Checks the whole way of a link to the program: Open starts a child, frames reap it, and the
// script's file shows what it received. The leading "1" in that file is the argument count, so a
// link split into words would fail even if its text were complete.
TEST(UrlOpener, StartsXdgOpenWithTheLinkAsItsOneArgumentAndNoShell) {
    FakeXdgOpen fake;
    Testing::HeadlessApp app;
    // Text a shell would act on reaches the program as it is, and nothing runs it.
    const std::string link = "https://example.org/$(touch%20" + fake.dir().File("ran") + ")';touch'`x`";
    ASSERT_TRUE(UrlOpener::Instance().Open(link));
    // The child counts as running until a frame reaps it, even if it has already ended, so this
    // holds however fast the script is.
    EXPECT_EQ(UrlOpener::Instance().RunningChildren(), 1u);
    ASSERT_TRUE(RunUntilReaped(app));
    EXPECT_EQ(fake.Args(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(fake.dir().File("ran")));
    // An exit status of 0 is not reported; only a failing program gets this line.
    EXPECT_FALSE(app.log().Contains("[UrlOpener] xdg-open ended"));
}

// Goes through three ways in which Open returns false: a refused link, an unknown mode and a
// program that can't be found. The first two run with the fake in PATH, so that its missing
// argument file proves nothing was started.
TEST(UrlOpener, ARefusedLinkOrAMissingProgramIsAnErrorLineAndTheGameGoesOn) {
    Testing::HeadlessApp app;
    {
        FakeXdgOpen fake;
        EXPECT_FALSE(UrlOpener::Instance().Open("file:///etc/passwd"));
        EXPECT_TRUE(app.log().Contains("[UrlOpener] not opened: only mailto: and https: links are opened",
                                       Engine::LogType::Error));
        EXPECT_EQ(UrlOpener::Instance().RunningChildren(), 0u);
        // A mode that is neither: nothing starts.
        ASSERT_EQ(app.Command("service-set UrlOpener.json mode browser"), "");
        EXPECT_FALSE(UrlOpener::Instance().Open("https://example.org/"));
        EXPECT_TRUE(
            app.log().Contains("\"mode\" must be \"xdg-open\" or \"record\"", Engine::LogType::Error));
        app.Frames(2);
        EXPECT_EQ(fake.Args(), "");
        // Puts the mode back; otherwise the last request would fail because of its mode and never
        // look for the program.
        ASSERT_EQ(app.Command("service-set UrlOpener.json mode xdg-open"), "");
    }
    // Read after the block, when the fake's destructor has already restored PATH.
    const std::string oldPath = std::getenv("PATH");
    Testing::TempDir empty("no-programs");
    // With an empty directory as the whole PATH there is no xdg-open to find, even on a desktop
    // that has one. PATH is put back right after the call, before any check.
    setenv("PATH", empty.path().c_str(), 1);
    // The failed start has to be known by the time Open returns, not some frames later.
    EXPECT_FALSE(UrlOpener::Instance().Open("https://example.org/"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(app.log().Contains("[UrlOpener] can't start xdg-open: No such file or directory",
                                   Engine::LogType::Error));
    // Every request is journalled, also the refused ones.
    EXPECT_EQ(Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "UrlOpener", "Open").size(),
              3u);
}

// The fake ends with status 3. Open still returns true, since the start succeeded, and the status
// is known only when a later frame reaps the child.
TEST(UrlOpener, AFailingProgramIsReapedAndTold) {
    FakeXdgOpen fake(3);
    Testing::HeadlessApp app;
    ASSERT_TRUE(UrlOpener::Instance().Open("mailto:help@example.org"));
    ASSERT_TRUE(RunUntilReaped(app));
    EXPECT_TRUE(app.log().Contains("[UrlOpener] xdg-open ended with status 3", Engine::LogType::Warning));
    // No child is left behind as a zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

// The review flow as the game runs it: request, wait, launch, wait.
struct Flow {
    std::string requestError;
    std::string launchError;
    bool launched = false;
    // Counts only the wait for the request, not the wait for the launch.
    int framesToRequest = 0;
};
// Runs both steps and gives their errors back for the caller to compare. Each wait stops after 100
// frames, so a step that never completes ends in a failed check and not in a hang.
Flow RunFlow(Testing::HeadlessApp& app) {
    Flow flow;
    // Shared with the request, which fills it in during a later frame; its id is checked before
    // the launch uses it.
    auto info = std::make_shared<ReviewInfo>();
    auto request = ReviewSdk::Instance().RequestReviewFlow(info);
    while (!request->IsDone() && flow.framesToRequest < 100) {
        app.Frames(1);
        ++flow.framesToRequest;
    }
    flow.requestError = request->Error();
    // A failed request leaves nothing to launch, so launched stays false and launchError empty.
    if (!flow.requestError.empty()) {
        return flow;
    }
    EXPECT_NE(info->id, 0);
    auto launch = ReviewSdk::Instance().LaunchReviewFlow(*info);
    flow.launched = true;
    for (int i = 0; i < 100 && !launch->IsDone(); ++i) {
        app.Frames(1);
    }
    EXPECT_TRUE(launch->IsDone());
    flow.launchError = launch->Error();
    return flow;
}

TEST(ReviewSdk, EachStepEndsWithTheErrorItsSettingNames) {
    struct Case {
        const char* name;
        std::string settings;
        std::string requestError;
        bool launched;
        std::string launchError;
        int frames;
        const char* logError;
    };
    // Without a valid setting a step takes one frame and succeeds. A malformed error name or a
    // frame count of 5000 is therefore logged as an error and the default used, while a count of 4
    // makes the request take 4 frames.
    const std::vector<Case> cases = {
        {"no file", "", "", true, "", 1, ""},
        {"both ok", R"({"request": "ok", "launch": "ok", "frames": 4})", "", true, "", 4, ""},
        {"request fails", R"({"request": "NetworkError"})", "NetworkError", false, "", 1, ""},
        {"launch fails", R"({"launch": "StoreNotFound"})", "", true, "StoreNotFound", 1, ""},
        {"no error name", R"({"request": "no such; thing"})", "", true, "", 1,
         "must be \"ok\" or an error name"},
        {"frames beyond range", R"({"frames": 5000})", "", true, "", 1, "\"frames\" must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::HeadlessApp app;
        if (!c.settings.empty()) {
            app.AddContent("Services/ReviewSdk.json", c.settings);
        }
        app.Frames(1);
        const Flow flow = RunFlow(app);
        EXPECT_EQ(flow.requestError, c.requestError);
        EXPECT_EQ(flow.launched, c.launched);
        EXPECT_EQ(flow.launchError, c.launchError);
        EXPECT_EQ(flow.framesToRequest, c.frames);
        // An empty text means only that no error line is looked for.
        if (*c.logError) {
            EXPECT_TRUE(app.log().Contains(c.logError, Engine::LogType::Error));
        }
        std::vector<std::string> calls;
        for (const auto& line :
             Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "ReviewSdk")) {
            // Joins call and error to one text. Lines that start a step have no error field, so
            // they end in the colon, as in "RequestReviewFlow:".
            calls.push_back(line.value("call", "") + ":" + line.value("error", ""));
        }
        // A failed request leaves two lines and a completed flow four. Comparing the whole list
        // also shows that nothing was launched after a failure.
        std::vector<std::string> want = {
            "RequestReviewFlow:", "OnRequestComplete:" + (c.requestError.empty() ? "ok" : c.requestError)};
        if (c.launched) {
            want.push_back("LaunchReviewFlow:");
            want.push_back("OnLaunchComplete:" + (c.launchError.empty() ? "ok" : c.launchError));
        }
        EXPECT_EQ(calls, want);
    }
}

} // namespace
