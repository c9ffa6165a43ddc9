#pragma once
// The frame time, for features that read it through a bean.
#include "engine/core/Component.h"

namespace Core::Tech {

class TimeController : public Engine::Component {
public:
    // The engine's frame time in seconds.
    [[nodiscard]] float Delta() const;
};

} // namespace Core::Tech
