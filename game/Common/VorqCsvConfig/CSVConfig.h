#pragma once
// The authoring tool that downloads CSV tables from the addresses a configuration lists and hands the text
// on: to a completion callback, or into a file below the persistent data folder. Nothing in the game
// calls it; `csv-update FILE [KEY]` runs it from a script.
//
// Form of a configuration (the built-in resource "CSVConfig", or a file given to csv-update):
//   {"m_Items": [{"m_Key": "Balance.csv", "m_DownloadUrl": "http://...", "m_StoragePath": "Tables"}]}
// A key is one file name and a storage path a relative folder; anything that could leave the data folder
// is refused with an error line. A table is stored only when its download gave a table: a failed
// transfer, an error status or a reply that is no table leaves the stored file as it was.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Type.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Component;
}

namespace Common::VorqCsvConfig {

class CSVDownloadInfo {
public:
    CSVDownloadInfo() = default;
    // The text asset and the source address are not kept.
    CSVDownloadInfo(const std::string& textAsset, const std::string& sourceAddress, std::string key,
                    std::string downloadUrl, std::string storagePath);
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    [[nodiscard]] const std::string& DownloadUrl() const { return m_DownloadUrl; }
    [[nodiscard]] const std::string& StoragePath() const { return m_StoragePath; }

    std::string m_Key;
    std::string m_DownloadUrl;
    std::string m_StoragePath;
};

struct CSVDownloadResult {
    CSVDownloadInfo Info;
    // The table, or what went wrong when DownloadError is set.
    std::string Text;
    bool DownloadError = false;
};

class CSVConfig {
public:
    // The built-in resource "CSVConfig"; none (logged) when it is missing or doesn't read.
    [[nodiscard]] static std::optional<CSVConfig> LoadInstance();
    // A configuration file of the same form.
    [[nodiscard]] static std::optional<CSVConfig> LoadFile(const std::string& path);
    [[nodiscard]] static std::optional<CSVConfig> Parse(const std::string& text, const std::string& source);
    [[nodiscard]] const std::vector<CSVDownloadInfo>& Items() const { return m_Items; }
    // The first item whose key is `key`, or none.
    [[nodiscard]] const CSVDownloadInfo* GetItem(const std::string& key) const;
    void UpdateAll() const;

    std::vector<CSVDownloadInfo> m_Items;
};

class CsvDownloadProcess : public std::enable_shared_from_this<CsvDownloadProcess> {
public:
    using Progress = std::function<void(int percent)>;
    using Complete = std::function<void(const CSVDownloadResult& result)>;
    static constexpr int kDefaultTimeoutSeconds = 30;

    [[nodiscard]] static std::shared_ptr<CsvDownloadProcess> Create(CSVDownloadInfo info);

    [[nodiscard]] const CSVDownloadInfo& Info() const { return m_Info; }
    [[nodiscard]] bool AllowLogs() const { return m_AllowLogs; }
    CsvDownloadProcess& SetLogs(bool allow);
    // The whole download's limit.
    CsvDownloadProcess& SetTimeout(int seconds);
    [[nodiscard]] bool DownloadComplete() const { return m_DownloadComplete; }
    Progress ProgressCallback;
    Complete CompleteCallback;

    // Runs the download on `host` (on the scene's routine runner when none) when CheckSource passes;
    // otherwise nothing runs and no callback is called.
    void Download(Complete complete, Progress progress, Engine::Component* host);
    // False, with the error line, for an empty key or an empty address.
    [[nodiscard]] bool CheckSource() const;

private:
    explicit CsvDownloadProcess(CSVDownloadInfo info) : m_Info(std::move(info)) {}
    static Engine::Routine DownloadRoutine(std::shared_ptr<CsvDownloadProcess> self);

    CSVDownloadInfo m_Info;
    bool m_AllowLogs = false;
    bool m_DownloadComplete = false;
    int m_Timeout = kDefaultTimeoutSeconds;
};

class CSVDownloader {
public:
    // Downloads the table and calls onComplete; the text itself is not kept.
    static void UpdateAsset(const CSVDownloadInfo& info, CsvDownloadProcess::Progress progress,
                            std::function<void(const CSVDownloadInfo&)> onComplete);
    // Downloads the table and stores it; onComplete says whether it was stored. The download runs on
    // `host` (the scene's routine runner when none).
    static void UpdateStorage(const CSVDownloadInfo& info, CsvDownloadProcess::Progress progress,
                              std::function<void(const CSVDownloadInfo&, bool stored)> onComplete,
                              int timeoutSeconds = CsvDownloadProcess::kDefaultTimeoutSeconds,
                              Engine::Component* host = nullptr);
    // One download per item, each calling atComplete once when it ends.
    static void UpdateAllAssets(const std::vector<CSVDownloadInfo>& infoList,
                                std::function<void(const CSVDownloadInfo&)> atComplete);
};

class CsvAssetWriter {
public:
    // Writes the text to the data folder / StoragePath / Key, atomically; false (logged) when the key or
    // the folder is refused or the write fails (the old file stays).
    static bool SaveInStorage(const CSVDownloadInfo& info, const std::string& text);
    // The shipped tables are read-only here: logged, false.
    static bool RewriteAsset(const CSVDownloadInfo& info, const std::string& text);
    // The file a table of `info` is stored in; empty (logged) when the key or the folder would leave the
    // data folder.
    [[nodiscard]] static std::string StoragePathOf(const CSVDownloadInfo& info);
};

} // namespace Common::VorqCsvConfig
