/*
 * Converts the live-ops request, its reply and the local cache record to JSON, and reads the
 * latter two back.
 */
#include "libs/liveops/Runtime/Dto/LiveOpsRecords.h"

namespace Common::OrvanLiveOps {

void OrvanLiveOpsRequestDto::SetJsonProperty(const std::string& key, Json value) {
    if (!m_Parameters) {
        m_Parameters.emplace();
    }
    // Appends without looking for the key, so setting the same key twice sends two pairs in call
    // order.
    m_Parameters->push_back(OrvanKeyValue{key, std::move(value)});
}

Json WireJson<OrvanLiveOpsRequestDto>::ToJson(const OrvanLiveOpsRequestDto& dto) {
    Json json = Json::object();
    json["m_PlayerId"] = dto.m_PlayerId;
    json["m_ApsFlyerId"] = dto.m_ApsFlyerId;
    json["m_Segments"] = dto.m_Segments;
    if (dto.m_Parameters) {
        Json pairs = Json::array();
        for (const OrvanKeyValue& pair : *dto.m_Parameters) {
            // Two-element lists that start with a string make an object, here {"key": ...,
            // "value": ...}, not a nested array.
            pairs.push_back(Json{{"key", pair.key}, {"value", pair.value}});
        }
        json["m_Parameters"] = std::move(pairs);
    } else {
        // Null means that no parameter was set; SetJsonProperty creates the list on its first
        // call.
        json["m_Parameters"] = nullptr;
    }
    return json;
}

Json WireJson<OrvanLiveOpsResponseDto>::ToJson(const OrvanLiveOpsResponseDto& dto) {
    return Json{{"status", dto.m_Status}, {"error", dto.m_Error}, {"data", dto.m_Data}};
}

void WireJson<OrvanLiveOpsResponseDto>::FromJson(Json& document, OrvanLiveOpsResponseDto& out) {
    Wire::ExpectObject(document, "the parameters reply");
    Wire::ReadString(document, "status", out.m_Status);
    Wire::ReadString(document, "error", out.m_Error);
    Wire::TakeObject(document, "data", out.m_Data);
}

Json WireJson<LocalCacheData>::ToJson(const LocalCacheData& data) {
    Json json = Json::object();
    // Null data is left out altogether, while m_Version is written in either case.
    if (!data.m_Data.is_null()) {
        json["m_Data"] = data.m_Data;
    }
    json["m_Version"] = data.m_Version;
    return json;
}

void WireJson<LocalCacheData>::FromJson(Json& document, LocalCacheData& out) {
    Wire::ExpectObject(document, "the local cache");
    Wire::TakeObject(document, "m_Data", out.m_Data);
    Wire::ReadString(document, "m_Version", out.m_Version);
}

} // namespace Common::OrvanLiveOps
