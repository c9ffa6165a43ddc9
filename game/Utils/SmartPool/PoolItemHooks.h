#pragma once
// Optional hooks of pooled items, found by testing the item (or, for creation, the template).
#include <functional>

namespace Engine {
class Component;
}

namespace SceneUtils::Utils {

// On the template: makes a new item instead of copying the template.
class IPoolCreationable {
public:
    virtual ~IPoolCreationable() = default;
    virtual Engine::Component* Create() = 0;
};

// Replaces switching the item's scene object on and off.
class IPoolActivatable {
public:
    virtual ~IPoolActivatable() = default;
    virtual void SetActiveForPool(bool active) = 0;
    [[nodiscard]] virtual bool IsActiveForPool() const = 0;
};

// Called by the plain Pop before the item is switched on.
class IPoolBeforePopListener {
public:
    virtual ~IPoolBeforePopListener() = default;
    virtual void BeforePopFromPool() = 0;
};

// Called by every take, after the item is switched on.
class IPoolPopListener {
public:
    virtual ~IPoolPopListener() = default;
    virtual void OnPopFromPool() = 0;
};

// Called before the item is taken back.
class IPoolReturnListener {
public:
    virtual ~IPoolReturnListener() = default;
    virtual void BeforeReturnInPool() = 0;
};

// The pool sets the action that gives the item back to it; the item, or ObjectDestroyer, calls it.
class IPoolReturner {
public:
    virtual ~IPoolReturner() = default;
    [[nodiscard]] virtual const std::function<void()>& ReturnInPool() const = 0;
    virtual void SetReturnInPool(std::function<void()> action) = 0;
};

} // namespace SceneUtils::Utils
