#pragma once
#include <map>
#include <memory>
#include <string>

namespace App::Core::Windows::Runtime::Animations {
class IWindowAnimation;
}
namespace App::Core::Windows::Runtime::Common {
class IWindowGraphics;
}

namespace App::Core::Windows::Runtime {

// Called with the view before every "opening" of its window.
class IWindowGraphicsConfigurator {
public:
    virtual ~IWindowGraphicsConfigurator() = default;
    virtual void Configure(Common::IWindowGraphics& graphics) = 0;
};

// Part of the library's surface; nothing uses it.
class WindowGraphicsConfig {
public:
    explicit WindowGraphicsConfig(
        std::map<std::string, std::shared_ptr<Animations::IWindowAnimation>> customAnimations)
        : CustomAnimations(std::move(customAnimations)) {}
    std::map<std::string, std::shared_ptr<Animations::IWindowAnimation>> CustomAnimations;
};

} // namespace App::Core::Windows::Runtime
