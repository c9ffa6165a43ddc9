#pragma once
// The movement-tuning panel: nine text fields that edit the player's walking, head bob, look and slope
// values live. The fields show the values at start and parse what is typed, both culture-invariant ("2.5");
// text that is no number, or no finite one ("nan", "inf"), changes nothing. Nothing is saved.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Core/PlayerControls/PlayerInputController.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine {
class Object;
}
namespace Engine::UI {
class Button;
class InputField;
} // namespace Engine::UI
namespace Core::Player {
class PlayerDatabase;
}
namespace Trevik {
class CameraLook;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Common::Testing {

class TuneFPS final : public Engine::Component, public Korvex::InitControlEntity {
    DIGSITE_REFLECTED;

public:
    using FloatHandler = std::function<void(float)>;
    using TextHandler = std::function<void(const std::string&)>;

    void Init() override;
    void SetActive(bool value);
    void Subscribe();
    void Unsubscribe();
    // A text handler that parses the text and hands a finite number to `handler`.
    [[nodiscard]] static TextHandler CreateAction(FloatHandler handler);
    // The number in `text` (the whole text, culture-invariant), when it is one and finite.
    [[nodiscard]] static std::optional<float> Parse(const std::string& text);

    void OnDestroy() override;

    Engine::Ref<Engine::Object> m_Canvas;
    // The panel's close button (hides it again).
    Engine::Ref<Engine::UI::Button> m_Close;
    Engine::Ref<Engine::UI::InputField> m_InputMovement;
    Engine::Ref<Engine::UI::InputField> m_InputAcceleration;
    Engine::Ref<Engine::UI::InputField> m_InputDeceleration;
    Engine::Ref<Engine::UI::InputField> m_InputHeadMultiplier;
    Engine::Ref<Engine::UI::InputField> m_InputHeadAmplitude;
    Engine::Ref<Engine::UI::InputField> m_LookSensitivity;
    Engine::Ref<Engine::UI::InputField> m_LookDeceleration;
    Engine::Ref<Engine::UI::InputField> m_LookDecelerationThreshold;
    Engine::Ref<Engine::UI::InputField> m_Slope;
    std::optional<Core::Player::Data::Config::PlayerInputConfig> m_PlayerInputConfig;
    Engine::Ref<Core::Player::PlayerDatabase> m_PlayerDatabase;

private:
    struct Row {
        Engine::Ref<Engine::UI::InputField> TuneFPS::*field;
        float (*shown)(TuneFPS&);
        void (*apply)(TuneFPS&, float);
    };
    static const std::array<Row, 9>& Rows();

    Engine::Ref<Trevik::Lunvar::MovementController> m_Movement;
    Engine::Ref<Trevik::CameraLook> m_Look;
    std::array<Engine::ScopedConnection, 9> m_Connections;
    Engine::ScopedConnection m_CloseClick;
};

} // namespace Common::Testing
