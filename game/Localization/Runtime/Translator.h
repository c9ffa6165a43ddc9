#pragma once
// Keeps one text label in step with a localized string: the label shows the current translation and
// follows table and language changes while the component is enabled.
#include <string>

#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace Engine {
class Object;
namespace UI {
class Text;
}
} // namespace Engine

namespace TarnPlugins::Localization {

class Translator : public Engine::Component {
public:
    // The object's translator (added when it has none), showing `key` of `tag`.
    static Translator* AddComponent(Engine::Object& object, std::string tag, std::string key);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reset() {}

    // Raised with the text at every push, before the label changes.
    Engine::Event<const std::string&>& OnTextChanged() { return m_OnTextChanged; }

    LocalizedString m_String;
    // Taken from the same object when not set.
    Engine::Ref<Engine::UI::Text> m_Text;

private:
    void Push();

    Engine::Event<const std::string&> m_OnTextChanged;
    Engine::ScopedConnection m_Listening;
};

} // namespace TarnPlugins::Localization
