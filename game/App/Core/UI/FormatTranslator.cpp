/*
 * Builds a label's text from a translation and one argument on each enable, so a change to either
 * shows the next time the object is enabled.
 */
#include "App/Core/UI/FormatTranslator.h"

#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::UI::FormatTranslator, "Core.UI.FormatTranslator")
    .Field("m_LocalizedString", &Core::UI::FormatTranslator::m_LocalizedString)
    .Field("m_IncludedText", &Core::UI::FormatTranslator::m_IncludedText);

namespace Core::UI {

std::string FormatTranslator::Apply(std::string_view format, std::string_view argument) {
    constexpr std::string_view placeholder = "{0}";
    std::string out;
    out.reserve(format.size() + argument.size());
    size_t from = 0;
    // With "Dig {0} of {0}" and "5" the hits are at 4 and 11 and the result is "Dig 5 of 5". The
    // search resumes behind the placeholder in the format, so a "{0}" inside the argument is not
    // expanded.
    for (size_t at = format.find(placeholder); at != std::string_view::npos; at = format.find(placeholder, from)) {
        out.append(format.substr(from, at - from));
        out.append(argument);
        from = at + placeholder.size();
    }
    out.append(format.substr(from));
    return out;
}

void FormatTranslator::OnEnable() {
    if (!m_Text) {
        m_Text = GetComponent<Engine::UI::Text>();
    }
    if (auto* text = m_Text.Get()) {
        text->SetText(Apply(m_LocalizedString.ToString(), m_IncludedText));
    }
}

} // namespace Core::UI
