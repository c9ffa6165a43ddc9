#pragma once
// The local cache store: records written as indented JSON files in the "Data" folder of the persistent
// data folder, and read back. Writes are atomic (a temporary file renamed over the old one), so a failed
// write leaves the old file whole; reads take regular files only, under a size cap, links refused.
// "$type" members in a file are plain data: the cache records hold JSON values, never chosen classes.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "libs/liveops/Runtime/Dto/WireJson.h"
#include "libs/liveops/Runtime/OrvanResults.h"

namespace Common::OrvanLiveOps {

// The cache's JSON settings: a record's null members omitted (values inside a parameter map are data and
// kept as they are), dates as "d.M.yyyy HH:mm:ss", indented output.
struct OrvanJsonSettings {
    int Indent = 2;
    bool SkipNulls = true;
    std::string DateFormatString = "d.M.yyyy HH:mm:ss";
};

template <typename T> class IOrvanJsonSettings {
public:
    virtual ~IOrvanJsonSettings() = default;
    [[nodiscard]] virtual T GetStandardSettings() = 0;
};

class JsonOrvanSettings final : public IOrvanJsonSettings<OrvanJsonSettings> {
public:
    // New settings on every call.
    [[nodiscard]] OrvanJsonSettings GetStandardSettings() override { return OrvanJsonSettings{}; }
};

class IOrvanJsonSerializer {
public:
    virtual ~IOrvanJsonSerializer() = default;
    // The file's whole text; nothing when it is missing or can't be read.
    [[nodiscard]] virtual std::optional<std::string> GetJson(const std::string& path) = 0;
};

class JsonOrvanFileSerializer final : public IOrvanJsonSerializer {
public:
    // A cache file larger than this is refused.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;

    // (record, true) for a file that reads; (nothing, false) when it is missing (information line), or can't
    // be read or parsed (exception line). A file holding "null" gives (nothing, true).
    template <typename T> [[nodiscard]] OrvanFileResult<std::optional<T>> Load(const std::string& path) {
        std::optional<Json> document = LoadDocument(path, "Load");
        if (!document) {
            return {std::nullopt, false};
        }
        if (document->is_null()) {
            return {std::nullopt, true};
        }
        try {
            T value{};
            WireJson<T>::FromJson(*document, value);
            return {std::move(value), true};
        } catch (const std::exception& e) {
            LogReadFailure(path, e.what());
            return {std::nullopt, false};
        }
    }
    // Replaces the file with the record's JSON; on failure logs the reason and
    // "Serialization >>> TYPE has incorrect format" and leaves the old file as it was.
    template <typename T> bool Save(const T& data, const std::string& path, const char* typeName) {
        return SaveDocument(WireJson<T>::ToJson(data), path, typeName);
    }
    [[nodiscard]] std::optional<std::string> GetJson(const std::string& path) override;

private:
    [[nodiscard]] std::optional<Json> LoadDocument(const std::string& path, const char* operation);
    bool SaveDocument(const Json& document, const std::string& path, const char* typeName);
    static void LogReadFailure(const std::string& path, const std::string& why);

    JsonOrvanSettings m_JsonSettings;
};

class OrvanSerializer {
public:
    // Sets the save path to the persistent data folder + "/Data/" and makes the folder.
    void Init();
    template <typename T>
    [[nodiscard]] OrvanFileResult<std::optional<T>> Deserialize(const std::string& fileName) {
        return m_FileSerializer.Load<T>(m_SavePath + fileName);
    }
    // Logs "MessageSerializer >>> Data is null" for nothing; otherwise writes the file at once. The
    // completion is not called (the write's outcome is logged).
    template <typename T>
    void Serialize(const std::optional<T>& data, const std::string& fileName, const char* typeName,
                   const std::function<void(const SaveResult&)>& onSaveSent = nullptr) {
        (void)onSaveSent;
        if (!data) {
            Engine::Debug::LogError("MessageSerializer >>> Data is null");
            return;
        }
        m_FileSerializer.Save(*data, m_SavePath + fileName, typeName);
    }
    // The text of the file `fileName` in the save folder, as GetJson reads it.
    [[nodiscard]] std::optional<std::string> GetJsonFor(const std::string& fileName) {
        return m_FileSerializer.GetJson(m_SavePath + fileName);
    }
    [[nodiscard]] const std::string& SavePath() const { return m_SavePath; }

private:
    JsonOrvanFileSerializer m_FileSerializer;
    std::string m_SavePath;
};

} // namespace Common::OrvanLiveOps
