#pragma once
// The parameters service's request and reply, and the local cache record.
#include <optional>
#include <string>
#include <vector>

#include "libs/liveops/Runtime/Dto/WireJson.h"

namespace Common::OrvanLiveOps {

// One extra pair of the parameters request: {"key": ..., "value": any JSON value}.
struct OrvanKeyValue {
    std::string key;
    Json value;
};

// The body of the parameters request. Built once and reused for every request of the run, so a later
// SetSegments changes every later body.
class OrvanLiveOpsRequestDto {
public:
    OrvanLiveOpsRequestDto() = default;
    OrvanLiveOpsRequestDto(std::string playerId, std::string apsFlyerId, std::vector<std::string> segments)
        : m_PlayerId(std::move(playerId)), m_ApsFlyerId(std::move(apsFlyerId)),
          m_Segments(std::move(segments)) {}

    // Appends a pair ("m_Parameters" is null until the first one); a key added twice is listed twice.
    void SetJsonProperty(const std::string& key, Json value);
    void SetSegments(std::vector<std::string> segments) { m_Segments = std::move(segments); }

    [[nodiscard]] const std::string& PlayerId() const { return m_PlayerId; }
    [[nodiscard]] const std::vector<std::string>& Segments() const { return m_Segments; }
    [[nodiscard]] const std::optional<std::vector<OrvanKeyValue>>& Parameters() const { return m_Parameters; }

    std::string m_PlayerId;
    std::string m_ApsFlyerId;
    std::vector<std::string> m_Segments;
    std::optional<std::vector<OrvanKeyValue>> m_Parameters;
};

// The parameters service's reply. The library never looks at "status" or "error".
class OrvanLiveOpsResponseDto {
public:
    OrvanLiveOpsResponseDto() = default;
    OrvanLiveOpsResponseDto(std::string status, std::string error, Json data)
        : m_Status(std::move(status)), m_Error(std::move(error)), m_Data(std::move(data)) {}

    [[nodiscard]] const std::string& Status() const { return m_Status; }
    [[nodiscard]] const std::string& Error() const { return m_Error; }
    // The parameter map (a JSON object), or null when the reply had none.
    [[nodiscard]] const Json& Data() const { return m_Data; }
    [[nodiscard]] bool HasData() const { return m_Data.is_object(); }

    std::string m_Status;
    std::string m_Error;
    Json m_Data;
};

// The cache file's record: {"m_Data": the parameter map, "m_Version": the app version that wrote it}.
class LocalCacheData {
public:
    [[nodiscard]] const Json& Data() const { return m_Data; }
    void SetData(Json data) { m_Data = std::move(data); }
    [[nodiscard]] const std::string& Version() const { return m_Version; }
    void SetVersion(std::string version) { m_Version = std::move(version); }

    Json m_Data;
    std::string m_Version;
};

template <> struct WireJson<OrvanLiveOpsRequestDto> {
    static Json ToJson(const OrvanLiveOpsRequestDto& dto);
};
template <> struct WireJson<OrvanLiveOpsResponseDto> {
    static Json ToJson(const OrvanLiveOpsResponseDto& dto);
    static void FromJson(Json& document, OrvanLiveOpsResponseDto& out);
};
// Written without nulls (the cache's settings); a record without a map is written without "m_Data".
template <> struct WireJson<LocalCacheData> {
    static Json ToJson(const LocalCacheData& data);
    static void FromJson(Json& document, LocalCacheData& out);
};

} // namespace Common::OrvanLiveOps
