/*
 * Converts calendar requests and events to JSON, reads events back, and parses the status text of
 * a reply. The event's ToJson and FromJson use the same member names, so a rename has to be made
 * in both.
 */
#include "libs/liveops/Runtime/Dto/CalendarRecords.h"

#include <charconv>

namespace Common::OrvanLiveOps {

// A static string, because EventKey returns a reference that must outlive the call.
const std::string& EventsDataResponseDto::Empty() {
    static const std::string empty;
    return empty;
}

bool Wire::ParseStatus(const std::string& text, int& value) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return false;
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over: " +200 " gives
    // 200.
    if (*begin == '+') {
        ++begin;
    }
    int parsed = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, parsed);
    // Digits must reach the end of the trimmed text, so "200x" fails, as do a lone "+" and
    // 2147483648, which overflows int. On failure value keeps what it held.
    if (ec != std::errc() || ptr != end || begin == end) {
        return false;
    }
    value = parsed;
    return true;
}

Json WireJson<OrvanCalendarRequestDto>::ToJson(const OrvanCalendarRequestDto& dto) {
    Json json = Json::object();
    json["bundle_id"] = dto.bundle_id;
    json["version"] = dto.version;
    json["platform"] = dto.platform;
    json["aab_key"] = dto.aab_key;
    json["cohort"] = dto.cohort;
    return json;
}

Json WireJson<EventsDataResponseDto>::ToJson(const EventsDataResponseDto& dto) {
    Json json = Json::object();
    json["event_id"] = dto.m_EventId;
    json["calendar_id"] = dto.m_CalendarId;
    // A missing key is written as null, not as "", so it stays distinct from an empty key.
    json["event_key"] = dto.m_EventKey ? Json(*dto.m_EventKey) : Json(nullptr);
    json["event_name"] = dto.m_EventName;
    // Written as a string that itself holds JSON text; ReadEventParams parses it later.
    json["event_params"] = dto.m_EventParams;
    json["ext_params"] = dto.m_ExtParams;
    json["start_time"] = dto.m_StartTime;
    json["end_time"] = dto.m_EndTime;
    return json;
}

void WireJson<EventsDataResponseDto>::FromJson(Json& document, EventsDataResponseDto& out) {
    Wire::ExpectObject(document, "an event");
    Wire::ReadInt32(document, "event_id", out.m_EventId);
    Wire::ReadInt32(document, "calendar_id", out.m_CalendarId);
    Wire::ReadOptionalString(document, "event_key", out.m_EventKey);
    Wire::ReadString(document, "event_name", out.m_EventName);
    Wire::ReadString(document, "event_params", out.m_EventParams);
    Wire::ReadString(document, "ext_params", out.m_ExtParams);
    Wire::ReadInt64(document, "start_time", out.m_StartTime);
    Wire::ReadInt64(document, "end_time", out.m_EndTime);
}

} // namespace Common::OrvanLiveOps
