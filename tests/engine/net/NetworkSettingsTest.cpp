/*
 * Checks how the network settings are read and how the reachability value is set for a run.
 * Settings come from the shipped file, from a file named with UseFile, or from text handed to
 * Parse; a value that breaks its rule is logged as an error and left empty. Files that cannot be
 * used give empty settings as well, so callers have to treat an empty string as "not set".
 * Reachability takes a number from code or from a command, and a new application starts without
 * one.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "engine/core/Files.h"
#include "engine/net/NetworkSettings.h"
#include "engine/net/Reachability.h"

namespace {

using Engine::Net::NetworkSettings;
using Engine::Net::Reachability;

TEST(NetworkSettingsTest, TheShippedFileHasNoAddressesAndAMadeUpSegment) {
    Testing::HeadlessApp app;
    const NetworkSettings& s = NetworkSettings::Current();
    for (const std::string* value : {&s.contentServerUrl, &s.contentAppName, &s.liveopsApi, &s.liveopsAppName,
                                     &s.calendarApi, &s.gameServerUrl}) {
        EXPECT_EQ(*value, "");
    }
    // Only the length is pinned, so the shipped segment can change without breaking the test.
    EXPECT_EQ(s.deleteSaveSegment.size(), 7u);
    // Empty addresses are a valid state and must not be logged as errors.
    EXPECT_FALSE(app.log().Contains("[Network]"));
}

TEST(NetworkSettingsTest, AFileGivenForTheRunReplacesTheShippedOne) {
    Testing::HeadlessApp app;
    Testing::TempDir dir;
    dir.Write("net.json", R"({"content_server_url":"http://127.0.0.1:8080","content_app_name":"digsite",
        "liveops_api":"https://liveops.example/api","liveops_app_name":"dig-site_2","calendar_api":"http://c/x",
        "game_server_url":"http://127.0.0.1:9","delete_save_segment":"ab12cd3"})");
    // The file replaces the shipped values for later calls of Current, so the reference is fetched
    // after this line.
    NetworkSettings::UseFile(dir.File("net.json"));
    const NetworkSettings& s = NetworkSettings::Current();
    EXPECT_EQ(s.contentServerUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(s.contentAppName, "digsite");
    EXPECT_EQ(s.liveopsApi, "https://liveops.example/api");
    EXPECT_EQ(s.liveopsAppName, "dig-site_2");
    EXPECT_EQ(s.calendarApi, "http://c/x");
    EXPECT_EQ(s.gameServerUrl, "http://127.0.0.1:9");
    EXPECT_EQ(s.deleteSaveSegment, "ab12cd3");
    // These values all pass their rules, so they also show what is accepted: http and https, a
    // port, and names with a hyphen or an underscore.
    EXPECT_FALSE(app.log().Contains("[Network]"));
}

TEST(NetworkSettingsTest, AValueThatBreaksItsRuleIsRefusedWithALineAndLeftEmpty) {
    // Each row holds one bad value, and line is the part of the logged error that must appear.
    struct Case {
        const char* json;
        const char* line;
    } cases[] = {
        {R"({"content_server_url":"ftp://x"})",
         R"("content_server_url" 'ftp://x' is not an http or https address)"},
        {R"({"liveops_api":"data/get"})", R"("liveops_api" 'data/get' is not an http or https address)"},
        {R"({"calendar_api":"http://"})", "is not an http or https address"},
        {R"({"game_server_url":"http://a b"})", "is not an http or https address"},
        {R"({"game_server_url":"file:///etc/passwd"})", "is not an http or https address"},
        {R"({"content_app_name":"../x"})", R"("content_app_name" '../x' is not a name)"},
        {R"({"liveops_app_name":"a/b?c"})", "is not a name"},
        {R"({"delete_save_segment":"SECRET1"})", R"("delete_save_segment" (hidden) is not 7)"},
        {R"({"delete_save_segment":"abc"})", "(hidden)"},
        {R"({"game_server_url":12})", R"("game_server_url" must be a string)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new application for each row gives a new log, so an earlier row cannot supply the
        // expected line.
        Testing::HeadlessApp app;
        const NetworkSettings s = NetworkSettings::Parse(c.json, "net.json");
        // All seven fields are checked: the refused one is not kept, and no default is filled in
        // for the others.
        EXPECT_TRUE(s.contentServerUrl.empty() && s.liveopsApi.empty() && s.calendarApi.empty() &&
                    s.gameServerUrl.empty() && s.contentAppName.empty() && s.liveopsAppName.empty() &&
                    s.deleteSaveSegment.empty());
        EXPECT_TRUE(app.log().Contains(c.line, Engine::LogType::Error));
        // A refused segment is a secret still: it never reaches the log.
        EXPECT_FALSE(app.log().Contains("SECRET1"));
    }
}

TEST(NetworkSettingsTest, AFileThatIsNoSettingsLeavesEverythingEmpty) {
    Testing::TempDir dir;
    std::vector<Testing::Hostile::Text> texts = Testing::Hostile::Garbage();
    // Valid JSON, but an array where an object is needed.
    texts.push_back({"array", "[1,2]"});
    // Two thousand nested brackets test the reader's depth handling, not just its grammar.
    texts.push_back({"deep", std::string(2000, '[') + std::string(2000, ']')});
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        Testing::HeadlessApp app;
        dir.Write("net.json", text.bytes);
        NetworkSettings::UseFile(dir.File("net.json"));
        EXPECT_TRUE(NetworkSettings::Current().deleteSaveSegment.empty());
        // Every unusable text must leave an error behind, so an empty setting can be traced to its
        // file.
        EXPECT_TRUE(app.log().Contains("[Network] ", Engine::LogType::Error));
    }
    Testing::Hostile::Watchdog watchdog("reading the network settings");
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        Testing::HeadlessApp app;
        // Each place gets a directory of its own, so nothing left by the one before can stand at
        // the same path.
        Testing::TempDir where;
        place.make(where.File("net.json"));
        NetworkSettings::UseFile(where.File("net.json"));
        // Only the empty result is required here; whether a line is logged is left open.
        EXPECT_TRUE(NetworkSettings::Current().deleteSaveSegment.empty());
    }
    Testing::HeadlessApp app;
    // This name was never written to the directory, so reading it fails and has its own message.
    NetworkSettings::UseFile(dir.File("missing.json"));
    EXPECT_TRUE(NetworkSettings::Current().gameServerUrl.empty());
    EXPECT_TRUE(app.log().Contains("[Network] can't read"));
}

TEST(ReachabilityTest, ARunCanSetItAndANewApplicationForgetsIt) {
    {
        Testing::HeadlessApp app;
        // Until something sets a value there is no override, which is not the same as the value 0
        // set next.
        EXPECT_FALSE(Reachability::Override());
        EXPECT_TRUE(Reachability::Set(0));
        EXPECT_EQ(Reachability::Get(), 0);
        EXPECT_EQ(app.Command("set-reachability 2"), "");
        EXPECT_EQ(Reachability::Get(), 2);
        EXPECT_EQ(app.Command("set-reachability 1"), "");
        EXPECT_EQ(Reachability::Get(), 1);
        // Refused input answers with a message and keeps the last good value, 1. It covers numbers
        // outside 0 to 2, a word, no argument and one argument too many.
        for (const char* bad : {"set-reachability 3", "set-reachability -1", "set-reachability x",
                                "set-reachability", "set-reachability 1 2"}) {
            EXPECT_NE(app.Command(bad), "") << bad;
            EXPECT_EQ(Reachability::Get(), 1) << bad;
        }
        // Set reports a refused number through its return value.
        EXPECT_FALSE(Reachability::Set(7));
    }
    Testing::HeadlessApp app;
    // The first application ended with 1 set; the value must not carry over.
    EXPECT_FALSE(Reachability::Override());
}

} // namespace
