#pragma once
namespace Core::Items {
// int: the held item's model index (the shovel's "view_id", or the item inventory's tool).
struct OnItemChange {};
} // namespace Core::Items
