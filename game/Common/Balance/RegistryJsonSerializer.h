#pragma once
// Reads JSON into registered types field by field: members the type lacks are skipped, fields the
// text lacks keep their constructed values.
#include "Common/Balance/IJsonMemorySerializer.h"

namespace Common::Balance {

class RegistryJsonSerializer : public IJsonMemorySerializer {
public:
    [[nodiscard]] bool Load(std::string_view text, std::type_index type, void* object) override;
};

} // namespace Common::Balance
