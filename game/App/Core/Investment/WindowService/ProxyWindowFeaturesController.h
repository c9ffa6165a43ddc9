#pragma once
// The start-up proxy of a controller with declarative windows: in the pre-initialisation pass it finds
// the controller's FastWindow fields and queues their templates; just before the controller's own
// Initing it creates each window, registers it under its key and stores the view in the field.
#include <memory>
#include <string>
#include <vector>

#include "Korvex/Scripts/IProxyEntity.h"
#include "engine/core/Ref.h"

namespace Engine {
class EngineObject;
}
namespace Engine::Reflect {
struct FieldInfo;
struct TypeInfo;
} // namespace Engine::Reflect

namespace App::Core::Investment::WindowService {

class IWindowFacade;
class IWindowFacadeService;

class ProxyWindowFeaturesController final : public Korvex::IProxyEntity {
public:
    void SetEntity(Korvex::IControlEntity* entity) override;
    [[nodiscard]] Korvex::IControlEntity* GetEntity() const override;
    [[nodiscard]] std::string GetEntityName() const override { return m_Name; }

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    // The keys claimed, in declaration order.
    [[nodiscard]] std::vector<std::string> Keys() const;

private:
    struct Entry {
        std::string key;
        const Engine::Reflect::TypeInfo* owner = nullptr;
        const Engine::Reflect::FieldInfo* field = nullptr;
        std::shared_ptr<IWindowFacade> facade;
        IWindowFacadeService* service = nullptr;
    };
    void CollectFields(const std::vector<IWindowFacadeService*>& services);

    std::vector<Entry> m_WindowMapKeyToFacade;
    std::string m_Name;
    Korvex::IControlEntity* m_Controller = nullptr;
    // Set when the controller is a scene component: a destroyed one is never called.
    Engine::Ref<Engine::EngineObject> m_ControllerObject;
    bool m_IsEngineObject = false;
};

} // namespace App::Core::Investment::WindowService
