// The manifests' records, their saved files and the texts a server or a disk may hand them.
#include <gtest/gtest.h>

#include <filesystem>

#include "BundleServiceFixture.h"
#include "Common/AssetBundles/Data/ManifestData.h"
#include "Common/AssetBundles/Dto/ManifestDtos.h"
#include "Common/AssetBundles/Loaders/FileWriter.h"
#include "Common/AssetBundles/Loaders/ManifestLoaders.h"
#include "HostileInput.h"

namespace {

using namespace Common::AssetBundles;

// The reply holds group z before group a, and the flattened list must follow that order rather
// than the alphabet: star2 from z, then star1 and star2 from a. Index 1 is therefore star1, whose
// record has no AssetFileHash and so reads as an empty string. The name star2 stays in the list
// twice, since flattening does not merge duplicates.
TEST(ManifestRecords, ReadTheWireFieldsKeepGroupOrderAndWriteThemBack) {
    Dto::CommonResponse<Dto::BundleManifestDto> reply;
    std::string error;
    bool nothing = false;
    ASSERT_TRUE(Dto::ReadJson(R"({"status":"0","error":"","extra":[1],"data":{
        "z":[{"name":"star2","file":"http://h/2","manifest":"m","AssetFileHash":"AA"}],
        "a":[{"name":"star1","file":"http://h/1"},{"name":"star2","AssetFileHash":"BB"}]}})",
                              reply, error, nothing))
        << error;
    ASSERT_TRUE(reply.data);
    const BundleManifestData data(*reply.data);
    ASSERT_EQ(data.GetAssetBundleDtos().size(), 3u);
    EXPECT_EQ(data.GetAssetBundleDtos()[0].name, "star2") << "groups in document order";
    EXPECT_EQ(data.GetAssetBundleDtos()[1].file, "http://h/1");
    EXPECT_EQ(data.GetAssetBundleDtos()[1].AssetFileHash, "");

    // Writing, reading and writing again must give the same text, which covers the groups and
    // their records without comparing them field by field.
    Dto::BundleManifestDto again;
    ASSERT_TRUE(Dto::ReadJson(Dto::WriteJson(*reply.data), again, error, nothing)) << error;
    EXPECT_EQ(Dto::WriteJson(again), Dto::WriteJson(*reply.data));
    // A line break and two spaces before the first group pin the indented form, and with it that z
    // is still a key at the top level.
    EXPECT_NE(Dto::WriteJson(again).find("\n  \"z\": ["), std::string::npos) << "indented";

    Dto::VersionManifestDto version;
    ASSERT_TRUE(
        Dto::ReadJson(Testing::VersionManifestJson({{"star1", "streaming"}}, "9"), version, error, nothing));
    // The converter turns the wire record into the one the service works with: the version 9 and
    // the single bundle's name and download type must come through unchanged.
    const auto converted = ConverterVersionManifest::Convert(version);
    EXPECT_EQ(converted->Version, "9");
    ASSERT_EQ(converted->VersionBundleDatas.size(), 1u);
    EXPECT_EQ(converted->VersionBundleDatas[0].Name, "star1");
    EXPECT_EQ(converted->VersionBundleDatas[0].DownloadType, "streaming");
}

TEST(ManifestRecords, TextsThatAreNoManifestDoNotRead) {
    // The flag nothing tells a text that holds no value, empty or null, from one that is broken.
    // Both make ReadJson return false, so a caller that treats them differently has to look at the
    // flag.
    struct Case {
        const char* name;
        std::string text;
        bool nothing;
    };
    const std::vector<Case> cases{
        {"empty", "", true},
        {"null", "null", true},
        {"garbage", "<html>500</html>", false},
        {"a status number", R"({"status":0,"data":{}})", false},
        {"data a list", R"({"status":"0","data":[]})", false},
        {"a group not a list", R"({"status":"0","data":{"g":{"name":"x"}}})", false},
        {"a name not a string", R"({"status":"0","data":{"g":[{"name":7}]}})", false},
        {"2000 levels deep", std::string(2000, '[') + std::string(2000, ']'), false},
        {"truncated", R"({"status":"0","data":{"g":[{"name":"st)", false},
    };
    for (const Case& c : cases) {
        Dto::CommonResponse<Dto::BundleManifestDto> reply;
        std::string error;
        // The flag starts as false for every text, so a true value can only have been set by this
        // call.
        bool nothing = false;
        EXPECT_FALSE(Dto::ReadJson(c.text, reply, error, nothing)) << c.name;
        EXPECT_EQ(nothing, c.nothing) << c.name;
        // The error text and the flag exclude each other: for null the flag is set and the error
        // stays empty, while for the HTML page the flag is clear and the error says why.
        EXPECT_EQ(error.empty(), c.nothing) << c.name << ": " << error;
    }
}

// Parentheses and a trailing minus both negate, so (2) gives -2 and 3- gives -3, and 1e3 gives
// 1000. A fraction is accepted when it is zero: 0.00 reads as 0, but 0.5 has no value. The twenty
// nines exceed the range of long long and give no value instead of wrapping round.
TEST(ManifestRecords, StatusReadsAsAnIntegerInAnyNumberStyle) {
    const std::vector<std::pair<std::string, std::optional<long long>>> cases{
        {"0", 0},    {" 0 ", 0},  {"+0", 0},       {"-0", 0},     {"0.00", 0}, {"(0)", 0},
        {"0e5", 0},  {"1", 1},    {"1,000", 1000}, {"1e3", 1000}, {"(2)", -2}, {"3-", -3},
        {"", {}},    {"ok", {}},  {"0.5", {}},     {"0x0", {}},   {"1e", {}},  {"99999999999999999999", {}},
        {"--0", {}}, {"0 0", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Dto::ParseStatus(text), expected) << "'" << text << "'";
    }
}

// Letter case is not kept: a hash given in capitals prints in small letters. A text of the wrong
// length, such as the one with 34 digits, is refused like one with other characters.
TEST(ManifestRecords, AHashEntersOnlyAsParsedAndTheLookUpTakesTheNameAfterItsLastSlash) {
    Engine::LogCapture log;
    EXPECT_EQ(ParseHash("00112233445566778899AABBCCDDEEFF").ToString(), "00112233445566778899aabbccddeeff");
    for (const char* bad : {"ZZ", "", "../../etc", "00112233445566778899aabbccddeeff00"}) {
        // Clearing here makes every bad text produce its own error line; otherwise the line of the
        // first one would satisfy the later checks.
        log.Clear();
        EXPECT_FALSE(ParseHash(bad).isValid()) << bad;
        EXPECT_TRUE(log.Contains("Hash128.Parse error: ", Engine::LogType::Error)) << bad;
    }
    Dto::BundleManifestDto dto;
    // The two star2 records differ only in their hash, so the look-up below shows which one wins.
    // The hash ZZ of star1 is there to fail when it is parsed.
    dto.groups = {{"g",
                   {{"star1", "", "", "ZZ"},
                    {"star2", "", "", std::string(32, 'a')},
                    {"star2", "", "", std::string(32, 'b')}}}};
    const BundleManifestData data(dto);
    // For folder/star2 the part after the slash is star2, and the first of its two records
    // answers, so the hash is 32 times a and not b.
    EXPECT_EQ(data.GetAssetBundleHash("folder/star2").ToString(), std::string(32, 'a'));
    // A record with an unreadable hash and a name without a record give the same answer, an
    // invalid hash, so the caller can't tell the two apart by the result.
    EXPECT_FALSE(data.GetAssetBundleHash("star1").isValid());
    EXPECT_FALSE(data.GetAssetBundleHash("star9").isValid());
}

// The flag for testing bundles becomes test=0 or test=1, while the cohort key is sent even though
// it has no value.
TEST(ManifestRequests, CarryTheCohortAndTestQuery) {
    EXPECT_EQ(ManifestQuery(false), "?cohort=&test=0");
    EXPECT_EQ(ManifestQuery(true), "?cohort=&test=1");
}

class ManifestFileTest : public Testing::BundleServiceFixture {};

// The saved text uses the wire names, such as bundle-name, not the names of the record's fields.
// Read must map them back, which the check of downloadType shows.
TEST_F(ManifestFileTest, SavesIndentedAtomicallyAndReadsBack) {
    FileWriter<Dto::VersionManifestDto> writer;
    Dto::VersionManifestDto dto;
    dto.bundle_version = "3";
    dto.assets = {{"star1", "1", "h", "streaming"}};
    EXPECT_EQ(writer.GetFullPath("VersionManifest.json"), app.dataDir() + "/VersionManifest.json");
    ASSERT_TRUE(writer.Save(dto, "VersionManifest.json"));
    const std::string text = Saved("VersionManifest.json");
    EXPECT_NE(text.find("\"bundle-name\": \"star1\""), std::string::npos) << text;
    const auto read = writer.Read("VersionManifest.json");
    ASSERT_TRUE(read.IsExist());
    EXPECT_EQ(read.Object().assets[0].downloadType, "streaming");
    EXPECT_TRUE(Engine::Files::List(app.dataDir()).size() >= 1);
    // No name with .tmp. may be left in the data directory: once Save has returned, its temporary
    // file must be gone.
    for (const std::string& name : Engine::Files::List(app.dataDir())) {
        EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
    }
}

TEST_F(ManifestFileTest, AFailedSaveIsLoggedAndLeavesNothingHalfWritten) {
    FileWriter<Dto::VersionManifestDto> writer;
    // A directory standing at the target path makes the save fail, because a file can't take its
    // place.
    std::filesystem::create_directories(app.dataDir() + "/VersionManifest.json");
    Engine::LogCapture log;
    EXPECT_FALSE(writer.Save(Dto::VersionManifestDto{}, "VersionManifest.json"));
    EXPECT_TRUE(log.Contains("Error in saving json to file", Engine::LogType::Error));
    // The failed save must leave what was at the target path alone, so the directory is still
    // there afterwards.
    EXPECT_TRUE(std::filesystem::is_directory(app.dataDir() + "/VersionManifest.json"));
}

TEST_F(ManifestFileTest, AnyHostileSavedFileFailsToReadWithItsLine) {
    FileWriter<Dto::BundleManifestDto> writer;
    Testing::Hostile::Watchdog watchdog("the saved bundle manifest");
    const std::string valid =
        Testing::BundleManifestJson({{"star1", "download", "http://h/1", std::string(32, 'a')}});
    // The counter gives each text and each place a path of its own, so that nothing left by an
    // earlier case can be read in its stead.
    int n = 0;
    // Puts the bytes into a new file, empties the log and reads the file back. The log is cleared
    // after the write, so the lines the caller then checks belong to this read alone.
    auto readText = [&](const std::string& bytes, Engine::LogCapture& log) {
        const std::string path = app.dataDir() + "/text" + std::to_string(++n);
        EXPECT_TRUE(Engine::Files::WriteAtomic(path, bytes));
        log.Clear();
        return writer.ReadFile(path).IsExist();
    };
    Engine::LogCapture lines;
    // Garbage and every cut of a good file never read.
    auto broken = Testing::Hostile::Garbage();
    const auto cuts = Testing::Hostile::Truncations(valid, 11);
    broken.insert(broken.end(), cuts.begin(), cuts.end());
    for (const auto& text : broken) {
        EXPECT_FALSE(readText(text.bytes, lines)) << text.name;
        EXPECT_TRUE(lines.Contains("Error in parsing json from file", Engine::LogType::Error)) << text.name;
    }
    // A changed leaf either still reads or fails with the line.
    for (const auto& text : Testing::Hostile::JsonMutations(valid)) {
        if (!readText(text.bytes, lines)) {
            EXPECT_TRUE(lines.Contains("Error in parsing json from file", Engine::LogType::Error))
                << text.name;
        }
    }
    for (const auto& place : Testing::Hostile::Places()) {
        const std::string path = app.dataDir() + "/place" + std::to_string(++n);
        place.make(path);
        Engine::LogCapture log;
        const auto read = writer.ReadFile(path);
        // Whether a file without read permission opens depends on the user who runs the test: root
        // reads it all the same. That place is therefore read, but its outcome is not checked.
        if (std::string(place.name) != "no read permission") {
            EXPECT_FALSE(read.IsExist()) << place.name;
            EXPECT_TRUE(log.Contains("Error in parsing json from file", Engine::LogType::Error))
                << place.name;
        }
    }
    Engine::LogCapture log;
    // No bundle manifest has been saved yet, so this reads a missing file, which is logged and
    // gives an empty result.
    EXPECT_FALSE(writer.Read("BundleManifest.json").IsExist());
    EXPECT_TRUE(log.Contains("Error in parsing json from file", Engine::LogType::Error));
    Save("BundleManifest.json", "");
    // The check for the missing file looks for a text that is also the start of the line expected
    // next, so the log is emptied before the empty file is read.
    log.Clear();
    EXPECT_FALSE(writer.Read("BundleManifest.json").IsExist());
    EXPECT_TRUE(
        log.Contains("Error in parsing json from file. Its empty or not exist!", Engine::LogType::Error));
}

} // namespace
