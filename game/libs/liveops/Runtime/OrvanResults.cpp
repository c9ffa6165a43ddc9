/*
 * Turns a lookup reason into the spelling of its enumerator for log lines. The views point at
 * string literals, so they stay valid for good; a value outside the enum falls past the switch to
 * "Unknown".
 */
#include "libs/liveops/Runtime/OrvanResults.h"

namespace Common::OrvanLiveOps {

std::string_view ToString(OrvanReason reason) {
    switch (reason) {
    case OrvanReason::NotSet:
        return "NotSet";
    case OrvanReason::Null:
        return "Null";
    case OrvanReason::NotContain:
        return "NotContain";
    case OrvanReason::ExceptionWhenDeserialize:
        return "ExceptionWhenDeserialize";
    case OrvanReason::NotJsonObject:
        return "NotJsonObject";
    case OrvanReason::AfterDeserializeNull:
        return "AfterDeserializeNull";
    case OrvanReason::Success:
        return "Success";
    }
    return "Unknown";
}

} // namespace Common::OrvanLiveOps
