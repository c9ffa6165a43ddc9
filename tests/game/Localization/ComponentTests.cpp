// The label translator in a scene and the start-scene localization controller.
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "Korvex/Scripts/Stage.h"
#include "Localization/Runtime/Extentions.h"
#include "Localization/Runtime/LocalizationController.h"
#include "Localization/Runtime/LocalizationExamples.h"
#include "Localization/Runtime/TranslationManager.h"
#include "Localization/Runtime/Translator.h"
#include "engine/core/Object.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

using namespace TarnPlugins::Localization;
using TM = TranslationManager;

namespace {

// The manager is static, so each test resets it before and after; otherwise tables and the
// language would pass from one test to the next. The device speaks Russian, and three content
// files exist for the scenes and the controller to load.
class LocalizationComponents : public ::testing::Test {
protected:
    void SetUp() override {
        TM::Reset();
        // This comes after Reset, which puts the manager's state back and would undo a device
        // language set earlier.
        TM::SetSystemLanguage(SystemLanguage::Russian);
        app.AddContent("Localization/config.json", "{\"availableLanguages\":[10,30]}");
        app.AddContent("Localization/general.csv", "KEY,EN,RU\nhello,Hello,Privet\n");
        app.AddContent("Localization/extra.csv", "KEY,EN,RU\nbye,Bye,Poka\n");
    }
    void TearDown() override { TM::Reset(); }

    Testing::HeadlessApp app;
};

TEST_F(LocalizationComponents, ControllerLoadsTheConfigurationAndTheTables) {
    Common::Localization::LocalizationController controller;
    controller.m_ConfigAsset = "Localization/config.json";
    // The third path has no content behind it. Its failure must not stop the two tables before it
    // or turn the result into an error.
    controller.m_CsvLocalizations = {"Localization/general.csv", "Localization/extra.csv",
                                     "Localization/none.csv"};
    EXPECT_EQ(controller.Initing(), Korvex::OperationStatus::Success());
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::Russian);
    // A table's tag is its file name without folder and extension: "Localization/extra.csv"
    // becomes "extra". The unreadable file leaves no tag.
    EXPECT_EQ(TM::Tags(), (std::vector<std::string>{"general", "extra"}));
    EXPECT_EQ(TM::TranslateRaw("bye", "extra"), "Poka");
    // One missing file gives two messages: the controller reports the failed read, then the
    // manager reports an empty table for the tag "none".
    EXPECT_TRUE(app.log().Contains("[LocalizationController] Can't read [Localization/none.csv]"));
    EXPECT_TRUE(app.log().Contains("File with tag [none] is empty!"));

    // The stage is read from the registered type rather than from the controller object, so this
    // also fails if the type is not registered.
    const auto* type =
        Engine::Reflect::Registry::Instance().Of<Common::Localization::LocalizationController>();
    ASSERT_NE(type, nullptr);
    const auto* stage = type->GetMarker<Korvex::Stage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetName(), "StartSceneInitPhase");
    EXPECT_EQ(stage->GetOrder(), -1);
}

TEST_F(LocalizationComponents, TranslatorFollowsItsStringWhileEnabled) {
    // The manager and its table are ready before the scene loads, so the label already has its
    // Russian text when loading ends.
    TM::Initialize(nullptr, SerializeConfig{{SystemLanguage::English, SystemLanguage::Russian}});
    TM::AddFile("KEY,EN,RU\nhello,Hello,Privet\n", "general");
    app.LoadScene("S", R"({"objects":[{"name":"Label","components":[
        {"type":"Engine.UI.Text"},
        {"type":"TarnPlugins.Localization.Translator","fields":{"m_String":{"m_Tag":"general","m_Key":"hello"}}}]}]})");
    Engine::Object* label = app.Find("Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<Engine::UI::Text>();
    auto* translator = label->GetComponent<Translator>();
    ASSERT_TRUE(text && translator);
    EXPECT_EQ(text->text(), "Privet");

    std::vector<std::string> pushed;
    // Connected after the first text was set, so the initial "Privet" is not in the list.
    translator->OnTextChanged().Connect([&](const std::string& t) { pushed.push_back(t); });
    TM::SetLanguage(SystemLanguage::English);
    EXPECT_EQ(text->text(), "Hello");

    // While the object is inactive the switch to Russian does not reach the label. Activating it
    // again makes the translator read the current language, which gives the second pushed text.
    label->SetActive(false);
    TM::SetLanguage(SystemLanguage::Russian);
    EXPECT_EQ(text->text(), "Hello");
    label->SetActive(true);
    EXPECT_EQ(text->text(), "Privet");
    EXPECT_EQ(pushed, (std::vector<std::string>{"Hello", "Privet"}));

    // The object already has a translator, so AddComponent returns that one with the new tag and
    // key instead of adding a second, and the label changes at once.
    EXPECT_EQ(Translator::AddComponent(*label, "general", "nope"), translator);
    EXPECT_EQ(text->text(), "Key nope not found!");
}

TEST_F(LocalizationComponents, SamplesStartTheManagerAndShowAText) {
    app.AddContent("Localization/someTag.csv", "KEY,EN,RU\nsomeKey,Some text,Tekst\n");
    app.LoadScene("S", R"({"objects":[
        {"name":"Start","components":[{"type":"Plugins.Examples.AddLocalizationExample","fields":{
            "_configAsset":"Localization/config.json","_csvAssets":["Localization/general.csv"],"_language":10}}]},
        {"name":"Label","components":[{"type":"Engine.UI.Text"},
            {"type":"Plugins.Examples.LocalizeTextExample","fields":{"_csvAsset":"Localization/someTag.csv",
                "_labelText":"Label:Engine.UI.Text"}}]}]})");
    // The scene's _language of 10 (English) wins over the Russian device.
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(TM::TranslateRaw("hello", "general"), "Hello");
    // The label's text is checked after one frame, while the manager is already usable as soon as
    // the scene has loaded.
    app.Frames(1);
    auto* text = app.Find("Label")->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(text->text(), "Some text");
    // The returned function writes straight into this text component, with no key or table
    // involved.
    const auto setText = Extentions::GetSetTextMethod(*text);
    setText("direct");
    EXPECT_EQ(text->text(), "direct");
}

} // namespace
