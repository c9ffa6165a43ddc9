#pragma once
// The test of a gone listener.
#include "Common/EventManager/Listener.h"

namespace TemplateEvents {

class EventManagerHelper {
public:
    // True exactly when the listener is an engine object that has been destroyed (or a shared object
    // that was let go); an empty listener and any other object give false.
    [[nodiscard]] static bool NullPredicate(const Listener& listener) {
        return !listener.IsEmpty() && listener.IsGone();
    }
};

} // namespace TemplateEvents
