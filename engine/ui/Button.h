#pragma once
// A control that raises onClick when a pointer is pressed and released on it while it is interactable.
#include "engine/core/Automation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler, public IClickTarget {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] UIEvent<>& onClick() { return m_OnClick; }
    // Raises onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

    [[nodiscard]] bool CanClick(std::string& why) const override;
    void Click() override { Press(); }

private:
    UIEvent<> m_OnClick;
};

} // namespace Engine::UI
