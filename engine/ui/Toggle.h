#pragma once
// An on/off control: a click flips isOn and raises onValueChanged; its graphic (a check mark) is shown
// while it is on.
#include "engine/core/Automation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Toggle : public Selectable, public IPointerClickHandler, public IClickTarget {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] bool isOn() const { return m_IsOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    [[nodiscard]] UIEvent<bool>& onValueChanged() { return m_OnValueChanged; }
    [[nodiscard]] Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

    [[nodiscard]] bool CanClick(std::string& why) const override;
    void Click() override;

    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
    UIEvent<bool> m_OnValueChanged;
};

} // namespace Engine::UI
