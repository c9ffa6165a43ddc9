/*
 * Plain public data without checks of its own: the simple flags get their values here, the
 * remaining members in the constructor. Copying the object copies the shared pointers, so the
 * copies use the same animation factories until one of them is given another.
 */
#pragma once
// The defaults every declared window copies. The constructor gives the library's defaults; the game
// sets its own.
#include <memory>
#include <typeindex>
#include <vector>

#include "libs/windows/Runtime/Common/Held.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/IWindowController.h"
#include "libs/windows/Runtime/WindowStates.h"

namespace App::Core::Windows::Runtime::Animations {
// A forward declaration is enough here, because the settings hold the factories only through
// shared_ptr.
class IWindowAnimationFactory;
}

namespace App::Core::Windows::Runtime {

class WindowsManagerSettings {
public:
    WindowsManagerSettings();

    bool IsListenToCloseButtonClick = true;
    bool IsPopAllowed = true;
    bool IsUniqueInStack = false;
    // std::type_index has no default constructor, so the constructor has to name a type.
    std::type_index ContextType;
    std::shared_ptr<Animations::IWindowAnimationFactory> OpenAnimationFactory;
    std::shared_ptr<Animations::IWindowAnimationFactory> CloseAnimationFactory;
    std::shared_ptr<Animations::IWindowAnimationFactory> RevealAnimationFactory;
    std::shared_ptr<Animations::IWindowAnimationFactory> HideAnimationFactory;
    bool IsForegroundOnOpen = true;
    std::vector<Common::Held<Common::IWindowSignalsObserver>> SignalsObservers;
    std::vector<Common::Held<Common::IWindowStatementObserver>> StatementObservers;
    bool IsRemainVisibleWhenOverlaid = false;
    Runtime::WindowAnimationInteraction WindowAnimationInteraction =
        Runtime::WindowAnimationInteraction::None;
    AnimatableEntityFunc CreateAnimatableEntityFunc;
};

} // namespace App::Core::Windows::Runtime
