/*
 * Supplies the values of the settings members that have no initializer in the class: the context
 * type, the animation factories and the function that makes animatable entities.
 */
#include "libs/windows/Runtime/WindowsManagerSettings.h"

#include "libs/windows/Runtime/Animations/EmptyAnimation.h"
#include "libs/windows/Runtime/Animations/SceneObjectAnimatableEntity.h"
#include "libs/windows/Runtime/Context/IWindowContext.h"

namespace App::Core::Windows::Runtime {

// Each action gets a factory object of its own, so replacing one leaves the others alone.
WindowsManagerSettings::WindowsManagerSettings()
    : ContextType(typeid(Context::SceneWindowContext)),
      OpenAnimationFactory(std::make_shared<Animations::EmptyAnimationFactory>()),
      CloseAnimationFactory(std::make_shared<Animations::EmptyAnimationFactory>()),
      RevealAnimationFactory(std::make_shared<Animations::EmptyAnimationFactory>()),
      HideAnimationFactory(std::make_shared<Animations::EmptyAnimationFactory>()),
      CreateAnimatableEntityFunc(&Animations::SceneObjectAnimatableEntityHelper::Create) {}

} // namespace App::Core::Windows::Runtime
