#pragma once
// Class marker of a UI class: the asset key of its template.
//
//   .Marker(Core::Tech::UI::AddressableUIAttribute{"UI/Ore/Inventory/Element"})
#include <string>

namespace Core::Tech::UI {

struct AddressableUIAttribute {
    std::string Addressable;
};

} // namespace Core::Tech::UI
