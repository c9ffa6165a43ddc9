#pragma once
// Builds the sample's own container when its scene starts: the sample's types only, with the
// "Periodical" scope, over every component of the scene. It takes no part in the staged start-up.
#include <memory>

#include "engine/core/Component.h"

namespace Tessel {
class ApplicationContext;
}

namespace ScreenSaver {

class TesselController final : public Engine::Component {
public:
    void Awake() override;
    [[nodiscard]] Tessel::ApplicationContext* Context() const { return m_ApplicationContext.get(); }

private:
    std::shared_ptr<Tessel::ApplicationContext> m_ApplicationContext;
};

} // namespace ScreenSaver
