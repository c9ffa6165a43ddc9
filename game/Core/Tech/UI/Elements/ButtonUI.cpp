/*
 * Stores two visibility flags, which Refresh combines, and passes the inner button's clicks on to
 * OnClick. The click listener is connected in OnEnable and dropped in OnDisable.
 */
#include "Core/Tech/UI/Elements/ButtonUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::Tech::UI::Elements::ButtonUI, "Core.Tech.UI.Elements.ButtonUI")
    .Field("m_Text", &Core::Tech::UI::Elements::ButtonUI::m_Text)
    .Field("m_Button", &Core::Tech::UI::Elements::ButtonUI::m_Button);

namespace Core::Tech::UI::Elements {

void ButtonUI::SetActive(bool value) {
    m_IsActive = value;
    Refresh();
}

void ButtonUI::SetInteractive(bool value) {
    m_IsInteractive = value;
    Refresh();
}

void ButtonUI::SetText(const std::string& text) {
    if (Engine::UI::Text* label = m_Text.Get()) {
        label->SetText(text);
    }
}

void ButtonUI::Refresh() {
    if (Engine::UI::Button* button = m_Button.Get()) {
        // m_IsActive starts false, so SetInteractive(true) alone does not show the button;
        // SetActive(true) is needed as well.
        button->gameObject().SetActive(m_IsActive && m_IsInteractive);
    }
}

void ButtonUI::OnButtonClick() {
    if (!OnClick.Empty()) {
        OnClick.Invoke();
    }
}

void ButtonUI::OnEnable() {
    if (Engine::UI::Button* button = m_Button.Get()) {
        m_ClickConnection = button->onClick().AddListener([this] { OnButtonClick(); });
    }
}

void ButtonUI::OnDisable() {
    m_ClickConnection.Disconnect();
}

} // namespace Core::Tech::UI::Elements
