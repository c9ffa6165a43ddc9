#pragma once
// Window contexts: a type recorded in a window's registration that groups windows for
// UnsubscribeAllInContext.
namespace App::Core::Windows::Runtime::Context {

class IWindowContext {
public:
    virtual ~IWindowContext() = default;
};

class GlobalWindowContext : public IWindowContext {};
class SceneWindowContext : public IWindowContext {};

} // namespace App::Core::Windows::Runtime::Context
