#pragma once
// A calendar event with typed parameters and UTC dates, and the converter from the wire record.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/DateTime.h"
#include "libs/liveops/Runtime/Dto/CalendarRecords.h"
#include "libs/liveops/Runtime/Utils/DateConverter.h"

namespace Common::OrvanLiveOps {

template <typename T> class CalendarEvent {
public:
    CalendarEvent(int32_t eventId, int32_t calendarId, std::string eventKey, std::string eventName,
                  T eventParams, std::string extParams, Engine::DateTime startTime, Engine::DateTime endTime)
        : m_EventId(eventId), m_CalendarId(calendarId), m_EventKey(std::move(eventKey)),
          m_EventName(std::move(eventName)), m_EventParams(std::move(eventParams)),
          m_ExtParams(std::move(extParams)), m_StartTime(startTime), m_EndTime(endTime) {}

    [[nodiscard]] int32_t EventId() const { return m_EventId; }
    [[nodiscard]] int32_t CalendarId() const { return m_CalendarId; }
    [[nodiscard]] const std::string& EventKey() const { return m_EventKey; }
    [[nodiscard]] const std::string& EventName() const { return m_EventName; }
    [[nodiscard]] const T& EventParams() const { return m_EventParams; }
    [[nodiscard]] const std::string& ExtParams() const { return m_ExtParams; }
    [[nodiscard]] const Engine::DateTime& StartTime() const { return m_StartTime; }
    [[nodiscard]] const Engine::DateTime& EndTime() const { return m_EndTime; }

private:
    int32_t m_EventId;
    int32_t m_CalendarId;
    std::string m_EventKey;
    std::string m_EventName;
    T m_EventParams;
    std::string m_ExtParams;
    Engine::DateTime m_StartTime;
    Engine::DateTime m_EndTime;
};

namespace Detail {
// Reads JSON text into a registered class (or, for a JSON value, parses it); false with the reason.
bool ReadEventParams(const std::string& text, std::type_index type, void* out, std::string& error);
void LogEventParamsFailure(const std::string& error);
} // namespace Detail

// T is a registered class or a JSON value.
template <typename T> class EventDtoToCalendarEventConverter {
public:
    // "event_params" that don't parse give T's default value and the error
    // "cant deserialize event params! Reason: ..."; the other fields are still converted.
    [[nodiscard]] CalendarEvent<T> Convert(const EventsDataResponseDto& dto) const {
        T params{};
        std::string error;
        if (!Detail::ReadEventParams(dto.EventParams(), typeid(T), &params, error)) {
            Detail::LogEventParamsFailure(error);
            params = T{};
        }
        return CalendarEvent<T>(dto.EventId(), dto.CalendarId(), dto.EventKey(), dto.EventName(),
                                std::move(params), dto.ExtParams(),
                                m_DateConverter.UnixTimeStampToDateTime(dto.StartTime()),
                                m_DateConverter.UnixTimeStampToDateTime(dto.EndTime()));
    }

private:
    Runtime::Utils::DateConverter m_DateConverter;
};

} // namespace Common::OrvanLiveOps
