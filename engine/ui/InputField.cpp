#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::InputField, "Engine.UI.InputField")
    .Module("Engine")
    .Base<Engine::UI::Selectable>()
    .Implements<Engine::IClickTarget>()
    .Implements<Engine::ITextSource>()
    .Field("m_Text", &Engine::UI::InputField::m_Text)
    .Field("m_CharacterLimit", &Engine::UI::InputField::m_CharacterLimit)
    .Field("m_TextComponent", &Engine::UI::InputField::m_TextComponent)
    .Field("m_Placeholder", &Engine::UI::InputField::m_Placeholder);

namespace Engine::UI {

namespace {

// The one field that takes the keyboard; a destroyed one reads as none.
Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

// The length of the character at `at`, 0 for a byte that starts no well-formed sequence.
size_t CharacterAt(std::string_view text, size_t at) {
    return Utf8SequenceLength(text, at);
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F, encoded C2 80..C2 9F).
bool IsControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return first < 0x20 || first == 0x7F;
    }
    return character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

// Visits each printable, well-formed character of `text`; `visit` returns false to stop.
template <typename Visit> void ForEachCharacter(std::string_view text, Visit&& visit) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = CharacterAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const std::string_view character = text.substr(i, length);
        i += length;
        if (!IsControl(character) && !visit(character)) {
            return;
        }
    }
}

} // namespace

int InputField::Limit() const {
    return m_CharacterLimit > 0 ? std::min(m_CharacterLimit, kMaxCharacters) : kMaxCharacters;
}

void InputField::SetText(std::string_view text) {
    Assign(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(text, false);
}

void InputField::Assign(std::string_view text, bool notify) {
    std::string clean;
    int count = 0;
    const int limit = Limit();
    ForEachCharacter(text, [&](std::string_view c) {
        if (count >= limit) {
            return false;
        }
        clean.append(c);
        ++count;
        return true;
    });
    if (clean == m_Text) {
        m_Characters = count;
        return;
    }
    m_Text = std::move(clean);
    m_Characters = count;
    Changed(notify);
}

void InputField::Changed(bool notify) {
    Show();
    if (notify) {
        m_OnValueChanged.Invoke(m_Text);
    }
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(limit, 0);
    if (m_Characters > Limit()) {
        // Re-cut the text to the new limit, as a change.
        const std::string old = m_Text;
        Assign(old, true);
    }
}

int InputField::Type(std::string_view typed) {
    int added = 0;
    ForEachCharacter(typed, [&](std::string_view c) {
        if (m_Characters >= Limit()) {
            return false;
        }
        m_Text.append(c);
        ++m_Characters;
        ++added;
        Changed(true);
        // A listener may have destroyed or emptied the field; typing goes on from what is there now.
        return true;
    });
    return added;
}

void InputField::Backspace() {
    if (m_Text.empty()) {
        return;
    }
    // The text holds only well-formed characters: step back over continuation bytes.
    size_t end = m_Text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(m_Text[end]) & 0xC0) == 0x80) {
        --end;
    }
    m_Text.erase(end);
    --m_Characters;
    Changed(true);
}

Text* InputField::textComponent() const {
    return m_TextComponent.Get();
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = text;
    Show();
}

Graphic* InputField::placeholder() const {
    return m_Placeholder.Get();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = placeholder;
    Show();
}

void InputField::Show() {
    if (Text* t = m_TextComponent.Get()) {
        // Typed text is shown as typed: "<b>" is three characters, not markup.
        t->SetSupportRichText(false);
        t->SetText(m_Text);
    }
    if (Graphic* p = m_Placeholder.Get()) {
        p->SetEnabled(m_Text.empty());
    }
}

bool InputField::isFocused() const {
    return Focused().Get() == this;
}

void InputField::ActivateInputField() {
    if (IsActive() && IsInteractable()) {
        Focused() = this;
        m_FocusPress = EventSystem::Current().pressCount();
    }
}

void InputField::DeactivateInputField() {
    if (isFocused()) {
        Focused() = nullptr;
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        ActivateInputField();
    }
}

bool InputField::CanClick(std::string& why) const {
    if (!enabled() || !IsInteractable()) {
        why = !enabled() ? "the input field is disabled" : "the input field is not interactable";
        return false;
    }
    return true;
}

void InputField::Click() {
    ActivateInputField();
}

void InputField::Start() {
    // A text set in the scene file goes through the same cleaning as typing.
    const std::string initial = m_Text;
    m_Text.clear();
    m_Characters = 0;
    Assign(initial, false);
    Show();
}

bool InputField::PressedElsewhere() const {
    const EventSystem& events = EventSystem::Current();
    if (events.pressCount() == m_FocusPress) {
        return false;
    }
    const Object* hit = events.lastPressHit();
    return !hit || (hit != &gameObject() && !hit->transform().IsChildOf(gameObject().transform()));
}

void InputField::Update() {
    if (!isFocused()) {
        return;
    }
    if (!IsInteractable() || PressedElsewhere() || Input::GetKeyDown(KeyCode::Return) ||
        Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    Ref<InputField> alive(this);
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Backspace();
    }
    if (alive && !Input::inputString().empty()) {
        Type(Input::inputString());
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace Engine::UI
