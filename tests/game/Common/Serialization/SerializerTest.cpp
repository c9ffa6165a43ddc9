/*
 * Pins down the text that the standard JSON serializers write, what they accept when reading, and
 * how files are replaced, then round-trips the simple and binary variants. The classes in Tests
 * are registered with the reflection system before the tests run, and those registrations decide
 * which members appear and which classes a "$type" may create. Most memory tests take a Record or
 * a piece of JSON through Save or Load and compare exact text or members. The file tests work in a
 * temporary directory and check what is left on disk. Failures are seen twice: in the empty or
 * false answer and in the captured log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "Common/Serialization/BinaryFileSerializer.h"
#include "Common/Serialization/BinaryMemorySerializer.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Common/Serialization/SimpleJsonFileSerializer.h"
#include "Common/Serialization/SimpleJsonMemorySerializer.h"
#include "FileSizeLimit.h"
#include "TempDir.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

namespace Tests {

// Abstract on purpose: a value declared as IReward can't be created from its declared type, so
// reading one depends on "$type".
class IReward {
public:
    virtual ~IReward() = default;
    virtual int Kind() const = 0;
};
class GoldReward : public IReward {
public:
    int Kind() const override { return 1; }
    int32_t m_Amount = 0;
};
class ItemReward : public IReward {
public:
    int Kind() const override { return 2; }
    std::string m_Item;
};
// Registered, but not a reward: "$type" must never make one in a reward's place.
int g_Dangerous = 0;
// The constructor counts, so a test can tell a class that was refused before it was built from one
// that was built and then thrown away.
class Dangerous {
public:
    Dangerous() { ++g_Dangerous; }
    virtual ~Dangerous() = default;
    int32_t m_X = 0;
};
// Not registered at all.
class SecretReward : public IReward {
public:
    int Kind() const override { return 3; }
};

// Holds one member for each kind of value the serializers handle. The initial values are part of
// the tests: the written form is compared with them, and members missing from the JSON must keep
// them.
class Record {
public:
    int32_t m_Count = 3;
    // Must be written as 0.1. Widened to double and printed in full, the same float would read
    // 0.10000000149011612.
    float m_Ratio = 0.1f;
    float m_Whole = 1;
    double m_Big = 0.5;
    bool m_Flag = false;
    int64_t m_Stamp = 0;
    std::string m_Name = "start";
    // Left out of the written text while it is empty; a null in the text reads back as empty.
    std::optional<std::string> m_Note;
    Engine::Vector3 m_Position{1, 2.5f, -3};
    Engine::Quaternion m_Rotation{1, 0, 0, 0};
    Engine::DateTime m_When{2024, 3, 5, 9, 7, 3};
    std::vector<int32_t> m_List;
    std::unique_ptr<IReward> m_Reward;
    std::vector<std::unique_ptr<IReward>> m_Rewards;
};

// A registered class held by value, beside one held through an owning pointer.
class Holder {
public:
    int32_t m_Count = 0;
    GoldReward m_Gold;
    std::unique_ptr<IReward> m_Reward;
};

} // namespace Tests

// Registered so that others can name it in Implements, but it has no fields and can't be
// constructed itself.
DIGSITE_TYPE(Tests::IReward, "Tests.IReward").Module("Tests");
// Name and module together form the "$type" text, here "Tests.GoldReward, Tests". Implements is
// what lets the class stand where an IReward is declared; Tests::Dangerous has no such line and
// must be refused there.
DIGSITE_TYPE(Tests::GoldReward, "Tests.GoldReward")
    .Module("Tests")
    .Implements<Tests::IReward>()
    .Field("m_Amount", &Tests::GoldReward::m_Amount);
DIGSITE_TYPE(Tests::ItemReward, "Tests.ItemReward")
    .Module("Tests")
    .Implements<Tests::IReward>()
    .Field("m_Item", &Tests::ItemReward::m_Item);
DIGSITE_TYPE(Tests::Dangerous, "Tests.Dangerous").Module("Tests").Field("m_X", &Tests::Dangerous::m_X);
// The expected JSON in RecordsAreWrittenInTheStandardForm lists the members in this order and
// under these names, so a change here has to be made there as well.
DIGSITE_TYPE(Tests::Record, "Tests.Record")
    .Module("Tests")
    .Field("m_Count", &Tests::Record::m_Count)
    .Field("m_Ratio", &Tests::Record::m_Ratio)
    .Field("m_Whole", &Tests::Record::m_Whole)
    .Field("m_Big", &Tests::Record::m_Big)
    .Field("m_Flag", &Tests::Record::m_Flag)
    .Field("m_Stamp", &Tests::Record::m_Stamp)
    .Field("m_Name", &Tests::Record::m_Name)
    .Field("m_Note", &Tests::Record::m_Note)
    .Field("m_Position", &Tests::Record::m_Position)
    .Field("m_Rotation", &Tests::Record::m_Rotation)
    .Field("m_When", &Tests::Record::m_When)
    .Field("m_List", &Tests::Record::m_List)
    .Field("m_Reward", &Tests::Record::m_Reward)
    .Field("m_Rewards", &Tests::Record::m_Rewards);

DIGSITE_TYPE(Tests::Holder, "Tests.Holder")
    .Module("Tests")
    .Field("m_Count", &Tests::Holder::m_Count)
    .Field("m_Gold", &Tests::Holder::m_Gold)
    .Field("m_Reward", &Tests::Holder::m_Reward);

namespace {

using namespace Common::Serialization;
using Engine::LogCapture;
using Engine::LogType;
using Tests::Record;

TEST(JsonStandardSettingsTest, RecordsAreWrittenInTheStandardForm) {
    Record record;
    // Too large for 32 bits, so a narrowed value would show in the text.
    record.m_Stamp = 1700000000123;
    record.m_Rewards.push_back(std::make_unique<Tests::GoldReward>());
    // The cast is valid because the element pushed just above is a GoldReward.
    static_cast<Tests::GoldReward&>(*record.m_Rewards.back()).m_Amount = 25;
    auto item = std::make_unique<Tests::ItemReward>();
    item->m_Item = "dynamite";
    record.m_Reward = std::move(item);
    JsonMemorySerializer serializer;
    // Compared byte for byte: two-space indent, whole floats with ".0", an empty list as [], and
    // the day and month without leading zeros while the time has them. m_Note is unset and
    // therefore absent. "$type" comes first in its object and appears where an IReward holds a
    // concrete class.
    EXPECT_EQ(serializer.Save(record), R"({
  "m_Count": 3,
  "m_Ratio": 0.1,
  "m_Whole": 1.0,
  "m_Big": 0.5,
  "m_Flag": false,
  "m_Stamp": 1700000000123,
  "m_Name": "start",
  "m_Position": {
    "x": 1.0,
    "y": 2.5,
    "z": -3.0
  },
  "m_Rotation": {
    "w": 1.0,
    "x": 0.0,
    "y": 0.0,
    "z": 0.0
  },
  "m_When": "5.3.2024 09:07:03",
  "m_List": [],
  "m_Reward": {
    "$type": "Tests.ItemReward, Tests",
    "m_Item": "dynamite"
  },
  "m_Rewards": [
    {
      "$type": "Tests.GoldReward, Tests",
      "m_Amount": 25
    }
  ]
})");
}

TEST(JsonStandardSettingsTest, TypeNamesAppearOnlyWhereTheClassDiffersFromTheDeclaredOne) {
    Tests::GoldReward gold;
    gold.m_Amount = 4;
    JsonMemorySerializer serializer;
    // Saved as a GoldReward, the value has no other class to tell apart, so there is no "$type",
    // although the same class gets one inside Record.
    EXPECT_EQ(serializer.Save(gold), "{\n  \"m_Amount\": 4\n}") << "never on the root";
}

TEST(JsonStandardSettingsTest, ReadingRestoresWhatWasWritten) {
    Record record;
    record.m_Count = -7;
    record.m_Ratio = 3.25e-5f;
    // The numbers are compared for equality, not nearness: 1/3 survives only if the text carries
    // enough digits to restore the same double, and 3.25e-5 tries a small float.
    record.m_Big = 1.0 / 3.0;
    record.m_Flag = true;
    record.m_Name = "\xD0\x96\xF0\x9F\x92\x8E"; // a 2-byte and a 4-byte character
    record.m_Note = "note";
    record.m_Position = {0.1f, -0.2f, 1e7f};
    record.m_Rotation = Engine::Quaternion(0.5f, 0.5f, -0.5f, 0.5f);
    record.m_When = Engine::DateTime(1999, 12, 31, 23, 59, 59);
    record.m_List = {1, 2, 3};
    record.m_Rewards.push_back(std::make_unique<Tests::ItemReward>());
    // A null element has to keep its place in the list, or the positions of its neighbours would
    // shift.
    record.m_Rewards.push_back(nullptr);
    JsonMemorySerializer serializer;
    auto loaded = serializer.Load<Record>(serializer.Save(record));
    ASSERT_TRUE(loaded.IsExist());
    const Record& r = loaded.Object();
    EXPECT_EQ(r.m_Count, -7);
    EXPECT_EQ(r.m_Ratio, 3.25e-5f);
    EXPECT_EQ(r.m_Big, 1.0 / 3.0);
    EXPECT_TRUE(r.m_Flag);
    EXPECT_EQ(r.m_Name, record.m_Name);
    EXPECT_EQ(r.m_Note, "note");
    EXPECT_EQ(r.m_Position, record.m_Position);
    EXPECT_EQ(r.m_Rotation, record.m_Rotation);
    EXPECT_EQ(r.m_When, record.m_When);
    EXPECT_EQ(r.m_List, record.m_List);
    ASSERT_EQ(r.m_Rewards.size(), 2u);
    EXPECT_NE(dynamic_cast<Tests::ItemReward*>(r.m_Rewards[0].get()), nullptr);
    EXPECT_EQ(r.m_Rewards[1], nullptr);
}

TEST(JsonStandardSettingsTest, ReadingIsLenientAboutMembersButNotAboutValues) {
    JsonMemorySerializer serializer;
    // Missing members keep their constructed values, unknown ones are skipped, rotations and vectors match
    // their members by name in any order, and a list may come with its own type name.
    auto r = serializer.Load<Record>(R"({"m_Count": 9, "m_Unknown": {"deep": [1, 2]}, "m_Note": null,
        "m_Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "m_Position": {"z": 2},
        "m_List": {"$type": "System.Collections.Generic.List, mscorlib", "$values": [4, 5]}})");
    ASSERT_TRUE(r.IsExist());
    EXPECT_EQ(r.Object().m_Count, 9);
    EXPECT_EQ(r.Object().m_Name, "start");
    EXPECT_FALSE(r.Object().m_Note.has_value());
    EXPECT_EQ(r.Object().m_Rotation, Engine::Quaternion(1, 0, 0, 0));
    // x and y become 0 and not the constructed 1 and 2.5: a vector that is present replaces the
    // old one as a whole, unlike a member missing from the record.
    EXPECT_EQ(r.Object().m_Position, Engine::Vector3(0, 0, 2));
    EXPECT_EQ(r.Object().m_List, (std::vector<int32_t>{4, 5}));
    // A byte-order mark and a comment before the object are both skipped.
    EXPECT_TRUE(serializer.Load<Record>("\xEF\xBB\xBF// a comment\n{\"m_Count\": 1}").IsExist());

    struct Case {
        const char* text;
        bool logs;
    };
    // "null" and blank text mean that there is no object, which is no error and logs nothing. The
    // rest is damaged or of the wrong kind, and nothing is converted to fit: "3" is not taken as a
    // number, 1.5 is not rounded, and a vector given as an array is refused.
    const Case failures[] = {
        {"null", false},
        {"", false},
        {"   ", false},
        {"{[", true},
        {"{\"m_Count\": 1", true},
        {"[1, 2]", true},
        {"{\"m_Count\": \"3\"}", true},
        {"{\"m_Count\": 1.5}", true},
        {"{\"m_When\": \"2024-03-05\"}", true},
        {"{\"m_Position\": [1, 2, 3]}", true},
        {"{\"m_Reward\": {\"m_Amount\": 1}}", true}, // an interface can't be made without "$type"
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so that the error of an earlier one can't answer for this
        // one.
        LogCapture log;
        EXPECT_FALSE(serializer.Load<Record>(c.text).IsExist());
        EXPECT_EQ(log.Contains("Serialization >>> ", LogType::Error), c.logs);
    }
}

TEST(JsonStandardSettingsTest, TypeNamesOnlyCreateRegisteredClassesOfTheDeclaredType) {
    JsonMemorySerializer serializer;
    auto ok = serializer.Load<Record>(R"({"m_Reward": {"$type": "Tests.GoldReward, Tests", "m_Amount": 5}})");
    ASSERT_TRUE(ok.IsExist());
    // Only borrowed: the reward stays owned by the record inside ok.
    auto* gold = dynamic_cast<Tests::GoldReward*>(ok.Object().m_Reward.get());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->m_Amount, 5);

    // Each name fails for its own reason: Dangerous is registered but is no IReward, with or
    // without its module; SecretReward is an IReward but not registered; GoldReward is registered
    // under another module; IReward itself is abstract.
    for (const char* typeName : {"Tests.Dangerous, Tests", "Tests.Dangerous", "Tests.SecretReward, Tests",
                                 "Tests.GoldReward, OtherModule", "Tests.IReward, Tests"}) {
        SCOPED_TRACE(typeName);
        LogCapture log;
        // Gives, for example, {"m_Reward": {"$type": "Tests.Dangerous"}}. The whole record must
        // fail to load, not just the one member.
        const std::string text = std::string(R"({"m_Reward": {"$type": ")") + typeName + R"("}})";
        EXPECT_FALSE(serializer.Load<Record>(text).IsExist());
        EXPECT_TRUE(log.Contains("Serialization >>> ", LogType::Error));
    }
    EXPECT_EQ(Tests::g_Dangerous, 0) << "a class that is not a reward is never constructed";
}

TEST(JsonStandardSettingsTest, AValueWithoutAJsonFormFailsTheObjectWithItsClassName) {
    JsonMemorySerializer serializer;
    struct Case {
        const char* what;
        std::function<void(Record&)> spoil;
    };
    // JSON has no number for NaN or infinity. In the bad string, C3 announces a 2-byte character,
    // but 28 is a plain "(" and can't continue it.
    const Case cases[] = {
        {"NaN", [](Record& r) { r.m_Ratio = std::numeric_limits<float>::quiet_NaN(); }},
        {"infinity", [](Record& r) { r.m_Big = std::numeric_limits<double>::infinity(); }},
        {"invalid UTF-8", [](Record& r) { r.m_Name = "\xC3\x28"; }},
        {"unregistered class", [](Record& r) { r.m_Reward = std::make_unique<Tests::SecretReward>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record record;
        c.spoil(record);
        LogCapture log;
        // One bad value costs the whole text, so a caller never gets a record with a member
        // quietly missing.
        EXPECT_EQ(serializer.Save(record), "");
        // The error names the class passed to Save, even when the fault lies in a nested reward.
        EXPECT_TRUE(log.Contains("Serialization >>> Tests.Record has incorrect format", LogType::Error));
    }
}

TEST(JsonStandardSettingsTest, ARegisteredClassIsCreatedOnlyWhenItIsOfTheAskedType) {
    JsonMemorySerializer serializer;
    const auto& registry = Engine::Reflect::Registry::Instance();
    // Here the caller picks the class instead of "$type". The result is declared as the interface,
    // so Object() holds a pointer to the created reward.
    auto gold = serializer.Load<Tests::IReward>("{\"m_Amount\": 2}", *registry.Find("Tests.GoldReward"));
    ASSERT_TRUE(gold.IsExist());
    EXPECT_EQ(dynamic_cast<Tests::GoldReward&>(*gold.Object()).m_Amount, 2);
    LogCapture log;
    // "{}" would be enough to build a Dangerous; the refusal comes from its type, and the counter
    // below shows that nothing was constructed.
    EXPECT_FALSE(serializer.Load<Tests::IReward>("{}", *registry.Find("Tests.Dangerous")).IsExist());
    EXPECT_TRUE(log.Contains("can't be created as", LogType::Error));
    EXPECT_EQ(Tests::g_Dangerous, 0);
}

// Googletest makes a new fixture for each test, so the tests don't see each other's files.
class FileSerializerTest : public ::testing::Test {
protected:
    Testing::TempDir dir{"digsite-serializer"};
    JsonFileSerializer serializer;
};

TEST_F(FileSerializerTest, FilesAreWrittenWholeAndReadBack) {
    Record record;
    record.m_Count = 11;
    const std::string path = dir.File("record.json");
    ASSERT_TRUE(serializer.Save(record, path));
    auto text = Engine::Files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, JsonMemorySerializer().Save(record)) << "same standard form, no byte-order mark";
    // The second record is shorter than the first, so bytes left over from the old file would
    // spoil the text and the load.
    record.m_Count = 1;
    record.m_Name.clear();
    ASSERT_TRUE(serializer.Save(record, path));
    auto loaded = serializer.Load<Record>(path);
    ASSERT_TRUE(loaded.IsExist());
    // For files, existing and having an object are separate answers, so the pointer needs its own
    // check before it is used.
    ASSERT_TRUE(loaded.Object());
    EXPECT_EQ(loaded.Object()->m_Count, 1);
    EXPECT_EQ(serializer.GetJson(path), Engine::Files::ReadText(path));
    EXPECT_FALSE(Engine::Files::Exists(path + ".tmp"));
}

TEST_F(FileSerializerTest, MissingEmptyAndBrokenFilesAreToldApart) {
    LogCapture log;
    const std::string missing = dir.File("missing.json");
    auto r = serializer.Load<Record>(missing);
    EXPECT_FALSE(r.IsExist());
    EXPECT_TRUE(log.Contains("Serialization >>> File " + missing + " not Existing in Load"));
    EXPECT_FALSE(serializer.GetJson(missing));
    EXPECT_TRUE(log.Contains("Serialization >>> File " + missing + " not Existing in GetJson"));

    dir.Write("empty.json", "");
    auto empty = serializer.Load<Record>(dir.File("empty.json"));
    // An empty file counts as existing but yields a null object; a missing or broken file does not
    // exist for the caller. Code that tests IsExist() alone would go on to use the null.
    EXPECT_TRUE(empty.IsExist());
    EXPECT_EQ(empty.Object(), nullptr);

    dir.Write("broken.json", "{\"m_Count\": ");
    // Drops the messages about the missing file, which begin with the same prefix.
    log.Clear();
    EXPECT_FALSE(serializer.Load<Record>(dir.File("broken.json")).IsExist());
    EXPECT_TRUE(log.Contains("Serialization >>> ", LogType::Error));
}

TEST_F(FileSerializerTest, AFailedWriteAnswersFalseAndKeepsTheOldFile) {
    Record record;
    const std::string path = dir.File("save.json");
    ASSERT_TRUE(serializer.Save(record, path));
    const auto before = Engine::Files::ReadText(path);
    // Makes the new text differ from the saved one, so an overwrite would show in the comparison
    // with before.
    record.m_Count = 99;
    {
        // The disk is full: the temporary file can't be written whole.
        Testing::FileSizeLimit full(16);
        LogCapture log;
        EXPECT_FALSE(serializer.Save(record, path));
        EXPECT_TRUE(log.Contains("could not be written", LogType::Error));
    }
    EXPECT_EQ(Engine::Files::ReadText(path), before);
    EXPECT_EQ(Engine::Files::List(dir.path()), std::vector<std::string>{"save.json"}) << "no temporary left";

    // A value without a JSON form never reaches the file either.
    record.m_Ratio = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(serializer.Save(record, path));
    EXPECT_EQ(Engine::Files::ReadText(path), before);
}

TEST_F(FileSerializerTest, SaveFilesAreReadOnlyWhenTheyAreRegularFilesOfTheirOwn) {
    Record record;
    record.m_Count = 5;
    const std::string outside = dir.File("outside.json");
    ASSERT_TRUE(serializer.Save(record, outside));
    // The target is a good save file, so the link itself is the only reason to refuse it.
    std::filesystem::create_symlink(outside, dir.File("linked.json"));
    // Reading this one to its end would never finish.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.json"));
    // Opening a pipe for reading normally waits for a writer, and there is none: a reader without
    // its own check would hang here instead of failing.
    ASSERT_EQ(::mkfifo(dir.File("pipe.json").c_str(), 0600), 0);
    for (const char* name : {"linked.json", "zero.json", "pipe.json"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(serializer.Load<Record>(dir.File(name)).IsExist());
        EXPECT_FALSE(serializer.GetJson(dir.File(name)).has_value());
        // Two messages are expected: one from the file layer about the path, one from the
        // serializer saying that the load came to nothing.
        EXPECT_TRUE(log.Contains("Files >>> " + dir.File(name), LogType::Error));
        EXPECT_TRUE(log.Contains("Serialization >>> File " + dir.File(name) + " can't be read", LogType::Error));
    }
}

TEST(JsonStandardSettingsTest, ATypeNameThatChoosesNoClassIsLogged) {
    JsonMemorySerializer serializer;
    struct Case {
        const char* text;
        const char* logged; // nullptr: nothing about "$type"
    };
    // The root and a member held by value have a fixed class, so a "$type" that differs is
    // reported and the value is read as declared. For an owning pointer "$type" really chooses the
    // class, and nothing is logged when it fits.
    const Case cases[] = {
        {R"({"$type": "Tests.Dangerous, Tests", "m_Count": 4, "m_Gold": {"m_Amount": 2}})",
         "a Tests.Holder is read here as declared"},
        {R"({"m_Count": 4, "m_Gold": {"$type": "Tests.ItemReward, Tests", "m_Amount": 2}})",
         "field 'm_Gold': \"$type\" is ignored: a Tests.GoldReward is read here as declared"},
        {R"({"m_Count": 4, "m_Gold": {"m_Amount": 2}, "m_Reward": {"$type": "Tests.GoldReward, Tests"}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto r = serializer.Load<Tests::Holder>(c.text);
        ASSERT_TRUE(r.IsExist()) << "the value itself still reads";
        EXPECT_EQ(r.Object().m_Count, 4);
        EXPECT_EQ(r.Object().m_Gold.m_Amount, 2);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, LogType::Error));
        } else {
            // The log must stay silent about "$type" when the name was used, or the message would
            // say nothing to its reader.
            EXPECT_FALSE(log.Contains("$type"));
        }
    }
    EXPECT_EQ(Tests::g_Dangerous, 0);
}

TEST(OtherSerializersTest, SimpleAndBinaryFormsRoundTrip) {
    Record record;
    record.m_Count = 42;
    record.m_List = {7};
    std::vector<std::unique_ptr<ISerializer>> memory;
    memory.push_back(std::make_unique<SimpleJsonMemorySerializer>());
    memory.push_back(std::make_unique<BinaryMemorySerializer>());
    // Both are driven through the common interface, so the same Load and Save calls have to work
    // for text and for binary data.
    for (auto& s : memory) {
        auto r = s->Load<Record>(s->Save(record));
        ASSERT_TRUE(r.IsExist());
        EXPECT_EQ(r.Object().m_Count, 42);
        EXPECT_EQ(r.Object().m_List, record.m_List);
    }
    // JsonMemorySerializer answers the same "null" with no object.
    EXPECT_TRUE(SimpleJsonMemorySerializer().Load<Record>("null").IsExist()) << "the simple form's quirk";
    EXPECT_FALSE(BinaryMemorySerializer().Load<Record>("not base64!").IsExist());

    Testing::TempDir dir("digsite-serializer");
    std::vector<std::unique_ptr<IFileSerializer>> files;
    files.push_back(std::make_unique<SimpleJsonFileSerializer>());
    files.push_back(std::make_unique<BinaryFileSerializer>());
    for (auto& s : files) {
        // Both serializers use the same path, so the second one also has to replace a file in a
        // foreign format.
        const std::string path = dir.File("r.bin");
        record.m_Name = std::string(200, 'x');
        ASSERT_TRUE(s->Save(record, path));
        record.m_Name = "short";
        ASSERT_TRUE(s->Save(record, path));
        auto r = s->Load<Record>(path);
        ASSERT_TRUE(r.IsExist() && r.Object());
        EXPECT_EQ(r.Object()->m_Name, "short") << "a shorter write leaves no tail of the longer one";
    }
}

} // namespace
