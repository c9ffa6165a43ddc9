#pragma once
// The calendar service's request and reply, and the library's second reply envelope.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libs/liveops/Runtime/Dto/WireJson.h"

namespace Common::OrvanLiveOps {

// The calendar request body; its members in this order.
struct OrvanCalendarRequestDto {
    std::string bundle_id;
    std::string version;
    std::string platform;
    std::string aab_key;
    int32_t cohort = 0;
};

// One scheduled event.
class EventsDataResponseDto {
public:
    [[nodiscard]] int32_t EventId() const { return m_EventId; }
    [[nodiscard]] int32_t CalendarId() const { return m_CalendarId; }
    // "" when the event came without a key (HasEventKey() tells).
    [[nodiscard]] const std::string& EventKey() const { return m_EventKey ? *m_EventKey : Empty(); }
    [[nodiscard]] bool HasEventKey() const { return m_EventKey.has_value(); }
    [[nodiscard]] const std::string& EventName() const { return m_EventName; }
    [[nodiscard]] const std::string& EventParams() const { return m_EventParams; }
    [[nodiscard]] const std::string& ExtParams() const { return m_ExtParams; }
    [[nodiscard]] int64_t StartTime() const { return m_StartTime; }
    [[nodiscard]] int64_t EndTime() const { return m_EndTime; }

    int32_t m_EventId = 0;
    int32_t m_CalendarId = 0;
    std::optional<std::string> m_EventKey;
    std::string m_EventName;
    std::string m_EventParams;
    std::string m_ExtParams;
    int64_t m_StartTime = 0;
    int64_t m_EndTime = 0;

private:
    static const std::string& Empty();
};

// The calendar service's reply envelope.
template <typename T> class DefaultServerResponseDto {
public:
    [[nodiscard]] const std::string& Error() const { return m_Error; }
    [[nodiscard]] const std::optional<T>& Data() const { return m_Data; }
    // "status" read as a decimal 32-bit integer; false when it isn't one.
    [[nodiscard]] bool GetStatus(int& statusValue) const;

    std::string m_Status;
    std::string m_Error;
    std::optional<T> m_Data;
};

// A reply envelope with a numeric status; nothing in the game uses it.
template <typename T> class OrvanServerResponse {
public:
    [[nodiscard]] int32_t Status() const { return m_Status; }
    void SetStatus(int32_t status) { m_Status = status; }
    [[nodiscard]] const std::string& Error() const { return m_Error; }
    void SetError(std::string error) { m_Error = std::move(error); }
    [[nodiscard]] const std::optional<T>& Data() const { return m_Data; }
    void SetData(std::optional<T> data) { m_Data = std::move(data); }
    [[nodiscard]] bool IsSuccess() const { return m_Error.empty(); }

    int32_t m_Status = 0;
    std::string m_Error;
    std::optional<T> m_Data;
};

namespace Wire {
// "200" -> 200; false for anything that is not a decimal 32-bit integer (blanks around it allowed).
[[nodiscard]] bool ParseStatus(const std::string& text, int& value);
} // namespace Wire

template <typename T> bool DefaultServerResponseDto<T>::GetStatus(int& statusValue) const {
    return Wire::ParseStatus(m_Status, statusValue);
}

template <> struct WireJson<OrvanCalendarRequestDto> {
    static Json ToJson(const OrvanCalendarRequestDto& dto);
};
template <> struct WireJson<EventsDataResponseDto> {
    static Json ToJson(const EventsDataResponseDto& dto);
    static void FromJson(Json& document, EventsDataResponseDto& out);
};
template <typename T> struct WireJson<DefaultServerResponseDto<T>> {
    static void FromJson(Json& document, DefaultServerResponseDto<T>& out) {
        Wire::ExpectObject(document, "the reply");
        Wire::ReadString(document, "status", out.m_Status);
        Wire::ReadString(document, "error", out.m_Error);
        if (auto it = document.find("data"); it != document.end() && !it->is_null()) {
            out.m_Data.emplace();
            WireJson<T>::FromJson(*it, *out.m_Data);
        }
    }
};
template <typename T> struct WireJson<OrvanServerResponse<T>> {
    static void FromJson(Json& document, OrvanServerResponse<T>& out) {
        Wire::ExpectObject(document, "the reply");
        Wire::ReadInt32(document, "status", out.m_Status);
        Wire::ReadString(document, "error", out.m_Error);
        if (auto it = document.find("data"); it != document.end() && !it->is_null()) {
            out.m_Data.emplace();
            WireJson<T>::FromJson(*it, *out.m_Data);
        }
    }
};

} // namespace Common::OrvanLiveOps
