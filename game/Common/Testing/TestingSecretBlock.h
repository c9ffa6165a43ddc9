#pragma once
// The two ways to type the debug menu's access code. A hidden button, tapped the reveal count of times,
// shows a hidden code field (`TestingSecretBlock`); the activator (`CheatActivatorUI`) does the same for its
// own field and locks the menu again on any other text. The code is a setting kept only as its SHA-256
// digest ("Services/Debug.json"); a typed text is hashed and compared, and never logged.
#include <string>

#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {
class Button;
class InputField;
} // namespace Engine::UI
namespace App::Core::Currency::External {
class GoldCurrencyController;
}

namespace Common::Testing {

// The settings both entries share, read from "Services/Debug.json" at each use.
class DebugSettings {
public:
    static constexpr const char* kFile = "Debug.json";
    static constexpr int kDefaultRevealTaps = 5;
    // "RevealTaps": the taps that reveal a code field (1 to 100).
    [[nodiscard]] static int RevealTaps();
    // Whether `typed` is the access code: its digest equals "AccessCodeSha256" (64 lower-case hex digits).
    // Without a well-formed digest nothing is the code, and the fault is logged once per check.
    [[nodiscard]] static bool IsAccessCode(const std::string& typed);
};

class TestingSecretBlock final : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    void OnSecretButtonClick();
    void OnInputChanged(const std::string& text);
    [[nodiscard]] int SecretClicks() const { return m_SecretClicks; }

    void Start() override;

    Engine::Ref<Engine::UI::Button> m_SecretButton;
    Engine::Ref<Engine::UI::InputField> m_InputField;

private:
    int m_SecretClicks = 0;
    Engine::ScopedConnection m_Click;
    Engine::ScopedConnection m_Changed;
};

class CheatActivatorUI final : public Engine::Component, public Engine::UI::IPointerClickHandler {
    DIGSITE_REFLECTED;

public:
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnInputChanged(const std::string& text);
    // Nothing raises it in the game.
    [[nodiscard]] Engine::Event<>& Activate() { return m_Activate; }

    void Start() override;

    Engine::Ref<Engine::UI::InputField> m_InputField;

private:
    int m_SecretClicks = 0;
    Engine::Event<> m_Activate;
    Engine::ScopedConnection m_Changed;
};

// Adds 777 gold on the activator's Activate event, which nothing raises; without an activator in the
// scene it does nothing.
class CheatController final : public Engine::Component, public Korvex::InitControlEntity {
    DIGSITE_REFLECTED;

public:
    void Init() override;
    void OnActivate();
    void OnDestroy() override;

    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    Engine::Ref<CheatActivatorUI> m_CheatActivatorUI;

private:
    Engine::ScopedConnection m_Subscription;
};

} // namespace Common::Testing
