/*
 * Keeps a date as text and as a parsed value that must agree while the flag is on. Setters go
 * through SetValue, which fills both; reads go through Value, which parses on demand and caches
 * the result even though it is const.
 */
#include "Utils/Timer/RefDateTime.h"

#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Log.h"

namespace Utils::Timer {

RefDateTime::RefDateTime() : RefDateTime(TimeMaster::Default()) {}

RefDateTime::RefDateTime(const Engine::DateTime& date) {
    SetValue(date);
}

Engine::DateTime RefDateTime::Value() const {
    if (!is_parsed) {
        // Parsing into a local leaves the cached date untouched on failure.
        Engine::DateTime date;
        if (TimeMaster::TryParseDateTime(data, date)) {
            parsed = date;
            is_parsed = true;
        } else {
            // The same bad text is logged once, but a different bad text is logged again.
            if (m_ReportedText != data) {
                m_ReportedText = data;
                Engine::Debug::LogError("RefDateTime: can't read the date '" + data + "'; it counts as " +
                                        TimeMaster::FormatDateTime(TimeMaster::Default()));
            }
            return TimeMaster::Default();
        }
    }
    return parsed;
}

void RefDateTime::SetValue(const Engine::DateTime& date) {
    // The text holds whole seconds, while parsed keeps the date exactly as given.
    data = TimeMaster::FormatDateTime(date);
    parsed = date;
    is_parsed = true;
}

bool RefDateTime::IsDefault() const {
    return Value() == TimeMaster::Default();
}

void RefDateTime::AddTime(float seconds) {
    // If the text can't be read, this counts from the zero date and overwrites the bad text.
    SetValue(Value().AddSeconds(seconds));
}

RefDateTime RefDateTime::Now() {
    return RefDateTime(TimeMaster::Now());
}

RefDateTime RefDateTime::Default() {
    return RefDateTime(TimeMaster::Default());
}

RefDateTime& RefDateTime::SetData(const Engine::DateTime& date) {
    SetValue(date);
    return *this;
}

} // namespace Utils::Timer
