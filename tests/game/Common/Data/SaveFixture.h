/*
 * Sets up a data folder, writes save and history files into it and starts a manager over them, so
 * that a test can play through several program starts. A test usually writes files first, calls
 * Start, changes records through Record and saves; another Start then reads what the save left.
 * The folder belongs to the app and outlasts each manager, which is how state passes from one
 * start to the next.
 */
#pragma once
// A headless app (0.25 s frames) with the save-data manager over three test records, and helpers that write
// save and history files.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Common/Data/MainDataManager.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "HeadlessApp.h"
#include "TestRecords.h"
#include "engine/core/Files.h"

namespace Testing {

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

// {"ObjectRepositories": [{"m_ObjectType": name, "m_Object": text}, ...]}
inline std::string SaveText(Entries entries) {
    // The ordered variant keeps the keys in the order in which they are added, so the text has the
    // layout shown above.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, text] : entries) {
        list.push_back({{"m_ObjectType", name}, {"m_Object", text}});
    }
    return nlohmann::ordered_json{{"ObjectRepositories", list}}.dump(2);
}

// Base of the save tests. The members are protected so that the test bodies, which are derived
// classes, can reach the records and the manager directly.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() : app(0.25) {}

    [[nodiscard]] std::string DataDir() const { return app.dataDir() + "/Data/"; }
    [[nodiscard]] std::string PathOf(const std::string& file) const { return DataDir() + file; }
    // Creates the folder if needed. A failed ASSERT leaves only this helper; the test is marked as
    // failed but goes on.
    void Write(const std::string& file, const std::string& text) {
        ASSERT_TRUE(Engine::Files::EnsureDirectory(DataDir()));
        ASSERT_TRUE(Engine::Files::WriteAtomic(PathOf(file), text));
    }
    // History entries as (file name in the Data folder, stamp).
    void WriteHistory(std::initializer_list<std::pair<const char*, int64_t>> entries) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& [file, stamp] : entries) {
            list.push_back({{"m_Name", PathOf(file)}, {"m_TimeStamp", stamp}});
        }
        // Goes through Write, so it replaces the whole history; entries of an earlier call do not
        // remain.
        Write("History.json", nlohmann::ordered_json{{"m_FileHistories", list}}.dump(2));
    }
    // A save file holding the three records with these values.
    static std::string Good(int coins, float depth = 2.0f) {
        // Each record is JSON text stored as a string inside the outer JSON, so it is built by
        // hand here and escaped when SaveText dumps the file.
        const std::string c = "{\n  \"m_Coins\": " + std::to_string(coins) + ",\n  \"m_Label\": \"x\"\n}";
        // to_string writes six decimals, so 7.5 becomes 7.500000, which reads back as exactly 7.5.
        const std::string d = "{\n  \"m_Depth\": " + std::to_string(depth) + "\n}";
        return SaveText({{"CoinsSave", c.c_str()}, {"DepthSave", d.c_str()}, {"FlakySave", "{}"}});
    }

    // A new manager over fresh record beans, loaded as at start.
    Common::Data::MainDataManager& Start() {
        // The old manager holds raw pointers to the old beans, so it has to go before they are
        // replaced.
        manager.reset();
        coins = std::make_unique<Tests::CoinsSave>();
        depth = std::make_unique<Tests::DepthSave>();
        flaky = std::make_unique<Tests::FlakySave>();
        manager = std::make_unique<Common::Data::MainDataManager>(
            memory, file, std::vector<Common::Data::IData*>{coins.get(), depth.get(), flaky.get()});
        manager->Init();
        return *manager;
    }
    // Returns the record the manager holds now, which is the bean or an object read from a file.
    // The reference must not be used after the next Start. A wrong T throws std::bad_cast.
    template <typename T> T& Record(const std::string& name) {
        auto r = manager->GetData(name);
        EXPECT_TRUE(r.IsExist()) << name;
        return dynamic_cast<T&>(*r.Object());
    }
    int LoadedCoins() { return Record<Tests::CoinsSave>("CoinsSave").m_Coins; }

    // Members are destroyed in reverse order: the manager goes first, then the beans, the
    // serializers and the app it works with.
    HeadlessApp app;
    Common::Serialization::JsonMemorySerializer memory;
    Common::Serialization::JsonFileSerializer file;
    std::unique_ptr<Tests::CoinsSave> coins;
    std::unique_ptr<Tests::DepthSave> depth;
    std::unique_ptr<Tests::FlakySave> flaky;
    std::unique_ptr<Common::Data::MainDataManager> manager;
};

} // namespace Testing
