/*
 * Exercises the engine's core services against real files and a simulated frame loop. The
 * preference tests put a file in place behind the store's back, call Load, and judge the result
 * through the getters, the log and what then lies on disk. Tests that need the engine build a
 * HeadlessApp first, because it supplies the preference path, the content folder, the log and the
 * frames. Input and time are checked by feeding events and then stepping frames, since state
 * changes show only after a step. The random and file path tests need no app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using namespace Engine;

TEST(PrefsTest, ValuesSurviveASaveAndAReload) {
    Testing::HeadlessApp app;
    Prefs::SetInt("coins", 5);
    Prefs::SetFloat("TimeMaster_Offset", 2.5f);
    Prefs::SetString("name", "digger");
    // Set and deleted again before the save, so its absence after the reload shows that a deletion
    // lasts.
    Prefs::SetInt("name2", 1);
    Prefs::DeleteKey("name2");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("TimeMaster_Offset"), 2.5f);
    EXPECT_EQ(Prefs::GetString("name"), "digger");
    EXPECT_FALSE(Prefs::HasKey("name2"));
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetInt("name", 9), 9) << "a string key read as an int gives the default";
}

TEST(PrefsTest, CorruptFileIsKeptAsBadAndReplacedByAnEmptyStore) {
    Testing::HeadlessApp app;
    {
        // The inner block closes the stream, which flushes the text to disk before Load opens the
        // file. Both closing braces are left out, so the JSON ends too early.
        std::ofstream out(Prefs::FilePath());
        out << "{\"int\": {\"coins\": 5";
    }
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(Files::Exists(Prefs::FilePath() + ".bad"));
    EXPECT_TRUE(app.log().Contains("preference file is corrupt", LogType::Error));
    Prefs::SetInt("coins", 1);
    EXPECT_TRUE(Prefs::Save());
}

// The store is the program's own file: a link at its name is set aside unread, whatever it points at, and
// a file that does not parse is named in one line that quotes none of its bytes raw.
TEST(PrefsTest, ALinkIsNotFollowedAndAParseErrorIsOnePrintableLineNamingTheFile) {
    Testing::HeadlessApp app;
    Testing::TempDir outside;
    const std::string elsewhere = outside.File("other.json");
    outside.Write("other.json", R"({"int": {"coins": 5}})");
    std::filesystem::create_symlink(elsewhere, Prefs::FilePath());
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("coins")) << "the link was followed";
    EXPECT_TRUE(std::filesystem::is_symlink(Prefs::FilePath() + ".bad"));
    EXPECT_TRUE(app.log().Contains(Prefs::FilePath() + " is a link", LogType::Error));
    // The link has been moved away by now, so this save has to make a new file at the name instead
    // of writing into the link's target.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadText(elsewhere), R"({"int": {"coins": 5}})") << "nothing written through";

    // Each text breaks the parse at bytes that would harm a log line if quoted raw. The bytes c2
    // 9b are valid UTF-8 for a control character that terminals may read like ESC followed by '[',
    // so a UTF-8 check alone would let them pass.
    const std::pair<const char*, std::string> broken[] = {
        {"DEL", "{\"int\": \x7f}"},
        {"bad UTF-8", "{\"int\": \xff\xfe}"},
        {"C1 control", "{\"int\": \xc2\x9b[2J}"},
        {"line break in a word", "{\"int\": tru\ne}"},
    };
    for (const auto& [what, text] : broken) {
        SCOPED_TRACE(what);
        std::filesystem::remove(Prefs::FilePath() + ".bad");
        // The temporary stream is destroyed at the end of this statement, so the bytes are on disk
        // before Load runs.
        std::ofstream(Prefs::FilePath(), std::ios::binary | std::ios::trunc) << text;
        // A new capture for each round, so the count below covers this text alone.
        Engine::LogCapture log;
        Prefs::Load();
        const auto lines = log.Lines();
        // This has to be an ASSERT: without a matching line, find_if would return end() and the
        // next statement would dereference it.
        ASSERT_EQ(log.Count("preference file is corrupt"), 1u);
        const std::string line = *std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("preference file is corrupt") != std::string::npos;
        });
        EXPECT_NE(line.find(Prefs::FilePath() + ": "), std::string::npos) << line;
        EXPECT_TRUE(IsValidUtf8(line)) << line;
        EXPECT_EQ(line.find_first_of("\x7f\n\x1b"), std::string::npos) << line;
        // Searched as a pair, not byte by byte, because c2 also starts harmless characters that a
        // path or message may hold.
        EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
    }
}

// Quitting saves the preferences, so a value the file can't hold must never reach the store.
TEST(PrefsTest, TextThatIsNotUtf8IsRefusedWithAnErrorLine) {
    struct Case {
        const char* what;
        std::string key;
        std::string value;
    };
    // The values break UTF-8 in different ways. Decoded without checks, c0 af would give '/', ed
    // a0 80 would give U+D800 and f4 90 80 80 would give U+110000, while e2 82 lacks the last byte
    // of the euro sign. The last case has a good value under a bad key.
    const Case cases[] = {
        {"stray byte", "name", "bad\xff"},
        {"overlong slash", "name", "\xc0\xaf"},
        {"surrogate half", "name", "\xed\xa0\x80"},
        {"cut short", "name", "euro \xe2\x82"},
        {"beyond U+10FFFF", "name", "\xf4\x90\x80\x80"},
        {"bad key", "na\xffme", "fine"},
    };
    for (const auto& c : cases) {
        Testing::HeadlessApp app;
        // A good value goes in first, so a refusal that wiped or replaced it would show.
        Prefs::SetString("name", "digger");
        Prefs::SetString(c.key, c.value);
        EXPECT_TRUE(app.log().Contains("Prefs: refused", LogType::Error)) << c.what;
        EXPECT_EQ(Prefs::GetString("name"), "digger") << c.what << ": the old value stays";
        // Only the bad key must be absent. For the key "name", HasKey is rightly true, and the
        // second half makes the whole condition false.
        EXPECT_FALSE(Prefs::HasKey(c.key) && c.key != "name") << c.what;
        // Starts as false, so a Save that throws fails the check after it too.
        bool saved = false;
        EXPECT_NO_THROW(saved = Prefs::Save()) << c.what;
        EXPECT_TRUE(saved) << c.what;
    }
    Testing::HeadlessApp app;
    // Holds sequences of two, three and four bytes, so the refusal can't be passing merely by
    // turning away all text beyond ASCII.
    Prefs::SetString("city", "M\xc3\xbcnchen \xe2\x82\xac \xf0\x9f\x92\x8e");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load();
    EXPECT_EQ(Prefs::GetString("city"), "M\xc3\xbcnchen \xe2\x82\xac \xf0\x9f\x92\x8e");
    EXPECT_FALSE(app.log().Contains("Prefs: refused"));
}

TEST(PrefsTest, StoredIntegersBeyondAnIntReadAsTheDefault) {
    Testing::HeadlessApp app;
    // "low" is one below the smallest 32-bit int and "ok" is exactly that smallest value. A
    // clamped read of "big" or "low" would give a limit of int instead of the default 7.
    std::ofstream(Prefs::FilePath()) << R"({"int": {"big": 99999999999, "low": -2147483649, "ok": -2147483648}})";
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("big", 7), 7);
    EXPECT_EQ(Prefs::GetInt("low", 7), 7);
    EXPECT_EQ(Prefs::GetInt("ok", 7), INT32_MIN);
}

// Every hostile text as the preference file: the values that are well formed read back, everything else
// reads as the default, the store can be saved again, and a file that wasn't understood is kept.
TEST(PrefsTest, HostileFilesReadAsDefaultsAndAreKept) {
    const std::string valid =
        R"({"int":{"coins":5,"level":2},"float":{"volume":0.5},"string":{"name":"digger"}})";
    Testing::HeadlessApp app;
    for (const auto& c : Testing::Hostile::ForJson(valid)) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Prefs::FilePath() + ".bad");
        std::ofstream(Prefs::FilePath(), std::ios::binary | std::ios::trunc) << c.bytes;
        Engine::LogCapture log;
        Prefs::Load();
        // The default is -7, which the valid text doesn't hold, so a value read from the file
        // can't be mistaken for it.
        const int coins = Prefs::GetInt("coins", -7);
        EXPECT_TRUE(coins == 5 || coins == -7 || coins == 0 || coins == -1) << coins;
        EXPECT_TRUE(std::isfinite(Prefs::GetFloat("volume", 0.25f)));
        (void)Prefs::GetString("name", "none");
        // Some texts may load without complaint, so the kept copy is compared only when the log
        // says the file was corrupt.
        if (log.Contains("preference file is corrupt", LogType::Error)) {
            EXPECT_EQ(Files::ReadText(Prefs::FilePath() + ".bad"), c.bytes) << "the file is kept as it was";
        }
        EXPECT_TRUE(Prefs::Save());
    }
}

// Whatever stands at the preference file's place, loading neither blocks nor reads it whole, and what
// could not be read is set aside as "prefs.json.bad" rather than replaced by the next save.
TEST(PrefsTest, ThingsThatAreNoFileAreSetAsideAndTheStoreStartsEmpty) {
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        Testing::HeadlessApp app;
        place.make(Prefs::FilePath());
        // Lives to the end of the round, so it spans the save and the second load as well as the
        // first.
        Testing::Hostile::Watchdog watchdog(std::string("prefs: ") + place.name);
        Prefs::Load();
        EXPECT_FALSE(Prefs::HasKey("coins"));
        // Root passes over permission bits, so for root this file can be read and need not be set
        // aside.
        const bool readable = std::string(place.name) == "no read permission" && ::geteuid() == 0;
        const bool nothing = std::string(place.name) == "dangling link";
        if (!readable && !nothing) {
            std::error_code ec;
            // symlink_status looks at the name itself, so a link moved to ".bad" counts even when
            // its target is gone. The error code overload keeps a failure from throwing.
            EXPECT_TRUE(std::filesystem::symlink_status(Prefs::FilePath() + ".bad", ec).type() !=
                        std::filesystem::file_type::not_found);
            EXPECT_TRUE(app.log().Contains("prefs.json", LogType::Error));
        }
        Prefs::SetInt("coins", 3);
        EXPECT_TRUE(Prefs::Save());
        Prefs::Load();
        EXPECT_EQ(Prefs::GetInt("coins"), 3);
    }
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndAreSeeded) {
    Random::InitState(42);
    std::set<int> seen;
    // 2000 draws over 99 values give each about 20 hits, and the fixed seed makes the outcome the
    // same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(1, 100);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 100);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 99u);
    // An empty range gives its bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        // With the bounds reversed the first is still included and the second still excluded, so
        // the results run from 4 to 10.
        const int r = Random::Range(10, 3);
        ASSERT_GT(r, 3);
        ASSERT_LE(r, 10);
    }
    Random::InitState(7);
    const int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(FilesTest, SafePathsAndAtomicWrites) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A safe path has plain names joined by single slashes. Dot segments, a leading slash,
    // backslashes, empty segments, line breaks and colons are all refused, and so is the empty
    // path.
    const Case cases[] = {{"Data/Data60.json", true}, {"a", true},       {"../x", false}, {"/etc/passwd", false},
                          {"a/../b", false},          {"a\\b", false},   {"", false},     {"a//b", false},
                          {"a/./b", false},           {"bad\nname", false}, {"c:x", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Files::IsSafeRelativePath(c.path), c.safe) << c.path;
    }
    Testing::TempDir dir;
    const std::string file = dir.File("sub/save.json");
    // The folder "sub" doesn't exist yet, so the first write has to make it. The second has to
    // replace the file's text, not add to it.
    ASSERT_TRUE(Files::WriteAtomic(file, "one"));
    ASSERT_TRUE(Files::WriteAtomic(file, "two"));
    EXPECT_EQ(*Files::ReadText(file), "two");
    EXPECT_FALSE(Files::Exists(file + ".tmp"));
    // A folder where the file should go: the write fails and reports it.
    Files::EnsureDirectory(dir.File("taken"));
    EXPECT_FALSE(Files::WriteAtomic(dir.File("taken"), "x"));
}

TEST(ResourcesTest, BuiltInResourcesComeFromTheContentFolderAndRefuseEscapes) {
    Testing::HeadlessApp app;
    app.AddContent("Resources/VersionConfig.json", R"({"m_BuildNumber":"12"})");
    // Resources are asked for without folder or extension: "VersionConfig" finds
    // Resources/VersionConfig.json.
    auto text = Resources::LoadText("VersionConfig");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("12"), std::string::npos);
    EXPECT_FALSE(Resources::LoadText("../Scenes/StartScene").has_value());
    EXPECT_FALSE(Resources::LoadText("Nope").has_value());
}

TEST(InputTest, TouchPhasesAdvanceOnePerFrame) {
    Testing::HeadlessApp app;
    Input::FeedTouchDown(3, {10, 10});
    Input::FeedTouchUp(3, {12, 10}); // same frame: the release waits for the next frame
    app.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    app.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release was fed at x 12 after a press at 10, so the delta of 2 arrives together with the
    // Ended phase.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 2);
    app.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    Input::FeedTouchDown(0, {0, 0});
    app.Frames(1);
    // The first frame reports Began; only a second one without movement gives Stationary.
    app.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouchMove(0, {5, 0});
    app.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
    Input::FeedKey('w', true);
    app.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown('w'));
    // GetKeyDown holds for one frame, while GetKey stays true because no release was fed.
    app.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown('w'));
    EXPECT_TRUE(Input::GetKey('w'));
}

// Records focus and quit calls in the order they arrive, so a test can compare the whole sequence.
class FocusProbe : public Component {
public:
    std::vector<std::string> events;
    void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

TEST(ApplicationTest, TimeFixedStepsAndShutdownOrder) {
    Testing::HeadlessApp app(0.05);
    auto* probe = Object::Create("P")->AddComponent<FocusProbe>();
    int fixedSteps = 0;
    // Declared after the counter, so it is destroyed first and the callback can't outlive the
    // variable it refers to.
    ScopedConnection c = Application::Phase(FramePhase::FixedStep).Connect([&] { ++fixedSteps; });
    // The first frame is number 0 and has no time step, so the clock starts with the four frames
    // after it.
    app.Frames(1);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    app.Frames(4);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(Time::time(), 0.2, 1e-5);
    // One frame of 0.05 s holds two and a half steps, so the remainder must carry over: dropping
    // it would give 8 steps in four frames, not 10.
    EXPECT_EQ(fixedSteps, 10) << "0.2 s at 0.02 s a step";
    EXPECT_EQ(Application::platform(), "Linux");
    app.app().Shutdown();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"blur", "quit"}));
}

} // namespace
