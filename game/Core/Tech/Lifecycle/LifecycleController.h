#pragma once
// Drives the core scene's participants. In PostInit (the last of its stage) it collects, once, the
// components under its scene's active objects that implement the participant interfaces, prepares and
// subscribes them, and from then on updates them every frame and physics step; when it is destroyed with
// the scene it unsubscribes them. Nothing joins later: a component created or activated after PostInit is
// never called. A participant destroyed in the meantime is passed over.
#include <vector>

#include "Core/Tech/Lifecycle/Interfaces/IFixedUpdatable.h"
#include "Core/Tech/Lifecycle/Interfaces/IPreparable.h"
#include "Core/Tech/Lifecycle/Interfaces/ISubscribable.h"
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Tech::Lifecycle {

class LifecycleController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    // The engine's frame time in seconds.
    [[nodiscard]] float DeltaTime() const;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsRunning() const { return m_FlagRunning; }

private:
    void Collect();

    bool m_FlagRunning = false;
    std::vector<Engine::Ref<Interfaces::IPreparable>> m_Preparables;
    std::vector<Engine::Ref<Interfaces::ISubscribable>> m_Subscribables;
    std::vector<Engine::Ref<Interfaces::IUpdatable>> m_Updatables;
    std::vector<Engine::Ref<Interfaces::IFixedUpdatable>> m_FixedUpdatables;
};

} // namespace Core::Tech::Lifecycle
