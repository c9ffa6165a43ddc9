/*
 * Checks how SaveLoadController hands out saved records: it asks the data manager by class name,
 * verifies the class of what comes back, runs the record's optional hooks and remembers the record
 * for later calls. A fake manager counts the lookups, and a shared list holds the hooks in the
 * order they ran. Records stay owned by the test and the controller gives back the same pointers.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Common/Data/IDataManager.h"
#include "Core/Tech/Save/IDeserializable.h"
#include "Core/Tech/Save/IMigratable.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace Tests {

// Static, so entries from another test would remain; a test that reads it clears it first.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// Implements both optional interfaces, so one load shows whether the hooks run and in which order.
class OreInventorySave : public Common::Data::IData,
                         public Core::Tech::Save::IDeserializable,
                         public App::Code::Game::Data::IMigratable {
public:
    [[nodiscard]] std::string Name() const override { return "OreInventorySave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    void Migrate() override { Hooks().push_back("Migrate"); }
    void AfterDeserialize() override { Hooks().emplace_back("AfterDeserialize"); }
};

// Has neither optional interface. It serves as the record that cannot be found and as the object
// of the wrong class.
class PlainSave : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "PlainSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
};

// Holds plain pointers to records living on the test's stack. An unknown name gives a default
// Result, which stands for failure, and the lookup is counted either way.
class Records final : public Common::Data::IDataManager {
public:
    std::map<std::string, Common::Data::IData*> byName;
    int lookups = 0;
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        ++lookups;
        auto it = byName.find(name);
        return it == byName.end() ? Common::Utils::Result<Common::Data::IData*>()
                                  : Common::Utils::Result<Common::Data::IData*>(it->second, true);
    }
    void SaveByExit() override {}
};

} // namespace Tests

// The registered name has the prefix "Tests.Save.", yet the lookup uses "OreInventorySave" alone,
// the same text that Name returns.
DIGSITE_TYPE(Tests::OreInventorySave, "Tests.Save.OreInventorySave").Module("Tests");
DIGSITE_TYPE(Tests::PlainSave, "Tests.Save.PlainSave").Module("Tests");

namespace {

using Core::Tech::Save::SaveLoadController;

TEST(SaveLoadControllerTest, ARecordIsFoundByItsClassNameAndItsHooksRunOnceMigrateFirst) {
    Tests::Hooks().clear();
    Tests::OreInventorySave ore;
    Tests::Records records;
    records.byName["OreInventorySave"] = &ore;
    SaveLoadController saves;
    saves.m_DataManager = &records;
    EXPECT_EQ(saves.Load<Tests::OreInventorySave>(), &ore);
    EXPECT_EQ(saves.Load<Tests::OreInventorySave>(), &ore);
    // One pair of entries after two loads: the hooks belong to the first hand-out, and Migrate
    // must finish before AfterDeserialize sees the record.
    EXPECT_EQ(Tests::Hooks(), (std::vector<std::string>{"Migrate", "AfterDeserialize"}));
    EXPECT_EQ(records.lookups, 1) << "handed-out records are kept";
}

TEST(SaveLoadControllerTest, AMissingRecordIsLoggedOnEveryCallAndAForeignOneIsNone) {
    Tests::PlainSave plain;
    Tests::Records records;
    records.byName["OreInventorySave"] = &plain; // the name of another class
    SaveLoadController saves;
    saves.m_DataManager = &records;
    Engine::LogCapture log;
    EXPECT_EQ(saves.Load<Tests::PlainSave>(), nullptr);
    EXPECT_EQ(saves.Load<Tests::PlainSave>(), nullptr);
    // Two calls give two messages, so a failed lookup is not remembered and a record added later
    // could still be found.
    EXPECT_EQ(log.Count("Data with name PlainSave is not exists!"), 2u);
    // The manager does return an object under this name, but of class PlainSave. The result must
    // be null and not a pointer cast to the wrong type.
    EXPECT_EQ(saves.Load<Tests::OreInventorySave>(), nullptr);
}

} // namespace
