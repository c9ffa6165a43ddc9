// Every hostile text and every thing that is no file, standing as the newest save: the start never
// crashes or blocks, loads sane values (from that file or the next good one), and a file that did not
// load is kept under another name rather than replaced by the next save.
#include "SaveFixture.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "HostileInput.h"

namespace {

using Engine::LogType;
using Testing::SaveFixture;
namespace fs = std::filesystem;

class SaveHostileTest : public SaveFixture {
protected:
    // Entries of the data folder that were set aside from `file`.
    std::vector<std::string> Kept(const std::string& file) {
        std::vector<std::string> out;
        for (const std::string& name : Engine::Files::List(DataDir())) {
            if (name.rfind(file + ".unreadable-", 0) == 0) {
                out.push_back(name);
            }
        }
        return out;
    }
    void ClearKept(const std::string& file) {
        for (const std::string& name : Kept(file)) {
            fs::remove_all(PathOf(name));
        }
    }
    // The hostile Data60.json newest and a good DataQuit.json behind it.
    void Prepare(const std::string& hostile) {
        ClearKept("Data60.json");
        Write("DataQuit.json", Good(200, 7.5f));
        Write("Data60.json", hostile);
        WriteHistory({{"DataQuit.json", 200}, {"Data60.json", 300}});
        app.log().Clear();
    }
};

TEST_F(SaveHostileTest, AHostileNewestSaveLoadsSaneValuesOrIsKeptAndPassedOver) {
    std::vector<Testing::Hostile::Text> cases = Testing::Hostile::ForJson(Good(300));
    // The same for the text of one record inside a well-formed file.
    const std::string record = "{\n  \"m_Coins\": 300,\n  \"m_Label\": \"x\"\n}";
    const std::string depthText = "{\n  \"m_Depth\": 2.0\n}";
    for (auto& c : Testing::Hostile::ForJson(record)) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        list.push_back({{"m_ObjectType", "DepthSave"}, {"m_Object", depthText}});
        list.push_back({{"m_ObjectType", "CoinsSave"}, {"m_Object", c.bytes}});
        cases.push_back(
            {"record text " + c.name, nlohmann::ordered_json{{"ObjectRepositories", list}}.dump(
                                          1, ' ', false, nlohmann::json::error_handler_t::replace)});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.bytes);
        Start();
        EXPECT_TRUE(std::isfinite(Record<Tests::DepthSave>("DepthSave").m_Depth));
        // An entry whose record name was spoiled is an unknown record: dropped, that record starts anew.
        const bool dropped = app.log().Contains("not found, so skipped", LogType::Error);
        EXPECT_LE(coins->created + depth->created, dropped ? 1 : 0) << "one of the files loaded";
        if (Kept("Data60.json").empty()) {
            // It read: as written, with a field another well-formed number, or with a record dropped.
            EXPECT_TRUE(LoadedCoins() == 300 || LoadedCoins() == 0 || LoadedCoins() == -1 ||
                        (dropped && LoadedCoins() == 100))
                << LoadedCoins();
            continue;
        }
        EXPECT_EQ(LoadedCoins(), 200) << "the next file loaded";
        const auto kept = Kept("Data60.json");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(
            app.log().Contains("did not load; it is kept as " + PathOf(kept.front()), LogType::Warning));
        manager->Save(PathOf("Data60.json"));
        EXPECT_EQ(Engine::Files::ReadOwnData(PathOf(kept.front())), c.bytes)
            << "the damaged file is kept as it was";
    }
}

TEST_F(SaveHostileTest, ThingsThatAreNoFileAtTheNewestSaveAreSetAsideAndTheNextSaveLoads) {
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        Prepare("");
        fs::remove(PathOf("Data60.json"));
        place.make(PathOf("Data60.json"));
        {
            Testing::Hostile::Watchdog watchdog(std::string("save start: ") + place.name);
            Start();
        }
        EXPECT_EQ(LoadedCoins(), 200);
        ASSERT_EQ(Kept("Data60.json").size(), 1u) << "what stood there is kept, under another name";
        Record<Tests::CoinsSave>("CoinsSave").m_Coins = 201;
        manager->Save(PathOf("Data60.json"));
        Start();
        EXPECT_EQ(LoadedCoins(), 201) << "the new save is the newest and reads";
    }
}

} // namespace
