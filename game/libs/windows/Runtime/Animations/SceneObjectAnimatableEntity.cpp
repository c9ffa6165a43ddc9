/*
 * Wraps one scene object so that its place, scale, rotation and opacity can be animated through
 * IAnimatableEntity. The constructor secures a canvas group and records a resting pose; the
 * setters then change the live object, and SetDefaultProperties puts the pose back. Object and
 * group are held as Ref and looked up on each call, so once they are destroyed the setters do
 * nothing and the getters return fixed fallbacks. SceneObjectAnimatableEntityHelper finds the
 * object behind a window view.
 */
#include "libs/windows/Runtime/Animations/SceneObjectAnimatableEntity.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "libs/windows/Runtime/Components/CustomWindowGraphics.h"

namespace App::Core::Windows::Runtime::Animations {

SceneObjectAnimatableEntity::SceneObjectAnimatableEntity(Engine::Object& object) : m_Object(&object) {
    auto* group = object.GetComponent<Engine::UI::CanvasGroup>();
    if (!group) {
        group = object.AddComponent<Engine::UI::CanvasGroup>();
    }
    m_Group = group;
    // The view's place is where its anchors put it: lay the UI out before recording it.
    Engine::UI::UISystem::Refresh();
    // A world position, while GetPosition and SetPosition work in the parent's space, so the two
    // must not be mixed. With an unrotated, unscaled parent at x 100 and the object at local x 20,
    // this records 120 and GetPosition gives 20.
    m_DefaultPosition = object.transform().position();
    m_DefaultScale = object.transform().localScale();
    m_DefaultAlpha = group->alpha();
}

Engine::Vector3 SceneObjectAnimatableEntity::GetPosition() const {
    const Engine::Object* o = m_Object.Get();
    return o ? o->transform().localPosition() : Engine::Vector3(0, 0, 0);
}

void SceneObjectAnimatableEntity::SetPosition(const Engine::Vector3& position) {
    if (Engine::Object* o = m_Object.Get()) {
        o->transform().SetLocalPosition(position);
    }
}

float SceneObjectAnimatableEntity::GetAlpha() const {
    const Engine::UI::CanvasGroup* g = m_Group.Get();
    return g ? g->alpha() : 1.0f;
}

void SceneObjectAnimatableEntity::SetAlpha(float alpha) {
    if (Engine::UI::CanvasGroup* g = m_Group.Get()) {
        g->SetAlpha(alpha);
    }
}

Engine::Vector3 SceneObjectAnimatableEntity::GetScale() const {
    const Engine::Object* o = m_Object.Get();
    return o ? o->transform().localScale() : Engine::Vector3(1, 1, 1);
}

void SceneObjectAnimatableEntity::SetScale(const Engine::Vector3& scale) {
    if (Engine::Object* o = m_Object.Get()) {
        o->transform().SetLocalScale(scale);
    }
}

// Object and group are checked apart, because the group can be gone while its object lives. The
// position goes back in world space: if the parent has moved since construction, the object
// returns to its old world place, not to its old offset from the parent. Rotation is neither
// recorded nor restored.
void SceneObjectAnimatableEntity::SetDefaultProperties() {
    if (Engine::Object* o = m_Object.Get()) {
        o->transform().SetPosition(m_DefaultPosition);
        o->transform().SetLocalScale(m_DefaultScale);
    }
    if (Engine::UI::CanvasGroup* g = m_Group.Get()) {
        g->SetAlpha(m_DefaultAlpha);
    }
}

Engine::Quaternion SceneObjectAnimatableEntity::GetRotation() const {
    const Engine::Object* o = m_Object.Get();
    return o ? o->transform().localRotation() : Engine::Quaternion(1, 0, 0, 0);
}

void SceneObjectAnimatableEntity::SetRotation(const Engine::Quaternion& rotation) {
    if (Engine::Object* o = m_Object.Get()) {
        o->transform().SetLocalRotation(rotation);
    }
}

void SceneObjectAnimatableEntity::ToForeground() {
    if (Engine::Object* o = m_Object.Get()) {
        o->transform().SetAsLastSibling();
    }
}

Engine::Transform* SceneObjectAnimatableEntity::Parent() const {
    const Engine::Object* o = m_Object.Get();
    return o ? o->transform().parent() : nullptr;
}

int32_t SceneObjectAnimatableEntity::GetSiblingIndex() const {
    const Engine::Object* o = m_Object.Get();
    return o ? o->transform().GetSiblingIndex() : 0;
}

std::shared_ptr<IAnimatableEntity> SceneObjectAnimatableEntityHelper::Create(Common::IWindowGraphics* view) {
    if (!view) {
        return nullptr;
    }
    if (auto* component = dynamic_cast<Engine::Component*>(view)) {
        // Checked before gameObject() is asked for, since the adapter's constructor needs a real
        // object to read from.
        if (!component->IsAlive()) {
            return nullptr;
        }
        return std::make_shared<SceneObjectAnimatableEntity>(component->gameObject());
    }
    if (auto* custom = dynamic_cast<Components::CustomWindowGraphics*>(view)) {
        if (Engine::Object* o = custom->SceneObject()) {
            return std::make_shared<SceneObjectAnimatableEntity>(*o);
        }
    }
    return nullptr;
}

} // namespace App::Core::Windows::Runtime::Animations
