#pragma once
// Starts the machine's test scene: three ungated stages, the scene's controllers placed by their
// markers, run with Init on this component.
#include <memory>

#include "Korvex/Scripts/MasterStartManager.h"
#include "engine/core/Component.h"

namespace Korvex {
class IMachine;
}

class TestSceneStarter final : public Engine::Component {
public:
    TestSceneStarter();
    ~TestSceneStarter() override;

    void Awake() override;

private:
    Korvex::MasterStartManager m_MasterStartManager;
    std::unique_ptr<Korvex::IMachine> m_Machine;
};
