#pragma once
// The compass with the depth read-out: the controller makes the compass from its asset; the view turns
// the needle with the camera and shows the camera's height in whole metres.
#include <climits>
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
namespace UI {
class Text;
}
} // namespace Engine
namespace ResourceManager {
class AssetLoader;
}

namespace Core::Compass {

class Compass final : public Engine::Component {
public:
    // Sets the needle's world rotation.
    void RotateCompass(const Engine::Quaternion& rotation);

    Engine::Ref<Engine::Object> CompassTransform;
};

class CompassView final : public Engine::Component {
public:
    void Start() override;
    void Update() override;
    // The compass made after this view started.
    void SetCompass(Compass* compass) { m_Compass = Engine::Ref<Compass>(compass); }
    // "{0}m" with the height truncated towards zero.
    [[nodiscard]] static std::string DepthText(float height);

    Engine::Ref<Engine::UI::Text> m_TMPText;
    float m_XOffset = 0;
    float m_YOffset = 0;
    Engine::Ref<Engine::Camera> m_PlayerCamera;
    Engine::Ref<Compass> m_Compass;

private:
    // The metres shown, so that the text is only rebuilt when they change.
    long long m_ShownMetres = LLONG_MIN;
};

class CompassController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    [[nodiscard]] Compass* GetCompass() const { return m_Compass.Get(); }

    ResourceManager::AssetLoader* m_AssetLoaderController = nullptr;

private:
    std::string m_CompassKey = "Core/Compass";
    Engine::Ref<Compass> m_Compass;
};

} // namespace Core::Compass
