#pragma once
// The optional value that every lookup and loader returns: `Object` with `IsExist` telling whether it is
// a real result. Callers test IsExist() before they use Object().
#include <utility>

namespace Common::Utils {

template <typename T> class Result {
public:
    Result() = default;
    Result(T result, bool isExist) : m_Object(std::move(result)), m_IsExist(isExist) {}

    [[nodiscard]] static Result Success(T value) { return Result(std::move(value), true); }
    [[nodiscard]] static Result Fail() { return Result(T{}, false); }

    [[nodiscard]] const T& Object() const { return m_Object; }
    [[nodiscard]] T& Object() { return m_Object; }
    void SetObject(T value) { m_Object = std::move(value); }
    [[nodiscard]] bool IsExist() const { return m_IsExist; }
    void SetIsExist(bool isExist) { m_IsExist = isExist; }

    // Without a result, stores `value` as this result's object first (IsExist stays false), then returns
    // the object; so a later Object() on the same variable sees `value` too.
    T OrDefault(T value) {
        if (!m_IsExist) {
            m_Object = std::move(value);
        }
        return m_Object;
    }

private:
    T m_Object{};
    bool m_IsExist = false;
};

} // namespace Common::Utils
