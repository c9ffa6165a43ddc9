// The base every stand-in SDK stands on: its settings file read at each decision with this run's
// overrides, the journal of calls in the data folder, and callbacks at a frame start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "ServicesJournal.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/StandIn.h"

namespace {

using Engine::Services::ServiceCallbacks;
using Engine::Services::ServiceJournal;
using Engine::Services::ServiceSettings;
using nlohmann::json;

// The readers and service-set take this bare name, while the content lives under Services/, so
// each AddContent call puts the folder in front.
constexpr const char* kFile = "TestSdk.json";

// The three readers on one file, for the tables below.
struct Read {
    bool flag;
    double number;
    std::string text;
};
Read ReadAll() {
    // The defaults are false, 7 and "fallback", and the number must lie in 0 to 10. The tables and
    // checks below repeat these values, so they have to change together.
    return {ServiceSettings::Flag(kFile, "flag", false), ServiceSettings::Number(kFile, "number", 7, 0, 10),
            ServiceSettings::Text(kFile, "text", "fallback")};
}

TEST(ServiceSettings, ReadsTheFileAtEveryCallWithTypedFallbacks) {
    struct Case {
        const char* name;
        std::string file;
        Read want;
        // Matched as a part of an error line, so a row may give only the telling words.
        const char* error; // in the log, or "" for none
    };
    // A bad value costs only its own key its answer, while a file that does not parse to an object
    // sends all three readers to their defaults. The row with 100000 open brackets holds the
    // parser to an ordinary complaint at a depth where unbounded recursion could exhaust the
    // stack.
    const std::vector<Case> cases = {
        {"no file", "", {false, 7, "fallback"}, ""},
        {"all set", R"({"flag": true, "number": 2.5, "text": "x"})", {true, 2.5, "x"}, ""},
        {"keys missing", R"({"other": 1})", {false, 7, "fallback"}, ""},
        {"flag not a boolean",
         R"({"flag": "yes"})",
         {false, 7, "fallback"},
         "\"flag\" must be true or false"},
        {"number beyond its range",
         R"({"number": 11})",
         {false, 7, "fallback"},
         "\"number\" must be a number from 0 to 10"},
        {"number as text", R"({"number": "3"})", {false, 7, "fallback"}, "must be a number"},
        {"number 1e999", R"({"number": 1e999})", {false, 7, "fallback"}, ""},
        {"text not a text", R"({"text": 3})", {false, 7, "fallback"}, "\"text\" must be a text"},
        {"not an object", "[1, 2]", {false, 7, "fallback"}, "is not a JSON object"},
        {"truncated", R"({"flag": tr)", {false, 7, "fallback"}, "is not a JSON object"},
        {"nested 100000 deep", std::string(100000, '['), {false, 7, "fallback"}, "is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app for each row keeps the file and the log of one row out of the next.
        Testing::HeadlessApp app;
        // An empty text means that no file is written at all, so the first row tests a missing
        // file and not an empty one.
        if (!c.file.empty()) {
            app.AddContent(std::string("Services/") + kFile, c.file);
        }
        const Read got = ReadAll();
        EXPECT_EQ(got.flag, c.want.flag);
        // Exact comparison is fine here: 2.5 and 7 both have exact binary forms.
        EXPECT_EQ(got.number, c.want.number);
        EXPECT_EQ(got.text, c.want.text);
        // A row without an error text also demands silence: no [Services] line at all. The 1e999
        // row is exempt, because the number overflows a double and the test holds only the
        // fallback value, not whether something is logged.
        if (*c.error) {
            EXPECT_TRUE(app.log().Contains(c.error, Engine::LogType::Error));
        } else if (std::string(c.name) != "number 1e999") {
            EXPECT_FALSE(app.log().Contains("[Services]"));
        }
    }
}

TEST(ServiceSettings, AnEditedFileChangesTheNextAnswerAndAComplaintIsToldOnce) {
    Testing::HeadlessApp app;
    app.AddContent(std::string("Services/") + kFile, R"({"flag": true})");
    EXPECT_TRUE(ServiceSettings::Flag(kFile, "flag", false));
    app.AddContent(std::string("Services/") + kFile, R"({"flag": false})");
    // The default passed is the opposite of what the file says, here and two lines up, so the
    // expected answer can only come from the file as it now stands.
    EXPECT_FALSE(ServiceSettings::Flag(kFile, "flag", true));
    app.AddContent(std::string("Services/") + kFile, R"({"flag": 1})");
    // The same wrong value is read five times, yet the log may hold the complaint once. Settings
    // are read at each decision, so a line per read would flood it.
    for (int i = 0; i < 5; ++i) {
        (void)ServiceSettings::Flag(kFile, "flag", false);
    }
    EXPECT_EQ(app.log().Count("\"flag\" must be true or false"), 1u);
}

TEST(ServiceSettings, WhatIsNoFileGivesTheDefaultsWithoutWaiting) {
    Testing::Hostile::Watchdog watchdog("a settings file that is no file");
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        Testing::HeadlessApp app;
        // The folder has to exist first, since place.make puts its object at the settings file's
        // own path inside it.
        std::filesystem::create_directories(app.overlayDir() + "/Services");
        place.make(app.overlayDir() + "/Services/" + kFile);
        const Read got = ReadAll();
        // These are the defaults that ReadAll passes in, so nothing was taken from the object at
        // the path.
        EXPECT_EQ(got.number, 7);
        EXPECT_EQ(got.text, "fallback");
    }
}

TEST(ServiceSettings, ServiceSetOverridesAKeyForTheRunOnly) {
    {
        // The inner scope is one run: the app is destroyed at its end, and the overrides must go
        // with it.
        Testing::HeadlessApp app;
        app.AddContent(std::string("Services/") + kFile, R"({"flag": false, "number": 1, "text": "file"})");
        // An empty reply means the command was accepted; a refusal answers with some text.
        EXPECT_EQ(app.Command("service-set TestSdk.json flag true"), "");
        EXPECT_EQ(app.Command("service-set TestSdk.json number 9.5"), "");
        EXPECT_EQ(app.Command("service-set TestSdk.json text record"), "");
        const Read got = ReadAll();
        // Each override differs from both the file and the default. For the number the file has 1,
        // the default is 7 and the override 9.5, which is still inside the range 0 to 10.
        EXPECT_TRUE(got.flag);
        EXPECT_EQ(got.number, 9.5);
        EXPECT_EQ(got.text, "record");
        // Other keys of the file stay as the file has them.
        app.AddContent(std::string("Services/") + kFile, R"({"flag": false, "other": "kept"})");
        // The file was rewritten after the override and both it and the default say false, so true
        // shows that the override outlives an edit of the file.
        EXPECT_TRUE(ServiceSettings::Flag(kFile, "flag", false));
        EXPECT_EQ(ServiceSettings::Text(kFile, "other", ""), "kept");
    }
    Testing::HeadlessApp next;
    next.AddContent(std::string("Services/") + kFile, R"({"flag": false})");
    // With a default of true, false proves two things: the override from the earlier run is gone,
    // and the file is being read again.
    EXPECT_FALSE(ServiceSettings::Flag(kFile, "flag", true));
}

TEST(ServiceSettings, ServiceSetValuesAreJsonOrText) {
    struct Case {
        std::string word;
        json want;
    };
    // A word that is valid JSON keeps its type, so 0.5 becomes a number and null a null. Anything
    // else is kept whole as text: {a:1} has no quotes around its key, and 1e999x has a letter
    // after the number. The empty word becomes an empty text, not a null.
    const std::vector<Case> cases = {
        {"true", true},
        {"0.5", 0.5},
        {"-3", -3},
        {"null", nullptr},
        {"[1,2]", {1, 2}},
        {"record", "record"},
        {"two words", "two words"},
        {"{a:1}", "{a:1}"},
        {"", ""},
        {"1e999x", "1e999x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ServiceSettings::ParseValue(c.word), c.want);
    }
}

TEST(ServiceSettings, ServiceSetRefusesNamesOutsideTheSettingsFolder) {
    Testing::HeadlessApp app;
    // The names try a parent folder, a subfolder, a missing extension, an extension with no name
    // before it and an absolute path. The last line has a good name but an empty key.
    for (const char* line :
         {"service-set ../Keys.json a 1", "service-set Services/Keys.json a 1", "service-set Keys a 1",
          "service-set .json a 1", "service-set /etc/x.json a 1", "service-set Keys.json \"\" 1"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(app.Command(line), "");
    }
    // Leaving out the value is refused too, and is not taken as an empty text.
    EXPECT_NE(app.Command("service-set Keys.json a"), "");
}

TEST(ServiceJournal, EachCallIsOneLineAndOneLogLineWithItsArgumentsInOrder) {
    Testing::HeadlessApp app;
    // Three frames run as 0, 1 and 2, which is why both lines below carry frame 2.
    app.Frames(3);
    ServiceJournal::Record("TestSdk", "Start",
                           {{"key", Engine::Services::Masked("secret")}, {"b", 2}, {"a", 1}});
    ServiceJournal::Record("TestSdk", "Stop", {{"key", Engine::Services::Masked("")}});
    const auto lines = Testing::ReadServicesJournal(app.dataDir());
    ASSERT_EQ(lines.size(), 2u);
    // The fixed fields come first, then the arguments as passed: b stays before a, which a sorted
    // JSON object would swap. Masked keeps only whether the text was there, as "set" or "empty".
    EXPECT_EQ(lines[0].dump(), R"({"sdk":"TestSdk","call":"Start","frame":2,"key":"set","b":2,"a":1})");
    EXPECT_EQ(lines[1].dump(), R"({"sdk":"TestSdk","call":"Stop","frame":2,"key":"empty"})");
    EXPECT_TRUE(app.log().Contains(R"([TestSdk] Start {"key":"set","b":2,"a":1})"));
    // The plain value must not reach the log by any other line either.
    EXPECT_FALSE(app.log().Contains("secret"));
}

TEST(ServiceJournal, InvalidTextIsReplacedAndTheJournalFollowsTheDataFolder) {
    std::string first;
    {
        Testing::HeadlessApp app;
        first = app.dataDir();
        ServiceJournal::Record("TestSdk", "Call", {{"text", std::string("bad \xff\xfe utf-8")}});
        const auto lines = Testing::ReadServicesJournal(app.dataDir());
        ASSERT_EQ(lines.size(), 1u);
        // The bytes ff and fe can never occur in UTF-8. Each is replaced by its own U+FFFD, which
        // is EF BF BD, so two bad bytes give two replacements and the text around them stays.
        EXPECT_EQ(lines[0]["text"], "bad \xEF\xBF\xBD\xEF\xBF\xBD utf-8");
    }
    Testing::HeadlessApp second;
    ServiceJournal::Record("TestSdk", "Other");
    // One line, not two: the second app has its own data folder, and the record made under the
    // first is not in it.
    EXPECT_EQ(Testing::ReadServicesJournal(second.dataDir()).size(), 1u);
}

TEST(ServiceJournal, WhatStandsInPlaceOfTheFileIsLeftAloneAndTheCallsGoOnInTheLog) {
    Testing::Hostile::Watchdog watchdog("a journal that is no file");
    for (const auto& stand : Testing::Hostile::Stands()) {
        SCOPED_TRACE(stand.name);
        Testing::HeadlessApp app;
        const std::string path = app.dataDir() + "/services.jsonl";
        // The object must be in place before the first Record, which would otherwise be free to
        // create the journal there.
        stand.make(app.dataDir(), path);
        ServiceJournal::Record("TestSdk", "First");
        ServiceJournal::Record("TestSdk", "Second");
        EXPECT_TRUE(stand.intact(app.dataDir(), path));
        // Two calls fail to reach the journal but the trouble is told once, while the second call
        // still has its own line in the log.
        EXPECT_EQ(app.log().Count("[Services] journal:"), 1u);
        EXPECT_TRUE(app.log().Contains("[TestSdk] Second"));
    }
}

TEST(ServiceCallbacks, RunAtAFrameStartNeverInsideTheCall) {
    Testing::HeadlessApp app;
    // Frame 0 is over before anything is posted, so the earliest frame a callback can run in is 1.
    app.Frames(1);
    std::vector<std::string> ran;
    ServiceCallbacks::AfterSeconds(0, [&] {
        ran.push_back("now@" + std::to_string(Engine::Time::frameIndex()));
        // Posted from a callback: a later frame.
        ServiceCallbacks::AfterSeconds(
            0, [&] { ran.push_back("again@" + std::to_string(Engine::Time::frameIndex())); });
    });
    // Counted from frame 0, the last one that ran, so three frames on is frame 3.
    ServiceCallbacks::AfterFrames(
        3, [&] { ran.push_back("frames@" + std::to_string(Engine::Time::frameIndex())); });
    ServiceCallbacks::AfterSeconds(
        0.5, [&] { ran.push_back("half@" + std::to_string(Engine::Time::frameIndex())); });
    // Even a delay of 0 must not run the callback inside AfterSeconds, so a caller can finish its
    // own work first.
    EXPECT_TRUE(ran.empty());
    app.Frames(40);
    // Frame 0 ran at real time 0; 0.5 s later is frame 30.
    EXPECT_EQ(ran, (std::vector<std::string>{"now@1", "again@2", "frames@3", "half@30"}));
    // Nothing waits any more, so no callback is left holding its reference to ran.
    EXPECT_EQ(ServiceCallbacks::Pending(), 0u);
}

TEST(ServiceCallbacks, ShutdownDropsWhatStillWaits) {
    // Declared outside both apps, because the callback holds a reference to it and must be able to
    // set it if it wrongly survives.
    bool called = false;
    {
        Testing::HeadlessApp app;
        ServiceCallbacks::AfterSeconds(10, [&] { called = true; });
        app.Frames(2);
    }
    Testing::HeadlessApp next;
    // Runs past the 10 seconds asked for, so a callback carried over from the first app would have
    // come due by now.
    next.Seconds(11);
    EXPECT_FALSE(called);
}

} // namespace
