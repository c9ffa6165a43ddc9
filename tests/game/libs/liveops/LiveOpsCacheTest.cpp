// The local cache store: indented JSON in the data folder's "Data" folder, read back whole or not at all,
// written atomically, and safe against whatever a disk can hold at the cache's name.
#include <string>

#include "HostileInput.h"
#include "LiveOpsFixture.h"
#include "engine/core/Files.h"
#include "libs/liveops/Runtime/Cache/OrvanSerializer.h"
#include "libs/liveops/Runtime/Dto/LiveOpsRecords.h"

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::Json;
using LiveOpsTests::LiveOpsTest;

constexpr const char* kFile = "local_liveops_cache.json";

// The store is initialised in the constructor, before a test can save or load. Save() and Load()
// go through the store, while tests that need contents it wouldn't write itself put them at Path()
// with Engine::Files and then call Load().
class LiveOpsCacheTest : public LiveOpsTest {
protected:
    LiveOpsCacheTest() { store.Init(); }
    // Built from the data folder and not from the store's SavePath(); the first test checks that
    // the two agree, and the others depend on it.
    [[nodiscard]] std::string Path() const { return app.dataDir() + "/Data/" + kFile; }
    void Save(const Json& map) {
        LocalCacheData data;
        data.SetData(map);
        data.SetVersion("1.4");
        // The last argument is the name that appears in the log line when writing fails.
        store.Serialize<LocalCacheData>(data, kFile, "LocalCacheData");
    }
    // The result has two levels: IsExist for the file, and an optional Object for the record. A
    // caller must check both before using the record.
    OrvanFileResult<std::optional<LocalCacheData>> Load() { return store.Deserialize<LocalCacheData>(kFile); }

    OrvanSerializer store;
};

// The map mixes a nested list, a null and a non-ASCII letter, so the comparison with what Load()
// returns covers values that are easily lost on the way.
TEST_F(LiveOpsCacheTest, ARecordIsWrittenIndentedIntoTheDataFolderAndReadBackWhole) {
    EXPECT_EQ(store.SavePath(), app.dataDir() + "/Data/");
    EXPECT_TRUE(Engine::Files::Exists(app.dataDir() + "/Data"));
    const Json map = Parse(R"({"moneyrefs":{"refs":[{"id":1,"en":"$1"}]},"n":5,"none":null,"s":"ä"})");
    Save(map);
    const auto text = Engine::Files::ReadText(Path());
    ASSERT_TRUE(text);
    // rfind with position 0 can match only at the very start, so this checks that the file opens
    // with m_Data, indented by two spaces.
    EXPECT_EQ(text->rfind("{\n  \"m_Data\": {\n    \"moneyrefs\"", 0), 0u) << *text;
    EXPECT_NE(text->find("\"none\": null"), std::string::npos) << "a parameter's null value is data";
    EXPECT_NE(text->find("\"m_Version\": \"1.4\""), std::string::npos);
    const auto read = Load();
    ASSERT_TRUE(read.IsExist && read.Object);
    EXPECT_EQ(read.Object->Data(), map);
    EXPECT_EQ(read.Object->Version(), "1.4");
}

// No cache yet is a normal state and is logged as plain information, whereas being asked to save
// nothing is an error and leaves no file behind.
TEST_F(LiveOpsCacheTest, AMissingFileIsInformationAndNothingIsWrittenForNoData) {
    const auto read = Load();
    EXPECT_FALSE(read.IsExist);
    EXPECT_TRUE(app.log().Contains("Serialization >>> File " + Path() + " not Existing in Load",
                                   Engine::LogType::Log));
    EXPECT_FALSE(store.GetJsonFor(kFile).has_value());
    EXPECT_TRUE(app.log().Contains("not Existing in GetJson"));
    store.Serialize<LocalCacheData>(std::nullopt, kFile, "LocalCacheData");
    EXPECT_TRUE(app.log().Contains("MessageSerializer >>> Data is null", Engine::LogType::Error));
    EXPECT_FALSE(Engine::Files::IsPresent(Path()));
}

// "$type" anywhere in the file is a member like any other: nothing is created from it.
TEST_F(LiveOpsCacheTest, TypeNamesInTheFileArePlainData) {
    ASSERT_TRUE(Engine::Files::WriteAtomic(
        Path(),
        R"({"$type":"Common.OrvanLiveOps.OrvanLiveOpsContainer, App","m_Data":{"p":{"$type":"Evil, X","v":1}},"m_Version":"1.4"})"));
    const auto read = Load();
    ASSERT_TRUE(read.IsExist && read.Object);
    // The nested member comes back as ordinary text beside "v", and the one at the top level
    // doesn't keep the record from loading.
    EXPECT_EQ(read.Object->Data()["p"]["$type"], "Evil, X");
    EXPECT_EQ(read.Object->Data()["p"]["v"], 1);
}

TEST_F(LiveOpsCacheTest, BrokenTextsGiveNoRecordOrANullOneAndNeverFail) {
    const std::string valid =
        R"({"m_Data":{"moneyrefs":{"refs":[{"id":1,"en":"$1"}]},"x":[1,2]},"m_Version":"1.4"})";
    // A damaged copy may still happen to be readable JSON, so this loop demands only that a failed
    // read carries no record. The garbage texts below must not give a record at all.
    for (const auto& text : Testing::Hostile::ForJson(valid, 11)) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(Path(), text.bytes));
        const auto read = Load();
        // Whatever reads is a whole record; whatever doesn't is reported as nothing.
        if (!read.IsExist) {
            EXPECT_FALSE(read.Object.has_value()) << text.name;
        }
    }
    for (const auto& text : Testing::Hostile::Garbage()) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(Path(), text.bytes));
        const auto read = Load();
        EXPECT_FALSE(read.Object.has_value()) << text.name;
    }
    // Correct JSON of the wrong shape: m_Data is a text where a map belongs. It counts as no cache
    // and is logged as an exception.
    ASSERT_TRUE(Engine::Files::WriteAtomic(Path(), R"({"m_Data":"moneyrefs","m_Version":"1.4"})"));
    EXPECT_FALSE(Load().IsExist);
    EXPECT_TRUE(app.log().Contains("Serialization >>> ", Engine::LogType::Exception));
}

TEST_F(LiveOpsCacheTest, WhatIsNoPlainFileAtTheCachesNameIsNoCache) {
    for (const auto& place : Testing::Hostile::Places()) {
        // Clears what the round before left at the path, so that the next place can be made there.
        Engine::Files::Remove(Path());
        place.make(Path());
        // Created before Load() and alive until the round ends, so it spans the read of a place
        // that might never answer.
        Testing::Hostile::Watchdog watchdog(place.name);
        const auto read = Load();
        EXPECT_FALSE(read.IsExist) << place.name;
        EXPECT_FALSE(read.Object.has_value()) << place.name;
    }
}

// Two failures at different stages: first the text can't be made, because the bytes FF FE are not
// valid UTF-8, and then the text is fine but the path can't take a file. The first must leave the
// previous file unchanged to the byte.
TEST_F(LiveOpsCacheTest, AFailedWriteIsLoggedAndLeavesTheOldCacheWhole) {
    Save(Parse(R"({"moneyrefs":{"refs":[]}})"));
    const auto before = Engine::Files::ReadText(Path());
    ASSERT_TRUE(before);
    // A value with no JSON form: the text can't be made.
    Save(Json{{"bad", std::string("\xff\xfe")}});
    EXPECT_TRUE(
        app.log().Contains("Serialization >>> LocalCacheData has incorrect format", Engine::LogType::Error));
    EXPECT_EQ(Engine::Files::ReadText(Path()), before);
    // A folder standing at the name: the write fails, the folder stays.
    app.log().Clear();
    // The file has to go first, as a folder can't be made under a name that a file holds.
    Engine::Files::Remove(Path());
    ASSERT_TRUE(Engine::Files::EnsureDirectory(Path()));
    Save(Parse(R"({"a":1})"));
    // The same line as for the first failure, which is why the log was emptied in between.
    EXPECT_TRUE(
        app.log().Contains("Serialization >>> LocalCacheData has incorrect format", Engine::LogType::Error));
    EXPECT_TRUE(Engine::Files::IsPresent(Path()));
}

} // namespace
