#pragma once
// Where the configuration processor gets configurations from: the configuration loader implements it.
#include <typeindex>

namespace Tessel {

class IConfigSource {
public:
    virtual ~IConfigSource() = default;

    // Fills `config`, a default-constructed object of the registered class `configType`, from the JSON
    // asset named by that class's configuration key ("Config/..."). False when the asset is missing or
    // can't be read (the source logs why); throws when the class names no key (a wiring fault).
    [[nodiscard]] virtual bool LoadConfigInto(std::type_index configType, void* config) = 0;
};

} // namespace Tessel
