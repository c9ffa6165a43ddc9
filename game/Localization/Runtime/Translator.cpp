/*
 * Translator subscribes to its localized string in OnEnable, and each update reaches Push, which
 * raises the event and then writes the label. The connection is dropped on disable and destroy,
 * since its callback holds a raw pointer to the component.
 */
#include "Localization/Runtime/Translator.h"

#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(TarnPlugins::Localization::Translator, "TarnPlugins.Localization.Translator")
    .Field("m_String", &TarnPlugins::Localization::Translator::m_String)
    .Field("m_Text", &TarnPlugins::Localization::Translator::m_Text);

namespace TarnPlugins::Localization {

Translator* Translator::AddComponent(Engine::Object& object, std::string tag, std::string key) {
    Translator* translator = object.GetComponent<Translator>();
    if (!translator) {
        translator = object.AddComponent<Translator>();
    }
    translator->m_String = LocalizedString(std::move(tag), std::move(key));
    // The old connection belongs to the replaced string, so a listening component connects again
    // and pushes at once. One that isn't listening gets its text in OnEnable.
    if (translator->m_Listening.Connected()) {
        translator->m_Listening = translator->m_String.OnTextUpdated().Connect(
            [translator](const std::string&) { translator->Push(); });
        translator->Push();
    }
    return translator;
}

void Translator::OnEnable() {
    if (m_Text.IsNull()) {
        m_Text = GetComponent<Engine::UI::Text>();
    }
    // Pushing here also catches up with changes missed while disabled.
    Push();
    m_Listening = m_String.OnTextUpdated().Connect([this](const std::string&) { Push(); });
}

void Translator::OnDisable() {
    m_Listening.Disconnect();
}

void Translator::OnDestroy() {
    m_Listening.Disconnect();
}

void Translator::Push() {
    const std::string text = m_String.ToString();
    m_OnTextChanged.Invoke(text);
    if (Engine::UI::Text* label = m_Text.Get()) {
        label->SetText(text);
    }
}

} // namespace TarnPlugins::Localization
