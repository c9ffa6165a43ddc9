#pragma once
// The in-app purchaser as the shop calls it: buy a product by its key, with a completion and an optional
// failure callback.
#include <functional>

#include "Common/Config/InappInfo.h"

namespace Common::Purchaser {

class IPurchaser {
public:
    virtual ~IPurchaser() = default;
    virtual void Buy(const InappKey& key, std::function<void()> onComplete, std::function<void()> onFail) = 0;
};

} // namespace Common::Purchaser
