#pragma once
// Class marker of a configuration: the asset key of its JSON text.
//
//   .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Health"))
#include <string>

namespace Core::Tech::Config {

struct AddressableJsonConfigAttribute {
    explicit AddressableJsonConfigAttribute(std::string addressable) : Addressable(std::move(addressable)) {}
    std::string Addressable;
};

} // namespace Core::Tech::Config
