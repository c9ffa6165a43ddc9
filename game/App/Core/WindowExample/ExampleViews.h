#pragma once
// The demonstration's window views: a titled window with one configurable button, a window that makes
// a row of coloured buttons, a view built with the window-graphics builder, and a label showing its
// object's name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

namespace Engine::UI {
class Button;
class Text;
class RectTransform;
} // namespace Engine::UI

namespace App::Core::Windows::Examples::Runtime::Other {

struct ExampleSpecialComponentConfig {
    std::string Title;
    std::string ButtonText;
    std::string Description;
    std::string ButtonSignalKey;
};

class ExampleSpecialComponent final : public App::Core::Windows::Runtime::Components::SimpleWindowGraphics {
public:
    // Shows the texts; a click on the button produces the config's signal on the window.
    void Configure(const ExampleSpecialComponentConfig& config);
    void SetTitle(const std::string& title);
    [[nodiscard]] const ExampleSpecialComponentConfig& Config() const { return m_Config; }

    Engine::Ref<Engine::UI::Text> m_Title;
    Engine::Ref<Engine::UI::Text> m_Description;
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Ref<Engine::UI::Text> m_ButtonLabel;

private:
    ExampleSpecialComponentConfig m_Config;
    Engine::ScopedConnection m_Click;
};

struct ButtonConfig {
    Engine::Color Color;
    std::string Label;
    std::string SignalKey;
};

// One button of a WindowWithButtonExample, made in code.
class NamedButton final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Ref<Engine::UI::Text> m_Label;
    Engine::ScopedConnection m_Click;
};

class WindowWithButtonExample final : public App::Core::Windows::Runtime::Components::SimpleWindowGraphics {
public:
    // One NamedButton per config under the container, named after its label.
    void Configure(const std::string& title, const std::vector<ButtonConfig>& buttons);

    Engine::Ref<Engine::UI::Text> m_Title;
    Engine::Ref<Engine::UI::RectTransform> m_Container;
    std::vector<Engine::Ref<NamedButton>> m_Buttons;
};

// A plain component made a window by the window-graphics builder: four buttons and a text.
class MyWindowComponentExample final : public Engine::Component {
public:
    void Awake() override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> Signals() const {
        return m_Signals;
    }

    Engine::Ref<Engine::UI::Button> m_Apply, m_Reject, m_Info, m_Close;
    Engine::Ref<Engine::UI::Text> m_Text;

private:
    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_Signals =
        std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>();
    std::vector<Engine::ScopedConnection> m_Clicks;
};

class TextToObjectNameSetter final : public Engine::Component {
public:
    void OnEnable() override;
    Engine::Ref<Engine::UI::Text> m_Text;
};

} // namespace App::Core::Windows::Examples::Runtime::Other
