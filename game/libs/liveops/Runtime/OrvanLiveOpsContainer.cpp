#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(LiveOps::OrvanLiveOpsContainer, "LiveOps.OrvanLiveOpsContainer").Marker(Tessel::Controller());

namespace LiveOps {

std::string_view ToString(OrvanReason reason) {
    switch (reason) {
    case OrvanReason::None: return "None";
    case OrvanReason::NotLoaded: return "NotLoaded";
    case OrvanReason::NoParameter: return "NoParameter";
    case OrvanReason::WrongType: return "WrongType";
    }
    return "Unknown";
}

OrvanReason OrvanLiveOpsContainer::ReadParameter(const std::string&, std::type_index, void*) {
    // No live-ops client yet: nothing was ever loaded.
    return OrvanReason::NoParameter;
}

} // namespace LiveOps
