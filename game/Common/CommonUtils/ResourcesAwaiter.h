#pragma once
// Tells whether every resource of a set is loaded. The set is the caller's and is read live, not copied.
#include <map>
#include <string>

#include "Common/CommonUtils/AwaitResource.h"

namespace Core::Awaiters {

class ResourcesAwaiter {
public:
    using Resources = std::map<std::string, AwaitResource>;

    // `resources` must outlive the awaiter.
    explicit ResourcesAwaiter(const Resources& resources) : m_Resources(&resources) {}

    // True when every entry is loaded (an empty set too); stops at the first one that is not.
    [[nodiscard]] bool IsResourcesLoaded() const {
        for (const auto& [name, resource] : *m_Resources) {
            if (!resource.IsLoaded()) {
                return false;
            }
        }
        return true;
    }

private:
    const Resources* m_Resources;
};

} // namespace Core::Awaiters
