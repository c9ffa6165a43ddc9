#pragma once
// A processor every bean passes: the before step ahead of the bean's init method, the after step
// behind it. Each returns the object to keep.
#include <cstdint>
#include <string>

#include "Tessel/Runtime/BeanObject.h"

namespace Tessel {

class IBeanPostProcessor {
public:
    virtual ~IBeanPostProcessor() = default;
    [[nodiscard]] virtual BeanObject PostProcessBeforeInitialization(BeanObject bean,
                                                                     const std::string& beanName) = 0;
    [[nodiscard]] virtual BeanObject PostProcessAfterInitialization(BeanObject bean,
                                                                    const std::string& beanName) = 0;
};

// Lower orders run first; a processor without it counts 0.
class IOrdered {
public:
    virtual ~IOrdered() = default;
    [[nodiscard]] virtual int32_t Order() const = 0;
};

} // namespace Tessel
