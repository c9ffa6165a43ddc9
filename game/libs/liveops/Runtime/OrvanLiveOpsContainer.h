#pragma once
// The live-operations parameters as the features read them: a parameter by key, read into a record, or
// the reason there is none. Until the live-ops client exists, no parameter is ever held.
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "Common/CommonUtils/Result.h"

namespace LiveOps {

// Why a parameter could not be had.
enum class OrvanReason { None, NotLoaded, NoParameter, WrongType };

[[nodiscard]] std::string_view ToString(OrvanReason reason);

// The live-ops parameters were refreshed.
struct UpdateLiveopsSignal {};

class OrvanLiveOpsContainer {
public:
    virtual ~OrvanLiveOpsContainer() = default;

    // The parameter `key` read as a T, or none with the reason.
    template <typename T> [[nodiscard]] Common::Utils::Result<T> GetParameter(const std::string& key, OrvanReason& reason) {
        T value{};
        reason = ReadParameter(key, typeid(T), &value);
        if (reason != OrvanReason::None) {
            return Common::Utils::Result<T>::Fail();
        }
        return Common::Utils::Result<T>::Success(std::move(value));
    }

    // Fills `object` (a registered record of `type`) from the parameter; None when it was read.
    [[nodiscard]] virtual OrvanReason ReadParameter(const std::string& key, std::type_index type, void* object);
};

} // namespace LiveOps
