#pragma once
// The windows of the stand-in SDKs (an ad's placeholder, the banner strip, the store's confirmation):
// made from a template of the content folder the first time they show, kept across scene loads, drawn
// above every canvas of the game.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Object;
}

namespace Engine::Services {

class StandInOverlay {
public:
    explicit StandInOverlay(std::string templateFile) : m_TemplateFile(std::move(templateFile)) {}

    // The overlay's root, made now when it is not there (a scene change of a test may have taken it);
    // none, with an error line, when its template can't be read.
    [[nodiscard]] Object* Root();
    // The child at `path` under the root ("Placeholder/Close"); none without one.
    [[nodiscard]] Object* Child(std::string_view path);
    // Shows or hides the child at `path`.
    void SetShown(std::string_view path, bool shown);
    // Runs `action` when the button at `path` is clicked; the earlier action of that connection goes.
    void OnClick(std::string_view path, std::function<void()> action, ScopedConnection& connection);
    // Sets the text of the child at `path`.
    void SetText(std::string_view path, std::string text);

private:
    std::string m_TemplateFile;
    Ref<Object> m_Root;
};

} // namespace Engine::Services
