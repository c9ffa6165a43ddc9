#pragma once
// A one-line text field: its text is shown in a child Text (as plain text, never as markup), a
// placeholder graphic shows while it is empty, and onValueChanged is raised on every change. A click
// focuses it; while focused it takes the keyboard's typing (Input::inputString), Backspace removes the
// last character, Return or Escape (or a touch elsewhere) ends the entry.
//
// Only well-formed, printable UTF-8 goes in: control characters (C0, DEL, C1) and bytes that start no
// well-formed sequence are dropped. The text holds at most the character limit (0: no limit of its own),
// and never more than kMaxCharacters characters.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Automation.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public IClickTarget, public ITextSource {
    DIGSITE_REFLECTED;

public:
    static constexpr int kMaxCharacters = 4096;

    [[nodiscard]] const std::string& text() const { return m_Text; }
    // Cleans and cuts `text` as typing would, and raises onValueChanged when the result differs.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    [[nodiscard]] UIEvent<const std::string&>& onValueChanged() { return m_OnValueChanged; }

    [[nodiscard]] int characterLimit() const { return m_CharacterLimit; }
    // A negative limit counts as none; the current text is cut to a new, smaller limit.
    void SetCharacterLimit(int limit);
    // Characters (code points) in the text.
    [[nodiscard]] int characterCount() const { return m_Characters; }

    [[nodiscard]] Text* textComponent() const;
    void SetTextComponent(Text* text);
    [[nodiscard]] Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    // Appends each well-formed printable character of `typed` in turn, one change (and one
    // onValueChanged) each, as typing does; stops at the limit. Returns how many characters went in.
    int Type(std::string_view typed);
    // Removes the last character (a change when there was one).
    void Backspace();

    [[nodiscard]] bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    [[nodiscard]] bool CanClick(std::string& why) const override;
    // A script's click focuses the field, as a tap does.
    void Click() override;
    [[nodiscard]] std::string GetDisplayText() const override { return m_Text; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Assign(std::string_view text, bool notify);
    void Changed(bool notify);
    void Show();
    [[nodiscard]] int Limit() const;
    // A pointer was pressed away from the field since it took the focus.
    [[nodiscard]] bool PressedElsewhere() const;

    std::string m_Text;
    int m_CharacterLimit = 0;
    int m_Characters = 0;
    // The event system's press count when the field took the focus.
    uint64_t m_FocusPress = 0;
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    UIEvent<const std::string&> m_OnValueChanged;
};

} // namespace Engine::UI
