#pragma once
// One declared window: it queues its template's load, and later creates and registers the view.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace App::Core::Windows::Runtime::Common {
class IWindowGraphics;
}
namespace Engine::Reflect {
struct FieldInfo;
}

namespace App::Core::Investment::WindowService {

class IWindowFacade {
public:
    virtual ~IWindowFacade() = default;
    virtual void Preload() = 0;
    // The view of type TWindow on the new window's root, registered with the manager; none (logged)
    // when the template is missing or its root has no such view.
    template <typename TWindow> TWindow* CreateWindow() {
        TWindow* made = nullptr;
        CreateWindowWith([&made](Engine::Object& root) -> App::Core::Windows::Runtime::Common::IWindowGraphics* {
            made = root.GetComponent<TWindow>();
            return made;
        });
        return made;
    }

protected:
    // Instantiates the template and asks `pick` for the view on its root; registers a view it found.
    virtual void CreateWindowWith(
        const std::function<App::Core::Windows::Runtime::Common::IWindowGraphics*(Engine::Object&)>& pick) = 0;
};

class IWindowFacadeService {
public:
    virtual ~IWindowFacadeService() = default;
    // Claims a field it has a marker for: its key and a new facade (whose template load is queued).
    virtual bool PreInit(const Engine::Reflect::FieldInfo& field, std::string& key,
                         std::shared_ptr<IWindowFacade>& facade) = 0;
    // Creates the claimed field's window through the facade and stores it in the field at `address`.
    virtual void CreateInto(const Engine::Reflect::FieldInfo& field, IWindowFacade& facade, void* address) = 0;
};

} // namespace App::Core::Investment::WindowService
