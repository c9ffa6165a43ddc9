/*
 * Setup happens in Initing alone, since PreInit and PostInit only report success. Afterwards keys
 * polled in Update, purchase events and direct calls to the public methods all work on the same
 * saved count and tool number.
 */
#pragma once
// The item inventory: the dynamite sticks (bought at the "bomb" stand, counted, thrown), the selected tool
// and the lamps. It lives in every playable scene; the count is saved in "InventorySave".
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TerrainRuntime;
}
namespace Trevik {
class CameraLook;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Common::Spawner {
class ObjectDestroyer;
}
namespace Core::Items::Lighter {
class LighterItem;
class PointLightController;
} // namespace Core::Items::Lighter

namespace Core::Items {

class Bomb;
class BombButton;
class InventorySave;

class InventoryController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* kBombKey = "bomb";
    // The amount actually spent. kBombCostText is separate text for the stand, so a new price has
    // to be changed in both.
    static constexpr int64_t kBombPrice = 100;
    static constexpr const char* kBombCostText = "100$";
    static constexpr float kThrowDistance = 2;
    // A stick thrown at ground closer than the throw distance starts this far short of it, not inside it.
    static constexpr float kThrowClearance = 0.3f;
    // Longest reach of the view ray that finds a surface for a lamp.
    static constexpr float kLampDistance = 15;

    InventoryController();
    ~InventoryController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Update() override;
    void OnDestroy() override;

    void Bomb();
    void Lamp();
    void NextTool();
    [[nodiscard]] int32_t GetTool() const { return m_Tool; }
    void AddBomb(int32_t count);
    void OnBuy(const std::string& key);
    void ConfigureBombButton();
    void SetTerrainRuntimeAndMovementController(Engine::Ref<Engine::TerrainRuntime> terrain,
                                                Engine::Ref<Trevik::Lunvar::MovementController> movement);
    [[nodiscard]] int32_t CountBomb() const;
    // Never null behind the reference: the constructor creates the controller and nothing replaces
    // it.
    [[nodiscard]] Lighter::PointLightController& PointLights() { return *m_PointLightController; }

    // This and the event manager are plain injected pointers that the class does not delete; the
    // code tests them for null before use.
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    // The qualified name is needed: inside this class, plain Bomb means the method that throws a
    // stick.
    Engine::Ref<Core::Items::Bomb> m_BombPrefab;
    Engine::Ref<Lighter::LighterItem> m_LighterItem;
    // Filled by Initing when still null, and not freed here. While it is null, purchases are
    // refused and throws do nothing.
    InventorySave* m_InventorySave = nullptr;
    Engine::Ref<Engine::TerrainRuntime> m_TerrainRuntime;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;

private:
    void SelectTool(int32_t tool);
    [[nodiscard]] Trevik::CameraLook* Look();

    // Counts from 1; the event sent on a change carries this value less one.
    int32_t m_Tool = 1;
    std::shared_ptr<Lighter::PointLightController> m_PointLightController;
    // Shared with each stick and lamp, so it lives on while one of them still holds it.
    std::shared_ptr<Common::Spawner::ObjectDestroyer> m_ObjectDestroyer;
    Core::Health::Data::Events::DynamicBuyButtonInfo m_DynamicBuyButtonInfo;
    Engine::Ref<Core::Health::Data::Events::BuyInteractiveObject> m_BuyInteractiveObject;
    Engine::Ref<BombButton> m_BombButton;
    Engine::Ref<Trevik::CameraLook> m_CameraLook;
    // True between a successful subscription in Initing and OnDestroy.
    bool m_Subscribed = false;
};

} // namespace Core::Items
