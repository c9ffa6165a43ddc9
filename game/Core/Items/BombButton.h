#pragma once
// The HUD's dynamite button: its counter badge and whether it can be pressed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}
namespace Trevik {
class MobileButton;
}

namespace Core::Items {

class BombButton final : public Engine::Component {
public:
    void SetCounter(const std::string& text);
    void SetCounterActive(bool active);
    void SetInteractable(bool interactable);

    Engine::Ref<Engine::UI::Text> m_Counter;
    Engine::Ref<Engine::Object> m_CounterObject;
    Engine::Ref<Trevik::MobileButton> m_Button;
};

// The models in the player's hands: one per item index, shown by OnItemChange.
class ItemInHandsView final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnItemChange(int32_t index);

    std::vector<Engine::Ref<Engine::Object>> m_Instruments;
    Engine::Ref<Engine::Object> m_InstumentObject;
};

} // namespace Core::Items
