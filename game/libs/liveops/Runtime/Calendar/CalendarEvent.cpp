/*
 * Parses an event's parameter text into an object whose type is known only at run time, and turns
 * parse exceptions into a false return with a reason, so Convert can still build the event.
 */
#include "libs/liveops/Runtime/Calendar/CalendarEvent.h"

#include "Common/Serialization/JsonStandardSettings.h"
#include "Common/Serialization/JsonText.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

namespace Common::OrvanLiveOps::Detail {

// The cast of out is unchecked: it must point to a live object of exactly the type named by type.
bool ReadEventParams(const std::string& text, std::type_index type, void* out, std::string& error) {
    try {
        if (type == typeid(Json)) {
            LiveOpsJsonSerializer reader;
            *static_cast<Json*>(out) = reader.Parse(text);
            return true;
        }
        const Engine::Reflect::TypeInfo* info = Engine::Reflect::Registry::Instance().Find(type);
        if (!info) {
            error = "the parameters' type has no JSON form";
            return false;
        }
        // The reader's default settings: no converters beyond the number and date forms.
        static const Common::Serialization::JsonSettings settings;
        Common::Serialization::JsonText::ReadText(text, *info, out, settings);
        return true;
    } catch (const std::exception& e) {
        // A failed read may leave out half filled, which is why Convert resets its params to T{}.
        error = e.what();
        return false;
    }
}

void LogEventParamsFailure(const std::string& error) {
    Engine::Debug::LogError("cant deserialize event params! Reason: " + Engine::Files::Printable(error));
}

} // namespace Common::OrvanLiveOps::Detail
