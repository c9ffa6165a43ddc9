#pragma once
// What the three start managers share: the machine is built and its Init started when the component
// is created (Awake), and the developer listing of a freshly built machine.
#include <memory>
#include <string>
#include <vector>

#include "App/Core/SceneManagers/ISceneStartManager.h"
#include "Korvex/Scripts/IMachine.h"
#include "Korvex/Scripts/MasterStartManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::SceneManagers {

// A controller a gate reads, found by its full class name when the machine is built. A gate whose
// controller is missing (the lookup logs it) or gone counts as open: the scene lacks that feature, so
// there is nothing to wait for.
template <typename T> class GateController {
public:
    void Find(const Korvex::MasterStartManager& manager, const std::string& key) {
        m_Target = nullptr;
        m_Owner = {};
        Korvex::IControlEntity* entity = manager.GetControlEntity(key);
        if (auto* target = dynamic_cast<T*>(entity)) {
            m_Target = target;
            m_Owner = Engine::Ref<Engine::EngineObject>(dynamic_cast<Engine::EngineObject*>(entity));
        }
    }
    [[nodiscard]] T* Get() const { return m_Owner.IsNotNull() ? m_Target : nullptr; }
    template <typename F> [[nodiscard]] bool IsOpen(F read) const {
        const T* target = Get();
        return !target || read(*target);
    }

private:
    T* m_Target = nullptr;
    Engine::Ref<Engine::EngineObject> m_Owner;
};

class SceneStartManagerBase : public Engine::Component, public ISceneStartManager {
public:
    SceneStartManagerBase();
    ~SceneStartManagerBase() override;

    void Awake() override;
    void ShowOrderedControllers() override;
    [[nodiscard]] std::vector<Korvex::IControlEntity*> GetControlEntities() const override;
    void RestartPreviousStage() override;

    // The machine being run (none before Awake).
    [[nodiscard]] Korvex::IMachine* Machine() const { return m_Machine.get(); }

protected:
    // Collects the controllers, looks up the gates' controllers, adds the stages and places the
    // controllers.
    [[nodiscard]] virtual std::unique_ptr<Korvex::IMachine> BuildMachine() = 0;

    std::unique_ptr<Korvex::IMachine> m_Machine;
    Korvex::MasterStartManager m_MasterStartManager;
};

} // namespace Core::SceneManagers
