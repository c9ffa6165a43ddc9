#pragma once
// A button with a label: it raises OnClick when its button is clicked, and is shown exactly while it is
// both active and interactive (so SetInteractive(false) hides it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Core::Tech::UI::Elements {

class ButtonUI : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    Engine::Event<> OnClick;

    void SetActive(bool value);
    void SetInteractive(bool value);
    [[nodiscard]] bool IsInteractive() const { return m_IsInteractive; }
    void SetText(const std::string& text);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClick();

    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Engine::UI::Button> m_Button;
    bool m_IsActive = false;
    bool m_IsInteractive = true;
    Engine::Connection m_ClickConnection;
};

} // namespace Core::Tech::UI::Elements
