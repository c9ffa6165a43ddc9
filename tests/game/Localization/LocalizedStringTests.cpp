// Localized strings: conversion, validity, change notifications across copies and moves, JSON form.
#include "TranslationFixture.h"

#include "Localization/Runtime/LocalizedString.h"
#include "engine/reflect/JsonIO.h"

using namespace TarnPlugins::Localization;
using TM = TranslationManager;

namespace {

class LocalizedStringTest : public TranslationTest {
protected:
    void SetUp() override {
        // The base set-up resets the manager and moves the data folder, so it has to run before
        // Start and AddFile; run later, it would discard the table.
        TranslationTest::SetUp();
        Start(SystemLanguage::English);
        TM::AddFile("KEY,EN,RU\nhello,Hello,Privet\nlower,MiXeD Ëж,x\n", "general");
    }
};

TEST_F(LocalizedStringTest, ConvertsToTheCurrentLanguage) {
    LocalizedString s("general", "hello");
    EXPECT_EQ(s.ToString(), "Hello");
    EXPECT_TRUE(s.IsValid());
    // The string keeps its tag and key and looks the text up again, so the same object gives
    // "Privet" after the switch.
    TM::SetLanguage(SystemLanguage::Russian);
    EXPECT_EQ(std::string(s), "Privet");
    // With one argument the string takes it as the key, and the tag falls back to "general".
    EXPECT_EQ(LocalizedString("hello").Tag(), "general");
}

TEST_F(LocalizedStringTest, MissingAndEmptyKeys) {
    LocalizedString s("general", "hello");
    (void)s.ToString();
    // The text was read once before the key is emptied, so this also shows that the earlier
    // "Hello" is not returned again. An empty key counts as valid and gives an empty text; an
    // unknown key is invalid and gives a message.
    s.m_Key.clear();
    EXPECT_EQ(s.ToString(), "");
    EXPECT_TRUE(s.IsValid());
    LocalizedString missing("general", "nope");
    EXPECT_EQ(missing.ToString(), "Key nope not found!");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(LocalizedString().ToString(), "");
    EXPECT_EQ(missing.Raw(), "Key nope not found!");
}

TEST_F(LocalizedStringTest, CaseForms) {
    LocalizedString s("general", "lower");
    // The case forms convert the translated text, including letters outside ASCII. Raw still gives
    // the text as it stands in the table.
    EXPECT_EQ(s.ToUpper(), "MIXED ËЖ");
    EXPECT_EQ(s.ToLower(), "mixed ëж");
    EXPECT_EQ(s.Raw(), "MiXeD Ëж");
}

TEST_F(LocalizedStringTest, TellsListenersWhenItsTableOrTheLanguageChanges) {
    LocalizedString s("general", "hello");
    std::vector<std::string> texts;
    s.OnTextUpdated().Connect([&](const std::string& t) { texts.push_back(t); });
    // The event for the tag "other" does not concern this string, so its listener stays silent.
    TM::AddFile("KEY,EN\nother,x", "other");
    EXPECT_TRUE(texts.empty());
    // The new row replaces the text of "hello" under the string's own tag, so the listener gets
    // "Hi" first and "Privet" after the language switch.
    TM::AddFile("KEY,EN,RU\nhello,Hi,Privet", "general");
    TM::SetLanguage(SystemLanguage::Russian);
    EXPECT_EQ(texts, (std::vector<std::string>{"Hi", "Privet"}));
}

TEST_F(LocalizedStringTest, ListenersFollowMovesNotCopies) {
    std::vector<std::string> texts;
    LocalizedString original("general", "hello");
    original.OnTextUpdated().Connect([&](const std::string& t) { texts.push_back("moved:" + t); });
    // The copy gets the tag and key but not the listener. The move below takes the listener along,
    // so one change is reported once, by the moved string.
    LocalizedString copy = original;
    LocalizedString moved = std::move(original);
    {
        // Destroyed before the table changes. If it stayed subscribed, the manager's event would
        // reach a dead object.
        LocalizedString gone("general", "hello");
        gone.OnTextUpdated().Connect([&](const std::string& t) { texts.push_back("gone:" + t); });
    }
    TM::AddFile("KEY,EN\nhello,Hi", "general");
    EXPECT_EQ(texts, (std::vector<std::string>{"moved:Hi"}));
    EXPECT_EQ(copy.ToString(), "Hi");
    // The vector moves its strings to new memory as it grows. Were the listeners lost in a move,
    // or copied into strings that have none, fewer than 101 calls would be counted below.
    std::vector<LocalizedString> many;
    for (int i = 0; i < 100; ++i) {
        many.emplace_back("general", "hello");
        many.back().OnTextUpdated().Connect([&](const std::string&) { texts.push_back("v"); });
    }
    texts.clear();
    TM::AddFile("KEY,EN\nhello,Hey", "general");
    // The hundred strings and the moved one.
    EXPECT_EQ(texts.size(), 101u);
}

TEST_F(LocalizedStringTest, JsonFormIsTagAndKey) {
    LocalizedString s("general", "hello");
    Engine::Reflect::WriteContext write;
    // Writing and reading go through the type's registration, so these checks also fix the field
    // names and their order in saved scenes.
    const auto json = Engine::Reflect::WriteRegistered(typeid(LocalizedString), &s, write);
    EXPECT_EQ(json.dump(), "{\"m_Tag\":\"general\",\"m_Key\":\"hello\"}");
    LocalizedString read;
    Engine::Reflect::ReadContext ctx;
    // The object is filled in place through its address, so the typeid must match its real type.
    // No table has the tag "t" or the key "k"; reading does not look them up.
    ASSERT_TRUE(Engine::Reflect::ReadRegistered(
        typeid(LocalizedString), &read, Engine::Reflect::Json::parse("{\"m_Tag\":\"t\",\"m_Key\":\"k\"}"),
        ctx, ""));
    EXPECT_EQ(read.Tag(), "t");
    EXPECT_EQ(read.Key(), "k");
}

} // namespace
