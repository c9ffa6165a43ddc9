#pragma once
// A currency account as the shop finds it: by its key ("Gold", "Ticket", "Diamond").
#include <cstdint>
#include <string>

namespace App::Core::Currency::External {

class IResourceController {
public:
    virtual ~IResourceController() = default;
    [[nodiscard]] virtual std::string GetCurrencyKey() const = 0;
    // False when nothing was changed.
    virtual bool Add(int64_t value) = 0;
    virtual bool Spend(int64_t value) = 0;
};

} // namespace App::Core::Currency::External
