#pragma once
// A label whose localized text is a format with one argument: each time the object is enabled, "{0}"
// in the translation is replaced by the included text. Only "{0}" is read, so a translation with a stray
// brace or another placeholder is shown as written instead of failing.
#include <string>
#include <string_view>

#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Core::UI {

class FormatTranslator final : public Engine::Component {
public:
    void OnEnable() override;
    // `format` with every "{0}" replaced by `argument`; everything else kept as it is.
    [[nodiscard]] static std::string Apply(std::string_view format, std::string_view argument);

    TarnPlugins::Localization::LocalizedString m_LocalizedString;
    std::string m_IncludedText;

private:
    Engine::Ref<Engine::UI::Text> m_Text;
};

} // namespace Core::UI
