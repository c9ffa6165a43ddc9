// Sound on the real program, headless on the null device with its call log on (DIGSITE_AUDIO_LOG=1):
// the music starts in the start scene, the surface ambient loop and the landing in the first location,
// a purchase plays "6_buy" with its own second sound, and the saved sound settings keep their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::kToCore;
using Acceptance::kToCoreAgain;

using Testing::ProgramRun;

ProgramRun RunGame(const std::string& data, const std::string& script) {
    return Testing::RunProgram("DIGSITE_AUDIO_LOG=1 " DIGSITE_BINARY, "--headless --data-dir " + data + " --script " + script);
}

// The clips the null device was asked to play, in order.
std::vector<std::string> Plays(const std::string& output) {
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = output.find("play Sounds/", at)) != std::string::npos) {
        const size_t end = output.find(' ', at + 5);
        out.push_back(output.substr(at + 5, end - at - 5));
        at = end;
    }
    return out;
}

// The record of `type` in a save file, parsed; null when missing.
nlohmann::ordered_json Record(const nlohmann::json& save, const std::string& type) {
    for (const auto& entry : save.value("ObjectRepositories", nlohmann::json::array())) {
        if (entry.value("m_ObjectType", "") == type) {
            return nlohmann::ordered_json::parse(entry.value("m_Object", ""), nullptr, false);
        }
    }
    return nullptr;
}

TEST(SoundFlowTest, MusicAmbientLandingAndAPurchasePlayTheirSoundsAndTheSettingsAreSaved) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    // First run: dig a little so the battery is no longer full.
    std::string dig = std::string(kToCore) + "look-at 0 0 1.5\n";
    for (int i = 0; i < 3; ++i) {
        dig += "tap 1728 216\nseconds 1\n";
    }
    dir.Write("dig.txt", dig + "focus-lost\n");
    const ProgramRun first = RunGame(data, dir.File("dig.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    const std::vector<std::string> plays = Plays(first.output);
    ASSERT_FALSE(plays.empty()) << first.output;
    EXPECT_EQ(plays.front(), "Sounds/music_1") << "the playlist starts with the start scene";
    EXPECT_NE(first.output.find("play Sounds/music_1 gain=0.5 pitch=1 loop=0"), std::string::npos);
    EXPECT_NE(first.output.find("play Sounds/ambient_surface"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("play Sounds/22_landing gain=0.7"), std::string::npos);
    EXPECT_NE(first.output.find("play Sounds/1_digging gain=0.7"), std::string::npos);

    const std::string savePath = data + "/Data/DataQuit.json";
    auto save = nlohmann::json::parse(Engine::Files::ReadText(savePath).value_or(""), nullptr, false);
    ASSERT_TRUE(save.is_object());
    const nlohmann::ordered_json sound = Record(save, "SoundData");
    ASSERT_TRUE(sound.is_object());
    std::vector<std::string> keys;
    for (auto it = sound.begin(); it != sound.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"m_EnableSound", "m_PreferredMusicVolume", "m_PreferredSoundVolume",
                                              "m_PreferredSoundVerticalVolume", "m_EnableMusic", "m_EnableVibration"}));

    // Second run with gold in the save: the battery stand sells a refill.
    for (auto& entry : save["ObjectRepositories"]) {
        if (entry.value("m_ObjectType", "") == "GoldCurrencyData") {
            entry["m_Object"] = R"({"m_Value": 100, "m_WasCreatedJustNow": false})";
        }
    }
    dir.Write("data/Data/DataQuit.json", save.dump(2));
    dir.Write("buy.txt", std::string(kToCoreAgain) + "look-at 3 0.6 2\nseconds 0.5\ntap 1728 216\nseconds 1\nfocus-lost\n");
    const ProgramRun second = RunGame(data, dir.File("buy.txt"));
    ASSERT_EQ(second.status, 0) << second.output;
    const std::vector<std::string> bought = Plays(second.output);
    auto buy = std::find(bought.begin(), bought.end(), "Sounds/6_buy");
    ASSERT_NE(buy, bought.end()) << second.output;
    ASSERT_NE(buy + 1, bought.end());
    EXPECT_EQ(*(buy + 1), "Sounds/25_charge") << "the battery's own sound follows the purchase sound";
    EXPECT_EQ(std::count(bought.begin(), bought.end(), "Sounds/6_buy"), 1);

    // Third run, hurt and with gold: a health refill plays the purchase and the heal, a stick of dynamite
    // only the purchase.
    save = nlohmann::json::parse(Engine::Files::ReadText(dir.File("data/Data/DataQuit.json")).value_or(""), nullptr,
                                 false);
    ASSERT_TRUE(save.is_object());
    bool hurt = false;
    for (auto& entry : save["ObjectRepositories"]) {
        if (entry.value("m_ObjectType", "") == "GoldCurrencyData") {
            entry["m_Object"] = R"({"m_Value": 500, "m_WasCreatedJustNow": false})";
        }
        if (entry.value("m_ObjectType", "") == "HealthSave") {
            entry["m_Object"] = R"({"health": 40})";
            hurt = true;
        }
    }
    ASSERT_TRUE(hurt) << "no HealthSave record";
    dir.Write("data/Data/DataQuit.json", save.dump(2));
    dir.Write("shop.txt", std::string(kToCoreAgain) +
                              "teleport 1.5 0.05 3.5\nlook-at 3 0.6 5\nseconds 0.5\ntap 1728 216\nseconds 1\n"
                              "teleport -1.5 0.05 1.5\nlook-at -3 0.6 2\nseconds 0.5\ntap 1728 216\nseconds 1\n"
                              "focus-lost\n");
    const ProgramRun third = RunGame(data, dir.File("shop.txt"));
    ASSERT_EQ(third.status, 0) << third.output;
    const std::vector<std::string> shopped = Plays(third.output);
    auto heal = std::find(shopped.begin(), shopped.end(), "Sounds/24_heal");
    ASSERT_NE(heal, shopped.end()) << third.output;
    ASSERT_NE(heal, shopped.begin());
    EXPECT_EQ(*(heal - 1), "Sounds/6_buy") << "the purchase sound, then the heal";
    EXPECT_EQ(std::count(shopped.begin(), shopped.end(), "Sounds/6_buy"), 2) << "health and dynamite";
    EXPECT_EQ(std::count(shopped.begin(), shopped.end(), "Sounds/24_heal"), 1) << "dynamite plays no heal";
    EXPECT_EQ(std::count(shopped.begin(), shopped.end(), "Sounds/25_charge"), 0);
}

} // namespace
