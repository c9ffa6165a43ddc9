#pragma once
// The adapter over one scene object: position, scale and rotation are the object's local ones, alpha is
// its canvas group's (added when it has none). The defaults are recorded when the adapter is made: the
// world position, the local scale and the group alpha.
#include <memory>

#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Animations/IAnimatableEntity.h"

namespace Engine {
class Object;
}
namespace Engine::UI {
class CanvasGroup;
}

namespace App::Core::Windows::Runtime::Common {
class IWindowGraphics;
}

namespace App::Core::Windows::Runtime::Animations {

class SceneObjectAnimatableEntity final : public IAnimatableEntity {
public:
    explicit SceneObjectAnimatableEntity(Engine::Object& object);

    [[nodiscard]] Engine::Vector3 GetPosition() const override;
    void SetPosition(const Engine::Vector3& position) override;
    [[nodiscard]] float GetAlpha() const override;
    void SetAlpha(float alpha) override;
    [[nodiscard]] Engine::Vector3 GetScale() const override;
    void SetScale(const Engine::Vector3& scale) override;
    void SetDefaultProperties() override;
    [[nodiscard]] Engine::Quaternion GetRotation() const override;
    void SetRotation(const Engine::Quaternion& rotation) override;
    void ToForeground() override;
    [[nodiscard]] Engine::Transform* Parent() const override;
    [[nodiscard]] int32_t GetSiblingIndex() const override;

    [[nodiscard]] Engine::Object* Object() const { return m_Object.Get(); }

private:
    Engine::Ref<Engine::Object> m_Object;
    Engine::Ref<Engine::UI::CanvasGroup> m_Group;
    Engine::Vector3 m_DefaultPosition{0, 0, 0};
    Engine::Vector3 m_DefaultScale{1, 1, 1};
    float m_DefaultAlpha = 1;
};

class SceneObjectAnimatableEntityHelper {
public:
    // An adapter over the view's object when the view is a live scene component or a CustomWindowGraphics;
    // none for anything else.
    [[nodiscard]] static std::shared_ptr<IAnimatableEntity> Create(Common::IWindowGraphics* view);
};

} // namespace App::Core::Windows::Runtime::Animations
