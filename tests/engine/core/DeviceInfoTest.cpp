// Device facts: the installation's id kept in the data folder, the model, the language's name, the build.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "TempDir.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Files.h"

namespace {

using Engine::DeviceInfo;

// One run of the program on `data`, asking for the id.
std::string IdOfRunIn(const std::string& data) {
    Engine::ApplicationOptions options;
    options.dataPath = data;
    options.logToStderr = false;
    Engine::Application app(options);
    Engine::LogCapture capture;
    std::string id = DeviceInfo::UniqueId();
    EXPECT_FALSE(capture.Contains(id)) << "the id is never logged";
    return id;
}

TEST(DeviceInfo, TheIdIsRandomKeptInTheDataFolderAndNeverTheMachines) {
    Testing::TempDir first("digsite-device"), second("digsite-device");
    const std::string id = IdOfRunIn(first.path());
    EXPECT_TRUE(DeviceInfo::IsUniqueId(id)) << id;
    // The stored form is the id and one line end; the id handed to callers has no line end.
    EXPECT_EQ(Engine::Files::ReadText(first.File("device_id")).value_or(""), id + "\n");
    EXPECT_EQ(IdOfRunIn(first.path()), id) << "the next run reads it back";
    EXPECT_NE(IdOfRunIn(second.path()), id) << "another installation has its own";
    for (const char* machine : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // A machine file that is missing reads as empty text, in which the id can't be found, so
        // the check also passes on systems without it.
        const std::string text = Engine::Files::ReadText(machine).value_or("");
        EXPECT_EQ(text.find(id), std::string::npos) << machine;
    }
}

TEST(DeviceInfo, AFileWithoutAnIdIsReplacedWithAnErrorLine) {
    struct Case {
        const char* name;
        std::string text;
        bool kept;
    };
    // Only 32 lowercase hex digits with at most one line end count as an id. A good first line
    // doesn't help when more text follows. The garbage text gives its length because the NUL at
    // its start would otherwise end it.
    const std::vector<Case> cases = {
        {"an id with a line end", "0123456789abcdef0123456789abcdef\n", true},
        {"an id without one", "0123456789abcdef0123456789abcdef", true},
        {"upper case", "0123456789ABCDEF0123456789ABCDEF", false},
        {"short", "0123456789abcdef", false},
        {"empty", "", false},
        {"garbage", std::string("\x00\xff\n", 3), false},
        {"two lines", "0123456789abcdef0123456789abcdef\nmore", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir data("digsite-device");
        data.Write("device_id", c.text);
        Engine::ApplicationOptions options;
        options.dataPath = data.path();
        options.logToStderr = false;
        Engine::Application app(options);
        // Opened before the id is first asked for, because that call reads the file and logs the
        // error.
        Engine::LogCapture log;
        const std::string id = DeviceInfo::UniqueId();
        EXPECT_TRUE(DeviceInfo::IsUniqueId(id));
        // Checks both directions: a good id must come back unchanged, and a bad one must not turn
        // into this value.
        EXPECT_EQ(id == "0123456789abcdef0123456789abcdef", c.kept);
        EXPECT_EQ(log.Contains("device_id holds no id", Engine::LogType::Error), !c.kept);
        // A good file keeps its exact bytes, so one without a line end isn't rewritten to add it.
        // A replaced file holds the new id in the stored form.
        EXPECT_EQ(Engine::Files::ReadText(data.File("device_id")).value_or(""), c.kept ? c.text : id + "\n");
    }
}

TEST(DeviceInfo, WhatIsNoFileIsNeitherReadNorWrittenThrough) {
    Testing::Hostile::Watchdog watchdog("the device id file");
    for (const auto& stand : Testing::Hostile::Stands()) {
        SCOPED_TRACE(stand.name);
        Testing::TempDir data("digsite-device");
        const std::string path = data.File("device_id");
        // Puts the obstacle in place before the Application starts, as if an earlier run or
        // another program had left it.
        stand.make(data.path(), path);
        Engine::ApplicationOptions options;
        options.dataPath = data.path();
        options.logToStderr = false;
        Engine::Application app(options);
        Engine::LogCapture log;
        const std::string id = DeviceInfo::UniqueId();
        EXPECT_TRUE(DeviceInfo::IsUniqueId(id));
        // Where the file can't be replaced the id has no place on disk, so the second call must
        // give the first call's result without relying on the file.
        EXPECT_EQ(DeviceInfo::UniqueId(), id) << "one id for the whole run";
        EXPECT_TRUE(log.Contains("[DeviceInfo]", Engine::LogType::Error));
        // A link is replaced by a file of our own, never followed; a folder can't be replaced.
        struct stat st {};
        // lstat doesn't follow links, so a link still standing here would not pass for a regular
        // file. The content is compared only where a regular file now stands.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            EXPECT_EQ(Engine::Files::ReadText(path).value_or(""), id + "\n");
        }
    }
}

TEST(DeviceInfo, TheModelIsOnePrintableLineOrUnknown) {
    Testing::TempDir dir("digsite-model");
    struct Case {
        const char* name;
        std::string text;
        const char* want;
    };
    // Blanks and line ends around the name are trimmed, but a line break inside it, a control
    // character, a byte beyond ASCII or a text of 300 characters turns the whole answer into
    // "Unknown"; nothing is cut down to fit.
    const std::vector<Case> cases = {
        {"plain", "Latitude 7490\n", "Latitude 7490"},
        {"blanks around", "  ThinkPad X1  \n\n", "ThinkPad X1"},
        {"empty", "\n", "Unknown"},
        {"control character", "Box\x1b[31m\n", "Unknown"},
        {"two lines", "Box\nOther\n", "Unknown"},
        {"not ASCII", "M\xc3\xa4rklin\n", "Unknown"},
        {"overlong", std::string(300, 'x'), "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("product_name", c.text);
        EXPECT_EQ(DeviceInfo::ModelFrom(dir.File("product_name")), c.want);
    }
    EXPECT_EQ(DeviceInfo::ModelFrom(dir.File("missing")), "Unknown");
    Testing::Hostile::Watchdog watchdog("the model file");
    int index = 0;
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        // The index gives each place a name of its own, so none has to be removed before the next
        // is made.
        const std::string path = dir.File("place-" + std::to_string(index++));
        place.make(path);
        const std::string model = DeviceInfo::ModelFrom(path);
        // Some places may lead to readable text, so a model name is accepted as long as it has no
        // line break.
        EXPECT_TRUE(model == "Unknown" || model.find_first_of("\r\n") == std::string::npos);
    }
    // The real model depends on the machine running the test, so only an empty answer is wrong.
    EXPECT_FALSE(DeviceInfo::Model().empty());
}

TEST(DeviceInfo, LanguageNamesComeFromOneTable) {
    // Codes match without regard to case, and '_' counts as '-'. For Chinese, the script or region
    // picks the name: "zh-Hans-CN" is simplified, "zh-TW" traditional and bare "zh" neither. Other
    // languages drop the suffix, as "pt-BR" does. A full word such as "english" or a code with a
    // line end is no match.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en", "English"},
        {"EN", "English"},
        {"ru", "Russian"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_hans", "ChineseSimplified"},
        {"zh-Hans-CN", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"pt-BR", "Portuguese"},
        {"nb", "Norwegian"},
        {"sr-Latn", "SerboCroatian"},
        {"", "Unknown"},
        {"xx", "Unknown"},
        {"english", "Unknown"},
        {"-", "Unknown"},
        {"en\n", "Unknown"},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DeviceInfo::LanguageName(code), name);
    }
    Engine::ApplicationOptions options;
    options.language = "ru";
    options.logToStderr = false;
    // Declared before the Application, so the folder outlives the app that uses it.
    Testing::TempDir data("digsite-device");
    options.dataPath = data.path();
    Engine::Application app(options);
    // The language set in the options goes through the same naming: "ru" gives "Russian".
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "Russian");
}

TEST(DeviceInfo, TheBuildIdIsMadeWhenTheBuildIsConfigured) {
    const std::string id = DeviceInfo::BuildId();
    // The same shape as a device id, 32 lowercase hex digits, which the next check completes by
    // finding no other character.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(id, std::string(32, '0')) << "the build folder's id was not handed to the program";
    EXPECT_EQ(DeviceInfo::InstallMode(), "Unknown");
}

} // namespace
