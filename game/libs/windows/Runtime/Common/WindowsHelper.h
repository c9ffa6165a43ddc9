#pragma once
#include <memory>

#include "libs/windows/Runtime/Common/GenericWindowGraphicsBuilder.h"
#include "libs/windows/Runtime/Common/SmartObserverBuilders.h"

namespace App::Core::Windows::Runtime::Common {

class WindowsHelper {
public:
    [[nodiscard]] static std::unique_ptr<ISmartSignalObserverBuilder> BuildSignalsObserver() {
        return std::make_unique<SmartSignalObserverBuilder>();
    }
    [[nodiscard]] static std::unique_ptr<ISmartStateObserverBuilder> BuildStatesObserver() {
        return std::make_unique<SmartStateObserverBuilder>();
    }
    template <typename T>
    [[nodiscard]] static std::unique_ptr<GenericWindowGraphicsBuilder<T>> BuildWindowGraphics(T& component) {
        return std::make_unique<GenericWindowGraphicsBuilder<T>>(component);
    }
};

} // namespace App::Core::Windows::Runtime::Common
