/*
 * Builds a setter that holds a Ref to the label and looks it up on each call, so it may outlive
 * the label.
 */
#include "Localization/Runtime/Extentions.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace TarnPlugins::Localization {

std::function<void(const std::string&)> Extentions::GetSetTextMethod(Engine::UI::Text& textComp) {
    Engine::Ref<Engine::UI::Text> label(&textComp);
    return [label](const std::string& text) {
        if (Engine::UI::Text* l = label.Get()) {
            l->SetText(text);
        }
    };
}

} // namespace TarnPlugins::Localization
