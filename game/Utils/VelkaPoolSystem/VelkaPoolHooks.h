#pragma once
// Optional hooks of VelkaPool items.
#include <functional>

namespace Utils::VelkaPoolSystem {

class IVelkaPoolPopListener {
public:
    virtual ~IVelkaPoolPopListener() = default;
    virtual void BeforePop() = 0;
    virtual void OnPopFromPool() = 0;
};

// The pool sets ReturnInPool on every take to an action that runs BeforeReturn, gives the item back and
// runs AfterReturn.
class IVelkaPoolReturner {
public:
    virtual ~IVelkaPoolReturner() = default;
    [[nodiscard]] virtual const std::function<void()>& ReturnInPool() const = 0;
    virtual void SetReturnInPool(std::function<void()> action) = 0;
    virtual void BeforeReturn() = 0;
    virtual void AfterReturn() = 0;
};

// Not used by the pool.
class IVelkaPoolNode {
public:
    virtual ~IVelkaPoolNode() = default;
    [[nodiscard]] virtual bool IsInPool() const = 0;
};

template <typename T> class SimpleVelkaPoolNode final : public IVelkaPoolNode {
public:
    SimpleVelkaPoolNode(T* object, bool isInPool) : m_Object(object), m_IsInPool(isInPool) {}
    [[nodiscard]] bool IsInPool() const override { return m_IsInPool; }
    [[nodiscard]] T* Object() const { return m_Object; }

private:
    T* m_Object;
    bool m_IsInPool;
};

} // namespace Utils::VelkaPoolSystem
