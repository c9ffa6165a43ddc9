/*
 * Reads a list of table addresses from JSON, fetches each table over HTTP in a routine and, on the
 * storage path, writes the text below the persistent data folder. Control passes from the
 * configuration to the downloader, which creates one process per item; the process checks its
 * source, runs across frames and hands a result to a callback. Only text that the table reader
 * accepts counts as a download. The writer works out and checks the path twice: before the fetch,
 * to refuse early, and again when it saves.
 */
#include "Common/VorqCsvConfig/CSVConfig.h"

#include <algorithm>
#include <stdexcept>

#include "Common/CommonUtils/CoroutineProvider.h"
#include "Common/Serialization/JsonStandardSettings.h"
#include "Common/Serialization/JsonText.h"
#include "Common/VorqCsvParser/CSVMaster.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "engine/net/HttpRequest.h"

using Common::VorqCsvConfig::CSVConfig;
using Common::VorqCsvConfig::CSVDownloadInfo;

// The quoted field names are the keys used in the configuration's JSON, so renaming one here stops
// existing configurations from filling that field.
DIGSITE_TYPE(Common::VorqCsvConfig::CSVDownloadInfo, "Common.VorqCsvConfig.CSVDownloadInfo")
    .Module("Common")
    .Field("m_Key", &CSVDownloadInfo::m_Key)
    .Field("m_DownloadUrl", &CSVDownloadInfo::m_DownloadUrl)
    .Field("m_StoragePath", &CSVDownloadInfo::m_StoragePath);
DIGSITE_TYPE(Common::VorqCsvConfig::CSVConfig, "Common.VorqCsvConfig.CSVConfig")
    .Module("Common")
    .Field("m_Items", &CSVConfig::m_Items);

namespace Common::VorqCsvConfig {

namespace {

constexpr const char* kProcess = "CsvDownloadProcess >>> ";
constexpr const char* kDownloader = "CSVDownloader >>> ";
constexpr const char* kWriter = "CsvAssetWriter >>> ";
constexpr const char* kConfig = "CSVConfig >>> ";
// A configuration is a list of flat records: anything deeper is not one.
constexpr size_t kMaxConfigNesting = 8;
// 1 << 20 is 1,048,576 bytes. LoadFile applies this limit; the built-in resource is loaded without
// it.
constexpr size_t kMaxConfigBytes = size_t{1} << 20;

// A log line of one of the tool's classes.
std::string Line(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line.append(text);
    return line;
}

// Runs a routine on the given host, or on the scene's routine runner.
Engine::Coroutine DoCoroutine(Engine::Routine routine, Engine::Component* host) {
    if (host) {
        return host->StartCoroutine(std::move(routine));
    }
    return Common::Utils::CoroutineProvider::DoCoroutine(std::move(routine));
}

// Whether a reply is a table: text (UTF-8, no NUL, not blank) that the table reader takes.
bool IsTable(const std::string& text, std::string& why) {
    // all_of is true for an empty range, so a reply of zero bytes is caught here along with one of
    // blanks and line ends.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; })) {
        why = "the reply is empty";
        return false;
    }
    // NUL is a valid UTF-8 character, so the encoding check alone would let it through.
    if (text.find('\0') != std::string::npos || !Engine::IsValidUtf8(text)) {
        why = "the reply is not UTF-8 text";
        return false;
    }
    // The parsed table is thrown away: what counts is whether the reader throws. The stored file
    // later gets the reply's own text, not a rewritten form of it.
    try {
        (void)Common::VorqCsvParser::CSVMaster::ParseCSV(text);
    } catch (const std::exception& e) {
        why = std::string("the reply is not a CSV table: ") + e.what();
        return false;
    }
    return true;
}

} // namespace

CSVDownloadInfo::CSVDownloadInfo(const std::string&, const std::string&, std::string key,
                                 std::string downloadUrl, std::string storagePath)
    : m_Key(std::move(key)), m_DownloadUrl(std::move(downloadUrl)), m_StoragePath(std::move(storagePath)) {}

std::optional<CSVConfig> CSVConfig::Parse(const std::string& text, const std::string& source) {
    const std::string where = kConfig + Engine::Files::Printable(source) + ": ";
    // Tested on the raw text before it goes to the JSON reader. The expected form nests three deep
    // (object, m_Items array, item object), well within the limit of 8.
    if (!Engine::JsonNestsWithin(text, kMaxConfigNesting)) {
        Engine::Debug::LogError(where + "nested too deep to be a configuration");
        return std::nullopt;
    }
    CSVConfig config;
    // The reader may throw after filling part of config. Each failure path returns nullopt, so a
    // half-read configuration never reaches the caller.
    try {
        const auto settings = Common::Serialization::JsonStandardSettings().GetStandardSettings();
        const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(CSVConfig));
        if (!type || !Common::Serialization::JsonText::ReadText(text, *type, &config, settings)) {
            Engine::Debug::LogError(where + "empty");
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(where + "doesn't read: " + Engine::Files::Printable(e.what()));
        return std::nullopt;
    }
    return config;
}

std::optional<CSVConfig> CSVConfig::LoadInstance() {
    const auto text = Engine::Resources::LoadText("CSVConfig");
    if (!text) {
        Engine::Debug::LogError(Line(kConfig, "the resource CSVConfig is missing"));
        return std::nullopt;
    }
    return Parse(*text, "CSVConfig");
}

std::optional<CSVConfig> CSVConfig::LoadFile(const std::string& path) {
    Engine::Files::ReadOptions options;
    options.maxSize = kMaxConfigBytes;
    const Engine::Files::ReadResult read = Engine::Files::Read(path, options);
    // An empty reason is taken to mean that the file does not exist; any other failure is logged
    // with its own reason.
    if (!read.text) {
        Engine::Debug::LogError(kConfig + Engine::Files::Printable(path) + " can't be read" +
                                (read.reason.empty() ? std::string(": it is missing") : ": " + read.reason));
        return std::nullopt;
    }
    return Parse(*read.text, path);
}

const CSVDownloadInfo* CSVConfig::GetItem(const std::string& key) const {
    // A linear search in list order, so with duplicate keys the later items are unreachable by
    // key. The pointer refers into m_Items and is valid only while this configuration lives and
    // its list is unchanged; csv-update copies the item for its own list.
    for (const auto& item : m_Items) {
        if (item.Key() == key) {
            return &item;
        }
    }
    return nullptr;
}

void CSVConfig::UpdateAll() const {
    CSVDownloader::UpdateAllAssets(m_Items, nullptr);
}

// The constructor is private, so make_shared can't be used. Going through Create ensures that a
// shared_ptr owns the object, which shared_from_this in Download requires.
std::shared_ptr<CsvDownloadProcess> CsvDownloadProcess::Create(CSVDownloadInfo info) {
    return std::shared_ptr<CsvDownloadProcess>(new CsvDownloadProcess(std::move(info)));
}

CsvDownloadProcess& CsvDownloadProcess::SetLogs(bool allow) {
    m_AllowLogs = allow;
    return *this;
}

// Must be called before Download: the routine reads the limit once, when it creates the request.
CsvDownloadProcess& CsvDownloadProcess::SetTimeout(int seconds) {
    m_Timeout = seconds;
    return *this;
}

bool CsvDownloadProcess::CheckSource() const {
    if (m_Info.Key().empty()) {
        Engine::Debug::LogError(Line(kProcess, "Пустой ключ"));
        return false;
    }
    if (m_Info.DownloadUrl().empty()) {
        Engine::Debug::LogError(
            Line(kProcess, "Не указана ссылка в [" + Engine::Files::Printable(m_Info.Key()) + "]"));
        return false;
    }
    return true;
}

void CsvDownloadProcess::Download(Complete complete, Progress progress, Engine::Component* host) {
    if (!CheckSource()) {
        return;
    }
    // The flag and both callbacks are set before the routine is handed over, because the routine
    // reads them from this object and not from parameters.
    m_DownloadComplete = false;
    CompleteCallback = std::move(complete);
    ProgressCallback = std::move(progress);
    DoCoroutine(DownloadRoutine(shared_from_this()), host);
}

// Static, with the owner passed by value: the coroutine frame holds its own shared_ptr, so the
// process lives until the routine ends. Callers such as UpdateAsset drop their pointer as soon as
// Download returns.
Engine::Routine CsvDownloadProcess::DownloadRoutine(std::shared_ptr<CsvDownloadProcess> self) {
    const std::string key = Engine::Files::Printable(self->m_Info.Key());
    Engine::Net::HttpRequest request =
        Engine::Net::HttpRequest::Get(self->m_Info.DownloadUrl(), self->m_Timeout);
    if (self->m_AllowLogs) {
        Engine::Debug::Log(Line(kProcess, "Начата загрузка [" + key + "]"));
    }
    // Polls once per frame and gives control back in between, so the callback may receive the same
    // percentage many times. The cast cuts off the fraction: a progress of 0.678 is reported as
    // 67.
    while (!request.isDone()) {
        if (self->ProgressCallback) {
            self->ProgressCallback(static_cast<int>(request.progress() * 100.0f));
        }
        co_await Engine::NextFrame{};
    }
    CSVDownloadResult result;
    result.Info = self->m_Info;
    std::string why;
    if (request.result() != Engine::Net::HttpResult::Success) {
        // An error status is a failed download too: its page is no table.
        result.Text = std::string(Engine::Net::ResultName(request.result())) + ": " + request.error();
        result.DownloadError = true;
    } else if (!IsTable(request.text(), why)) {
        result.Text = "DataProcessingError: " + why;
        result.DownloadError = true;
    } else {
        result.Text = request.TakeText();
    }
    if (self->m_AllowLogs) {
        Engine::Debug::Log(Line(kProcess, "Загрузка завершена [" + key + "]"));
    }
    // Set before the callbacks, so they already see DownloadComplete() as true. The final 100 is
    // reported after a failure too; only DownloadError in the result tells the two apart.
    self->m_DownloadComplete = true;
    if (self->ProgressCallback) {
        self->ProgressCallback(100);
    }
    if (self->CompleteCallback) {
        self->CompleteCallback(result);
    }
}

void CSVDownloader::UpdateAsset(const CSVDownloadInfo& info, CsvDownloadProcess::Progress progress,
                                std::function<void(const CSVDownloadInfo&)> onComplete) {
    // The temporary pointer may go at the end of this statement, since the routine holds its own.
    // onComplete gets the item whether the download succeeded or failed; use UpdateStorage where
    // the outcome matters.
    CsvDownloadProcess::Create(info)->Download(
        [onComplete = std::move(onComplete)](const CSVDownloadResult& result) {
            if (onComplete) {
                onComplete(result.Info);
            }
        },
        std::move(progress), nullptr);
}

void CSVDownloader::UpdateStorage(const CSVDownloadInfo& info, CsvDownloadProcess::Progress progress,
                                  std::function<void(const CSVDownloadInfo&, bool stored)> onComplete,
                                  int timeoutSeconds, Engine::Component* host) {
    // Refused before anything is fetched: the table could never be stored.
    if (CsvAssetWriter::StoragePathOf(info).empty()) {
        // Called directly, before UpdateStorage returns, so a caller must have its counters ready
        // first; csv-update raises its started count before the call.
        if (onComplete) {
            onComplete(info, false);
        }
        return;
    }
    auto process = CsvDownloadProcess::Create(info);
    process->SetTimeout(timeoutSeconds);
    // An item with no address stops inside Download and onComplete is not called. A caller that
    // waits for completions has to test CheckSource first, as csv-update does.
    process->Download(
        [onComplete = std::move(onComplete)](const CSVDownloadResult& result) {
            bool stored = false;
            if (result.DownloadError) {
                Engine::Debug::LogError(
                    Line(kDownloader, "[" + Engine::Files::Printable(result.Info.Key()) +
                                          "] is kept as it was: " + Engine::Files::Printable(result.Text)));
            } else {
                stored = CsvAssetWriter::SaveInStorage(result.Info, result.Text);
            }
            if (onComplete) {
                onComplete(result.Info, stored);
            }
        },
        std::move(progress), host);
}

void CSVDownloader::UpdateAllAssets(const std::vector<CSVDownloadInfo>& infoList,
                                    std::function<void(const CSVDownloadInfo&)> atComplete) {
    Engine::Debug::Log(Line(kDownloader, "Начата загрузка"));
    for (const auto& info : infoList) {
        UpdateAsset(info, nullptr, atComplete);
    }
    Engine::Debug::Log(Line(kDownloader, "Загрузка завершена"));
}

std::string CsvAssetWriter::StoragePathOf(const CSVDownloadInfo& info) {
    const std::string& key = info.Key();
    const std::string& folder = info.StoragePath();
    // A slash would make the key a path of its own, and "." would name the folder instead of a
    // file in it.
    if (!Engine::Files::IsSafeRelativePath(key) || key.find('/') != std::string::npos || key == ".") {
        Engine::Debug::LogError(Line(kWriter, "the key '" + Engine::Files::Printable(key) +
                                                  "' is not one file name; nothing is stored"));
        return {};
    }
    // An empty storage path is allowed and means the data folder itself.
    if (!folder.empty() && !Engine::Files::IsSafeRelativePath(folder)) {
        Engine::Debug::LogError(Line(kWriter, "the storage path '" + Engine::Files::Printable(folder) +
                                                  "' leaves the data folder; nothing is stored"));
        return {};
    }
    const std::string& data = Engine::Application::persistentDataPath();
    // With the key "Balance.csv", the folder "Tables" gives Tables/Balance.csv below the data
    // folder, and an empty folder gives Balance.csv directly in it.
    return Engine::Files::Join(folder.empty() ? data : Engine::Files::Join(data, folder), key);
}

bool CsvAssetWriter::SaveInStorage(const CSVDownloadInfo& info, const std::string& text) {
    const std::string path = StoragePathOf(info);
    if (path.empty()) {
        return false;
    }
    // Cuts off the key and the slash before it. For "/data/Tables/Balance.csv" that is 24 - 11 - 1
    // = 12 characters, leaving "/data/Tables". This relies on the key being one plain file name,
    // which StoragePathOf has checked.
    const std::string folder = path.substr(0, path.size() - info.Key().size() - 1);
    // The folder must lie inside the data folder before it is made and after (no link leads out of it).
    const std::string data = Engine::Files::Resolved(Engine::Application::persistentDataPath());
    // rfind with position 0 is a prefix test. The added slash keeps a neighbour such as "/data2"
    // from passing as part of "/data", and an empty resolved path is refused.
    const auto inside = [&data](const std::string& resolved) {
        return !resolved.empty() && (resolved == data || resolved.rfind(data + "/", 0) == 0);
    };
    // The order matters: || stops at the first failure, so EnsureDirectory runs only once the
    // folder has resolved to a place inside.
    if (!inside(Engine::Files::Resolved(folder)) || !Engine::Files::EnsureDirectory(folder) ||
        !inside(Engine::Files::Resolved(folder))) {
        Engine::Debug::LogError(Line(kWriter, "the folder of [" + Engine::Files::Printable(info.Key()) +
                                                  "] is not inside the data folder; nothing is stored"));
        return false;
    }
    if (!Engine::Files::WriteAtomic(path, text)) {
        Engine::Debug::LogError(Line(kWriter, "[" + Engine::Files::Printable(info.Key()) +
                                                  "] could not be written; the stored table is kept"));
        return false;
    }
    return true;
}

bool CsvAssetWriter::RewriteAsset(const CSVDownloadInfo& info, const std::string&) {
    Engine::Debug::LogError(Line(kWriter, "[" + Engine::Files::Printable(info.Key()) +
                                              "]: the shipped tables are read-only; use the storage"));
    return false;
}

} // namespace Common::VorqCsvConfig
