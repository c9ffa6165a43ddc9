/*
 * Makes a window from its template on first use and reaches its parts by path. Child goes through
 * Root, so looking up a part can create the whole window; once the root object is gone, the Ref
 * reads as empty and the next lookup builds another.
 */
#include "engine/services/StandInOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine::Services {

Object* StandInOverlay::Root() {
    if (Object* root = m_Root.Get()) {
        return root;
    }
    const auto text = Paths::ReadContent(m_TemplateFile);
    // The false turns parse exceptions off: broken JSON gives a discarded value, which the check
    // below catches together with a missing file.
    SceneFile::Json document = text ? SceneFile::Json::parse(*text, nullptr, false) : SceneFile::Json();
    SceneFileResult built = SceneFile::BuildTemplate(document, m_TemplateFile);
    if (!text || document.is_discarded() || !built.ok() || built.roots.empty()) {
        Debug::LogError("[Services] the stand-in window " + m_TemplateFile + " can't be made");
        return nullptr;
    }
    Object* root = Instantiate(*built.roots.front());
    if (!root) {
        return nullptr;
    }
    DontDestroyOnLoad(root);
    m_Root = Ref<Object>(root);
    return root;
}

Object* StandInOverlay::Child(std::string_view path) {
    Object* root = Root();
    Transform* child = root ? root->transform().Find(path) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

void StandInOverlay::SetShown(std::string_view path, bool shown) {
    // Hiding a window that was never made must not create it.
    if (!shown && !m_Root) {
        return;
    }
    if (Object* child = Child(path)) {
        child->SetActive(shown);
    }
}

void StandInOverlay::OnClick(std::string_view path, std::function<void()> action,
                             ScopedConnection& connection) {
    Object* child = Child(path);
    auto* button = child ? child->GetComponent<UI::Button>() : nullptr;
    if (!button) {
        // Without a button the earlier action is dropped too, so the connection doesn't keep a
        // stale one.
        connection.Disconnect();
        return;
    }
    connection = button->onClick().AddListener(std::move(action));
}

void StandInOverlay::SetText(std::string_view path, std::string text) {
    Object* child = Child(path);
    if (auto* label = child ? child->GetComponent<UI::Text>() : nullptr) {
        label->SetText(std::move(text));
    }
}

} // namespace Engine::Services
