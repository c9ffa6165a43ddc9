#pragma once
// Keeps blown-up barrier stones gone: it records each stone dynamite destroys and, at every start of a
// playable scene, hides the stones the save lists.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::Barrier {

class BarrierSave;

class BarrierController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;

    void OnBarrierDestroy(int32_t index);
    // Numbers the scene's stones 0, 1, 2 ... in scene order (a scene-editing command; the game never runs it).
    void FindObjectsAndSetIndex();

    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    BarrierSave* m_BarrierSave = nullptr;

private:
    bool m_Subscribed = false;
};

} // namespace Core::Barrier
