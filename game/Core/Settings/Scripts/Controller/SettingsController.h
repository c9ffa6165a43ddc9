#pragma once
// The settings popup of the first location: its template "SettingsWindow" is queued in PreInit, made
// under the popup canvas in Init, registered with the window manager under the same key and opened by
// SettingsOpenSignal.
#include <memory>
#include <string>

#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Common::Sound {
class SoundController;
class SoundData;
} // namespace Common::Sound
namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Canvases::External {
class PopupCanvas;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
class WindowWrapper;
} // namespace App::Core::Windows::Runtime
namespace TemplateEvents {
class IEventManager;
}

namespace Core::Settings::Scripts::View {
class SettingsView;
}

namespace Core::Settings::Scripts::Controller {

class SettingsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    SettingsController();

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    // Logs "Settings Window not loaded " and does nothing more when the template is not loaded.
    void Init();
    void OpenSettingsWindow();
    void OnDestroy() override;

    [[nodiscard]] View::SettingsView* SettingsView() const;

    Common::Sound::SoundData* m_SoundData = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<App::Core::Canvases::External::PopupCanvas> m_PopupCanvas;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Common::Sound::SoundController> m_SoundController;

private:
    DIGSITE_REFLECTED;
    const std::string m_SettingsWindowKey = "SettingsWindow";
    ResourceManager::Runtime::StringKeyEvaluator m_SettingsWindowKeyEvaluator;
    Engine::Ref<View::SettingsView> m_SettingsView;
    std::shared_ptr<App::Core::Windows::Runtime::WindowWrapper> m_SettingsWindowWrapper;
    bool m_Subscribed = false;
};

} // namespace Core::Settings::Scripts::Controller
