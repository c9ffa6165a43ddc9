/*
 * Passes counter text and button state on to the HUD widgets, skipping a widget that is not set,
 * and swaps the model in the player's hands. The hands view listens for OnItemChange only between
 * OnEnable and OnDisable.
 */
#include "Core/Items/BombButton.h"

#include "Common/EventManager/EventManager.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Items/Signals/OnItemChange.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"

using Core::Items::BombButton;
using Core::Items::ItemInHandsView;

DIGSITE_TYPE(Core::Items::BombButton, "Core.Items.BombButton")
    .Field("m_Counter", &BombButton::m_Counter)
    .Field("m_CounterObject", &BombButton::m_CounterObject)
    .Field("m_Button", &BombButton::m_Button);
DIGSITE_TYPE(Core::Items::ItemInHandsView, "Core.Items.ItemInHandsView")
    .Field("m_Instruments", &ItemInHandsView::m_Instruments)
    .Field("m_InstumentObject", &ItemInHandsView::m_InstumentObject);

namespace Core::Items {

void BombButton::SetCounter(const std::string& text) {
    if (m_Counter) {
        m_Counter->SetText(text);
    }
}

void BombButton::SetCounterActive(bool active) {
    if (m_CounterObject) {
        m_CounterObject->SetActive(active);
    }
}

void BombButton::SetInteractable(bool interactable) {
    if (m_Button) {
        m_Button->SetInteractable(interactable);
    }
}

// The listener captures this and is registered under it, so OnDisable must take it off with the
// same key.
void ItemInHandsView::OnEnable() {
    TemplateEvents::EventManager::Listen<::Core::Items::OnItemChange, int32_t>(
        this, [this](const int32_t& index) { OnItemChange(index); });
}

void ItemInHandsView::OnDisable() {
    // At shutdown the bus may be gone before the player's hands.
    if (!TemplateEvents::EventManager::Registered()) {
        return;
    }
    TemplateEvents::EventManager::StopListen<::Core::Items::OnItemChange>(this);
}

// Takes a zero-based index. An index with no model, such as -1 or one past the list, leaves the
// hands empty.
void ItemInHandsView::OnItemChange(int32_t index) {
    if (m_InstumentObject) {
        // Index 4 still shows this object, 5 hides it; a negative index shows it too.
        m_InstumentObject->SetActive(index < 5);
    }
    // Hiding all the models first means the previous index need not be remembered.
    for (auto& model : m_Instruments) {
        if (model) {
            model->SetActive(false);
        }
    }
    if (index >= 0 && static_cast<size_t>(index) < m_Instruments.size() &&
        m_Instruments[static_cast<size_t>(index)]) {
        m_Instruments[static_cast<size_t>(index)]->SetActive(true);
    }
}

} // namespace Core::Items
