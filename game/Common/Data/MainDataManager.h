#pragma once
// Owns the saved records. At start it loads the newest readable save file (by the history, then
// "DataQuit.json", "Data60.json", "Data600.json"), keeps each record read from it in place of the
// container's record, and gives the records no file held their starting values. From then on it writes
// every record to "Data60.json" every 60 s of game time, to "Data600.json" every tenth time, and to
// "DataQuit.json" when the app loses focus; "History.json" notes which file was written when.
//
// Saves are safe against crashes and faults: each file is replaced atomically, a failed write keeps the
// old file and is not noted in the history, a record that can't be written keeps its last saved text, a
// file without records doesn't hide an older one, and the history is only followed to the three save files
// of the "Data" folder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Data/DataFull.h"
#include "Common/Data/DateHelper/DateConverter.h"
#include "Common/Data/IDataLoader.h"
#include "Common/Data/IDataManager.h"
#include "Common/Data/SaveFileRecords.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Routine.h"

namespace Common::Serialization {
class ISerializer;
class IFileSerializer;
} // namespace Common::Serialization

namespace Common::Data {

class MainDataManager final : public IDataManager {
public:
    MainDataManager();
    // Wired by hand (tools, tests): the serializers and the record beans in the container's order.
    MainDataManager(Common::Serialization::ISerializer& memorySerializer,
                    Common::Serialization::IFileSerializer& fileSerializer, std::vector<IData*> datas);
    ~MainDataManager() override;
    MainDataManager(const MainDataManager&) = delete;
    MainDataManager& operator=(const MainDataManager&) = delete;

    [[nodiscard]] Common::Utils::Result<IData*> GetData(const std::string& name) override;
    void SaveByExit() override;
    // The container's init method: PrepareFiles, LoadRecords, then the save loop.
    void Init();

    // Init's steps, for tools that run no frames: the folder, the file paths and the record classes; then
    // the load.
    void PrepareFiles();
    void LoadRecords();

    // Writes every record to `path`, then notes it in the history; nothing before the records are loaded.
    void Save(const std::string& path);
    bool LoadHistory(const std::string& path);
    // True when the file held at least one known record and every known record read; then they are the
    // live records. Nothing is kept from a file that fails.
    bool LoadFromFile(const std::string& path);
    void SaveHistory(const std::string& path);
    Engine::Routine SaveCoroutine(float seconds);

    // Full paths once PrepareFiles has run.
    [[nodiscard]] const std::string& SavePath() const { return m_SavePath; }
    [[nodiscard]] const std::string& FileLoop60Name() const { return m_FileLoop60Name; }
    [[nodiscard]] const std::string& FileQuit() const { return m_FileQuit; }
    [[nodiscard]] const std::string& FileLoop600Name() const { return m_FileLoop600Name; }
    [[nodiscard]] const std::string& FileHistory() const { return m_FileHistory; }
    [[nodiscard]] const FileHistoryData& History() const { return m_FileHistoryData; }
    [[nodiscard]] bool IsLoad() const { return m_IsLoad; }
    // The live records in save order.
    [[nodiscard]] std::vector<std::string> RecordNames() const;

private:
    DIGSITE_REFLECTED;
    enum class Outcome { Failed, Empty, Loaded };
    Outcome LoadFile(const std::string& path);
    // The manager's own name of the save file that `path` names (compared resolved), or null.
    [[nodiscard]] const std::string* OwnSaveFile(const std::string& path) const;
    // Sorts the history newest first and keeps one entry per save file of our folder, under our name.
    void KeepOwnHistoryEntries();
    // Renames save files that were there but did not load, so the next save can't replace them.
    void KeepPassedOverFiles(const std::vector<std::string>& paths);
    IData* Find(const std::string& name) const;

    std::string m_SavePath;
    std::string m_FileLoop60Name = "Data60.json";
    std::string m_FileQuit = "DataQuit.json";
    std::string m_FileLoop600Name = "Data600.json";
    std::string m_FileHistory = "History.json";
    Common::Serialization::ISerializer* m_MemorySerializer = nullptr;
    Common::Serialization::IFileSerializer* m_FileSerializer = nullptr;
    std::vector<IData*> m_Datas;
    DataFull m_DataFull;
    float m_TimeSaveLoop = 60;
    bool m_IsLoad = false;
    std::vector<std::pair<std::string, IData*>> m_DataNodes;
    std::unique_ptr<IDataLoader> m_DataLoader;
    std::vector<std::pair<std::string, const Engine::Reflect::TypeInfo*>> m_DataNameToType;
    Common::DateHelper::DateConverter m_DateConverter;
    FileHistoryData m_FileHistoryData;
    int32_t m_Count = 0;
    int32_t m_MaxCount = 10;

    // Records read from a file (the container's records stay the container's).
    std::vector<std::unique_ptr<IData>> m_OwnedRecords;
    // Each record's last text that was written or read, kept when it can't be written again.
    std::vector<std::pair<std::string, std::string>> m_LastGoodText;
    Engine::Coroutine m_SaveLoop;
    bool m_Prepared = false;
};

} // namespace Common::Data
