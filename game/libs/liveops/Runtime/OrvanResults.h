#pragma once
// What a parameter lookup, a cache read and a cache write give back.
#include <string_view>
#include <utility>

namespace Common::OrvanLiveOps {

enum class OrvanReason : int {
    NotSet = 0,                   // no parameters are held
    Null = 1,                     // the parameter exists and its value is null
    NotContain = 2,               // no parameter of that name
    ExceptionWhenDeserialize = 3, // converting the value to the requested type failed
    NotJsonObject = 4,            // another type than the one asked for, and not a JSON object
    AfterDeserializeNull = 5,     // the conversion produced nothing
    Success = 6,                  // Object holds the value
};

// "NotSet", "Null", ... as logs name the reasons.
[[nodiscard]] std::string_view ToString(OrvanReason reason);

template <typename T> struct OrvanResult {
    T Object{};
    bool IsExist = false;
    OrvanReason Reason = OrvanReason::NotSet;

    [[nodiscard]] static OrvanResult Fail(OrvanReason reason) { return OrvanResult{T{}, false, reason}; }
    [[nodiscard]] static OrvanResult Ok(T value) {
        return OrvanResult{std::move(value), true, OrvanReason::Success};
    }
};

template <typename T> struct OrvanFileResult {
    T Object{};
    bool IsExist = false;
};

class SaveResult {
public:
    explicit SaveResult(bool isSuccess) : m_IsSuccess(isSuccess) {}
    [[nodiscard]] bool IsSuccess() const { return m_IsSuccess; }

private:
    bool m_IsSuccess = false;
};

} // namespace Common::OrvanLiveOps
