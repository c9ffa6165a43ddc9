// The save-data manager's start-up load over arbitrary bytes in "DataQuit.json" and "History.json": it never
// crashes, ends with every registered record present, and a record read from a file writes and reads back
// the same.
//
// Every input has a new data folder of its own and leaves nothing behind.
//
// Input: a first byte choosing the files (even: the save file only; odd: the history, then after the first
// NUL byte the save file), then the contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Common/Data/IData.h"
#include "Common/Data/MainDataManager.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Type.h"

namespace Fuzz {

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
class Unrelated {
public:
    virtual ~Unrelated() = default;
    std::string m_Text;
};

class PlayerSave : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "PlayerSave"; }
    void WhenCreateNewData() override { created = true; }
    void BeforeSerialize() override {}
    int32_t m_Gold = 0;
    int64_t m_Stamp = 0;
    float m_Depth = 0;
    double m_Time = 0;
    bool m_Flag = false;
    std::string m_Name;
    std::optional<std::string> m_Note;
    Engine::Vector3 m_Position{0, 0, 0};
    Engine::Quaternion m_Rotation{1, 0, 0, 0};
    Engine::DateTime m_When;
    std::vector<int32_t> m_Ids;
    std::vector<std::unique_ptr<IReward>> m_Rewards;
    std::unique_ptr<IReward> m_Reward;
    bool created = false;
};

class OreSave : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "OreSave"; }
    void WhenCreateNewData() override { created = true; }
    void BeforeSerialize() override {}
    std::map<std::string, int32_t> m_Counts;
    std::vector<std::vector<float>> m_Grid;
    bool created = false;
};

} // namespace Fuzz

DIGSITE_TYPE(Fuzz::IReward, "Fuzz.IReward").Module("Tests");
DIGSITE_TYPE(Fuzz::GoldReward, "Fuzz.GoldReward")
    .Module("Tests")
    .Implements<Fuzz::IReward>()
    .Field("m_Amount", &Fuzz::GoldReward::m_Amount);
DIGSITE_TYPE(Fuzz::Unrelated, "Fuzz.Unrelated").Module("Tests").Field("m_Text", &Fuzz::Unrelated::m_Text);
DIGSITE_TYPE(Fuzz::PlayerSave, "Fuzz.PlayerSave")
    .Module("Tests")
    .Implements<Common::Data::IData>()
    .Field("m_Gold", &Fuzz::PlayerSave::m_Gold)
    .Field("m_Stamp", &Fuzz::PlayerSave::m_Stamp)
    .Field("m_Depth", &Fuzz::PlayerSave::m_Depth)
    .Field("m_Time", &Fuzz::PlayerSave::m_Time)
    .Field("m_Flag", &Fuzz::PlayerSave::m_Flag)
    .Field("m_Name", &Fuzz::PlayerSave::m_Name)
    .Field("m_Note", &Fuzz::PlayerSave::m_Note)
    .Field("m_Position", &Fuzz::PlayerSave::m_Position)
    .Field("m_Rotation", &Fuzz::PlayerSave::m_Rotation)
    .Field("m_When", &Fuzz::PlayerSave::m_When)
    .Field("m_Ids", &Fuzz::PlayerSave::m_Ids)
    .Field("m_Rewards", &Fuzz::PlayerSave::m_Rewards)
    .Field("m_Reward", &Fuzz::PlayerSave::m_Reward);
DIGSITE_TYPE(Fuzz::OreSave, "Fuzz.OreSave")
    .Module("Tests")
    .Implements<Common::Data::IData>()
    .Field("m_Counts", &Fuzz::OreSave::m_Counts)
    .Field("m_Grid", &Fuzz::OreSave::m_Grid);

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Each input's own data folder, made inside the temporary folder ($TMPDIR) and removed after the input
// with everything the manager wrote there (set-aside copies of unreadable files among them).
struct DataFolder {
    DataFolder() {
        static const bool quiet = [] {
            Engine::Debug::SetStderrEnabled(false);
            return true;
        }();
        (void)quiet;
        std::string pattern = (std::filesystem::temp_directory_path() / "digsite-fuzz-save-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        root = pattern;
        dir = root + "/Data/";
        Engine::Paths::SetPersistentDataPath(root);
        Check(Engine::Files::EnsureDirectory(dir));
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string root;
    std::string dir;
};

void Put(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DataFolder folder;
    const std::string& dir = folder.dir;
    if (size == 0) {
        return 0;
    }
    const bool withHistory = (data[0] & 1) != 0;
    const uint8_t* rest = data + 1;
    size_t restSize = size - 1;
    if (withHistory) {
        size_t split = 0;
        while (split < restSize && rest[split] != 0) {
            ++split;
        }
        Put(dir + "History.json", rest, split);
        rest += split < restSize ? split + 1 : split;
        restSize -= split < restSize ? split + 1 : split;
    }
    Put(dir + "DataQuit.json", rest, restSize);

    Common::Serialization::JsonMemorySerializer memory;
    Common::Serialization::JsonFileSerializer file;
    Fuzz::PlayerSave player;
    Fuzz::OreSave ore;
    Common::Data::MainDataManager manager(memory, file, {&player, &ore});
    manager.PrepareFiles();
    manager.LoadRecords();

    for (const char* name : {"PlayerSave", "OreSave"}) {
        auto record = manager.GetData(name);
        Check(record.IsExist() && record.Object() != nullptr);
        // A record read from the file is a new object; it writes, and what it writes reads back the same.
        const std::string text = memory.Save(*record.Object());
        Check(!text.empty());
        const auto* type = Engine::Reflect::Registry::Instance().OfInstance(*record.Object());
        Check(type != nullptr);
        auto again = memory.Load<Common::Data::IData>(text, *type);
        Check(again.IsExist());
        Check(memory.Save(*again.Object()) == text);
    }
    Check(player.created == (manager.GetData("PlayerSave").Object() == &player));
    return 0;
}
