/*
 * Owns the game's live records and keeps them on disk in three save files plus a history of when
 * each was written. Init fixes the paths, loads the newest file that reads well, creates the
 * records it lacked and starts the timed save loop. Features change records through the pointers
 * from GetData, and every save serializes those same objects. Two rules hold this together:
 * nothing is saved before loading has finished, and nothing is loaded after it.
 */
#include "Common/Data/MainDataManager.h"

#include <algorithm>
#include <stdexcept>

#include "Common/CommonUtils/GlobalCoroutineProvider.h"
#include "Common/Data/FileDataLoader.h"
#include "Common/Data/IData.h"
#include "Common/Serialization/IFileSerializer.h"
#include "Common/Serialization/ISerializer.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

DIGSITE_TYPE(Common::Data::IData, "Common.Data.IData").Module("Common");
DIGSITE_TYPE(Common::Data::IDataManager, "Common.Data.IDataManager").Module("Common");
DIGSITE_TYPE(Common::Data::MainDataManager, "Common.Data.MainDataManager")
    .Module("Common")
    .Implements<Common::Data::IDataManager>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_MemorySerializer", &Common::Data::MainDataManager::m_MemorySerializer, Tessel::Inject{})
    .Field("m_FileSerializer", &Common::Data::MainDataManager::m_FileSerializer, Tessel::Inject{})
    .Field("m_Datas", &Common::Data::MainDataManager::m_Datas, Tessel::Inject{})
    .Method("Init", &Common::Data::MainDataManager::Init);

namespace Common::Data {

using Engine::Debug;

MainDataManager::MainDataManager() = default;

// Takes the collaborators directly instead of by injection. The serializers are kept by address,
// so they have to outlive the manager, and Init still has to be called.
MainDataManager::MainDataManager(Common::Serialization::ISerializer& memorySerializer,
                                 Common::Serialization::IFileSerializer& fileSerializer,
                                 std::vector<IData*> datas)
    : m_MemorySerializer(&memorySerializer), m_FileSerializer(&fileSerializer), m_Datas(std::move(datas)) {}

MainDataManager::~MainDataManager() {
    // The loop runs on the global runner and refers to this manager.
    if (auto* runner = Common::Utils::GlobalCoroutineProvider::Get(); runner && m_SaveLoop.Valid()) {
        runner->StopCoroutine(m_SaveLoop);
    }
}

void MainDataManager::Init() {
    // LoadRecords sets this flag, so calling Init again after a finished load doesn't start a
    // second save loop.
    if (m_IsLoad) {
        return;
    }
    PrepareFiles();
    LoadRecords();
    // The loop starts even when LoadRecords gave up for lack of serializers; Save then returns at
    // once, because m_IsLoad is still false.
    m_SaveLoop = Common::Utils::GlobalCoroutineProvider::DoCoroutine(SaveCoroutine(m_TimeSaveLoop));
}

void MainDataManager::PrepareFiles() {
    // The file names below are prefixed in place, so a second pass would put the folder in front
    // of paths that already have it.
    if (m_Prepared) {
        return;
    }
    m_Prepared = true;
    // "dir/" names the same folder as "dir"; the file names don't double the slash.
    std::string folder = Engine::Paths::PersistentDataPath();
    // The size check stops at a lone "/", so the folder name never becomes empty.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    m_SavePath = folder + "/Data/";
    // From here on these members hold full paths instead of bare names; code that opens or
    // compares them has to run later.
    m_FileLoop60Name = m_SavePath + m_FileLoop60Name;
    m_FileQuit = m_SavePath + m_FileQuit;
    m_FileLoop600Name = m_SavePath + m_FileLoop600Name;
    m_FileHistory = m_SavePath + m_FileHistory;
    if (!Engine::Files::EnsureDirectory(m_SavePath)) {
        Debug::LogError("DataManager >>> can't create the folder " + m_SavePath);
    }
    // A process killed mid-save leaves its temporary file; the finished files are what count.
    for (const std::string* file : {&m_FileLoop60Name, &m_FileQuit, &m_FileLoop600Name, &m_FileHistory}) {
        if (const int left = Engine::Files::RemoveLeftTemporaries(*file); left > 0) {
            Debug::LogWarning("DataManager >>> removed " + std::to_string(left) + " unfinished save(s) of " + *file);
        }
    }
    if (m_FileSerializer) {
        // Save uses the loader without a null check. It gets that far only after LoadRecords has
        // set m_IsLoad, which needs the file serializer as well.
        m_DataLoader = std::make_unique<FileDataLoader>(*m_FileSerializer);
    }
    for (IData* record : m_Datas) {
        if (!record) {
            continue;
        }
        const auto* type = Engine::Reflect::Registry::Instance().OfInstance(*record);
        if (!type) {
            Debug::LogError("DataManager >>> record " + record->Name() + " is not a registered class");
        }
        // An unregistered record is listed with a null type: LoadFile then skips its entry, and
        // LoadRecords treats it as new.
        m_DataNameToType.emplace_back(record->Name(), type);
    }
}

void MainDataManager::LoadRecords() {
    if (m_IsLoad || !m_MemorySerializer || !m_FileSerializer) {
        if (!m_IsLoad) {
            Debug::LogError("DataManager >>> the serializers are missing; nothing is loaded or saved");
        }
        return;
    }
    // Covers a call that doesn't come through Init; after Init it returns at once.
    PrepareFiles();

    m_FileHistoryData = FileHistoryData();
    const bool hasHistory = LoadHistory(m_FileHistory);
    m_DataFull = DataFull();
    bool loaded = false;
    std::vector<std::string> passedOver;
    // Remembers files that are present but didn't load, so they can be set aside later. A path may
    // be tried twice, by history and then by the fixed order, but is listed once, since a second
    // rename would no longer find it.
    const auto tryFile = [&](const std::string& path) {
        if (LoadFile(path) == Outcome::Loaded) {
            return true;
        }
        if (Engine::Files::IsPresent(path) &&
            std::find(passedOver.begin(), passedOver.end(), path) == passedOver.end()) {
            passedOver.push_back(path);
        }
        return false;
    };
    if (hasHistory) {
        KeepOwnHistoryEntries();
        // The list is newest first by now, so the first file that loads is the latest usable save.
        // With the quit file at 200 and a loop file at 150, the loop file is tried only if the
        // quit file fails.
        for (const auto& entry : m_FileHistoryData.m_FileHistories) {
            Debug::Log("DataManager >>> load by history from file " + entry.m_Name);
            if (tryFile(entry.m_Name)) {
                Debug::Log("DataManager >>> success");
                loaded = true;
                break;
            }
        }
    }
    if (!loaded) {
        // Reached without a usable history or when none of its files loaded; this also gives files
        // the history doesn't mention a chance.
        for (const std::string* path : {&m_FileQuit, &m_FileLoop60Name, &m_FileLoop600Name}) {
            Debug::Log("DataManager >>> load from file " + *path);
            if (tryFile(*path)) {
                loaded = true;
                break;
            }
        }
    }
    if (!loaded) {
        Debug::Log("DataManager >>> it's user without saves");
    }
    // Has to come before m_IsLoad is set, because the first save to the same path would overwrite
    // the damaged file.
    KeepPassedOverFiles(passedOver);
    for (IData* record : m_Datas) {
        if (!record || Find(record->Name())) {
            continue;
        }
        record->WhenCreateNewData();
        // Here the injected object itself becomes the live record. A record read from a file is a
        // separate object owned by m_OwnedRecords, so GetData may return a different pointer than
        // the one injected under that name.
        m_DataNodes.emplace_back(record->Name(), record);
    }
    // Opens Save and closes LoadFile, so it stays the last step.
    m_IsLoad = true;
}

// Returns the member holding the path, not the spelling passed in, so callers can store one
// uniform form; null means the path is not one of the save files.
const std::string* MainDataManager::OwnSaveFile(const std::string& path) const {
    // Another spelling of the folder ("dir/", a relative --data-dir, "a/./b") names the same file.
    const std::string resolved = Engine::Files::Resolved(path);
    for (const std::string* own : {&m_FileLoop60Name, &m_FileQuit, &m_FileLoop600Name}) {
        if (resolved == Engine::Files::Resolved(*own)) {
            return own;
        }
    }
    return nullptr;
}

void MainDataManager::KeepOwnHistoryEntries() {
    auto& entries = m_FileHistoryData.m_FileHistories;
    // Newest first, and stable so that equal stamps keep the order in which SaveHistory listed
    // them. Quit 300, loop 300, quit 240 ends up as quit 300, loop 300 once repeats are dropped.
    std::stable_sort(entries.begin(), entries.end(), [](const Data::FileHistory& a, const Data::FileHistory& b) {
        return a.m_TimeStamp > b.m_TimeStamp;
    });
    std::vector<Data::FileHistory> kept;
    std::vector<std::string> refused;
    for (auto& entry : entries) {
        const std::string* own = OwnSaveFile(entry.m_Name);
        if (!own) {
            // Only the three save files of our own folder are ever read; each refused name is told once.
            if (std::find(refused.begin(), refused.end(), entry.m_Name) == refused.end()) {
                Debug::LogWarning("DataManager >>> history entry " + Engine::Files::Printable(entry.m_Name) +
                                  " is not a save file, ignored");
                refused.push_back(entry.m_Name);
            }
            continue;
        }
        // The newest entry of each file stands; later copies say nothing new.
        if (std::none_of(kept.begin(), kept.end(), [&](const Data::FileHistory& k) { return k.m_Name == *own; })) {
            // Stored under our own spelling, which is why the plain text comparison above is
            // enough to spot repeats.
            kept.emplace_back(*own, entry.m_TimeStamp);
        }
    }
    if (kept.size() != entries.size()) {
        Debug::LogWarning("DataManager >>> history: " + std::to_string(entries.size() - kept.size()) +
                          " repeated or foreign entries dropped");
    }
    entries = std::move(kept);
}

void MainDataManager::KeepPassedOverFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    const std::string stamp =
        std::to_string(m_DateConverter.DateTimeToUnixTimeStamp(Engine::DateTime::UtcNow()));
    for (const std::string& path : paths) {
        // A damaged file may still hold progress someone can recover; the name says when it was set aside.
        std::string kept = path + ".unreadable-" + stamp;
        // Looks for a free name when this one is taken, from "-2" up to "-99" after the stamp.
        for (int n = 2; Engine::Files::IsPresent(kept) && n < 100; ++n) {
            kept = path + ".unreadable-" + stamp + "-" + std::to_string(n);
        }
        // Checked again because the loop may also end with its last name taken, and a rename could
        // then replace an earlier kept file.
        if (!Engine::Files::IsPresent(kept) && Engine::Files::Rename(path, kept)) {
            Debug::LogWarning("DataManager >>> file " + Engine::Files::Printable(path) +
                              " did not load; it is kept as " + Engine::Files::Printable(kept));
        } else {
            Debug::LogError("DataManager >>> file " + Engine::Files::Printable(path) +
                            " did not load and could not be set aside; the next save replaces it");
        }
    }
}

// A linear search; the vector keeps the order in which records were added, which is also the order
// they are saved in.
IData* MainDataManager::Find(const std::string& name) const {
    for (const auto& [n, record] : m_DataNodes) {
        if (n == name) {
            return record;
        }
    }
    return nullptr;
}

// On failure m_FileHistoryData stays as LoadRecords reset it: the files are tried in the fixed
// order, and the next successful save begins a new history.
bool MainDataManager::LoadHistory(const std::string& path) {
    if (!Engine::Files::Exists(path)) {
        Debug::Log("DataManager >>> Data file " + path + " does not exist");
        return false;
    }
    auto read = m_FileSerializer->Load<FileHistoryData>(path);
    if (!read.IsExist() || !read.Object()) {
        Debug::LogError("DataManager >>> file " + path + " empty or something wrong when read");
        return false;
    }
    m_FileHistoryData = std::move(*read.Object());
    return true;
}

// Reads one file without finishing the load: m_IsLoad stays false, so Save still writes nothing,
// and records absent from the file are not created.
bool MainDataManager::LoadFromFile(const std::string& path) {
    PrepareFiles();
    return LoadFile(path) == Outcome::Loaded;
}

// Replaces the live records only when the outcome is Loaded; on Failed and Empty they stay as they
// were.
MainDataManager::Outcome MainDataManager::LoadFile(const std::string& path) {
    if (m_IsLoad) {
        // Features hold the live records; they are never swapped under them.
        Debug::LogError("DataManager >>> records are loaded already; " + path + " is not read");
        return Outcome::Failed;
    }
    if (!Engine::Files::Exists(path)) {
        Debug::Log("DataManager >>> Data file " + path + " does not exist");
        return Outcome::Failed;
    }
    auto read = m_FileSerializer->Load<ObjectRepositoriesContainer>(path);
    if (!read.IsExist() || !read.Object() || !read.Object()->ObjectRepositories) {
        Debug::LogError("DataManager >>> file " + path + " empty or something wrong when read");
        return Outcome::Failed;
    }
    // All of a file's records or none: read into a staging list first.
    struct Staged {
        std::string name;
        std::unique_ptr<IData> record;
        std::string text;
    };
    std::vector<Staged> staged;
    for (const auto& entry : *read.Object()->ObjectRepositories) {
        const std::string& name = entry.m_ObjectType;
        // An entry whose name no injected record bears is passed over while the rest still loads.
        // Save writes only live records, so the next save won't contain it.
        auto type = std::find_if(m_DataNameToType.begin(), m_DataNameToType.end(),
                                 [&](const auto& t) { return t.first == name; });
        if (name.empty() || type == m_DataNameToType.end() || !type->second) {
            Debug::LogError("DataManager >>> key: " + name + " not found, so skipped");
            continue;
        }
        // The registered type tells the serializer which concrete class to build behind IData.
        auto record = m_MemorySerializer->Load<IData>(entry.m_Object, *type->second);
        if (!record.IsExist() || !record.Object()) {
            Debug::LogError("DataManager >>> error with : " + name);
            // One bad record rejects the whole file, so the caller moves on to another save
            // instead of mixing loaded records with fresh ones; the staged objects are freed on
            // return.
            return Outcome::Failed;
        }
        auto same =
            std::find_if(staged.begin(), staged.end(), [&](const Staged& s) { return s.name == name; });
        if (same != staged.end()) {
            // For a repeated name the later entry wins but keeps the earlier place, as in
            // DataFull::AddData.
            same->record = std::move(record.Object());
            same->text = entry.m_Object;
        } else {
            staged.push_back(Staged{name, std::move(record.Object()), entry.m_Object});
        }
    }
    // Also true when every key was unknown. Accepting such a file would end the search and start
    // from fresh records although another file may hold progress.
    if (staged.empty()) {
        Debug::LogWarning("DataManager >>> file " + path + " holds no records, trying the next one");
        return Outcome::Empty;
    }
    // The nodes point into m_OwnedRecords, so the lists are replaced together.
    m_DataNodes.clear();
    m_OwnedRecords.clear();
    m_LastGoodText.clear();
    for (auto& s : staged) {
        // The raw pointer is taken before the unique_ptr is moved below; the object itself stays
        // put, so the node remains valid.
        m_DataNodes.emplace_back(s.name, s.record.get());
        // The text from disk counts as the last good state until the first save renews it.
        m_LastGoodText.emplace_back(s.name, std::move(s.text));
        m_OwnedRecords.push_back(std::move(s.record));
    }
    return Outcome::Loaded;
}

Common::Utils::Result<IData*> MainDataManager::GetData(const std::string& name) {
    // Before loading, the list is empty and a lookup gives (null, false).
    IData* record = Find(name);
    return {record, record != nullptr};
}

void MainDataManager::SaveByExit() {
    Save(m_FileQuit);
}

void MainDataManager::Save(const std::string& path) {
    if (!m_IsLoad) {
        return;
    }
    // After a finished load this means that no records were injected at all.
    if (m_DataNodes.empty()) {
        Debug::LogError("DataManager >> Save cannot be done cause data not loaded");
        return;
    }
    // Built anew for each save, so nothing from the previous image is carried along.
    m_DataFull = DataFull();
    for (const auto& node : m_DataNodes) {
        const std::string& name = node.first;
        IData* record = node.second;
        std::string text;
        // An exception from either call leaves the text empty, and so does a serializer that
        // returns nothing; the code below treats both as the same failure.
        try {
            record->BeforeSerialize();
            text = m_MemorySerializer->Save(*record);
        } catch (const std::exception& e) {
            Debug::LogException(e, "DataManager >>> " + name);
            text.clear();
        }
        auto good = std::find_if(m_LastGoodText.begin(), m_LastGoodText.end(),
                                 [&](const auto& g) { return g.first == name; });
        if (!text.empty()) {
            if (good != m_LastGoodText.end()) {
                // Renewed before the file is written, so this is the last text that serialized
                // well, whether or not it reached the disk.
                good->second = text;
            } else {
                m_LastGoodText.emplace_back(name, text);
            }
        } else if (good != m_LastGoodText.end()) {
            // An unwritable record must not make the whole file unreadable: its last good state goes instead.
            Debug::LogError("DataManager >>> error with : " + name +
                            ", its last saved state is written again");
            text = good->second;
        } else {
            Debug::LogError("DataManager >>> error with : " + name + ", it is left out of the save");
            // Happens only to a record that was not in the loaded file and has not serialized well
            // since.
            continue;
        }
        m_DataFull.AddData(ObjectRepository(name, std::move(text)));
    }
    // The history is touched only after a successful write, so a failed one doesn't move its file
    // to the front.
    if (m_DataLoader->Save(m_DataFull.GetContainer(), path, {})) {
        SaveHistory(path);
    }
}

void MainDataManager::SaveHistory(const std::string& path) {
    const int64_t now = m_DateConverter.DateTimeToUnixTimeStamp(Engine::DateTime::UtcNow());
    auto& entries = m_FileHistoryData.m_FileHistories;
    const std::string resolved = Engine::Files::Resolved(path);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Data::FileHistory& h) {
        // The plain comparison settles the usual case; the resolved one also finds an entry that
        // spells the same path differently.
        return h.m_Name == path || Engine::Files::Resolved(h.m_Name) == resolved;
    });
    // Stamps are whole seconds, so two writes in one second tie; the start tries tied entries in the order
    // the history lists them. The file just written goes first, so the order of writes breaks the tie.
    if (it != entries.end()) {
        entries.erase(it);
    }
    // If the list is quit 100 and a loop file is written in the same second, it becomes loop 100,
    // quit 100, and the stable sort at the next start tries the loop file first.
    entries.insert(entries.begin(), Data::FileHistory(path, now));
    Debug::Log("save history");
    (void)m_DataLoader->SaveHistory(m_FileHistoryData, m_FileHistory, {});
}

Engine::Routine MainDataManager::SaveCoroutine(float seconds) {
    // Waiting comes first, so no save follows directly on loading.
    co_await Engine::WaitForSeconds{seconds};
    Save(m_FileLoop60Name);
    ++m_Count;
    // With m_MaxCount at 3, for example, the first two rounds write one file, and the third writes
    // both and starts the count again.
    if (m_Count >= m_MaxCount) {
        m_Count = 0;
        Save(m_FileLoop600Name);
    }
    // Each round ends by starting the next as a new coroutine. Its handle replaces the old one, so
    // the destructor stops the round that is still waiting.
    m_SaveLoop = Common::Utils::GlobalCoroutineProvider::DoCoroutine(SaveCoroutine(seconds));
}

// Copies the names in node order: those read from the file first, then the newly created ones in
// injection order.
std::vector<std::string> MainDataManager::RecordNames() const {
    std::vector<std::string> names;
    for (const auto& [name, record] : m_DataNodes) {
        names.push_back(name);
    }
    return names;
}

} // namespace Common::Data
